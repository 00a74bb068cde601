#include "vsrconfigpanoramahotspotitem.h"

#include "vsrconfighelpers.h"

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
        // The skin's templates of the video sources: file, URL, Vimeo, YouTube.
        switch (linkSubType()) {
        case HotspotLinkSubVideoFile:
            return QStringLiteral("ht_video_file");
        case HotspotLinkSubVideoUrl:
            return QStringLiteral("ht_video_url");
        case HotspotLinkSubVideoVimeo:
            return QStringLiteral("ht_video_vimeo");
        case HotspotLinkSubVideoYoutube:
            return QStringLiteral("ht_video_youtube");
        default:
            break;
        }
    }
    return vsrKeyword(hotspotLinkTypeTemplateName, link);
}
