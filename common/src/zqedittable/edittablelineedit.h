#pragma once

#include <QLineEdit>

// In-cell text editor of an editable table. Return ends the edit once; the
// focus taken by its own context menu does not.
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
