#include "config/animation/vsrconfigpanoramaanimationkeyframe.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaAnimationKeyframe::VsrConfigPanoramaAnimationKeyframe(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaAnimationKeyframe::createCfgChilds();
}

VsrConfigPanoramaAnimationKeyframe::~VsrConfigPanoramaAnimationKeyframe()
{
    VsrConfigPanoramaAnimationKeyframe::deleteCfgChilds();
}

void VsrConfigPanoramaAnimationKeyframe::deleteCfgChilds()
{
    delete valueInNode;
    valueInNode = nullptr;
    delete valueOutNode;
    valueOutNode = nullptr;
}

void VsrConfigPanoramaAnimationKeyframe::createCfgChilds()
{
    valueInNode = VsrConfig::makeChildNode<VsrConfigPanoramaAnimationBezierHandle>(this, "valuein");
    valueOutNode = VsrConfig::makeChildNode<VsrConfigPanoramaAnimationBezierHandle>(this, "valueout");
}
