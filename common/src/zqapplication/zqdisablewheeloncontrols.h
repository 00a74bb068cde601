#pragma once

#include <QObject>

// Application-wide filter: the mouse wheel changes spin boxes and combo boxes
// only while they have the keyboard focus; otherwise the panel scrolls.
class ZqDisableWheelOnControls : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
