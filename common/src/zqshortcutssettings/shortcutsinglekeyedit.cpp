#include "shortcutsinglekeyedit.h"

#include <QKeyEvent>
#include <QMessageBox>

ShortcutSingleKeyEdit::ShortcutSingleKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(1);
}

void ShortcutSingleKeyEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
        | Qt::MetaModifier | Qt::KeypadModifier;
    if (event->modifiers() & modifiers) {
        QMessageBox::warning(nullptr, tr("Warning"),
                             tr("Only single keys without modifiers are allowed for this shortcut."),
                             QMessageBox::Ok);
        return;
    }
    keyPressed = true;
    pressedKey = event->key();
    QLineEdit::keyPressEvent(event);
}
