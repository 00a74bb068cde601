#pragma once

#include "zqconfignode.h"

// One "custompropvalue" element: the value of one custom property.
class ZqConfigCustomPropValue : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString variableName READ variableName WRITE setVariableName)
    Q_PROPERTY(QString propValue READ propValue WRITE setPropValue)
public:
    explicit ZqConfigCustomPropValue(QDomNode node);

    QString variableName();
    void setVariableName(const QString& name);
    QString propValue();
    void setPropValue(const QString& value);
};
