#include "config/output/vsrconfigpanoramaoutputthumb.h"

VsrConfigPanoramaOutputThumb::VsrConfigPanoramaOutputThumb(QDomNode node) : VsrConfigPanoramaOutputItem(node)
{
    // Older projects keep the image options as keys of the item.
    if (!node.isNull()) {
        imageProperties().map.insert(QStringLiteral("quality"), readValueInteger("quality", 90));
        imageProperties().map.insert(QStringLiteral("progressive"), readValueInteger("progressivejpeg", 0) != 0);
    }
}

ThumbnailType VsrConfigPanoramaOutputThumb::thumbnailType()
{
    return thumbTypeFromKeyword(readValueString("type", QString()));
}

void VsrConfigPanoramaOutputThumb::setThumbnailType(ThumbnailType type)
{
    if (const ThumbnailProperty* record = findThumbType(type))
        writeValueString("type", record->name);
}

void VsrConfigPanoramaOutputThumb::thumbCubeTiles(ThumbnailType type, int& facesAcross, int& facesDown)
{
    facesAcross = 0;
    facesDown = 0;
    if (const ThumbnailProperty* record = findThumbType(type)) {
        facesAcross = record->facesAcross;
        facesDown = record->facesDown;
    }
}

QJsonObject VsrConfigPanoramaOutputThumb::toJson()
{
    QJsonObject json = ZqConfigNode::toJson();
    json.insert(QStringLiteral("thumbnailType"), int(thumbnailType()));
    json.remove(QStringLiteral("quality"));
    json.remove(QStringLiteral("progressiveJpeg"));
    packJsonObject(json, QStringLiteral("defaultView"), QStringLiteral("all"));
    json.insert(QStringLiteral("imageProperties"), imageProperties().toJson());
    return json;
}

void VsrConfigPanoramaOutputThumb::fromJson(QJsonObject json)
{
    setThumbnailType(ThumbnailType(json.value(QStringLiteral("thumbnailType")).toInt()));
    unpackJsonObject(json, QStringLiteral("defaultView"), QStringLiteral("all"));
    ZqConfigNode::fromJson(json);
    imageProperties().fromJson(json.value(QStringLiteral("imageProperties")).toObject());
}
