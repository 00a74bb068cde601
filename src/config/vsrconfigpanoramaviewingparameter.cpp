#include "config/vsrconfigpanoramaviewingparameter.h"

VsrConfigPanoramaViewingparameter::VsrConfigPanoramaViewingparameter(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaViewingparameter::createCfgChilds();
}

VsrConfigPanoramaViewingparameter::~VsrConfigPanoramaViewingparameter()
{
    VsrConfigPanoramaViewingparameter::deleteCfgChilds();
}

void VsrConfigPanoramaViewingparameter::deleteCfgChilds()
{
    delete panNode;
    delete tiltNode;
    delete fovNode;
    delete cameraOrientationNode;
    delete flyInStartNode;
    panNode = tiltNode = nullptr;
    fovNode = nullptr;
    cameraOrientationNode = nullptr;
    flyInStartNode = nullptr;
}

void VsrConfigPanoramaViewingparameter::createCfgChilds()
{
    panNode = VsrConfig::makeChildNode<VsrConfigMinMaxDefault>(this, "pan");
    panNode->init(0, 0, 360);
    tiltNode = VsrConfig::makeChildNode<VsrConfigMinMaxDefault>(this, "tilt");
    tiltNode->init(0, -90, 90);
    fovNode = VsrConfig::makeChildNode<VsrConfigFovMinMaxDefault>(this, "fov");
    fovNode->init(100, 5, 140);
    cameraOrientationNode = VsrConfig::makeChildNode<VsrConfigPanoramaPosition>(this, "cameraOrientation3d");
    flyInStartNode = VsrConfig::makeChildNode<VsrConfigPanoramaPositionFlyIn>(this, "flyinstart");
}
