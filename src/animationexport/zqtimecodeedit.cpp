#include "animationexport/zqtimecodeedit.h"

#include <QKeyEvent>

void ZqTimecodeEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return) {
        m_hadFocus = false;
        emit inputAccepted();
    }
}

void ZqTimecodeEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_hadFocus = true;
}

void ZqTimecodeEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_hadFocus) {
        m_hadFocus = false;
        emit inputAccepted();
    }
}
