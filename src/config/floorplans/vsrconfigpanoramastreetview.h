#pragma once

#include "zqconfignode.h"

#include <QDateTime>

// Street View publication data of one tour node.
class VsrConfigPanoramaStreetview : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString photoId READ photoId WRITE setPhotoId)
    Q_PROPERTY(QString shareLink READ shareLink WRITE setShareLink)
    Q_PROPERTY(QStringList placeIds READ placeIds WRITE setPlaceIds)
    Q_PROPERTY(QStringList externalLinks READ externalLinks WRITE setExternalLinks)
    Q_PROPERTY(QDateTime uploadTimestamp READ uploadTimestamp WRITE setUploadTimestamp)
    Q_PROPERTY(double panOffset READ panOffset WRITE setPanOffset)
public:
    explicit VsrConfigPanoramaStreetview(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString photoId() { return readValueString("photoid", QString()); }
    void setPhotoId(const QString& value) { writeValueString("photoid", value); }
    QString shareLink() { return readValueString("sharelink", QString()); }
    void setShareLink(const QString& value) { writeValueString("sharelink", value); }
    QStringList placeIds() { return readValueStringList("placeids", QStringList()); }
    void setPlaceIds(const QStringList& value) { writeValueStringList("placeids", value); }
    QStringList externalLinks() { return readValueStringList("externallinks", QStringList()); }
    void setExternalLinks(const QStringList& value) { writeValueStringList("externallinks", value); }
    QDateTime uploadTimestamp() { return readValueDateTime("uploadtimestamp", QDateTime::fromMSecsSinceEpoch(0)); }
    void setUploadTimestamp(const QDateTime& value) { writeValueDateTime("uploadtimestamp", value); }
    double panOffset() { return readValueFloat("panoffset", 0); }
    void setPanOffset(double value) { writeValueFloat("panoffset", value); }
};
