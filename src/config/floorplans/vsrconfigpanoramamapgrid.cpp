#include "config/floorplans/vsrconfigpanoramamapgrid.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaMapGrid::VsrConfigPanoramaMapGrid(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaMapGrid::createCfgChilds();
}

VsrConfigPanoramaMapGrid::~VsrConfigPanoramaMapGrid()
{
    VsrConfigPanoramaMapGrid::deleteCfgChilds();
}

void VsrConfigPanoramaMapGrid::deleteCfgChilds()
{
    delete anchorNode;
    anchorNode = nullptr;
}

void VsrConfigPanoramaMapGrid::createCfgChilds()
{
    anchorNode = VsrConfig::makeChildNode<VsrConfigPanoramaMapGridAnchor>(this, "anchor");
}
