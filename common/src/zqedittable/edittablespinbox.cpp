#include "edittablespinbox.h"

void EditTableSpinBox::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    emit editingFinished();
    hide();
}
