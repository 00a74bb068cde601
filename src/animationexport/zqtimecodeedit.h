#pragma once

#include <QLineEdit>

// Line edit of a time or timecode that confirms its input with the Return key
// or by losing the focus it had taken.
class ZqTimecodeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZqTimecodeEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void inputAccepted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_hadFocus = false;
};
