#include "zqimageproperties.h"

QJsonObject ZqImageProperties::toJson() const
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return object;
}

void ZqImageProperties::fromJson(const QJsonObject& object)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        map.insert(it.key(), it.value().toVariant());
}

QMap<QString, QVariant> ZqImageProperties::toMap() const
{
    return map;
}

void ZqImageProperties::fromMap(const QMap<QString, QVariant>& values)
{
    map.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        map.insert(it.key(), it.value());
}
