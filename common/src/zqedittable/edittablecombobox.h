#pragma once

#include <QComboBox>

// In-cell choice editor of an editable table. With an edit item at index 0,
// choosing it turns the box into a free-text field.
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
