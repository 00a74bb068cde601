#include "panoramaexport/zqmessageboxresize.h"

#include <QEvent>

ZqMessageBoxResize::ZqMessageBoxResize(QWidget* parent) : QMessageBox(parent) {}

bool ZqMessageBoxResize::event(QEvent* event)
{
    const bool result = QMessageBox::event(event);
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)
        setMaximumWidth(QWIDGETSIZE_MAX);
    return result;
}
