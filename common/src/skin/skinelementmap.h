#pragma once

#include "skinelementrectangle.h"

// A map or floor plan of the project with the nodes as pins.
class SkinElementMap : public SkinElementRectangle
{
    Q_OBJECT
public:
    explicit SkinElementMap(QSharedPointer<Skin> skin);
    SkinElementMap(const SkinElementMap& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeMap; }

    QString mapId = QStringLiteral("googleroadmap");
    bool isFloorplan = false;
    MapApi mapApi = MapApi(0);
    int mapInitZoom = -1;
    bool disable3D = false;
    bool fractionalZoom = false;
    bool mapControls = true;
    bool simpleFloorplan = true;
    bool mapCenterNode = false;
    bool mapSwitchFloorplans = true;
    bool radarEnabled = true;
    QColor radarColor = QColor(255, 0, 0);
    int radarSize = 250;
    bool markerClustering = false;
    QString mapMarkerCloneId;
    SkinElementMapPinOrder mapPinOrder = ElementMapPinOrderTourBrowser;
    QString apiKey = QStringLiteral("");
    int floorplanAlignment = 0;
    bool unloadOnHide = true;
    QString floorplanOverlay = QStringLiteral("");
    double floorplanOverlayAlpha = 1.0;
};
