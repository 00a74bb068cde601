#include "edittabledoublespinbox.h"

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
