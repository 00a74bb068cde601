#pragma once

#include <QJsonObject>
#include <QString>

class VsrConfigPanoramaSoundItem;
class ZqPanoramaNode;

// A pinned media element as the project settings use it for the background
// sound: its identifier and media file.
class ZqPanoramaElementPinnedMedia
{
public:
    QJsonObject toJson(ZqPanoramaNode* node) const;
    void fromJson(const QJsonObject& json);
    void cfgToElement(VsrConfigPanoramaSoundItem* config);

    QString id;
    QString fileName;
    QString urlSafeFileName;
};
