#include "zqdisablewheeloncontrols.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>

bool ZqDisableWheelOnControls::eventFilter(QObject* object, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(object);
    if (control && (qobject_cast<QAbstractSpinBox*>(object) || qobject_cast<QComboBox*>(object))) {
        if (control->focusPolicy() != Qt::StrongFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        if (event->type() == QEvent::Wheel) {
            if (control->hasFocus()) {
                event->accept();
                return false;
            }
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}
