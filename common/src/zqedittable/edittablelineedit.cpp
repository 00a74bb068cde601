#include "edittablelineedit.h"

#include <QKeyEvent>
#include <QMouseEvent>

void EditTableLineEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        rightButtonPressed = true;
    QLineEdit::mousePressEvent(event);
}

void EditTableLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return) {
        returnPressed = true;
        emit editingFinished();
        hide();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditTableLineEdit::focusInEvent(QFocusEvent* event)
{
    rightButtonPressed = false;
    returnPressed = false;
    QLineEdit::focusInEvent(event);
}

void EditTableLineEdit::focusOutEvent(QFocusEvent* event)
{
    if (!rightButtonPressed && !returnPressed) {
        // Blocked so that the base's own focus-out handling does not finish the edit a second time.
        const bool blocked = blockSignals(true);
        QLineEdit::focusOutEvent(event);
        blockSignals(blocked);
        emit editingFinished();
        hide();
        return;
    }
    const bool blocked = blockSignals(true);
    QLineEdit::focusOutEvent(event);
    blockSignals(blocked);
}
