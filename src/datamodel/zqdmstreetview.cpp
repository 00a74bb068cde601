#include "zqdmstreetview.h"

#include "config/floorplans/vsrconfigpanoramastreetview.h"
#include "zqdmjson.h"

ZqDMStreetView::ZqDMStreetView() = default;
ZqDMStreetView::~ZqDMStreetView() = default;

QJsonObject ZqDMStreetView::toJson() const
{
    return QJsonObject{{QStringLiteral("photoId"), photoId},
                       {QStringLiteral("shareLink"), shareLink},
                       {QStringLiteral("placeIds"), ZqDMJson::stringsToJson(placeIds)},
                       {QStringLiteral("externalLinks"), ZqDMJson::stringsToJson(externalLinks)},
                       {QStringLiteral("uploadTimestamp"), ZqDMJson::dateTimeToJson(uploadTimestamp)},
                       {QStringLiteral("panOffset"), panOffset}};
}

void ZqDMStreetView::fromJson(const QJsonObject& json)
{
    if (json.contains(QStringLiteral("photoId")))
        photoId = json.value(QStringLiteral("photoId")).toString();
    if (json.contains(QStringLiteral("shareLink")))
        shareLink = json.value(QStringLiteral("shareLink")).toString();
    if (json.contains(QStringLiteral("placeIds")))
        placeIds = ZqDMJson::stringsFromJson(json.value(QStringLiteral("placeIds")));
    if (json.contains(QStringLiteral("externalLinks")))
        externalLinks = ZqDMJson::stringsFromJson(json.value(QStringLiteral("externalLinks")));
    if (json.contains(QStringLiteral("uploadTimestamp")))
        uploadTimestamp = ZqDMJson::dateTimeFromJson(json.value(QStringLiteral("uploadTimestamp")));
    if (json.contains(QStringLiteral("panOffset")))
        panOffset = json.value(QStringLiteral("panOffset")).toDouble(0);
}

void ZqDMStreetView::setFromConfig(VsrConfigPanoramaStreetview* config)
{
    if (!config)
        return;
    photoId = config->photoId();
    shareLink = config->shareLink();
    placeIds = config->placeIds();
    externalLinks = config->externalLinks();
    uploadTimestamp = config->uploadTimestamp();
    panOffset = config->panOffset();
}
