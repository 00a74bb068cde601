#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"

#include "config/vsrconfighelpers.h"
#include "config/keywords/vsrconfigmaps.h"

#include <QJsonArray>
#include <QLocale>

namespace {

// The configuration names style 3 differently from the project file.
const QMap<MapStyle, QString>& configMapStyleKeywords()
{
    static const QMap<MapStyle, QString> keywords{
        {MapStyleStreets, QStringLiteral("streets")},
        {MapStyleOutdoors, QStringLiteral("outdoors")},
        {MapStyleSatellite, QStringLiteral("satellite")},
        {MapStyleHybrid, QStringLiteral("streetssatellite")},
    };
    return keywords;
}

QJsonArray limitsToJson(const QString& text)
{
    QJsonArray array;
    for (const QString& part : text.split(QLatin1Char('|'))) {
        if (!part.isEmpty())
            array.append(QLocale::c().toDouble(part));
    }
    return array;
}

QString limitsFromJson(const QJsonValue& value)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != 4)
        return QStringLiteral("|||");
    QStringList parts;
    for (const QJsonValue& v : array)
        parts << (v.isDouble() ? QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest) : v.toString());
    return parts.join(QLatin1Char('|'));
}

QString tagsFromJson(const QJsonValue& value)
{
    if (!value.isArray())
        return value.toString();
    QStringList tags;
    for (const QJsonValue& v : value.toArray())
        tags << v.toString();
    return tags.join(QLatin1Char('|'));
}

} // namespace

VsrConfigPanoramaFloorplanItem::VsrConfigPanoramaFloorplanItem(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("maplayer"), layerList);
}

VsrConfigPanoramaFloorplanItem::~VsrConfigPanoramaFloorplanItem()
{
    qDeleteAll(layerList);
}

int VsrConfigPanoramaFloorplanItem::type()
{
    return vsrValue(floorplanItemTypeMap, readValueByteArray("type", "file"), FloorplanItemNone);
}

void VsrConfigPanoramaFloorplanItem::setType(int value)
{
    writeValueByteArray("type", vsrKeyword(floorplanItemTypeMap, FloorplanItemType(value)));
}

MapProvider VsrConfigPanoramaFloorplanItem::mapProvider()
{
    return vsrValue(mapProviderMap, readValueString("mapprovider", QStringLiteral("googlemap")), MapProviderDefault);
}

void VsrConfigPanoramaFloorplanItem::setMapProvider(MapProvider provider)
{
    if (mapProviderMap.contains(provider))
        writeValueString("mapprovider", mapProviderMap.value(provider));
}

MapStyle VsrConfigPanoramaFloorplanItem::mapStyle()
{
    return vsrValue(configMapStyleKeywords(), readValueString("mapstyle", QStringLiteral("streets")), MapStyleStreets);
}

void VsrConfigPanoramaFloorplanItem::setMapStyle(MapStyle style)
{
    if (configMapStyleKeywords().contains(style))
        writeValueString("mapstyle", configMapStyleKeywords().value(style));
}

QString VsrConfigPanoramaFloorplanItem::getUrlTemplate()
{
    if (useMultiLayer() == 0)
        return mapUrlTemplate();
    if (selectedUrlTemplate.isEmpty() && !layerList.isEmpty())
        return layerList.first()->templateOrStyle();
    return selectedUrlTemplate;
}

QString VsrConfigPanoramaFloorplanItem::getStyleUrl()
{
    if (useMultiLayer() == 0)
        return styleUrl();
    if (selectedStyleUrl.isEmpty() && !layerList.isEmpty())
        return layerList.first()->templateOrStyle();
    return selectedStyleUrl;
}

QString VsrConfigPanoramaFloorplanItem::getGoogleStyle()
{
    if (useMultiLayer() == 0)
        return vsrKeyword(googleMapStyleMap, mapStyle());
    if (selectedGoogleStyle.isEmpty() && !layerList.isEmpty())
        return layerList.first()->templateOrStyle();
    return selectedGoogleStyle;
}

QString VsrConfigPanoramaFloorplanItem::getUrlTemplateOrStyle()
{
    return mapProvider() == MapProviderMapbox ? getStyleUrl() : getUrlTemplate();
}

QList<double> VsrConfigPanoramaFloorplanItem::getMapLimitsValidated(bool& ok)
{
    ok = false;
    QList<double> limits;
    const QStringList parts = mapLimits().split(QLatin1Char('|'));
    if (parts.size() != 4)
        return limits;
    for (int i = 0; i < parts.size(); ++i) {
        bool isNumber = false;
        const double value = QLocale::c().toDouble(parts.at(i), &isNumber);
        const double bound = i % 2 == 0 ? 90 : 180;
        if (!isNumber || qAbs(value) > bound)
            return limits;
        limits.append(value);
    }
    ok = true;
    return limits;
}

VsrConfigPanoramaMapLayer* VsrConfigPanoramaFloorplanItem::addNewMapLayer()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("maplayer"), layerList, this);
}

void VsrConfigPanoramaFloorplanItem::removeMapLayer(VsrConfigPanoramaMapLayer* layer)
{
    VsrConfig::deleteChild(this, layerList, layer);
}

void VsrConfigPanoramaFloorplanItem::removeAllMapLayers()
{
    while (!layerList.isEmpty())
        removeMapLayer(layerList.first());
}

QJsonObject VsrConfigPanoramaFloorplanItem::toJson()
{
    QJsonObject json = ZqConfigNode::toJson();
    json.insert(QStringLiteral("mapLimits"), limitsToJson(mapLimits()));
    packJsonObject(json, QStringLiteral("floorplanOutput"), QStringLiteral("_"));
    packJsonObject(json, QStringLiteral("map"), QStringLiteral("_"));
    renameKey(json, QStringLiteral("floorplanOutput"), QStringLiteral("output"));
    renameKey(json, QStringLiteral("floorplanFileName"), QStringLiteral("fileName"));
    renameKey(json, QStringLiteral("floorplanScale"), QStringLiteral("scale"));
    renameKey(json, QStringLiteral("floorplanTags"), QStringLiteral("tags"));
    json.insert(QStringLiteral("tags"),
                QJsonArray::fromStringList(json.value(QStringLiteral("tags")).toString().split(QLatin1Char('|'))));
    json.insert(QStringLiteral("mapProvider"), vsrKeyword(mapProviderMap, mapProvider()));
    json.insert(QStringLiteral("mapStyle"), vsrKeyword(mapStyleMap, mapStyle()));
    QJsonArray layers;
    for (VsrConfigPanoramaMapLayer* layer : std::as_const(layerList))
        layers.append(layer->toJson());
    json.insert(QStringLiteral("mapLayers"), layers);
    return json;
}

void VsrConfigPanoramaFloorplanItem::fromJson(QJsonObject json)
{
    renameKey(json, QStringLiteral("output"), QStringLiteral("floorplanOutput"));
    unpackJsonObject(json, QStringLiteral("floorplanOutput"), QStringLiteral("_"));
    unpackJsonObject(json, QStringLiteral("map"), QStringLiteral("_"));
    json.insert(QStringLiteral("mapLimits"), limitsFromJson(json.value(QStringLiteral("mapLimits"))));
    json.insert(QStringLiteral("tags"), tagsFromJson(json.value(QStringLiteral("tags"))));
    renameKey(json, QStringLiteral("fileName"), QStringLiteral("floorplanFileName"));
    renameKey(json, QStringLiteral("scale"), QStringLiteral("floorplanScale"));
    renameKey(json, QStringLiteral("tags"), QStringLiteral("floorplanTags"));
    ZqConfigNode::fromJson(json);
    setMapProvider(vsrValue(mapProviderMap, json.value(QStringLiteral("mapProvider")).toString(),
                            MapProviderGoogleMap));
    setMapStyle(vsrValue(mapStyleMap, json.value(QStringLiteral("mapStyle")).toString(), MapStyleStreets));
    const QJsonArray layers = json.value(QStringLiteral("mapLayers")).toArray();
    for (const QJsonValue& v : layers) {
        auto* layer = new VsrConfigPanoramaMapLayer(QDomNode());
        layer->setParent(this);
        layer->fromJson(v.toObject());
        layerList.append(layer);
    }
}
