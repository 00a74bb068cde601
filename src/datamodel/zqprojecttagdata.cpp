#include "zqprojecttagdata.h"

namespace {
const QString noColor = QStringLiteral("nocolor");
}

bool ZqProjectTagData::hasDefaultValues() const
{
    return !muted && color == noColor && symbol.isEmpty() && autoTagExportName.isEmpty();
}

QJsonObject ZqProjectTagData::toJson() const
{
    QJsonObject json;
    if (muted)
        json.insert(QStringLiteral("muted"), true);
    if (!autoTagExportName.isEmpty())
        json.insert(QStringLiteral("autoTagExportName"), autoTagExportName);
    if (color != noColor)
        json.insert(QStringLiteral("color"), color);
    if (!symbol.isEmpty())
        json.insert(QStringLiteral("symbol"), symbol);
    return json;
}

void ZqProjectTagData::fromJson(const QJsonObject& json)
{
    muted = json.value(QStringLiteral("muted")).toBool(false);
    autoTagExportName = json.value(QStringLiteral("autoTagExportName")).toString();
    color = json.value(QStringLiteral("color")).toString(noColor);
    symbol = json.value(QStringLiteral("symbol")).toString();
}
