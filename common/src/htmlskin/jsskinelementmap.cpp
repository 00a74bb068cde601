#include "jsskinelementmap.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "htmlskin/skintext.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementmap.h"
#include "skin/skinkeywords.h"
#include "zqimage.h"
#include "zqlocation.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "zqstringtools.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {
// The floor plan's coarsest tile level sits at this zoom of the map library.
constexpr int mapFloorplanBaseZoom = 7;
const QString mapBaseZoomText = QString::number(mapFloorplanBaseZoom);

QString mapBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

JsSkinElementMap::~JsSkinElementMap() = default;

QSharedPointer<SkinElement> JsSkinElementMap::markerTemplate() const
{
    const SkinElementMap* m = map();
    // A clustered map always shows default markers.
    if (!m || m->mapMarkerCloneId.isEmpty() || m->markerClustering)
        return {};
    return element->findTargetElement(m->mapMarkerCloneId, false);
}

QPoint JsSkinElementMap::anchorOffsets(const QSharedPointer<SkinElement>& t)
{
    const int column = t->anchorValue() % 3;
    const int row = t->anchorValue() / 3;
    const float w = t->w();
    const float h = t->h();
    const int x = column == 1 ? int(float(t->borderWidthLeft()) + 0.5f * w)
                  : column == 2 ? int(w + float(t->borderWidthLeft() + t->borderWidthRight()))
                                : 0;
    const int y = row == 1 ? int(float(t->borderWidthTop()) + 0.5f * h)
                  : row == 2 ? int(h + float(t->borderWidthTop() + t->borderWidthBottom()))
                             : 0;
    return {x, y};
}

void JsSkinElementMap::forwardTemplateEvents(const QSharedPointer<SkinElement>& t)
{
    JavaScriptSkinBase* templateScope = t && scope && scope->owner ? scope->owner->findBase(t) : nullptr;
    if (!templateScope)
        return;
    const QString o = obj();
    for (auto it = templateScope->codeMap.cbegin(); it != templateScope->codeMap.cend(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) || it.value().isEmpty())
            continue;
        append(it.key(), {QStringLiteral("for (var i=0; i < %1.zqMarkerInstances.length; i++) {").arg(o),
                          QStringLiteral("\t%1.zqMarkerInstances[i]").arg(o) + jsMember(QStringLiteral("zqEvent_"), it.key()) + QStringLiteral("();"), QStringLiteral("}")});
    }
}

SkinElementMap* JsSkinElementMap::map() const { return dynamic_cast<SkinElementMap*>(element.data()); }

bool JsSkinElementMap::isGoogle() const
{
    const SkinElementMap* m = map();
    return m && m->mapApi == MapApi(0) && !m->isFloorplan;
}

bool JsSkinElementMap::isSimpleFloorplan() const
{
    const SkinElementMap* m = map();
    return m && m->isFloorplan && m->simpleFloorplan;
}

QStringList JsSkinElementMap::function(const QString& head, const QStringList& body)
{
    return QStringList{head} + srcIntend(body, 1) + QStringList{QStringLiteral("}")};
}

QString JsSkinElementMap::imagePath(const QString& file) const
{
    const QString folder = scope ? scope->imageFolder : QString();
    return QStringLiteral("basePath + '%1/%2'").arg(encodeJson(folder), encodeJson(file));
}

QStringList JsSkinElementMap::getInitCode()
{
    QStringList lines = JsSkinElement::getInitCode();
    const SkinElementMap* m = map();
    if (!m)
        return lines;
    lines << QStringLiteral("el.zqFilter = '';") << QStringLiteral("el.zqFilteredIds = [];")
          << QStringLiteral("el.zqMapLayers = [];") << QStringLiteral("el.zqMapNotLoaded = true;")
          << QStringLiteral("el.zqMapId = '%1';").arg(encodeJson(m->mapId));
    // Nothing of the map is drawn outside the element's box.
    lines << QStringLiteral("el.style.overflow='hidden';");
    return lines;
}

JsSkinElementMap::Overlay JsSkinElementMap::floorplanOverlay() const
{
    Overlay overlay;
    const SkinElementMap* m = map();
    const QSharedPointer<VsrPanoramaProject> project = scope ? scope->getProject() : nullptr;
    if (!m || !project || m->floorplanOverlay.isEmpty())
        return overlay;
    VsrConfigPanoramaFloorplanItem* plan = project->findFloorplan(m->floorplanOverlay);
    if (!plan || plan->floorplanFileName().isEmpty() || plan->floorplanLatitude().isEmpty()
        || plan->floorplanLongitude().isEmpty())
        return overlay;
    const QSize size = ZqImage::getImageSize(project->expandFilename(plan->floorplanFileName(), true));
    if (size.width() < 0 || size.height() < 0)
        return overlay;
    const QString baseName = QFileInfo(plan->floorplanFileName()).baseName();
    overlay.image = baseName
                    + (plan->readValueInteger("floorplanoutputformat", 0) != 0 ? QStringLiteral(".png")
                                                                               : QStringLiteral(".jpg"));
    QList<ZqLocation> corners;
    for (const QPointF& p : {QPointF(0, 0), QPointF(size.width(), 0), QPointF(0, size.height()),
                             QPointF(size.width(), size.height())})
        corners << gpsFromFloorplanPos(p.x(), p.y(), plan, project);
    overlay.north = overlay.south = corners.first().latitude();
    overlay.east = overlay.west = corners.first().longitude();
    for (const ZqLocation& c : corners) {
        overlay.north = std::max(overlay.north, c.latitude());
        overlay.south = std::min(overlay.south, c.latitude());
        overlay.east = std::max(overlay.east, c.longitude());
        overlay.west = std::min(overlay.west, c.longitude());
    }
    return overlay;
}

QStringList JsSkinElementMap::getLateInitCode()
{
    QStringList lines;
    SkinElementMap* m = map();
    if (!m)
        return lines;
    const QString o = obj();
    if (m->mapId == QStringLiteral("_none")) {
        return {o + QStringLiteral(".zqInitMap=function() {};"), o + QStringLiteral(".zqInitMapMarkers=function() {};"),
                o + QStringLiteral(".zqClearMap=function() {};")};
    }
    lines << o + QStringLiteral(".zqMarkerInstances=[];") << o + QStringLiteral(".zqLastNodeId=null;");
    if (isSimpleFloorplan()) {
        appendSimpleFloorplanFunctions(lines, markerTemplate());
        return lines;
    }
    const Overlay overlay = floorplanOverlay();
    lines << o + QStringLiteral(".zqMarkerArray=[];") << o + QStringLiteral(".zqGoogleMarkerArray=[];")
          << o + QStringLiteral(".zqLastZoom = -1;") << o + QStringLiteral(".zqLastLat = 0.0;")
          << o + QStringLiteral(".zqLastLng = 0.0;");
    if (m->radarEnabled)
        lines << radarCode();
    lines << tileAvailableCode() << setLayerCode() << initMapCode(overlay) << clearCode() << centerFitCode()
          << initMarkersCode() << changeMapCode() << floorplanBoundsCode();
    return lines;
}

QStringList JsSkinElementMap::radarCode() const
{
    const SkinElementMap* m = map();
    const bool g = isGoogle();
    const QString color = m->radarColor.name();
    const QString factor = QString::number(m->radarSize * 0.00390625, 'g', 6);
    const QString latLng = g ? QStringLiteral("new google.maps.LatLng") : QStringLiteral("L.latLng");
    const QString lat = g ? QStringLiteral("lat()") : QStringLiteral("lat");
    const QString lng = g ? QStringLiteral("lng()") : QStringLiteral("lng");
    const QString removePoly = g ? QStringLiteral("radar.poly.setMap(null);") : QStringLiteral("radar.poly.removeFrom(map);");
    QStringList body;
    if (g)
        body << QStringLiteral("if ((typeof google !== 'object') || (typeof google.maps !== 'object')) return;");
    body << QStringLiteral("var radar=%1.zqRadar;") << QStringLiteral("var map=%1.zqMap;")
         << QStringLiteral("if (!map) return;") << QStringLiteral("var d2r = Math.PI/180;")
         << QStringLiteral("var fov = player.getFov();") << QStringLiteral("var pan = player.getPanNorth();")
         << QStringLiteral("var zoom = map.getZoom();") << QStringLiteral("var gps;")
         << QStringLiteral("if (player.getMapType(%1.zqMapId) == 'web') {")
         << QStringLiteral("\tgps = player.getNodeLatLng();") << QStringLiteral("} else {")
         << QStringLiteral("\tgps = player.getNodeMapCoords(null, %1.zqMapId);")
         << QStringLiteral("\tpan -= %1.zqFloorplanNorth;") << QStringLiteral("}")
         << QStringLiteral("var filterpassed = true;") << QStringLiteral("var currentId = player.getCurrentNode();")
         << QStringLiteral("if (%1.zqFilteredIds.length > 0 && %1.zqFilteredIds.indexOf(currentId) == -1) filterpassed = false;")
         << QStringLiteral("if ((gps.length>=2) && ((gps[0]!=0) || (gps[1]!=0)) && filterpassed) {")
         << QStringLiteral("\tif (zoom<6) zoom = 6; // avoid a huge beam on the world map")
         << QStringLiteral("\tif ((radar.poly) && (fov==radar.lastFov) && (pan==radar.lastPan) && (zoom==radar.lastZoom) && (gps[0]==radar.activeNodeLatLng.%2) && (gps[1]==radar.activeNodeLatLng.%3)) return;")
                .arg(lat, lng)
         << QStringLiteral("\tradar.lastPan=pan; radar.lastFov=fov; radar.lastZoom=zoom;")
         << QStringLiteral("\tradar.activeNodeLatLng = %2(gps[0], gps[1]);").arg(latLng)
         << QStringLiteral("\tvar tileDeg = 360.0 / Math.pow(2, zoom);")
         << QStringLiteral("\tvar rLng = tileDeg * %2;").arg(factor)
         << QStringLiteral("\tvar rLat = rLng * Math.cos(radar.activeNodeLatLng.%2 * d2r);").arg(lat)
         << QStringLiteral("\tvar radar_path = [];") << QStringLiteral("\tradar_path.push(radar.activeNodeLatLng);")
         << QStringLiteral("\tvar segments=8;") << QStringLiteral("\tfor (var i=-segments; i<=segments; i++) {")
         << QStringLiteral("\t\tvar angle = (fov / (2*segments)) * i;")
         << QStringLiteral("\t\tvar x = -rLng * Math.sin((pan+angle)*d2r) + radar.activeNodeLatLng.%2;").arg(lng)
         << QStringLiteral("\t\tvar y =  rLat * Math.cos((pan+angle)*d2r) + radar.activeNodeLatLng.%2;").arg(lat)
         << QStringLiteral("\t\tradar_path.push(%2(y, x));").arg(latLng) << QStringLiteral("\t}")
         << QStringLiteral("\tif (radar.poly) {") << QStringLiteral("\t\t") + removePoly
         << QStringLiteral("\t\tradar.poly = null;") << QStringLiteral("\t}");
    if (g)
        body << QStringLiteral("\tradar.poly = new google.maps.Polygon({")
             << QStringLiteral("\t\tpaths: radar_path, strokeColor: '%2', strokeOpacity: 0.8, strokeWeight: 1, fillColor: '%2', fillOpacity: 0.35")
                    .arg(color)
             << QStringLiteral("\t});") << QStringLiteral("\tradar.poly.setMap(map);");
    else
        body << QStringLiteral("\tradar.poly = L.polygon(radar_path, {")
             << QStringLiteral("\t\tcolor: '%2', opacity: 0.8, weight: 1, fill: true, fillColor: '%2', fillOpacity: 0.35")
                    .arg(color)
             << QStringLiteral("\t}).addTo(map);");
    body << QStringLiteral("} else {") << QStringLiteral("\tif (radar) {")
         << QStringLiteral("\t\tradar.activeNodeLatLng = %2(0,0);").arg(latLng)
         << QStringLiteral("\t\tif (radar.poly) {") << QStringLiteral("\t\t\t") + removePoly
         << QStringLiteral("\t\t\tradar.poly = null;") << QStringLiteral("\t\t}") << QStringLiteral("\t}")
         << QStringLiteral("}");
    return withObject(QStringList{QStringLiteral("%1.zqRadar={ lastFov : -1, lastPan : -1, lastZoom : -1,activeNodeLatLng : null, poly : null }")}
                    + function(QStringLiteral("%1.zqRadar.update=function() {"), body),
                obj());
}

QStringList JsSkinElementMap::tileAvailableCode() const
{
    const QStringList body{
        QStringLiteral("var mapDetails = player.getMapDetails(%1.zqMapId);"),
        QStringLiteral("if (z < %2 || z > %2 + (mapDetails['zoomlevels'] - 1)) return false;").arg(mapBaseZoomText),
        QStringLiteral("var mapAR = mapDetails['width'] / mapDetails['height'];"),
        QStringLiteral("var tilesInX;"), QStringLiteral("var tilesInY;"),
        QStringLiteral("if (mapDetails['width'] >= mapDetails['height']) {"),
        QStringLiteral("\ttilesInX = Math.pow(2, z - %2);").arg(mapBaseZoomText),
        QStringLiteral("\ttilesInY = Math.ceil(tilesInX / mapAR);"), QStringLiteral("} else {"),
        QStringLiteral("\ttilesInY = Math.pow(2, z - %2);").arg(mapBaseZoomText),
        QStringLiteral("\ttilesInX = Math.ceil(tilesInY * mapAR);"), QStringLiteral("}"),
        QStringLiteral("var tilesXStart = Math.pow(2, z - 1);"), QStringLiteral("var tilesYStart = tilesXStart;"),
        QStringLiteral("var tilesXEnd = tilesXStart + tilesInX - 1;"),
        QStringLiteral("var tilesYEnd = tilesYStart + tilesInY - 1;"),
        QStringLiteral("if (x < tilesXStart || x > tilesXEnd || y < tilesYStart || y > tilesYEnd) return false;"),
        QStringLiteral("return true;")};
    return withObject(function(QStringLiteral("%1.zqTileAvailable=function(x, y, z) {"), body), obj());
}

QStringList JsSkinElementMap::setLayerCode() const
{
    QStringList body;
    if (isGoogle())
        body << QStringLiteral("if (Array.isArray(%1.zqMapLayers) && layerIndex >= 0 && layerIndex < %1.zqMapLayers.length) {")
             << QStringLiteral("\t%1.zqMap.setMapTypeId(%1.zqMapLayers[layerIndex]);") << QStringLiteral("}");
    else
        body << QStringLiteral("if (typeof %1.zqMapLayers === 'object' && %1.zqMapLayers !== null) {")
             << QStringLiteral("\tvar layerKeys = Object.keys(%1.zqMapLayers);")
             << QStringLiteral("\tif (layerIndex >= 0 && layerIndex < layerKeys.length) {")
             << QStringLiteral("\t\t%1.zqCurMap.removeFrom(%1.zqMap);")
             << QStringLiteral("\t\t%1.zqCurMap = %1.zqMapLayers[layerKeys[layerIndex]];")
             << QStringLiteral("\t\t%1.zqCurMap.addTo(%1.zqMap);") << QStringLiteral("\t}") << QStringLiteral("}");
    return withObject(function(QStringLiteral("%1.zqSetLayer=function(layerIndex) {"), body), obj());
}

QStringList JsSkinElementMap::initMapHead() const
{
    return {QStringLiteral("var mapType = player.getMapType(%1.zqMapId);"),
            QStringLiteral("var mapDetails = player.getMapDetails(%1.zqMapId);"),
            QStringLiteral("if (!%1.zqMapId) return;"),
            QStringLiteral("if (!%1.zqMapId.startsWith('google') && Object.keys(mapDetails).length === 0) return;"),
            QStringLiteral("if (mapType == 'file') {"), QStringLiteral("\t%1.style.backgroundColor = mapDetails['bgcolor'];"),
            QStringLiteral("\t%1.zqFloorplanNorth = mapDetails['floorplannorth'];"), QStringLiteral("} else {"),
            QStringLiteral("\t%1.style.backgroundColor = '#fff';"), QStringLiteral("}"), QStringLiteral("var gps;"),
            QStringLiteral("if (player.getMapType(%1.zqMapId) == 'web') {"), QStringLiteral("\tgps=player.getNodeLatLng();"),
            QStringLiteral("} else {"), QStringLiteral("\tgps=player.getNodeMapCoords(null, %1.zqMapId);"),
            QStringLiteral("}")};
}

QStringList JsSkinElementMap::initMapCode(const Overlay& overlay) const
{
    QStringList body = initMapHead();
    if (isGoogle()) {
        body << googleBody(overlay);
    } else {
        body << QStringLiteral("if ((gps.length>=2) && ((gps[0]!=0) || (gps[1]!=0))) {")
             << QStringLiteral("\tactiveNodeLatLng = L.latLng(gps[0], gps[1]);") << QStringLiteral("} else {")
             << QStringLiteral("\tactiveNodeLatLng = L.latLng(%1.zqLastLat, %1.zqLastLng);") << QStringLiteral("}")
             << QStringLiteral("if (mapType == 'web') {") << srcIntend(leafletWebBranch(overlay), 1)
             << QStringLiteral("} else if (mapType == 'file') {") << srcIntend(leafletFloorplanBranch(), 1)
             << QStringLiteral("\t%1.zqCheckBounds(mapDetails);") << QStringLiteral("}");
    }
    body << QStringLiteral("%1.zqMapNotLoaded = false;");
    return withObject(function(QStringLiteral("%1.zqInitMap=function(keepZoom) {"), body), obj());
}

QStringList JsSkinElementMap::leafletWebBranch(const Overlay& overlay) const
{
    const SkinElementMap* m = map();
    const QString n = m->mapInitZoom != -1 ? QString::number(m->mapInitZoom) : QStringLiteral("14");
    QStringList b;
    b << QStringLiteral("if (%1.zqLastZoom == -1) %1.zqLastZoom = %2;").arg(QStringLiteral("%1"), n)
      << QStringLiteral("var initZoom = keepZoom ? %1.zqLastZoom : %2;").arg(QStringLiteral("%1"), n)
      << QStringLiteral("var maxZoom = (mapDetails['mapprovider'] == 'openstreetmap' && mapDetails['mapstyle'] == 'outdoors') ? 17 : 18;")
      << QStringLiteral("if (mapDetails['mapprovider'] == 'custom') maxZoom = mapDetails['mapmaxzoom'];")
      << QStringLiteral("var mapOptions = {") << QStringLiteral("\tzoom: initZoom,");
    if (m->fractionalZoom)
        b << QStringLiteral("\tzoomSnap: 0.2,");
    b << QStringLiteral("\tzoomControl: %1,").arg(mapBool(m->mapControls)) << QStringLiteral("\tmaxBoundsViscosity: 1.0,")
      << QStringLiteral("\tattributionControl: false,") << QStringLiteral("\tmaxZoom: maxZoom")
      << QStringLiteral("};")
      << QStringLiteral("%1.zqMap = L.map(%1, mapOptions).setView(activeNodeLatLng, initZoom);")
      << QStringLiteral("if (mapDetails.hasOwnProperty('maplimits') && mapDetails['maplimits'].length == 4) {")
      << QStringLiteral("\tvar l = mapDetails['maplimits'];")
      << QStringLiteral("\tvar maxBounds = [[parseFloat(l[0]), parseFloat(l[1])], [parseFloat(l[2]), parseFloat(l[3])]];")
      << QStringLiteral("\t%1.zqMap.setMaxBounds(maxBounds);")
      << QStringLiteral("\t%1.zqMap.setMinZoom(%1.zqMap.getBoundsZoom(maxBounds) - 1);") << QStringLiteral("}")
      << QStringLiteral("if (mapDetails['mapprovider'] == 'openstreetmap') {")
      << QStringLiteral("\tif (mapDetails['mapstyle'] == 'streets') {")
      << QStringLiteral("\t\tL.tileLayer('https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png', {}).addTo(%1.zqMap);")
      << QStringLiteral("\t} else if (mapDetails['mapstyle'] == 'outdoors') {")
      << QStringLiteral("\t\tL.tileLayer('https://{s}.tile.opentopomap.org/{z}/{x}/{y}.png', {}).addTo(%1.zqMap);")
      << QStringLiteral("\t}") << QStringLiteral("} else if (mapDetails['mapprovider'] == 'mapbox') {")
      << QStringLiteral("\tif (mapDetails.hasOwnProperty('mapboxlayerstyleurls')) {")
      << srcIntend(getLeafletMutliLayersCode(QStringLiteral("mapboxlayerstyleurls"), QStringLiteral("mapboxlayernames"),
                                             QString(), 5),
                   2)
      << QStringLiteral("\t} else {") << QStringLiteral("\t\tvar styleUrl = mapDetails['styleurl'];")
      << QStringLiteral("\t\tvar layer;") << QStringLiteral("\t\tif (styleUrl == '') {")
      << QStringLiteral("\t\t\tif (mapDetails['mapstyle'] == 'satellite') {")
      << QStringLiteral("\t\t\t\tlayer = L.tileLayer('https://api.mapbox.com/v4/mapbox.' + mapDetails['mapstyle'] + '/{z}/{x}/{y}@2x.png?access_token=' + mapDetails['mapkey'], {});")
      << QStringLiteral("\t\t\t} else {")
      << QStringLiteral("\t\t\t\tlayer = ") + getLeafletMapboxDefaultLayerCode(QStringLiteral("mapDetails['mapstyle']"))
      << QStringLiteral("\t\t\t}") << QStringLiteral("\t\t} else {")
      << QStringLiteral("\t\t\tstyleUrl = styleUrl.slice(styleUrl.indexOf('styles/') + 7);")
      << QStringLiteral("\t\t\tlayer = ") + getLeafletMapboxCustomLayerCode(QStringLiteral("styleUrl"))
      << QStringLiteral("\t\t}") << QStringLiteral("\t\tlayer.addTo(%1.zqMap);") << QStringLiteral("\t}")
      << QStringLiteral("} else if (mapDetails['mapprovider'] == 'custom') {")
      << QStringLiteral("\tif (mapDetails.hasOwnProperty('customlayerurltemplates')) {")
      << srcIntend(getLeafletMutliLayersCode(QStringLiteral("customlayerurltemplates"), QStringLiteral("customlayernames"),
                                             QStringLiteral("customlayermaxzooms"), 99),
                   2)
      << QStringLiteral("\t} else {")
      << QStringLiteral("\t\tL.tileLayer(mapDetails['mapurltemplate'], { maxZoom: mapDetails['mapmaxzoom']}).addTo(%1.zqMap);")
      << QStringLiteral("\t}") << QStringLiteral("}");
    if (scope && scope->getProject() && !overlay.image.isEmpty())
        b << QStringLiteral("var overlayBounds = [[%2, %3], [%4, %5]];")
                 .arg(QString::number(overlay.north, 'f', 8), QString::number(overlay.west, 'f', 8),
                      QString::number(overlay.south, 'f', 8), QString::number(overlay.east, 'f', 8))
          << QStringLiteral("L.imageOverlay(%2, overlayBounds, {opacity: %3}).addTo(%1.zqMap);")
                 .arg(QStringLiteral("%1"), imagePath(overlay.image), QString::number(m->floorplanOverlayAlpha, 'f', 3));
    if (m->radarEnabled)
        b << QStringLiteral("%1.zqMap.on('zoom', function() {") << QStringLiteral("\t%1.zqRadar.update();")
          << QStringLiteral("});");
    return b;
}

QStringList JsSkinElementMap::leafletFloorplanBranch() const
{
    const SkinElementMap* m = map();
    const QString zoom = QString::number(m->mapInitZoom == -1 ? mapFloorplanBaseZoom : m->mapInitZoom + mapFloorplanBaseZoom);
    const QString folder = encodeJson(scope ? scope->imageFolder : QString());
    QStringList b;
    b << QStringLiteral("%1.zqCalculateFloorplanDimInDeg(mapDetails);") << QStringLiteral("var mapCenter = activeNodeLatLng;")
      << QStringLiteral("if (mapCenter.lat == 0.0 && mapCenter.lng == 0.0) {")
      << QStringLiteral("\tmapCenter.lat = -%1.mapHeightInDeg / 2;") << QStringLiteral("\tmapCenter.lng = %1.mapWidthInDeg / 2;")
      << QStringLiteral("}") << QStringLiteral("if (%1.zqLastZoom == -1) %1.zqLastZoom = %2;").arg(QStringLiteral("%1"), mapBaseZoomText)
      << QStringLiteral("var initZoom = keepZoom ? %1.zqLastZoom : %2;").arg(QStringLiteral("%1"), zoom)
      << QStringLiteral("var mapOptions = {") << QStringLiteral("\tzoom: initZoom,")
      << QStringLiteral("\tminZoom: %1,").arg(mapBaseZoomText)
      << QStringLiteral("\tmaxZoom: %1 + (mapDetails['zoomlevels'] - 1) + %2,").arg(mapBaseZoomText, QString::number(0))
      << QStringLiteral("\tcenter: mapCenter,");
    if (m->fractionalZoom)
        b << QStringLiteral("\tzoomSnap: 0.2,");
    b << QStringLiteral("\tzoomControl: %1,").arg(mapBool(m->mapControls)) << QStringLiteral("\tattributionControl: false")
      << QStringLiteral("};")
      << QStringLiteral("%1.zqMap = L.map(%1, mapOptions).setView(activeNodeLatLng, initZoom);")
      << QStringLiteral("var MapLayer = L.TileLayer.extend({") << QStringLiteral("\tgetTileUrl: function(coords) {")
      << QStringLiteral("\t\tif (%1.zqTileAvailable(coords.x, coords.y, coords.z)) {")
      << QStringLiteral("\t\t\treturn basePath + '%2/maptiles/' + %1.zqMapId + '/' + coords.z + '/' + coords.x + '_' + coords.y + '.' + mapDetails['tileformat'];")
             .arg(QStringLiteral("%1"), folder)
      << QStringLiteral("\t\t}") << QStringLiteral("\t\treturn '';") << QStringLiteral("\t}") << QStringLiteral("});")
      << QStringLiteral("var mapLayer = new MapLayer();") << QStringLiteral("mapLayer.addTo(%1.zqMap);")
      << QStringLiteral("%1.zqMap.on('move zoom', function() {") << QStringLiteral("\t%1.zqCheckBounds(mapDetails);");
    if (m->radarEnabled)
        b << QStringLiteral("\t%1.zqRadar.update();");
    b << QStringLiteral("});");
    return b;
}

QStringList JsSkinElementMap::googleBody(const Overlay& overlay) const
{
    const SkinElementMap* m = map();
    const QString n = m->mapInitZoom != -1 ? QString::number(m->mapInitZoom) : QStringLiteral("14");
    const QString folder = encodeJson(scope ? scope->imageFolder : QString());
    const QStringList tileSize{QStringLiteral("\ttileSize: new google.maps.Size(256, 256),")};
    QStringList b;
    b << QStringLiteral("if ((typeof google !== 'object') || (typeof google.maps !== 'object')) return;")
      << QStringLiteral("if ((gps.length>=2) && ((gps[0]!=0) || (gps[1]!=0))) {")
      << QStringLiteral("\tactiveNodeLatLng = new google.maps.LatLng(gps[0], gps[1]);") << QStringLiteral("} else {")
      << QStringLiteral("\tactiveNodeLatLng = new google.maps.LatLng(%1.zqLastLat, %1.zqLastLng);") << QStringLiteral("}");
    QStringList w;
    w << QStringLiteral("var mapTypeId;") << QStringLiteral("if (%1.zqMapId == 'googleroadmap') mapTypeId = google.maps.MapTypeId.ROADMAP;")
      << QStringLiteral("else if (%1.zqMapId == 'googlehybrid') mapTypeId = google.maps.MapTypeId.HYBRID;")
      << QStringLiteral("else if (%1.zqMapId == 'googlesatellite') mapTypeId = google.maps.MapTypeId.SATELLITE;")
      << QStringLiteral("else if (%1.zqMapId == 'googleterrain') mapTypeId = google.maps.MapTypeId.TERRAIN;")
      << QStringLiteral("else mapTypeId = mapDetails['mapprovider'];")
      << QStringLiteral("if (%1.zqLastZoom == -1) %1.zqLastZoom = %2;").arg(QStringLiteral("%1"), n)
      << QStringLiteral("var initZoom = keepZoom ? %1.zqLastZoom : %2;").arg(QStringLiteral("%1"), n)
      << QStringLiteral("var mapOptions = {") << QStringLiteral("\tzoom: initZoom,");
    if (m->disable3D)
        w << QStringLiteral("\ttilt: 0,");
    w << QStringLiteral("\tcenter: activeNodeLatLng,") << QStringLiteral("\tmapTypeId: mapTypeId,");
    if (!m->mapControls)
        w << QStringLiteral("\tdisableDefaultUI: true,");
    w << QStringLiteral("\tfullscreenControl: false,") << QStringLiteral("\tmapTypeControl: false,")
      << QStringLiteral("\tstreetViewControl: false,") << QStringLiteral("\tgestureHandling: 'greedy'") << QStringLiteral("};")
      << QStringLiteral("if (mapDetails.hasOwnProperty('maplimits') && mapDetails['maplimits'].length == 4) {")
      << QStringLiteral("\tvar l = mapDetails['maplimits'];")
      << QStringLiteral("\tmapOptions.restriction = { strictBounds: false, latLngBounds: { north: parseFloat(l[0]), east: parseFloat(l[1]), south: parseFloat(l[2]), west: parseFloat(l[3]) } };")
      << QStringLiteral("}") << QStringLiteral("%1.zqMap = new google.maps.Map(%1, mapOptions);")
      << QStringLiteral("if (mapTypeId == 'googlecustomstyle') {")
      << QStringLiteral("\tvar styledMapType = new google.maps.StyledMapType(JSON.parse(mapDetails['googlecustomstylecode']), {name: 'Styled Map'});")
      << QStringLiteral("\t%1.zqMap.mapTypes.set('styled_map', styledMapType);")
      << QStringLiteral("\t%1.zqMap.setMapTypeId('styled_map');") << QStringLiteral("}")
      << QStringLiteral("if (mapTypeId == 'googlemap') {") << QStringLiteral("\tif (mapDetails.hasOwnProperty('googlelayerstyles')) {")
      << srcIntend(getGoogleMultiLayersCode(QStringLiteral("googlelayerstyles"), QStringLiteral("googlelayernames"), QString(), 1), 2)
      << QStringLiteral("\t} else {") << QStringLiteral("\t\t%1.zqMap.setMapTypeId(mapDetails['mapstyle']);")
      << QStringLiteral("\t}") << QStringLiteral("}") << QStringLiteral("if (mapTypeId == 'openstreetmap') {")
      << QStringLiteral("\t%1.zqMap.mapTypes.set('openstreetmap', new google.maps.ImageMapType({")
      << QStringLiteral("\t\tgetTileUrl: function(coord, zoom) {")
      << QStringLiteral("\t\t\tif (mapDetails['mapstyle'] == 'streets') return 'https://tile.openstreetmap.org/' + zoom + '/' + coord.x + '/' + coord.y + '.png';")
      << QStringLiteral("\t\t\tif (mapDetails['mapstyle'] == 'outdoors') return 'https://a.tile.opentopomap.org/' + zoom + '/' + coord.x + '/' + coord.y + '.png';")
      << QStringLiteral("\t\t},") << QStringLiteral("\t") + tileSize.first()
      << QStringLiteral("\t\tname: mapDetails['title'],")
      << QStringLiteral("\t\tmaxZoom: mapDetails['mapstyle'] == 'outdoors' ? 17 : 18") << QStringLiteral("\t}));")
      << QStringLiteral("\t%1.zqMap.setMapTypeId('openstreetmap');") << QStringLiteral("}")
      << QStringLiteral("if (mapTypeId == 'mapbox') {") << QStringLiteral("\tif (mapDetails.hasOwnProperty('mapboxlayerstyleurls')) {")
      << srcIntend(getGoogleMultiLayersCode(QStringLiteral("mapboxlayerstyleurls"), QStringLiteral("mapboxlayernames"), QString(), 5), 2)
      << QStringLiteral("\t} else {") << QStringLiteral("\t\t%1.zqMap.mapTypes.set('mapbox', new google.maps.ImageMapType({")
      << QStringLiteral("\t\t\tgetTileUrl: function(coord, zoom) {") << QStringLiteral("\t\t\t\tvar urlString;")
      << QStringLiteral("\t\t\t\tif (mapDetails['styleurl'] == '') {")
      << QStringLiteral("\t\t\t\t\tif (mapDetails['mapstyle'] == 'satellite') {")
      << QStringLiteral("\t\t\t\t\t\turlString = 'https://api.mapbox.com/v4/mapbox.' + mapDetails['mapstyle'] + '/{z}/{x}/{y}@2x.png?access_token=' + mapDetails[\"mapkey\"];")
      << QStringLiteral("\t\t\t\t\t} else {")
      << QStringLiteral("\t\t\t\t\t\turlString = %2;").arg(getMapboxDefaultLayerUrl(QStringLiteral("mapDetails[\"mapstyle\"]")))
      << QStringLiteral("\t\t\t\t\t}") << srcIntend(getReturnReplacedUrlStringCode(), 5) << QStringLiteral("\t\t\t\t} else {")
      << QStringLiteral("\t\t\t\t\tvar styleurlstring = mapDetails['styleurl'].slice(mapDetails['styleurl'].indexOf('styles/') + 7);")
      << QStringLiteral("\t\t\t\t\turlString = %2;").arg(getMapboxCustomLayerUrl(QStringLiteral("styleurlstring")))
      << srcIntend(getReturnReplacedUrlStringCode(), 5) << QStringLiteral("\t\t\t\t}") << QStringLiteral("\t\t\t},")
      << QStringLiteral("\t\t") + tileSize.first() << QStringLiteral("\t\t\tname: mapDetails['title'],")
      << QStringLiteral("\t\t\tmaxZoom: 18") << QStringLiteral("\t\t}));") << QStringLiteral("\t\t%1.zqMap.setMapTypeId('mapbox');")
      << QStringLiteral("\t}") << QStringLiteral("}") << QStringLiteral("if (mapTypeId == 'custom') {")
      << QStringLiteral("\tif (mapDetails.hasOwnProperty('customlayerurltemplates')) {")
      << srcIntend(getGoogleMultiLayersCode(QStringLiteral("customlayerurltemplates"), QStringLiteral("customlayernames"),
                                            QStringLiteral("customlayermaxzooms"), 99),
                   2)
      << QStringLiteral("\t} else {") << QStringLiteral("\t\t%1.zqMap.mapTypes.set('custom', new google.maps.ImageMapType({")
      << QStringLiteral("\t\t\tgetTileUrl: function(coord, zoom) {")
      << QStringLiteral("\t\t\t\tvar urlString = mapDetails['mapurltemplate'];") << srcIntend(getReturnReplacedUrlStringCode(), 4)
      << QStringLiteral("\t\t\t},") << QStringLiteral("\t\t") + tileSize.first() << QStringLiteral("\t\t\tname: mapDetails['title'],")
      << QStringLiteral("\t\t\tmaxZoom: mapDetails['mapmaxzoom']") << QStringLiteral("\t\t}));")
      << QStringLiteral("\t\t%1.zqMap.setMapTypeId('custom');") << QStringLiteral("\t}") << QStringLiteral("}");
    if (scope && scope->getProject() && !overlay.image.isEmpty())
        w << QStringLiteral("var overlayBounds = { north: %1, south: %2, east: %3, west: %4 };")
                 .arg(QString::number(overlay.north, 'f', 8), QString::number(overlay.south, 'f', 8),
                      QString::number(overlay.east, 'f', 8), QString::number(overlay.west, 'f', 8))
          << QStringLiteral("%1.zqFloorplanOverlay = new google.maps.GroundOverlay(%2, overlayBounds, {clickable: false, opacity: %3});")
                 .arg(QStringLiteral("%1"), imagePath(overlay.image), QString::number(m->floorplanOverlayAlpha, 'f', 3))
          << QStringLiteral("%1.zqFloorplanOverlay.setMap(%1.zqMap);");
    if (markerTemplate())
        w << QStringLiteral("google.maps.event.addListener(%1.zqMap, 'idle', function() { skin.updateSize(%1); });");
    if (m->radarEnabled)
        w << QStringLiteral("google.maps.event.addListener(%1.zqMap, 'zoom_changed', function() { %1.zqRadar.update(); });");
    QStringList f;
    f << QStringLiteral("if (%1.zqLastZoom == -1) %1.zqLastZoom = %2;").arg(QStringLiteral("%1"), mapBaseZoomText)
      << QStringLiteral("var initZoom = keepZoom ? %1.zqLastZoom : %2;").arg(QStringLiteral("%1"), mapBaseZoomText)
      << QStringLiteral("var mapOptions = {") << QStringLiteral("\tbackgroundColor: mapDetails['bgcolor'],")
      << QStringLiteral("\tzoom: initZoom,") << QStringLiteral("\tminZoom: %1,").arg(mapBaseZoomText)
      << QStringLiteral("\tmaxZoom: %1 + (mapDetails['zoomlevels'] - 1) + %2,").arg(mapBaseZoomText, QString::number(0))
      << QStringLiteral("\tcenter: activeNodeLatLng,");
    if (!m->mapControls)
        f << QStringLiteral("\tdisableDefaultUI: true,");
    f << QStringLiteral("\tfullscreenControl: false,") << QStringLiteral("\tmapTypeControl: false,")
      << QStringLiteral("\tstreetViewControl: false,") << QStringLiteral("\tgestureHandling: 'greedy'") << QStringLiteral("};")
      << QStringLiteral("%1.zqMap = new google.maps.Map(%1, mapOptions);")
      << QStringLiteral("var customMapType = new google.maps.ImageMapType({")
      << QStringLiteral("\tgetTileUrl: function(coord, zoom) {")
      << QStringLiteral("\t\tif (%1.zqTileAvailable(coord.x, coord.y, zoom)) {")
      << QStringLiteral("\t\t\treturn basePath + '%2/maptiles/' + %1.zqMapId + '/' + zoom + '/' + coord.x + '_' + coord.y + '.' + mapDetails['tileformat'];")
             .arg(QStringLiteral("%1"), folder)
      << QStringLiteral("\t\t}") << QStringLiteral("\t\treturn null;") << QStringLiteral("\t},") << tileSize
      << QStringLiteral("\tminZoom: %1,").arg(mapBaseZoomText) << QStringLiteral("\tmaxZoom: %1 + mapDetails['zoomlevels'],").arg(mapBaseZoomText)
      << QStringLiteral("\tname: mapDetails['title']") << QStringLiteral("});")
      << QStringLiteral("%1.zqMap.mapTypes.set(%1.zqMapId, customMapType);") << QStringLiteral("%1.zqMap.setMapTypeId(%1.zqMapId);")
      << QStringLiteral("%1.zqCalculateFloorplanDimInDeg(mapDetails);")
      << QStringLiteral("google.maps.event.addListener(%1.zqMap, 'center_changed', function() { %1.zqCheckBounds(mapDetails); });")
      << QStringLiteral("google.maps.event.addListener(%1.zqMap, 'zoom_changed', function() {")
      << QStringLiteral("\t%1.zqCheckBounds(mapDetails);");
    if (m->radarEnabled)
        f << QStringLiteral("\t%1.zqRadar.update();");
    f << QStringLiteral("});");
    b << QStringLiteral("if (mapType == 'web') {") << srcIntend(w, 1) << QStringLiteral("} else if (mapType == 'file') {")
      << srcIntend(f, 1) << QStringLiteral("}");
    return b;
}

QStringList JsSkinElementMap::clearCode() const
{
    const bool g = isGoogle();
    const bool templ = !markerTemplate().isNull();
    QStringList clear{QStringLiteral("%1.zqClearMapMarkers();")};
    if (!g)
        clear << QStringLiteral("if (%1.zqMap) %1.zqMap.remove();");
    clear << QStringLiteral("%1.zqMap = null;") << QStringLiteral("%1.zqMapNotLoaded = true;");
    QStringList markers{QStringLiteral("%1.zqLastActivMarker = null;")};
    if (templ) {
        markers << QStringLiteral("for (var id in %1.zqMarkerArray) {")
                << QStringLiteral("\tif (!%1.zqMarkerArray.hasOwnProperty(id)) continue;")
                << QStringLiteral("\tvar marker = %1.zqMarkerArray[id];");
        if (g)
            markers << QStringLiteral("\tif (marker._div && marker._div.parentNode) marker._div.parentNode.removeChild(marker._div);")
                    << QStringLiteral("\tmarker.setMap(null);");
        else
            markers << QStringLiteral("\tmarker.removeFrom(%1.zqMap);");
        markers << QStringLiteral("}") << QStringLiteral("%1.zqMarkerArray = [];") << QStringLiteral("%1.zqMarkerInstances = [];");
    } else {
        markers << QStringLiteral("for (var id in %1.zqGoogleMarkerArray) {")
                << QStringLiteral("\tif (!%1.zqGoogleMarkerArray.hasOwnProperty(id)) continue;")
                << QStringLiteral("\tvar marker = %1.zqGoogleMarkerArray[id];");
        markers << (g ? QStringLiteral("\tmarker.setMap(null);") : QStringLiteral("\tmarker.removeFrom(%1.zqMap);"));
        if (map()->markerClustering)
            markers << (g ? QStringLiteral("\t%1.zqGoogleMarkerClusterer.removeMarker(marker);")
                          : QStringLiteral("\t%1.zqLeafjsMarkerCluster.removeLayer(marker);"));
        markers << QStringLiteral("}") << QStringLiteral("%1.zqGoogleMarkerArray = [];");
    }
    return withObject(function(QStringLiteral("%1.zqClearMap=function() {"), clear)
                    + function(QStringLiteral("%1.zqClearMapMarkers=function() {"), markers),
                obj());
}

QStringList JsSkinElementMap::centerFitCode() const
{
    const bool g = isGoogle();
    const int z = map()->mapInitZoom;
    QStringList center{QStringLiteral("if (!%1.zqMap) return;"), QStringLiteral("var gps;"),
                       QStringLiteral("if (player.getMapType(%1.zqMapId) == 'web') {"),
                       QStringLiteral("\tgps = player.getNodeLatLng(nodeId);"), QStringLiteral("} else {"),
                       QStringLiteral("\tgps = player.getNodeMapCoords(nodeId, %1.zqMapId);"), QStringLiteral("}"),
                       QStringLiteral("if ((gps.length>=2) && ((gps[0]!=0) || (gps[1]!=0))) {")};
    center << (g ? QStringLiteral("\t%1.zqMap.panTo(new google.maps.LatLng(gps[0], gps[1]));")
                 : QStringLiteral("\t%1.zqMap.panTo(L.latLng(gps[0], gps[1]), {animate: false});"))
           << QStringLiteral("}");
    const QString fit = g ? QStringLiteral("%1.zqMap.fitBounds(%1.zqMarkerBounds, 30);")
                          : QStringLiteral("%1.zqMap.zoomOut(1, {animate: false});\n%1.zqMap.fitBounds(%1.zqMarkerBounds, {padding: [30, 30], animate: false});");
    const QStringList fitLines = fit.split(QLatin1Char('\n'));
    auto zoomByType = [](const QString& web, const QString& other) {
        return QStringList{QStringLiteral("if (player.getMapType(%1.zqMapId) == 'web') {"),
                           QStringLiteral("\t%1.zqMap.setZoom(") + web + QStringLiteral(");"), QStringLiteral("} else {"),
                           QStringLiteral("\t%1.zqMap.setZoom(") + other + QStringLiteral(");"), QStringLiteral("}")};
    };
    auto forced = [z](const QStringList& forcedLines, const QStringList& unforced) {
        if (z == -1)
            return forcedLines;
        return QStringList{QStringLiteral("if (force) {")} + srcIntend(forcedLines, 1) + QStringList{QStringLiteral("} else {")}
               + srcIntend(unforced, 1) + QStringList{QStringLiteral("}")};
    };
    const QString zs = QString::number(z);
    QStringList fitBody{QStringLiteral("if (%1.zqMapNotLoaded) return;"), QStringLiteral("if (!%1.zqMap) return;")};
    fitBody << (g ? QStringLiteral("if (%1.zqMarkerBounds.isEmpty()) return;") : QStringLiteral("if (!%1.zqMarkerBounds.isValid()) return;"))
            << QStringLiteral("var defaultMarkers = 0;")
            << QStringLiteral("for (var id in %1.zqGoogleMarkerArray) { if (%1.zqGoogleMarkerArray.hasOwnProperty(id)) defaultMarkers++; }")
            << QStringLiteral("if ((%1.zqMarkerInstances.length > 1) || (defaultMarkers > 1)) {")
            << srcIntend(forced(fitLines, zoomByType(zs, QStringLiteral("7 + ") + zs)), 1) << QStringLiteral("} else {")
            << (g ? QStringLiteral("\t%1.zqMap.setCenter(%1.zqMarkerBounds.getCenter());")
                  : QStringLiteral("\t%1.zqMap.setView(%1.zqMarkerBounds.getCenter(), %1.zqMap.getZoom());"))
            << srcIntend(forced(zoomByType(QStringLiteral("18"), QStringLiteral("7")), zoomByType(zs, QStringLiteral("7 + ") + zs)), 1)
            << QStringLiteral("}");
    return withObject(function(QStringLiteral("%1.zqCenterNode=function(nodeId) {"), center)
                    + function(QStringLiteral("%1.zqFitBounds=function(force) {"), fitBody),
                obj());
}

QStringList JsSkinElementMap::initMarkersCode()
{
    const SkinElementMap* m = map();
    const bool g = isGoogle();
    const bool clustering = m->markerClustering;
    const QSharedPointer<SkinElement> templateElement = markerTemplate();
    QStringList b{QStringLiteral("if (!%1.zqMap) return;")};
    QString templateName;
    if (templateElement) {
        templateName = templateElement->uid;
        const QPoint offset = anchorOffsets(templateElement);
        const QString ox = QString::number(offset.x());
        const QString oy = QString::number(offset.y());
        if (g)
            b << QStringLiteral("function SkinMarkerOverlay(pos, div, map) {")
              << QStringLiteral("\tthis._pos = pos;") << QStringLiteral("\tthis._div = div;") << QStringLiteral("\tthis._map = map;")
              << QStringLiteral("\tthis.setMap(map);") << QStringLiteral("}")
              << QStringLiteral("SkinMarkerOverlay.prototype = new google.maps.OverlayView();")
              << QStringLiteral("SkinMarkerOverlay.prototype.onAdd = function() {")
              << QStringLiteral("\tthis.getPanes().overlayMouseTarget.appendChild(this._div);")
              << QStringLiteral("\tskin.updateSize(this._div);") << QStringLiteral("};")
              << QStringLiteral("SkinMarkerOverlay.prototype.draw = function() {")
              << QStringLiteral("\tvar point = this.getProjection().fromLatLngToDivPixel(this._pos);")
              << QStringLiteral("\tif (point) {") << QStringLiteral("\t\tthis._div.style.left = (point.x - %1) + 'px';").arg(ox)
              << QStringLiteral("\t\tthis._div.style.top = (point.y - %1) + 'px';").arg(oy) << QStringLiteral("\t}")
              << QStringLiteral("};") << QStringLiteral("SkinMarkerOverlay.prototype.onRemove = function() {")
              << QStringLiteral("\tthis._div = null;") << QStringLiteral("};")
              << QStringLiteral("SkinMarkerOverlay.prototype.getPosition = function() {") << QStringLiteral("\treturn this._pos;")
              << QStringLiteral("};");
        else
            b << QStringLiteral("L.SkinMarkerLayer = L.Layer.extend({") << QStringLiteral("\tinitialize: function(div, pos) {")
              << QStringLiteral("\t\tdiv.style.left = '-%1px';").arg(ox) << QStringLiteral("\t\tdiv.style.top = '-%1px';").arg(oy)
              << QStringLiteral("\t\tthis._div = document.createElement('div');") << QStringLiteral("\t\tthis._div.appendChild(div);")
              << QStringLiteral("\t\tthis._pos = pos;") << QStringLiteral("\t},") << QStringLiteral("\tonAdd: function(map) {")
              << QStringLiteral("\t\tthis.options.pane = 'markerPane';")
              << QStringLiteral("\t\tmap.getPane(this.options.pane).appendChild(this._div);")
              << QStringLiteral("\t\tthis._update();") << QStringLiteral("\t\tmap.on('zoomstart', this._zoomStart, this);")
              << QStringLiteral("\t\tmap.on('zoomend', this._zoomEnd, this);")
              << QStringLiteral("\t\tmap.on('zoomend viewreset', this._update, this);") << QStringLiteral("\t},")
              << QStringLiteral("\tonRemove: function(map) {") << QStringLiteral("\t\tL.DomUtil.remove(this._div);")
              << QStringLiteral("\t\tmap.off('zoomstart', this._zoomStart, this);")
              << QStringLiteral("\t\tmap.off('zoomend', this._zoomEnd, this);")
              << QStringLiteral("\t\tmap.off('zoomend viewreset', this._update, this);") << QStringLiteral("\t},")
              << QStringLiteral("\t_zoomStart: function() {") << QStringLiteral("\t\tthis._div.style.visibility = 'hidden';")
              << QStringLiteral("\t},") << QStringLiteral("\t_zoomEnd: function() {")
              << QStringLiteral("\t\tthis._div.style.visibility = 'inherit';") << QStringLiteral("\t},")
              << QStringLiteral("\t_update: function() {") << QStringLiteral("\t\tvar point = this._map.latLngToLayerPoint(this._pos);")
              << QStringLiteral("\t\tL.DomUtil.setPosition(this._div, point);") << QStringLiteral("\t}") << QStringLiteral("});");
    }
    getFilterAndSortIdsCode(b);
    b << QStringLiteral("var marker;") << QStringLiteral("var markerLocation;");
    if (clustering && !templateElement)
        b << (g ? QStringLiteral("%1.zqGoogleMarkerClusterer = new MarkerClusterer(%1.zqMap, [], {imagePath: basePath + './3rdparty/google_markerclusterer/m', maxZoom: 17});")
                : QStringLiteral("%1.zqLeafjsMarkerCluster = L.markerClusterGroup({showCoverageOnHover: false, disableClusteringAtZoom: 18});"));
    b << (g ? QStringLiteral("%1.zqMarkerBounds = new google.maps.LatLngBounds();") : QStringLiteral("%1.zqMarkerBounds = L.latLngBounds();"))
      << QStringLiteral("var currentId = player.getCurrentNode();") << QStringLiteral("for (var i = 0; i < ids.length; i++) {")
      << QStringLiteral("\tvar id = ids[i];") << QStringLiteral("\tvar gps;")
      << QStringLiteral("\tif (player.getMapType(%1.zqMapId) == 'web') {") << QStringLiteral("\t\tgps = player.getNodeLatLng(id);")
      << QStringLiteral("\t} else {") << QStringLiteral("\t\tgps = player.getNodeMapCoords(id, %1.zqMapId);") << QStringLiteral("\t}")
      << QStringLiteral("\tif ((gps.length>=2) && ((gps[0]!=0) || (gps[1]!=0))) {")
      << (g ? QStringLiteral("\t\tmarkerLocation = new google.maps.LatLng(gps[0], gps[1]);")
            : QStringLiteral("\t\tmarkerLocation = L.latLng(gps[0], gps[1]);"));
    QStringList click{QStringLiteral("player.openNext('{' + this.zqId + '}');")};
    if (m->radarEnabled)
        click << QStringLiteral("%1.zqRadar.lastFov = -1;");
    if (templateElement) {
        b << QStringLiteral("\t\tvar markerParent = {};")
          << QStringLiteral("\t\tmarkerParent.zqElementNodeId = (function(nodeId) { return function() { return nodeId; }; })(id);")
          << QStringLiteral("\t\tvar div = new SkinElement_%1_Class(me, markerParent);").arg(templateName);
        if (g)
            b << QStringLiteral("\t\tmarker = new SkinMarkerOverlay(markerLocation, div._%2, %1.zqMap);").arg(QStringLiteral("%1"), templateName);
        else
            b << QStringLiteral("\t\tmarker = new L.SkinMarkerLayer(div._%1, markerLocation);").arg(templateName)
              << QStringLiteral("\t\tmarker.addTo(%1.zqMap);");
        b << QStringLiteral("\t\t%1.zqMarkerArray[id] = marker;") << QStringLiteral("\t\t%1.zqMarkerInstances.push(div);");
    } else if (g) {
        b << QStringLiteral("\t\tmarker = new google.maps.Marker({position: markerLocation, map: %1.zqMap});")
          << QStringLiteral("\t\tmarker.setTitle(player.getNodeTitle(id));") << QStringLiteral("\t\tmarker.setClickable(true);")
          << QStringLiteral("\t\tmarker.zqId = id;") << QStringLiteral("\t\tgoogle.maps.event.addListener(marker, 'click', function() {")
          << srcIntend(click, 3) << QStringLiteral("\t\t});") << QStringLiteral("\t\t%1.zqGoogleMarkerArray[id] = marker;");
        if (clustering)
            b << QStringLiteral("\t\tif (id != currentId) {") << QStringLiteral("\t\t\t%1.zqGoogleMarkerClusterer.addMarker(marker);")
              << QStringLiteral("\t\t} else {") << QStringLiteral("\t\t\tmarker.setMap(%1.zqMap);") << QStringLiteral("\t\t}");
    } else {
        const QString pin = imagePath(QStringLiteral("_zqMapPin.png"));
        b << QStringLiteral("\t\tvar mapIcon = L.icon({iconUrl: %2, iconRetinaUrl: %2, iconSize: [40, 40], iconAnchor: [20, 40]});")
                 .arg(pin)
          << QStringLiteral("\t\tmarker = L.marker(markerLocation, {title: player.getNodeTitle(id), icon: mapIcon});")
          << QStringLiteral("\t\tmarker.zqId = id;") << QStringLiteral("\t\tmarker.on('click', function() {") << srcIntend(click, 3)
          << QStringLiteral("\t\t});");
        if (clustering)
            b << QStringLiteral("\t\tif (id != currentId) {") << QStringLiteral("\t\t\t%1.zqLeafjsMarkerCluster.addLayer(marker);")
              << QStringLiteral("\t\t} else {") << QStringLiteral("\t\t\tmarker.addTo(%1.zqMap);") << QStringLiteral("\t\t}");
        else
            b << QStringLiteral("\t\tmarker.addTo(%1.zqMap);");
        b << QStringLiteral("\t\t%1.zqGoogleMarkerArray[id] = marker;");
    }
    b << QStringLiteral("\t\t%1.zqMarkerBounds.extend(markerLocation);") << QStringLiteral("\t}") << QStringLiteral("}");
    if (!g && clustering && !templateElement)
        b << QStringLiteral("%1.zqMap.addLayer(%1.zqLeafjsMarkerCluster);");
    forwardTemplateEvents(templateElement);
    b << (g ? QStringLiteral("if ((ids.length > 1) && (!%1.zqMarkerBounds.isEmpty()) && updateMapBounds) {")
            : QStringLiteral("if ((ids.length > 1) && (%1.zqMarkerBounds.isValid()) && updateMapBounds) {"))
      << QStringLiteral("\t%1.zqFitBounds(false);") << QStringLiteral("}") << QStringLiteral("skin.updateSize(%1);")
      << QStringLiteral("this.zqLastActivMarker = null;")
      << QStringLiteral("if (%1.zqUpdateConditionNodeChange) %1.zqUpdateConditionNodeChange();");
    if (m->radarEnabled)
        b << QStringLiteral("this.zqRadar.lastFov = -1;") << QStringLiteral("this.zqRadar.update();");
    return withObject(function(QStringLiteral("%1.zqInitMapMarkers=function(updateMapBounds) {"), b), obj());
}

QStringList JsSkinElementMap::changeMapCode() const
{
    const bool g = isGoogle();
    const bool floorplan = map()->isFloorplan;
    QStringList b{QStringLiteral("var newMapType = player.getMapType(mapId);"),
                  floorplan ? QStringLiteral("if (newMapType == 'web') return;") : QStringLiteral("if (newMapType == 'file') return;"),
                  QStringLiteral("%1.zqMapId = mapId;"), QStringLiteral("if (!%1.zqMapNotLoaded) {"),
                  QStringLiteral("\t%1.zqLastZoom = %1.zqMap.getZoom();"),
                  g ? QStringLiteral("\t%1.zqLastLat = %1.zqMap.getCenter().lat();") : QStringLiteral("\t%1.zqLastLat = %1.zqMap.getCenter().lat;"),
                  g ? QStringLiteral("\t%1.zqLastLng = %1.zqMap.getCenter().lng();") : QStringLiteral("\t%1.zqLastLng = %1.zqMap.getCenter().lng;"),
                  QStringLiteral("\t%1.zqClearMap();"), QStringLiteral("\t%1.zqInitMap(true);"),
                  QStringLiteral("\t%1.zqInitMapMarkers(false);")};
    if (floorplan)
        b << QStringLiteral("\tvar mapDetails = player.getMapDetails(%1.zqMapId);")
          << QStringLiteral("\t%1.zqCalculateFloorplanDimInDeg(mapDetails);") << QStringLiteral("\t%1.zqCheckBounds(mapDetails);");
    b << QStringLiteral("}");
    return withObject(function(QStringLiteral("%1.zqChangeMap=function(mapId) {"), b), obj());
}

QStringList JsSkinElementMap::floorplanBoundsCode() const
{
    const bool g = isGoogle();
    QStringList dim{QStringLiteral("var mapAR = mapDetails['width'] / mapDetails['height'];"),
                    QStringLiteral("var tileInDeg = 360.0 / Math.pow(2, %1);").arg(mapBaseZoomText),
                    QStringLiteral("if (mapDetails['width'] >= mapDetails['height']) {"),
                    QStringLiteral("\tvar tmpWidth = mapDetails['width'];"), QStringLiteral("\twhile (tmpWidth > 256) {"),
                    QStringLiteral("\t\ttmpWidth /= 2;"), QStringLiteral("\t}"),
                    QStringLiteral("\t%1.mapWidthInDeg = tileInDeg * (tmpWidth / 256);"),
                    QStringLiteral("\t%1.mapHeightInDeg = %1.mapWidthInDeg / mapAR;"), QStringLiteral("} else {"),
                    QStringLiteral("\tvar tmpHeight = mapDetails['height'];"), QStringLiteral("\twhile (tmpHeight > 256) {"),
                    QStringLiteral("\t\ttmpHeight /= 2;"), QStringLiteral("\t}"),
                    QStringLiteral("\t%1.mapHeightInDeg = tileInDeg * (tmpHeight / 256);"),
                    QStringLiteral("\t%1.mapWidthInDeg = %1.mapHeightInDeg * mapAR;"), QStringLiteral("}")};
    dim = withObject(dim, QStringLiteral("%1"));
    QStringList check{QStringLiteral("if (%1.zqInCheckBounds) return;"), QStringLiteral("%1.zqInCheckBounds = true;"),
                      QStringLiteral("var mapCenter = %1.zqMap.getCenter();"), QStringLiteral("var currentZoom = %1.zqMap.getZoom();"),
                      QStringLiteral("var pixelInDeg = 360.0 / (Math.pow(2, currentZoom) * 256);"),
                      QStringLiteral("var xOffset = (%1.clientWidth / 2.0) * pixelInDeg;"),
                      QStringLiteral("var yOffset = (%1.clientHeight / 2.0) * pixelInDeg;"),
                      g ? QStringLiteral("var x = mapCenter.lng();") : QStringLiteral("var x = mapCenter.lng;"),
                      g ? QStringLiteral("var y = mapCenter.lat();") : QStringLiteral("var y = mapCenter.lat;"),
                      QStringLiteral("var xTemp = x;"), QStringLiteral("var yTemp = y;"),
                      QStringLiteral("if (%1.mapWidthInDeg < %1.clientWidth * pixelInDeg) {"),
                      QStringLiteral("\tvar xMargin = (%1.clientWidth * pixelInDeg - %1.mapWidthInDeg) / 2;"),
                      QStringLiteral("\tif (x < %1.mapWidthInDeg / 2 - xMargin) x = %1.mapWidthInDeg / 2 - xMargin;"),
                      QStringLiteral("\tif (x > %1.mapWidthInDeg / 2 + xMargin) x = %1.mapWidthInDeg / 2 + xMargin;"),
                      QStringLiteral("} else {"),
                      QStringLiteral("\tif (x > %1.mapWidthInDeg - xOffset) x = %1.mapWidthInDeg - xOffset;"),
                      QStringLiteral("\tif (x < xOffset) x = xOffset;"), QStringLiteral("}"),
                      QStringLiteral("if (%1.mapHeightInDeg < %1.clientHeight * pixelInDeg) {"),
                      QStringLiteral("\tvar yMargin = (%1.clientHeight * pixelInDeg - %1.mapHeightInDeg) / 2;"),
                      QStringLiteral("\tif (y < -%1.mapHeightInDeg / 2 - yMargin) y = -%1.mapHeightInDeg / 2 - yMargin;"),
                      QStringLiteral("\tif (y > -%1.mapHeightInDeg / 2 + yMargin) y = -%1.mapHeightInDeg / 2 + yMargin;"),
                      QStringLiteral("} else {"),
                      QStringLiteral("\tif (y < -%1.mapHeightInDeg + yOffset) y = -%1.mapHeightInDeg + yOffset;"),
                      QStringLiteral("\tif (y > -yOffset) y = -yOffset;"), QStringLiteral("}"),
                      QStringLiteral("if ((x != xTemp) || (y != yTemp)) {")};
    if (g)
        check << QStringLiteral("\t%1.zqMap.setCenter(new google.maps.LatLng(y, x));");
    else
        check << QStringLiteral("\tvar newCenter = L.latLng(y, x);")
              << QStringLiteral("\t%1.zqMap.setView(newCenter, %1.zqMap.getZoom(), {animate: false});");
    check
          << QStringLiteral("}") << QStringLiteral("%1.zqInCheckBounds = false;");
    return withObject(function(QStringLiteral("%1.zqCalculateFloorplanDimInDeg=function(mapDetails) {"), dim)
                    + QStringList{QStringLiteral("%1.zqInCheckBounds=false;")}
                    + function(QStringLiteral("%1.zqCheckBounds=function(mapDetails) {"), check),
                obj());
}

QString JsSkinElementMap::getMapboxDefaultLayerUrl(const QString& style)
{
    return QStringLiteral("'https://api.mapbox.com/styles/v1/mapbox/' + %1 + '-v11/tiles/256/{z}/{x}/{y}@2x?access_token=' + mapDetails[\"mapkey\"]")
        .arg(style);
}

QString JsSkinElementMap::getMapboxCustomLayerUrl(const QString& path)
{
    return QStringLiteral("'https://api.mapbox.com/styles/v1/' + %1 + '/tiles/256/{z}/{x}/{y}@2x?access_token=' + mapDetails[\"mapkey\"]")
        .arg(path);
}

QStringList JsSkinElementMap::getReturnReplacedUrlStringCode()
{
    return {QStringLiteral("urlString = urlString.replace('{s}', 'a');"),
            QStringLiteral("urlString = urlString.replace('{z}', zoom);"),
            QStringLiteral("urlString = urlString.replace('{x}', coord.x);"),
            QStringLiteral("urlString = urlString.replace('{y}', coord.y);"), QStringLiteral("return urlString;")};
}

QString JsSkinElementMap::getLeafletMapboxDefaultLayerCode(const QString& style)
{
    return QStringLiteral("L.tileLayer(") + getMapboxDefaultLayerUrl(style).remove(QStringLiteral("/256"))
           + QStringLiteral(", { tileSize: 512, zoomOffset: -1 });");
}

QString JsSkinElementMap::getLeafletMapboxCustomLayerCode(const QString& path)
{
    return QStringLiteral("L.tileLayer(") + getMapboxCustomLayerUrl(path) + QStringLiteral(",{});");
}

QStringList JsSkinElementMap::getGoogleMultiLayersCode(const QString& urlKey, const QString& namesKey,
                                                      const QString& maxZoomKey, int provider) const
{
    const QString urls = QStringLiteral("mapDetails['%1']").arg(urlKey);
    const QString names = QStringLiteral("mapDetails['%1']").arg(namesKey);
    const QString maxzooms = QStringLiteral("mapDetails['%1']").arg(maxZoomKey);
    QStringList b{QStringLiteral("%1.zqMapLayers = [];"),
                  QStringLiteral("for (let layerIndex = 0; layerIndex < %2.length; layerIndex++) {").arg(urls)};
    if (provider == 5 || provider == 99) {
        b << QStringLiteral("\tvar mapTypeId = '%2' + layerIndex;").arg(provider == 5 ? QStringLiteral("mapbox") : QStringLiteral("custom"))
          << QStringLiteral("\t%1.zqMapLayers.push(mapTypeId);")
          << QStringLiteral("\t%1.zqMap.mapTypes.set(mapTypeId, new google.maps.ImageMapType({")
          << QStringLiteral("\t\tgetTileUrl: function(coord, zoom) {");
        if (provider == 5)
            b << QStringLiteral("\t\t\tvar layerStyle = %2[layerIndex];").arg(urls) << QStringLiteral("\t\t\tvar urlString;")
              << QStringLiteral("\t\t\tif (!layerStyle.startsWith('mapbox:')) {") << QStringLiteral("\t\t\t\tif (layerStyle == 'satellite') {")
              << QStringLiteral("\t\t\t\t\turlString = 'https://api.mapbox.com/v4/mapbox.' + layerStyle + '/{z}/{x}/{y}@2x.png?access_token=' + mapDetails[\"mapkey\"];")
              << QStringLiteral("\t\t\t\t} else {") << QStringLiteral("\t\t\t\t\turlString = ") + getMapboxDefaultLayerUrl(QStringLiteral("layerStyle")) + QStringLiteral(";")
              << QStringLiteral("\t\t\t\t}") << srcIntend(getReturnReplacedUrlStringCode(), 4) << QStringLiteral("\t\t\t} else {")
              << QStringLiteral("\t\t\t\tlayerStyle = layerStyle.slice(layerStyle.indexOf('styles/') + 7);")
              << QStringLiteral("\t\t\t\turlString = ") + getMapboxCustomLayerUrl(QStringLiteral("layerStyle")) + QStringLiteral(";")
              << srcIntend(getReturnReplacedUrlStringCode(), 4) << QStringLiteral("\t\t\t}");
        else
            b << QStringLiteral("\t\t\tvar urlString = %2[layerIndex];").arg(urls) << srcIntend(getReturnReplacedUrlStringCode(), 3);
        b << QStringLiteral("\t\t},")
          << (provider == 5 ? QStringLiteral("\t\tmaxZoom: 18,") : QStringLiteral("\t\tmaxZoom: parseInt(%2[layerIndex]),").arg(maxzooms))
          << QStringLiteral("\t\ttileSize: new google.maps.Size(256, 256),")
          << QStringLiteral("\t\tname: %2[layerIndex]").arg(names) << QStringLiteral("\t}));");
    } else {
        b << QStringLiteral("\tlet layerStyle = %2[layerIndex];").arg(urls)
          << QStringLiteral("\tif (layerStyle.indexOf('/') >= 0) {") << QStringLiteral("\t\tvar mapTypeId = 'custom' + layerIndex;")
          << QStringLiteral("\t\t%1.zqMapLayers.push(mapTypeId);")
          << QStringLiteral("\t\t%1.zqMap.mapTypes.set(mapTypeId, new google.maps.ImageMapType({")
          << QStringLiteral("\t\t\tgetTileUrl: function(coord, zoom) {") << QStringLiteral("\t\t\t\tvar urlString = layerStyle;")
          << srcIntend(getReturnReplacedUrlStringCode(), 4) << QStringLiteral("\t\t\t},") << QStringLiteral("\t\t\tmaxZoom: 19,")
          << QStringLiteral("\t\t\ttileSize: new google.maps.Size(256, 256),")
          << QStringLiteral("\t\t\tname: %2[layerIndex]").arg(names) << QStringLiteral("\t\t}));")
          << QStringLiteral("\t} else {") << QStringLiteral("\t\t%1.zqMapLayers.push(layerStyle);") << QStringLiteral("\t}");
    }
    b << QStringLiteral("}")
      << QStringLiteral("%1.zqMap.setOptions({mapTypeControl: true, mapTypeControlOptions: {style: google.maps.MapTypeControlStyle.DROPDOWN_MENU, mapTypeIds: %1.zqMapLayers}});")
      << QStringLiteral("%1.zqMap.setMapTypeId(%1.zqMapLayers[0]);");
    return withObject(b, obj());
}

QStringList JsSkinElementMap::getLeafletMutliLayersCode(const QString& urlKey, const QString& namesKey,
                                                       const QString& maxZoomKey, int provider) const
{
    const QString urls = QStringLiteral("mapDetails['%1']").arg(urlKey);
    const QString names = QStringLiteral("mapDetails['%1']").arg(namesKey);
    const QString maxzooms = QStringLiteral("mapDetails['%1']").arg(maxZoomKey);
    QStringList b{QStringLiteral("%1.zqMapLayers = {};"),
                  QStringLiteral("for (var layerIndex = 0; layerIndex < %2.length; layerIndex++) {").arg(urls),
                  QStringLiteral("\tvar custMap;")};
    if (provider == 5)
        b << QStringLiteral("\tvar layerStyle = %2[layerIndex];").arg(urls)
          << QStringLiteral("\tif (!layerStyle.startsWith('mapbox:')) {") << QStringLiteral("\t\tif (layerStyle == 'satellite') {")
          << QStringLiteral("\t\t\tcustMap = L.tileLayer('https://api.mapbox.com/v4/mapbox.' + layerStyle + '/{z}/{x}/{y}@2x.png?access_token=' + mapDetails['mapkey'], {});")
          << QStringLiteral("\t\t} else {") << QStringLiteral("\t\t\tcustMap = ") + getLeafletMapboxDefaultLayerCode(QStringLiteral("layerStyle"))
          << QStringLiteral("\t\t}") << QStringLiteral("\t} else {")
          << QStringLiteral("\t\tlayerStyle = layerStyle.slice(layerStyle.indexOf('styles/') + 7);")
          << QStringLiteral("\t\tcustMap = ") + getLeafletMapboxCustomLayerCode(QStringLiteral("layerStyle")) << QStringLiteral("\t}");
    else
        b << QStringLiteral("\tcustMap = L.tileLayer(%2[layerIndex], {maxZoom: parseInt(%3[layerIndex])});")
                 .arg(urls, maxzooms);
    b << QStringLiteral("\t%1.zqMapLayers[%2[layerIndex]] = custMap;").arg(QStringLiteral("%1"), names)
      << QStringLiteral("\tif (layerIndex == 0) %1.zqCurMap = custMap;") << QStringLiteral("}")
      << QStringLiteral("var overlayMaps = {};") << QStringLiteral("L.control.layers(%1.zqMapLayers, overlayMaps).addTo(%1.zqMap);")
      << QStringLiteral("%1.zqCurMap.addTo(%1.zqMap);");
    if (provider != 5)
        b << QStringLiteral("%1.zqMap.on('baselayerchange', function(event) {")
          << QStringLiteral("\t%1.zqMap.setMaxZoom(%2[%3.indexOf(event.name)]);").arg(QStringLiteral("%1"), maxzooms, names)
          << QStringLiteral("});");
    return withObject(b, obj());
}

void JsSkinElementMap::getFilterAndSortIdsCode(QStringList& lines) const
{
    const int order = int(map() ? map()->mapPinOrder : ElementMapPinOrderTourBrowser);
    QStringList b{QStringLiteral("%1.zqClearMapMarkers();"), QStringLiteral("var ids = player.getNodeIds();"),
                  QStringLiteral("%1.zqFilteredIds = [];"), QStringLiteral("if (%1.zqFilter != '') {"),
                  QStringLiteral("\tvar filter = %1.zqFilter.split(',');"), QStringLiteral("\tfor (var i = 0; i < ids.length; i++) {"),
                  QStringLiteral("\t\tvar nodeId = ids[i];"), QStringLiteral("\t\tvar nodeData = player.getNodeUserdata(nodeId);"),
                  QStringLiteral("\t\tvar passed = !nodeData['tags'];"),
                  QStringLiteral("\t\tfor (var j = 0; !passed && j < filter.length; j++) {"),
                  QStringLiteral("\t\t\tif (nodeData['tags'].indexOf(filter[j].trim()) != -1) passed = true;"),
                  QStringLiteral("\t\t}"),
                  QStringLiteral("\t\tif (passed && %1.zqFilteredIds.indexOf(nodeId) == -1) %1.zqFilteredIds.push(nodeId);"),
                  QStringLiteral("\t}"), QStringLiteral("\tif (%1.zqFilteredIds.length > 0) ids = %1.zqFilteredIds;"),
                  QStringLiteral("}")};
    static const char* const compare[] = {
        "",
        "if (a['lat'] == b['lat']) return a['lng'] - b['lng']; return b['lat'] - a['lat'];",
        "if (a['lat'] == b['lat']) return b['lng'] - a['lng']; return a['lat'] - b['lat'];",
        "if (a['lng'] == b['lng']) return b['lat'] - a['lat']; return a['lng'] - b['lng'];",
        "if (a['lng'] == b['lng']) return a['lat'] - b['lat']; return b['lng'] - a['lng'];"};
    if (order > 0 && order <= 4)
        b << QStringLiteral("var nodeSortObjs = [];") << QStringLiteral("for (var i = 0; i < ids.length; i++) {")
          << QStringLiteral("\tvar gps;") << QStringLiteral("\tif (player.getMapType(%1.zqMapId) == 'web') {")
          << QStringLiteral("\t\tgps = player.getNodeLatLng(ids[i]);") << QStringLiteral("\t} else {")
          << QStringLiteral("\t\tgps = player.getNodeMapCoords(ids[i], %1.zqMapId);") << QStringLiteral("\t}")
          << QStringLiteral("\tif ((gps.length>=2) && ((gps[0]!=0) || (gps[1]!=0))) {")
          << QStringLiteral("\t\tvar nodeSortObj = {'id': ids[i], 'lat': gps[0], 'lng': gps[1]};")
          << QStringLiteral("\t\tnodeSortObjs.push(nodeSortObj);") << QStringLiteral("\t}") << QStringLiteral("}")
          << QStringLiteral("nodeSortObjs.sort(function(a, b) { %1 });").arg(QLatin1String(compare[order]))
          << QStringLiteral("ids = [];") << QStringLiteral("for (var i = 0; i < nodeSortObjs.length; i++) ids.push(nodeSortObjs[i]['id']);");
    // The sort comparison holds no element object, so fill only the placeholder lines.
    for (QString& line : b)
        if (!line.startsWith(QStringLiteral("nodeSortObjs.sort")))
            line.replace(QStringLiteral("%1"), obj());
    lines << srcIntend(b, 0);
}

void JsSkinElementMap::appendSimpleFloorplanFunctions(QStringList& lines, QSharedPointer<SkinElement> templateElement)
{
    const SkinElementMap* m = map();
    const QString o = obj();
    const QString kind = encodeJson(elementTypeMap.value(element->elementType()));
    const QString folder = encodeJson(scope ? scope->imageFolder : QString());
    const QString r = QString::number(m->radarSize);
    QStringList l;
    l << QStringLiteral("%1.zqSimpleFloorplanMarkerArray=[];") << QStringLiteral("%1.zqFloorplanWidth=0;")
      << QStringLiteral("%1.zqFloorplanHeight=0;") << QStringLiteral("%1__mapdiv=document.createElement('div');")
      << QStringLiteral("%1__mapdiv.setAttribute('class','zqskin zqskin_%2');").arg(QStringLiteral("%1"), kind)
      << QStringLiteral("%1.appendChild(%1__mapdiv);") << QStringLiteral("%1__img=document.createElement('img');")
      << QStringLiteral("%1__img.setAttribute('class','zqskin zqskin_%2');").arg(QStringLiteral("%1"), kind)
      << QStringLiteral("%1__mapdiv.appendChild(%1__img);");
    if (m->radarEnabled) {
        const QString color = m->radarColor.name();
        l << QStringLiteral("%1.zqRadar={ lastFov : -1, lastPan : -1, xPos : -1, yPos : -1, radarElement : null }");
        l << function(QStringLiteral("%1.zqRadar.update=function() {"),
                      {QStringLiteral("var radar=%1.zqRadar;"), QStringLiteral("var fov = player.getFov();"),
                       QStringLiteral("var pan = player.getPanNorth() - %1.zqFloorplanNorth;"),
                       QStringLiteral("var currentId = player.getCurrentNode();"), QStringLiteral("var filterpassed = true;"),
                       QStringLiteral("if (%1.zqFilteredIds.length > 0 && %1.zqFilteredIds.indexOf(currentId) == -1) filterpassed = false;"),
                       QStringLiteral("if (%1.zqSimpleFloorplanMarkerArray.hasOwnProperty(currentId) && filterpassed) {"),
                       QStringLiteral("\tvar marker = %1.zqSimpleFloorplanMarkerArray[currentId];"),
                       QStringLiteral("\tif (radar.radarElement && fov == radar.lastFov && pan == radar.lastPan && marker.radarXPos == radar.xPos && marker.radarYPos == radar.yPos) return;"),
                       QStringLiteral("\tradar.lastPan = pan; radar.lastFov = fov; radar.xPos = marker.radarXPos; radar.yPos = marker.radarYPos;"),
                       QStringLiteral("\tif (radar.radarElement) %1__mapdiv.removeChild(radar.radarElement);"),
                       QStringLiteral("\tradar.radarElement = document.createElementNS('http://www.w3.org/2000/svg', 'svg');"),
                       QStringLiteral("\tradar.radarElement.setAttributeNS(null, 'width', %2);").arg(QString::number(2 * m->radarSize)),
                       QStringLiteral("\tradar.radarElement.setAttributeNS(null, 'height', %2);").arg(QString::number(2 * m->radarSize)),
                       QStringLiteral("\tradar.radarElement.setAttributeNS(null, 'viewBox', '0 0 %2 %2');").arg(QString::number(2 * m->radarSize)),
                       QStringLiteral("\tvar radarPath = document.createElementNS('http://www.w3.org/2000/svg', 'path');"),
                       QStringLiteral("\tradarPath.setAttributeNS(null, 'id', 'radarPath');"), QStringLiteral("\tpan = -90 - pan;"),
                       QStringLiteral("\tvar d2r = Math.PI / 180;"),
                       QStringLiteral("\tvar x1 = %2 * Math.cos((pan - fov / 2) * d2r) + %2;").arg(r),
                       QStringLiteral("\tvar y1 = %2 * Math.sin((pan - fov / 2) * d2r) + %2;").arg(r),
                       QStringLiteral("\tvar x2 = %2 * Math.cos((pan + fov / 2) * d2r) + %2;").arg(r),
                       QStringLiteral("\tvar y2 = %2 * Math.sin((pan + fov / 2) * d2r) + %2;").arg(r),
                       QStringLiteral("\tradarPath.setAttributeNS(null, 'd', 'M%2,%2 L' + x1 + ',' + y1 + ' A %2 %2 0 0 1 ' + x2 + ' ' + y2 + ' Z');")
                           .arg(r),
                       QStringLiteral("\tradarPath.setAttributeNS(null, 'fill', '%2');").arg(color),
                       QStringLiteral("\tradarPath.setAttributeNS(null, 'fill-opacity', 0.35);"),
                       QStringLiteral("\tradarPath.setAttributeNS(null, 'stroke', '%2');").arg(color),
                       QStringLiteral("\tradarPath.setAttributeNS(null, 'stroke-opacity', 0.8);"),
                       QStringLiteral("\tradarPath.setAttributeNS(null, 'stroke-width', 1);"),
                       QStringLiteral("\tradarPath.setAttributeNS(null, 'stroke-linejoin', 'miter');"),
                       QStringLiteral("\tradar.radarElement.appendChild(radarPath);"),
                       QStringLiteral("\t%1__mapdiv.appendChild(radar.radarElement);"),
                       QStringLiteral("\tradar.radarElement.style.position = 'absolute';"),
                       QStringLiteral("\tradar.radarElement.style.left = (marker.radarXPos - %2) + 'px';").arg(r),
                       QStringLiteral("\tradar.radarElement.style.top = (marker.radarYPos - %2) + 'px';").arg(r),
                       QStringLiteral("\tradar.radarElement.style.zIndex = Number(%1.style.zIndex) + 1;"), QStringLiteral("} else {"),
                       QStringLiteral("\tif (radar.radarElement) {"), QStringLiteral("\t\t%1__mapdiv.removeChild(radar.radarElement);"),
                       QStringLiteral("\t\tradar.radarElement = null;"), QStringLiteral("\t}"), QStringLiteral("}")});
    }
    const int align = m->floorplanAlignment;
    const int col = align % 3;
    const int row = align >= 0 && align <= 8 ? align / 3 : 0;
    const QString hor = col == 1 ? QStringLiteral(" left: 50%; margin-left: -' + (%1.zqFloorplanWidth / 2) + 'px;")
                        : col == 2 ? QStringLiteral(" right: 0px;") : QStringLiteral(" left: 0px;");
    const QString ver = row == 1 ? QStringLiteral(" top: 50%; margin-top: -' + (%1.zqFloorplanHeight / 2) + 'px;")
                        : row == 2 ? QStringLiteral(" bottom: 0px;") : QStringLiteral(" top: 0px;");
    l << function(QStringLiteral("%1.zqShowSimpleFloorplan=function(mapDetails) {"),
                  {QStringLiteral("var elementWidth = %1.clientWidth;"), QStringLiteral("var elementHeight = %1.clientHeight;"),
                   QStringLiteral("var levelWidth = mapDetails['width'];"), QStringLiteral("var levelHeight = mapDetails['height'];"),
                   QStringLiteral("var limit = 1000;"), QStringLiteral("var levels = 1;"),
                   QStringLiteral("while (limit < mapDetails['width'] || limit < mapDetails['height']) {"),
                   QStringLiteral("\tlevelWidth /= 2; levelHeight /= 2; limit *= 2; levels++;"), QStringLiteral("}"),
                   QStringLiteral("var level = 1;"), QStringLiteral("var dpr = window.devicePixelRatio || 1;"),
                   QStringLiteral("while (level < levels && (elementWidth * dpr >= 2 * levelWidth || elementHeight * dpr >= 2 * levelHeight)) {"),
                   QStringLiteral("\tlevelWidth *= 2; levelHeight *= 2; level++;"), QStringLiteral("}"),
                   QStringLiteral("%1__img.setAttribute('src', basePath + '%2/maptiles/' + %1.zqMapId + '_' + level + '.' + mapDetails['tileformat']);")
                       .arg(QStringLiteral("%1"), folder),
                   QStringLiteral("%1__img.setAttribute('loading', 'lazy');"),
                   QStringLiteral("%1__mapdiv.setAttribute('style','position: absolute;%2%3width:' + %1.zqFloorplanWidth + 'px;height:' + %1.zqFloorplanHeight + 'px;overflow:hidden;;');")
                       .arg(QStringLiteral("%1"), hor, ver),
                   QStringLiteral("var rendering = 'auto';"),
                   QStringLiteral("if (mapDetails['crispedges']) rendering = (player.getBrowser() == 2 || player.getBrowser() == 3) ? 'crisp-edges' : 'pixelated';"),
                   QStringLiteral("%1__img.setAttribute('style', 'width:' + %1.zqFloorplanWidth + 'px;height:' + %1.zqFloorplanHeight + 'px;-webkit-user-drag:none;pointer-events:none;image-rendering:' + rendering + ';');")});
    l << function(QStringLiteral("%1.zqCalculateFloorplanSize=function(mapDetails) {"),
                  {QStringLiteral("var floorplanAR = mapDetails['width'] / mapDetails['height'];"),
                   QStringLiteral("var frameAR = %1.clientWidth / %1.clientHeight;"), QStringLiteral("if (frameAR > floorplanAR) {"),
                   QStringLiteral("\t%1.zqFloorplanHeight = %1.clientHeight;"),
                   QStringLiteral("\t%1.zqFloorplanWidth = %1.zqFloorplanHeight * floorplanAR;"), QStringLiteral("} else {"),
                   QStringLiteral("\t%1.zqFloorplanWidth = %1.clientWidth;"),
                   QStringLiteral("\t%1.zqFloorplanHeight = %1.zqFloorplanWidth / floorplanAR;"), QStringLiteral("}")});
    l << function(QStringLiteral("%1.zqInitMap=function() {"),
                  {QStringLiteral("var mapDetails = player.getMapDetails(%1.zqMapId);"),
                   QStringLiteral("if (Object.keys(mapDetails).length === 0) return;"),
                   QStringLiteral("%1.style.backgroundColor = mapDetails['bgcolor'];"),
                   QStringLiteral("%1.zqPermeableMap = mapDetails.hasOwnProperty('transparent') && mapDetails['transparent'] == true;"),
                   QStringLiteral("%1.zqCalculateFloorplanSize(mapDetails);"), QStringLiteral("%1.zqShowSimpleFloorplan(mapDetails);"),
                   QStringLiteral("%1.zqFloorplanNorth = mapDetails['floorplannorth'];"), QStringLiteral("%1.zqMapNotLoaded = false;")});
    l << function(QStringLiteral("%1.zqClearMap=function() {"),
                  {QStringLiteral("%1.zqClearMapMarkers();"), QStringLiteral("%1.zqMapNotLoaded = true;")});
    l << function(QStringLiteral("%1.zqChangeMap=function(mapId) {"),
                  {QStringLiteral("if (player.getMapType(mapId) == 'web') return;"), QStringLiteral("%1.zqMapId = mapId;"),
                   QStringLiteral("if (!%1.zqMapNotLoaded) {"), QStringLiteral("\t%1.zqClearMap();"), QStringLiteral("\t%1.zqInitMap();"),
                   QStringLiteral("\t%1.zqInitMapMarkers();"), QStringLiteral("}")});
    l << function(QStringLiteral("%1.zqPlaceMarkersOnSimpleFloorplan=function() {"),
                  {QStringLiteral("for (var id in %1.zqSimpleFloorplanMarkerArray) {"),
                   QStringLiteral("\tif (!%1.zqSimpleFloorplanMarkerArray.hasOwnProperty(id)) continue;"),
                   QStringLiteral("\tvar marker = %1.zqSimpleFloorplanMarkerArray[id];"),
                   QStringLiteral("\tvar coords = player.getNodeMapCoordsInPercent(id, %1.zqMapId);"),
                   QStringLiteral("\tvar x = %1.zqFloorplanWidth * coords[0] / 100.0;"),
                   QStringLiteral("\tvar y = %1.zqFloorplanHeight * coords[1] / 100.0;"),
                   QStringLiteral("\tmarker.radarXPos = x;"), QStringLiteral("\tmarker.radarYPos = y;"),
                   QStringLiteral("\tx -= %1.zqHMarkerAnchorOffset;"), QStringLiteral("\ty -= %1.zqVMarkerAnchorOffset;"),
                   QStringLiteral("\tmarker.style.position = 'absolute';"), QStringLiteral("\tmarker.style.left = x + 'px';"),
                   QStringLiteral("\tmarker.style.top = y + 'px';"),
                   QStringLiteral("\tmarker.style.zIndex = Number(%1.style.zIndex) + 2;"), QStringLiteral("}")});
    QStringList markers;
    getFilterAndSortIdsCode(markers);
    markers << QStringLiteral("for (var i = 0; i < ids.length; i++) {") << QStringLiteral("\tvar id = ids[i];")
            << QStringLiteral("\tvar coords = player.getNodeMapCoordsInPercent(id, %1.zqMapId);")
            << QStringLiteral("\tif (coords.length < 2) continue;") << QStringLiteral("\tvar marker;");
    if (templateElement) {
        const QPoint offset = anchorOffsets(templateElement);
        const int hOffset = offset.x();
        const int vOffset = offset.y();
        const QString t = templateElement->uid;
        markers << QStringLiteral("\t%1.zqHMarkerAnchorOffset = %2;").arg(QStringLiteral("%1"), QString::number(hOffset))
                << QStringLiteral("\t%1.zqVMarkerAnchorOffset = %2;").arg(QStringLiteral("%1"), QString::number(vOffset))
                << QStringLiteral("\tvar markerParent = {};")
                << QStringLiteral("\tmarkerParent.zqElementNodeId = (function(nodeId) { return function() { return nodeId; }; })(id);")
                << QStringLiteral("\tvar instance = new SkinElement_%2_Class(me, markerParent);").arg(t)
                << QStringLiteral("\t%1.zqMarkerInstances.push(instance);")
                << QStringLiteral("\tmarker = instance._%2;").arg(t);
    } else {
        markers << QStringLiteral("\t%1.zqHMarkerAnchorOffset = 20;") << QStringLiteral("\t%1.zqVMarkerAnchorOffset = 40;")
                << QStringLiteral("\tmarker = document.createElement('img');")
                << QStringLiteral("\tmarker.setAttribute('src', basePath + '%2/_zqMapPin.png');").arg(folder)
                << QStringLiteral("\tmarker.setAttribute('title', player.getNodeTitle(id));")
                << QStringLiteral("\tmarker.style.width = '40px';") << QStringLiteral("\tmarker.style.height = '40px';")
                << QStringLiteral("\tmarker.style.cursor = 'pointer';") << QStringLiteral("\tmarker.zqId = id;")
                << QStringLiteral("\tmarker.onclick = function() { player.openNext('{' + this.zqId + '}'); };");
    }
    markers << QStringLiteral("\t%1.zqSimpleFloorplanMarkerArray[id] = marker;") << QStringLiteral("\t%1__mapdiv.appendChild(marker);")
            << QStringLiteral("}") << QStringLiteral("%1.zqPlaceMarkersOnSimpleFloorplan();")
            << QStringLiteral("skin.updateSize(%1);");
    l << function(QStringLiteral("%1.zqInitMapMarkers=function() {"), markers);
    l << function(QStringLiteral("%1.zqClearMapMarkers=function() {"),
                  {QStringLiteral("for (var id in %1.zqSimpleFloorplanMarkerArray) {"),
                   QStringLiteral("\tif (!%1.zqSimpleFloorplanMarkerArray.hasOwnProperty(id)) continue;"),
                   QStringLiteral("\tvar marker = %1.zqSimpleFloorplanMarkerArray[id];"),
                   QStringLiteral("\tif (marker.parentNode) marker.parentNode.removeChild(marker);"), QStringLiteral("}"),
                   QStringLiteral("%1.zqMarkerInstances = [];"), QStringLiteral("%1.zqSimpleFloorplanMarkerArray = [];")});
    lines << withObject(l, o);
    // Marker instances handle the player events their template reacts to.
    forwardTemplateEvents(templateElement);
}

void JsSkinElementMap::getEvents()
{
    JsSkinElement::getEvents();
    const SkinElementMap* m = map();
    if (!m || m->mapId == QStringLiteral("_none"))
        return;
    const bool simple = isSimpleFloorplan();
    const bool g = isGoogle();
    QStringList node;
    if (simple) {
        node << QStringLiteral("var mapDetails = player.getMapDetails(%1.zqMapId);")
             << QStringLiteral("if (mapDetails.hasOwnProperty('title')) {") << QStringLiteral("\t%1.zqCalculateFloorplanSize(mapDetails);")
             << QStringLiteral("\t%1.zqShowSimpleFloorplan(mapDetails);") << QStringLiteral("\t%1.zqPlaceMarkersOnSimpleFloorplan();")
             << QStringLiteral("}");
        if (m->radarEnabled)
            node << QStringLiteral("if (%1.zqRadar) %1.zqRadar.update();");
        onUpdateSize(withObject(node, obj()));
        node << QStringLiteral("if (%1.zqLastNodeId) {")
             << QStringLiteral("\tvar lastMarker = %1.zqSimpleFloorplanMarkerArray[%1.zqLastNodeId];")
             << QStringLiteral("\tif (lastMarker && lastMarker.zqDeactivate) lastMarker.zqDeactivate();") << QStringLiteral("}")
             << QStringLiteral("var id = player.getCurrentNode();")
             << QStringLiteral("var marker = %1.zqSimpleFloorplanMarkerArray[id];")
             << QStringLiteral("if (marker && marker.zqActivate) marker.zqActivate();");
    } else {
        node << QStringLiteral("if (%1.zqLastActivMarker && %1.zqLastActivMarker._div.zqDeactivate) %1.zqLastActivMarker._div.zqDeactivate();")
             << QStringLiteral("var id = player.getCurrentNode();") << QStringLiteral("if (%1.zqMarkerArray) {")
             << QStringLiteral("\tvar marker = %1.zqMarkerArray[id];")
             << QStringLiteral("\tif (marker && marker._div.zqActivate) marker._div.zqActivate();")
             << QStringLiteral("\t%1.zqLastActivMarker = marker;") << QStringLiteral("}");
        if (m->mapCenterNode)
            node << QStringLiteral("if (!%1.zqMapNotLoaded) %1.zqCenterNode();");
    }
    if (m->mapSwitchFloorplans)
        node << QStringLiteral("if (player.getMapType(%1.zqMapId) == 'file' && player.getNodeMapCoords(id, %1.zqMapId).length < 2) {")
             << QStringLiteral("\tvar mapId = player.getMapContainingNode(id);")
             << QStringLiteral("\tif (mapId != '') %1.zqChangeMap(mapId);") << QStringLiteral("}");
    if (m->markerClustering && !simple) {
        // The current node's marker is never hidden in a cluster.
        node << QStringLiteral("if (%1.zqLastNodeId && %1.zqGoogleMarkerArray.hasOwnProperty(%1.zqLastNodeId)) {")
             << QStringLiteral("\tvar lastMarker = %1.zqGoogleMarkerArray[%1.zqLastNodeId];");
        if (g)
            node << QStringLiteral("\t%1.zqGoogleMarkerClusterer.addMarker(lastMarker);");
        else
            node << QStringLiteral("\tif (!%1.zqLeafjsMarkerCluster.hasLayer(lastMarker)) {")
                 << QStringLiteral("\t\tlastMarker.removeFrom(%1.zqMap);") << QStringLiteral("\t\t%1.zqLeafjsMarkerCluster.addLayer(lastMarker);")
                 << QStringLiteral("\t}");
        node << QStringLiteral("}") << QStringLiteral("if (%1.zqGoogleMarkerArray.hasOwnProperty(id)) {")
             << QStringLiteral("\tvar currentMarker = %1.zqGoogleMarkerArray[id];");
        if (g)
            node << QStringLiteral("\t%1.zqGoogleMarkerClusterer.removeMarker(currentMarker);")
                 << QStringLiteral("\tcurrentMarker.setMap(%1.zqMap);");
        else
            node << QStringLiteral("\t%1.zqLeafjsMarkerCluster.removeLayer(currentMarker);")
                 << QStringLiteral("\tcurrentMarker.addTo(%1.zqMap);");
        node << QStringLiteral("}");
    }
    node << QStringLiteral("%1.zqLastNodeId = id;");
    onChangeNodeId(withObject(node, obj()));
    if (m->radarEnabled) {
        const QStringList radar{obj() + QStringLiteral(".zqRadar.update();")};
        onChangeNodeId(radar);
        append(QStringLiteral("positionchanged"), radar);
    }
    const QStringList build = withObject({QStringLiteral("%1.zqClearMap();"), QStringLiteral("%1.zqInitMap(false);"),
                                    QStringLiteral("%1.zqInitMapMarkers(true);")},
                                   obj());
    if (element->visible && element->alpha > 0)
        onLoaded(build);
    else
        onLoaded(QStringList{QStringLiteral("if (%1.zqVisible) {").arg(obj())} + srcIntend(build, 1) + QStringList{QStringLiteral("}")});
    if (!simple && m->mapApi == MapApi(1))
        onUpdateSize({QStringLiteral("if (!%1.zqMapNotLoaded) %1.zqMap.invalidateSize(false);").arg(obj())});
}

QStringList JsSkinElementMap::getTargetActionCode(QString scriptTarget, QSharedPointer<SkinElementAction> action,
                                                  QStringList& extra)
{
    if (action->actionType == ActionTypeSettext) {
        const QString value = action->evaluatedText && action->evaluatedText->isExpression
                                  ? action->evaluatedText->evaluated
                                  : jsQuoted(action->actionValue);
        return {QStringLiteral("%1.zqFilter = %2;").arg(scriptTarget, value),
                QStringLiteral("%1.zqInitMapMarkers(false);").arg(scriptTarget)};
    }
    return JsSkinElement::getTargetActionCode(scriptTarget, action, extra);
}
