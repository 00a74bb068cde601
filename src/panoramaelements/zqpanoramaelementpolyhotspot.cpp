#include "zqpanoramaelementpolyhotspot.h"

#include "config/elements/vsrconfigpanoramahotspotitem.h"
#include "zqtextforms.h"

ZqPanoramaElementPolyHotspot::ZqPanoramaElementPolyHotspot(const ZqPanoramaElementPolyHotspot& other)
    : ZqPanoramaElementHotspot(other)
{
    *this = other;
}

ZqPanoramaElementPolyHotspot& ZqPanoramaElementPolyHotspot::operator=(const ZqPanoramaElementPolyHotspot& other)
{
    if (this == &other)
        return *this;
    ZqPanoramaElementHotspot::operator=(other);
    vertices.clear();
    for (const auto& vertex : other.vertices)
        addPolyPoint(vertex->pan, vertex->tilt);
    useDefaultColor = other.useDefaultColor;
    backgroundColor = other.backgroundColor;
    borderColor = other.borderColor;
    return *this;
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementPolyHotspot::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementPolyHotspot>::create(*this);
}

void ZqPanoramaElementPolyHotspot::addPolyPoint(double pan, double tilt)
{
    vertices.append(QSharedPointer<ZqPanTiltFov>::create(pan, tilt, 70));
}

QString ZqPanoramaElementPolyHotspot::getPolyString() const
{
    return getPolyStringFromVertices(vertices);
}

QJsonObject ZqPanoramaElementPolyHotspot::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElementHotspot::toJson(node);
    json.insert(QStringLiteral("polyString"), getPolyString());
    json.insert(QStringLiteral("useDefaultColor"), useDefaultColor);
    json.insert(QStringLiteral("backgroundColor"), zqColorToString(backgroundColor));
    json.insert(QStringLiteral("borderColor"), zqColorToString(borderColor));
    return json;
}

bool ZqPanoramaElementPolyHotspot::fromJson(const QJsonObject& json)
{
    ZqPanoramaElementHotspot::fromJson(json);
    vertices = getPolyVerticesFromString(json.value(QStringLiteral("polyString")).toString());
    useDefaultColor = json.value(QStringLiteral("useDefaultColor")).toBool(false);
    backgroundColor = zqStringToColor(json.value(QStringLiteral("backgroundColor")).toString());
    borderColor = zqStringToColor(json.value(QStringLiteral("borderColor")).toString());
    return true;
}

void ZqPanoramaElementPolyHotspot::elementToCfg(VsrConfigPanoramaHotspotItem* item) const
{
    if (!item)
        return;
    ZqPanoramaElementHotspot::elementToCfg(item);
    item->setItemType(HotspotItemPoly);
    if (VsrConfigPanoramaPolyHotspot* polygon = item->polygon()) {
        polygon->setPolyString(getPolyString());
        polygon->vertexCache().clear();
        polygon->setUseDefaultColor(useDefaultColor);
        polygon->setBackgroundColor(backgroundColor);
        polygon->setBorderColor(borderColor);
    }
}

void ZqPanoramaElementPolyHotspot::cfgToElement(VsrConfigPanoramaHotspotItem* item)
{
    if (!item)
        return;
    ZqPanoramaElementHotspot::cfgToElement(item);
    if (VsrConfigPanoramaPolyHotspot* polygon = item->polygon()) {
        const int size = polygon->getSize();
        for (int i = 0; i < size; ++i)
            addPolyPoint(polygon->getVertexPan(i), polygon->getVertexTilt(i));
        useDefaultColor = polygon->useDefaultColor();
        backgroundColor = polygon->backgroundColor();
        borderColor = polygon->borderColor();
    }
}
