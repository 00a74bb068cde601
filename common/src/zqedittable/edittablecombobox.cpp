#include "edittablecombobox.h"

#include <QAbstractItemView>
#include <QLineEdit>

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
