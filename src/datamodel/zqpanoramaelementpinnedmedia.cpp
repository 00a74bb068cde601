#include "zqpanoramaelementpinnedmedia.h"
#include "vsrconfigpanoramasounditem.h"

QJsonObject ZqPanoramaElementPinnedMedia::toJson(ZqPanoramaNode* node) const
{
    Q_UNUSED(node)
    return QJsonObject{{QStringLiteral("mediaId"), id},
                       {QStringLiteral("fileName"), fileName},
                       {QStringLiteral("urlSafeFileName"), urlSafeFileName}};
}

void ZqPanoramaElementPinnedMedia::fromJson(const QJsonObject& json)
{
    id = json.value(QStringLiteral("mediaId")).toString();
    fileName = json.value(QStringLiteral("fileName")).toString();
    urlSafeFileName = json.value(QStringLiteral("urlSafeFileName")).toString();
}

void ZqPanoramaElementPinnedMedia::cfgToElement(VsrConfigPanoramaSoundItem* config)
{
    if (!config)
        return;
    id = config->id();
    fileName = config->filename();
    urlSafeFileName = config->urlSafefilename();
}
