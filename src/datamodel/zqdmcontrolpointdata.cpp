#include "zqdmcontrolpointdata.h"

QJsonObject ZqDMControlPointData::toJson() const
{
    QJsonObject json;
    if (!symbol.isEmpty())
        json.insert(QStringLiteral("symbol"), symbol);
    if (!description.isEmpty())
        json.insert(QStringLiteral("description"), description);
    return json;
}

void ZqDMControlPointData::fromJson(const QJsonObject& json)
{
    symbol = json.value(QStringLiteral("symbol")).toString();
    description = json.value(QStringLiteral("description")).toString();
}
