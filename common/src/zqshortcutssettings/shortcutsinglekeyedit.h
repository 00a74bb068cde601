#pragma once

#include <QLineEdit>

// One-character editor of a single-key shortcut. The binding is the last key
// pressed without modifiers, not the character left in the field.
class ShortcutSingleKeyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ShortcutSingleKeyEdit(QWidget* parent = nullptr);

    qint32 pressedKey = 0;
    bool keyPressed = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
