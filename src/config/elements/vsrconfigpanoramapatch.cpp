#include "config/elements/vsrconfigpanoramapatch.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaPatch::VsrConfigPanoramaPatch(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("imagepatch"), itemList);
}

VsrConfigPanoramaPatch::~VsrConfigPanoramaPatch()
{
    qDeleteAll(itemList);
}

VsrConfigPanoramaPatchItem* VsrConfigPanoramaPatch::addNewItem()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("imagepatch"), itemList, this);
}

void VsrConfigPanoramaPatch::removeItem(VsrConfigPanoramaPatchItem* item)
{
    VsrConfig::removeChild(this, itemList, item, this);
}

void VsrConfigPanoramaPatch::removeAllItems()
{
    while (!itemList.isEmpty())
        removeItem(itemList.first());
}
