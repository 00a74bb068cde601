#pragma once

#include <QObject>

// Common base of the data model records held as objects. Records are owned
// through shared pointers, never by a QObject parent.
class ZqDataModel : public QObject
{
    Q_OBJECT
public:
    ZqDataModel();
};
