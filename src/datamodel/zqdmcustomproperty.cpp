#include "zqdmcustomproperty.h"

#include <QJsonArray>

QJsonObject ZqDMCustomProperty::toJson() const
{
    QJsonObject json{{QStringLiteral("description"), description},
                     {QStringLiteral("defaultValue"), defaultValue},
                     {QStringLiteral("type"), variableTypeMap.value(type)},
                     {QStringLiteral("propertyType"), variablePropertyTypeMap.value(propertyType)},
                     {QStringLiteral("index"), index},
                     {QStringLiteral("ui"), variableLimitsMap.value(ui)}};
    // Limits only mean something for a number edited by a limiting control.
    if (ui != SkinVariableLimitsNone && type == SkinVariableNumber) {
        json.insert(QStringLiteral("minValue"), minValue);
        json.insert(QStringLiteral("maxValue"), maxValue);
        json.insert(QStringLiteral("precision"), precision);
    }
    if (!list.isEmpty()) {
        QJsonArray array;
        for (const auto& pair : list)
            array.append(QJsonArray{pair.first, pair.second});
        json.insert(QStringLiteral("list"), array);
    }
    return json;
}

void ZqDMCustomProperty::fromJson(const QJsonObject& json)
{
    description = json.value(QStringLiteral("description")).toString();
    defaultValue = json.value(QStringLiteral("defaultValue")).toString();
    type = keyForKeyword(variableTypeMap, json.value(QStringLiteral("type")).toString(), SkinVariableText);
    propertyType = keyForKeyword(variablePropertyTypeMap, json.value(QStringLiteral("propertyType")).toString(),
                                 SkinVariablePropertyUserdata);
    index = json.value(QStringLiteral("index")).toInt(-1);
    ui = keyForKeyword(variableLimitsMap, json.value(QStringLiteral("ui")).toString(), SkinVariableLimitsNone);
    minValue = json.value(QStringLiteral("minValue")).toDouble(0);
    maxValue = json.value(QStringLiteral("maxValue")).toDouble(100);
    precision = json.value(QStringLiteral("precision")).toInt(2);
    list.clear();
    const QJsonArray array = json.value(QStringLiteral("list")).toArray();
    for (const QJsonValue& entry : array) {
        const QJsonArray pair = entry.toArray();
        if (entry.isArray() && pair.size() >= 2)
            list.append(qMakePair(pair.at(0).toString(), pair.at(1).toString()));
    }
}
