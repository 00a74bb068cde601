#include "zqpanoramaelementmap.h"

#include "config/keywords/vsrconfigmaps.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"

#include <QFrame>
#include <QGridLayout>

ZqPanoramaElementMap::ZqPanoramaElementMap(const ZqPanoramaElementMap& other)
    : ZqPanoramaElement(CopyTag())
{
    *this = other;
}

ZqPanoramaElementMap& ZqPanoramaElementMap::operator=(const ZqPanoramaElementMap& other)
{
    ZqPanoramaElement::operator=(other);
    title = other.title;
    mapType = other.mapType;
    fileName = other.fileName;
    return *this;
}

QFrame* ZqPanoramaElementMap::getTooltipWidget(QSharedPointer<VsrPanoramaProject>)
{
    QGridLayout* grid = nullptr;
    QFrame* frame = createTooltipFrame(&grid);
    addTooltipRow(grid, 0, tr("Title:"), title);
    addTooltipRow(grid, 1, tr("Type:"), mapType == FloorplanItemWeb ? tr("Map") : tr("Floor Plan"));
    return frame;
}

QJsonObject ZqPanoramaElementMap::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElement::toJson(node);
    json.insert(QStringLiteral("mapId"), id);
    json.insert(QStringLiteral("title"), title);
    json.insert(QStringLiteral("mapType"), QString::fromUtf8(vsrKeyword(floorplanItemTypeMap, mapType)));
    json.insert(QStringLiteral("fileName"), fileName);
    return json;
}

bool ZqPanoramaElementMap::fromJson(const QJsonObject& json)
{
    ZqPanoramaElement::fromJson(json);
    id = json.value(QStringLiteral("mapId")).toString();
    title = json.value(QStringLiteral("title")).toString();
    mapType = vsrValue(floorplanItemTypeMap, json.value(QStringLiteral("mapType")).toString().toUtf8(), FloorplanItemNone);
    fileName = json.value(QStringLiteral("fileName")).toString();
    return true;
}

void ZqPanoramaElementMap::cfgToElement(VsrConfigPanoramaFloorplanItem* item)
{
    if (!item)
        return;
    id = item->id();
    title = item->title();
    mapType = FloorplanItemType(item->type());
    fileName = item->floorplanFileName();
}
