#include "zqdmfile.h"

#include "zqdmjson.h"

ZqDMFile::ZqDMFile(QPointer<ZqPanoramaNode> node_, const QString& rawName_, const QString& safeName_)
    : rawName(rawName_)
    , safeName(safeName_)
    , node(node_)
{
}

QJsonObject ZqDMFile::toJson() const
{
    return QJsonObject{{QStringLiteral("rawName"), rawName}, {QStringLiteral("safeName"), safeName}};
}

void ZqDMFile::fromJson(const QJsonObject& json)
{
    ZqDMJson::readString(json, QStringLiteral("rawName"), rawName);
    ZqDMJson::readString(json, QStringLiteral("safeName"), safeName);
}
