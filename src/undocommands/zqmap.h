#pragma once

#include "config/keywords/vsranimationmaps.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class VsrConfigPanoramaFloorplanItem;

// One tile layer of a multi-layer web map.
class ZqMultiMapLayer
{
public:
    QString name;
    QString templateOrStyle;
    int maxZoom = 18;
};

// The settings of one floor plan or map item as the map panels edit them.
// Owns its layer records.
class ZqMap
{
public:
    ZqMap() = default;
    ZqMap(const ZqMap&) = delete;
    ZqMap& operator=(const ZqMap&) = delete;
    ~ZqMap();

    // Fills the record from an item; the Google API key is not an item value.
    void readFromConfig(VsrConfigPanoramaFloorplanItem* item);
    void clearLayers();
    // Replace the record's layers by the item's, or the item's by the record's.
    void readMultiLayersFromConfig(VsrConfigPanoramaFloorplanItem* item);
    void writeMultiLayersToConfig(VsrConfigPanoramaFloorplanItem* item);

    QString id;
    QString title;
    double north = 0;
    QString fileName;
    QString latitude;
    QString longitude;
    int anchorNodes = -1;
    double scale = 0;
    int outputFormat = 0;
    int outputQuality = 90;
    bool outputCrispEdges = false;
    QColor outputBackgroundColor;
    MapProvider mapProvider = MapProvider(0);
    MapStyle mapStyle = MapStyle(0);
    QString mapUrlTemplate;
    int mapMaxZoom = 18;
    bool useMultiLayer = false;
    QList<ZqMultiMapLayer*> layers;
    QString mapKey;
    QString styleUrl;
    QString googleApiKey;
    QString googleCustomStyleCode;
    QStringList tags;
    QString mapLimits;
};
