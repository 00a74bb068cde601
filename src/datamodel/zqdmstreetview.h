#pragma once

#include "zqdatamodel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

class VsrConfigPanoramaStreetview;

// What a tour node knows of its Street View publication.
class ZqDMStreetView : public ZqDataModel
{
public:
    ZqDMStreetView();
    ~ZqDMStreetView() override;

    QJsonObject toJson() const;
    // Members that are absent leave their fields as they are.
    void fromJson(const QJsonObject& json);
    void setFromConfig(VsrConfigPanoramaStreetview* config);

    QString photoId;
    QString shareLink;
    QStringList placeIds;
    QStringList externalLinks;
    QDateTime uploadTimestamp;
    double panOffset = 0;
};
