#include "edittableeditors.h"

#include <QAbstractItemView>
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

void EditTableSpinBox::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    emit editingFinished();
    hide();
}

void EditTableDoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusOutEvent(event);
    emit editingFinished();
    hide();
}

void EditTableDoubleSpinBox::showEvent(QShowEvent* event)
{
    QDoubleSpinBox::showEvent(event);
    emit signalShowing();
}

EditTableComboBox::EditTableComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &EditTableComboBox::slotCurrentIndexChanged);
}

void EditTableComboBox::setEditItem(const QString& text)
{
    insertItem(0, text);
    hasEditItem = true;
}

void EditTableComboBox::slotCurrentIndexChanged(int index)
{
    if (!hasEditItem)
        return;
    if (index == 0) {
        setEditable(true);
        clearEditText();
        connect(lineEdit(), &QLineEdit::editingFinished, this, &EditTableComboBox::slotEmitTextEditingFinished,
                Qt::UniqueConnection);
    } else {
        setEditable(false);
    }
}

void EditTableComboBox::slotEmitTextEditingFinished()
{
    emit textEditingFinished();
}

void EditTableComboBox::focusOutEvent(QFocusEvent* event)
{
    const bool popupFocus = view() && view()->hasFocus();
    const bool editFocus = lineEdit() && lineEdit()->hasFocus();
    if (!popupFocus && !editFocus && !hasFocus()) {
        emit editingFinished();
        hide();
    }
    QComboBox::focusOutEvent(event);
}
