#pragma once

// The small editors that derived tables place over a cell to edit it in place.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

// Return ends the edit once; the focus taken by its own context menu does not.
class EditTableLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    bool rightButtonPressed = false;
    bool returnPressed = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class EditTableSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

signals:
    void editingFinished();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class EditTableDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;

signals:
    void editingFinished();
    void signalShowing();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// With an edit item at index 0, choosing it turns the box into a free-text field.
class EditTableComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit EditTableComboBox(QWidget* parent = nullptr);

    void setEditItem(const QString& text);
    bool hasEditItem = false;

signals:
    void editingFinished();
    void textEditingFinished();

public slots:
    void slotCurrentIndexChanged(int index);
    void slotEmitTextEditingFinished();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
