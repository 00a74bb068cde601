#pragma once

#include "zqdatamodel.h"

#include <QString>

// A node's value of one custom property; values of every type are held as text.
class ZqDMCustomPropValue : public ZqDataModel
{
    Q_OBJECT
    Q_PROPERTY(QString variableName MEMBER variableName)
    Q_PROPERTY(QString propValue MEMBER propValue)
public:
    ZqDMCustomPropValue() = default;

    QString variableName;
    QString propValue;
};
