#include "skinelementvideo.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementVideo::SkinElementVideo(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
}

void SkinElementVideo::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeVideo);
    SkinKeywords::write(node, "videotype", elementVideoTypeMap, videoType);
    node->writeValueString("fileorurl", fileOrUrl);
    node->writeValueString("videoid", videoId);
    node->writeValueString("posterfile", posterFile);
    node->writeValueInteger("autoplay", autoplay);
    node->writeValueInteger("videoControls", videoControls);
    node->writeValueInteger("loop", loop);
    node->writeValueInteger("muted", muted);
    node->writeValueInteger("unloadonhide", unloadOnHide);
}

void SkinElementVideo::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    videoType = SkinKeywords::read(node, "videotype", elementVideoTypeMap, QStringLiteral("file"), ElementVideoTypeFile);
    fileOrUrl = node->readValueString("fileorurl", QString());
    videoId = node->readValueString("videoid", QString());
    posterFile = node->readValueString("posterfile", QString());
    autoplay = node->readValueInteger("autoplay", 1) != 0;
    videoControls = node->readValueInteger("videoControls", 0) != 0;
    loop = node->readValueInteger("loop", 0) != 0;
    muted = node->readValueInteger("muted", 0) != 0;
    unloadOnHide = node->readValueInteger("unloadonhide", 1) != 0;
}
