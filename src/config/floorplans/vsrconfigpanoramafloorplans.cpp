#include "config/floorplans/vsrconfigpanoramafloorplans.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaFloorplans::VsrConfigPanoramaFloorplans(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("floorplan"), itemList);
    for (VsrConfigPanoramaFloorplanItem* item : std::as_const(itemList))
        item->setParent(this);
}

VsrConfigPanoramaFloorplans::~VsrConfigPanoramaFloorplans()
{
    qDeleteAll(itemList);
}

VsrConfigPanoramaFloorplanItem* VsrConfigPanoramaFloorplans::addNewFloorplan()
{
    auto* item = new VsrConfigPanoramaFloorplanItem(QDomNode());
    item->setParent(this);
    itemList.append(item);
    return item;
}

void VsrConfigPanoramaFloorplans::removeFloorplan(VsrConfigPanoramaFloorplanItem* item)
{
    if (itemList.removeOne(item) && !item->parent())
        item->setParent(this);
}

void VsrConfigPanoramaFloorplans::clear()
{
    for (VsrConfigPanoramaFloorplanItem* item : std::as_const(itemList)) {
        if (!item->parent())
            item->setParent(this);
    }
    itemList.clear();
}

VsrConfigPanoramaFloorplanItem* VsrConfigPanoramaFloorplans::findFloorplanByUrl(const QString& fileName) const
{
    for (VsrConfigPanoramaFloorplanItem* item : itemList) {
        if (item->floorplanFileName() == fileName)
            return item;
    }
    return nullptr;
}

VsrConfigPanoramaFloorplanItem* VsrConfigPanoramaFloorplans::findFloorplanById(const QString& id) const
{
    for (VsrConfigPanoramaFloorplanItem* item : itemList) {
        if (item->id() == id)
            return item;
    }
    return nullptr;
}
