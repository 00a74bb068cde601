#pragma once

#include "zqconfigmaps.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The declaration of one custom property of the project; its name is the key
// under which the project settings hold it.
class ZqDMCustomProperty
{
public:
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);

    QString description;
    QString defaultValue;
    SkinVariablePropertyType propertyType = SkinVariablePropertyNone;
    SkinVariableType type = SkinVariableText;
    int index = -1;
    SkinVariableLimits ui = SkinVariableLimitsNone;
    double minValue = 0;
    double maxValue = 100;
    int precision = 2;
    // (value, label)
    QList<QPair<QString, QString>> list;
};
