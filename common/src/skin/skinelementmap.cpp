#include "skinelementmap.h"

#include "skin.h"
#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

#include <QMessageBox>

SkinElementMap::SkinElementMap(QSharedPointer<Skin> skin)
    : SkinElementRectangle(skin)
{
}

void SkinElementMap::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementRectangle::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeMap);
    node->writeValueString("mapid", mapId);
    node->writeValueInteger("isfloorplan", isFloorplan);
    SkinKeywords::write(node, "mapapi", mapApiMap, mapApi);
    node->writeValueInteger("mapinitzoom", mapInitZoom);
    node->writeValueInteger("disable3d", disable3D);
    node->writeValueInteger("fractionalzoom", fractionalZoom);
    node->writeValueInteger("mapcontrols", mapControls);
    node->writeValueInteger("simplefloorplan", simpleFloorplan);
    node->writeValueInteger("mapcenternode", mapCenterNode);
    node->writeValueInteger("mapswitchfloorplans", mapSwitchFloorplans);
    node->writeValueInteger("radarenabled", radarEnabled);
    node->writeValueColor("radarcolor", radarColor);
    node->writeValueInteger("radarSize", radarSize);
    node->writeValueInteger("markerclustering", markerClustering);
    node->writeValueString("mapmarkercloneid", mapMarkerCloneId);
    SkinKeywords::write(node, "mappinorder", elementMapPinOrderMap, mapPinOrder);
    node->writeValueString("apikey", apiKey);
    node->writeValueInteger("floorplanalignment", floorplanAlignment);
    node->writeValueInteger("unloadonhide", unloadOnHide);
    node->writeValueString("floorplanoverlay", floorplanOverlay);
    node->writeValueFloat("floorplanoverlayalpha", floorplanOverlayAlpha);
}

void SkinElementMap::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return;
    SkinElementRectangle::load(node, archive);
    mapId = node->readValueString("mapid", QString());
    isFloorplan = node->readValueInteger("isfloorplan", 0) != 0;
    mapApi = SkinKeywords::read(node, "mapapi", mapApiMap, QStringLiteral("autoapi"), MapApi(99));
    mapInitZoom = node->readValueInteger("mapinitzoom", -1);
    disable3D = node->readValueInteger("disable3d", 0) != 0;
    fractionalZoom = node->readValueInteger("fractionalzoom", 0) != 0;
    mapControls = node->readValueInteger("mapcontrols", 1) != 0;
    simpleFloorplan = node->readValueInteger("simplefloorplan", 1) != 0;
    mapCenterNode = node->readValueInteger("mapcenternode", 0) != 0;
    mapSwitchFloorplans = node->readValueInteger("mapswitchfloorplans", 1) != 0;
    radarEnabled = node->readValueInteger("radarenabled", 1) != 0;
    radarColor = node->readValueColor("radarcolor", QColor(255, 0, 0));
    radarSize = node->readValueInteger("radarSize", 250);
    markerClustering = node->readValueInteger("markerclustering", 0) != 0;
    mapMarkerCloneId = node->readValueString("mapmarkercloneid", QString());
    mapPinOrder = SkinKeywords::read(node, "mappinorder", elementMapPinOrderMap, QStringLiteral("tourbrowser"),
                                     ElementMapPinOrderTourBrowser);
    apiKey = node->readValueString("apikey", QString());
    floorplanAlignment = node->readValueInteger("floorplanalignment", 0);
    unloadOnHide = node->readValueInteger("unloadonhide", 1) != 0;
    floorplanOverlay = node->readValueString("floorplanoverlay", QString());
    floorplanOverlayAlpha = node->readValueFloat("floorplanoverlayalpha", 1);

    const QString provider = node->readValueString("mapprovider", QString());
    if (provider.isEmpty())
        return;
    if (s->showErrors)
        QMessageBox::warning(nullptr, tr("Loading Skin"),
                             tr("Your skin has been created with an older version of Vistrel and some properties of "
                                "your skin maps may not be applicable for the current version and may have changed.")
                                 + QLatin1Char('\n') + tr("Please check your skin map elements settings!"));
    if (provider != QLatin1String("googlemap")) {
        mapId = QStringLiteral("googleroadmap");
        return;
    }
    static const QMap<QString, QString> types{{QStringLiteral("roadmap"), QStringLiteral("googleroadmap")},
                                              {QStringLiteral("hybrid"), QStringLiteral("googlehybrid")},
                                              {QStringLiteral("satellite"), QStringLiteral("googlesatellite")},
                                              {QStringLiteral("terrain"), QStringLiteral("googleterrain")}};
    mapId = types.value(node->readValueString("maptype", QString()), mapId);
}
