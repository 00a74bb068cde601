#include "config/elements/vsrconfigpanoramahotspots.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaHotspots::VsrConfigPanoramaHotspots(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("hotspot"), itemList);
    assignChildNames();
}

VsrConfigPanoramaHotspots::~VsrConfigPanoramaHotspots()
{
    qDeleteAll(itemList);
}

void VsrConfigPanoramaHotspots::assignChildNames()
{
    for (int i = 0; i < itemList.size(); ++i) {
        itemList.at(i)->setParent(this);
        itemList.at(i)->setObjectName(QStringLiteral("hs%1").arg(i));
    }
}

VsrConfigPanoramaHotspotItem* VsrConfigPanoramaHotspots::addNewHotspot()
{
    VsrConfigPanoramaHotspotItem* item = VsrConfig::appendNewChild(this, QStringLiteral("hotspot"), itemList, this);
    assignChildNames();
    return item;
}

void VsrConfigPanoramaHotspots::removeHotspot(VsrConfigPanoramaHotspotItem* item)
{
    VsrConfig::removeChild(this, itemList, item, this);
    assignChildNames();
}

void VsrConfigPanoramaHotspots::clear()
{
    while (!itemList.isEmpty())
        removeHotspot(itemList.first());
}
