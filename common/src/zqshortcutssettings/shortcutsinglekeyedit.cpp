#include "shortcutsinglekeyedit.h"

#include <QKeyEvent>
#include <QMessageBox>

ShortcutSingleKeyEdit::ShortcutSingleKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(1);
}

void ShortcutSingleKeyEdit::keyPressEvent(QKeyEvent* event)
{
    // A modifier pressed on its way to a combination is no binding of its own.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
        | Qt::MetaModifier | Qt::KeypadModifier;
    if (event->modifiers() & modifiers) {
        // The warning takes the focus: that must not end the edit, which would
        // destroy this editor inside its own key handling.
        const QSignalBlocker blocker(this);
        QMessageBox::warning(nullptr, tr("Warning"),
                             tr("Only single keys without modifiers are allowed for this shortcut."),
                             QMessageBox::Ok);
        return;
    }
    keyPressed = true;
    pressedKey = event->key();
    QLineEdit::keyPressEvent(event);
}
