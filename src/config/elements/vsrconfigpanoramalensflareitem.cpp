#include "config/elements/vsrconfigpanoramalensflareitem.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaLensflareItem::VsrConfigPanoramaLensflareItem(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaLensflareItem::createCfgChilds();
}

VsrConfigPanoramaLensflareItem::~VsrConfigPanoramaLensflareItem()
{
    VsrConfigPanoramaLensflareItem::deleteCfgChilds();
}

void VsrConfigPanoramaLensflareItem::deleteCfgChilds()
{
    delete positionNode;
    positionNode = nullptr;
}

void VsrConfigPanoramaLensflareItem::createCfgChilds()
{
    positionNode = VsrConfig::makeChildNode<VsrConfigPanoramaPosition>(this, "position");
}
