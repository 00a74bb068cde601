#include "config/elements/vsrconfigpanoramahotspotitem.h"

#include "skinconfigfile/skinconfigmaps.h"
#include "config/vsrconfighelpers.h"

VsrConfigPanoramaHotspotItem::VsrConfigPanoramaHotspotItem(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaHotspotItem::createCfgChilds();
}

VsrConfigPanoramaHotspotItem::~VsrConfigPanoramaHotspotItem()
{
    VsrConfigPanoramaHotspotItem::deleteCfgChilds();
}

void VsrConfigPanoramaHotspotItem::deleteCfgChilds()
{
    delete positionNode;
    positionNode = nullptr;
    delete nextNode;
    nextNode = nullptr;
    delete customPropsNode;
    customPropsNode = nullptr;
    delete polygonNode;
    polygonNode = nullptr;
}

void VsrConfigPanoramaHotspotItem::createCfgChilds()
{
    positionNode = VsrConfig::makeChildNode<VsrConfigPanoramaPosition>(this, "position");
    nextNode = VsrConfig::makeChildNode<VsrConfigPanoramaPosition>(this, "next");
    customPropsNode = VsrConfig::makeChildNode<ZqConfigCustomPropsValues>(this, "customprops");
    polygonNode = VsrConfig::makeChildNode<VsrConfigPanoramaPolyHotspot>(this, "polygon");
}

QString VsrConfigPanoramaHotspotItem::skinIdDefault()
{
    const QString own = skinId();
    if (!own.isEmpty())
        return own;
    const HotspotLinkType link = linkType();
    if (link == HotspotLinkVideo) {
        switch (linkSubType()) {
        case HotspotLinkSubVideoFile:
            return videoTypeSkinId.value(ElementVideoTypeFile);
        case HotspotLinkSubVideoUrl:
            return videoTypeSkinId.value(ElementVideoTypeURL);
        case HotspotLinkSubVideoVimeo:
            return videoTypeSkinId.value(ElementVideoTypeVimeo);
        case HotspotLinkSubVideoYoutube:
            return videoTypeSkinId.value(ElementVideoTypeYouTube);
        default:
            break;
        }
    }
    return vsrKeyword(hotspotLinkTypeTemplateName, link);
}
