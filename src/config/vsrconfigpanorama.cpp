#include "config/vsrconfigpanorama.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanorama::VsrConfigPanorama(QDomNode node) : ZqConfigProject(node)
{
    VsrConfigPanorama::createCfgChilds();
    // Only direct children count: a clip inside an animation belongs to it.
    VsrConfig::readChildNodes(this, QStringLiteral("animation"), animationList);
    VsrConfig::readChildNodes(this, QStringLiteral("clip"), clipList);
    VsrConfig::readChildNodes(this, QStringLiteral("controlpoint"), controlPointList);
}

VsrConfigPanorama::~VsrConfigPanorama()
{
    VsrConfigPanorama::deleteCfgChilds();
    // Entries removed earlier are children of the root and go with it.
    qDeleteAll(animationList);
    qDeleteAll(clipList);
    qDeleteAll(controlPointList);
}

void VsrConfigPanorama::deleteCfgChilds()
{
    delete projectSettingsNode;
    projectSettingsNode = nullptr;
    delete inputNode;
    inputNode = nullptr;
    delete viewingParameterNode;
    viewingParameterNode = nullptr;
    delete userdataNode;
    userdataNode = nullptr;
    delete floorplansNode;
    floorplansNode = nullptr;
    delete hotspotsNode;
    hotspotsNode = nullptr;
    delete outputNode;
    outputNode = nullptr;
    delete streetviewNode;
    streetviewNode = nullptr;
    delete streetviewProjectNode;
    streetviewProjectNode = nullptr;
    delete nimbrelProjectNode;
    nimbrelProjectNode = nullptr;
    delete soundsNode;
    soundsNode = nullptr;
}

void VsrConfigPanorama::createCfgChilds()
{
    using VsrConfig::makeChildNode;
    projectSettingsNode = makeChildNode<VsrConfigPanoramaProjectSettings>(this, "projectsettings");
    inputNode = makeChildNode<VsrConfigPanoramaInput>(this, "input");
    viewingParameterNode = makeChildNode<VsrConfigPanoramaViewingparameter>(this, "viewingparameter");
    userdataNode = makeChildNode<VsrConfigPanoramaUserdata>(this, "userdata");
    streetviewNode = makeChildNode<VsrConfigPanoramaStreetview>(this, "streetview");
    floorplansNode = makeChildNode<VsrConfigPanoramaFloorplans>(this, "floorplans");
    hotspotsNode = makeChildNode<VsrConfigPanoramaHotspots>(this, "hotspots");
    outputNode = makeChildNode<VsrConfigPanoramaOutput>(this, "output");
    streetviewProjectNode = makeChildNode<VsrConfigPanoramaStreetviewProject>(this, "streetviewproject");
    nimbrelProjectNode = makeChildNode<VsrConfigPanoramaNimbrelProject>(this, "nimbrelproject");
    soundsNode = makeChildNode<VsrConfigPanoramaSound>(this, "sounds");
}

VsrConfigPanoramaHotspotItem* VsrConfigPanorama::hotspot(int index)
{
    const auto& items = hotspotsNode->items();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

int VsrConfigPanorama::hotspotCount()
{
    return int(hotspotsNode->items().size());
}

VsrConfigPanoramaAnimation* VsrConfigPanorama::pAddNewAnimation(const QString& title)
{
    auto* animation = VsrConfig::appendNewChild(this, QStringLiteral("animation"), animationList, this);
    animation->setTitle(title);
    return animation;
}

VsrConfigPanoramaAnimation* VsrConfigPanorama::pFindAnimation(const QString& title)
{
    for (VsrConfigPanoramaAnimation* animation : std::as_const(animationList)) {
        if (animation->title() == title)
            return animation;
    }
    return pAddNewAnimation(title);
}

void VsrConfigPanorama::pRemoveAnimation(VsrConfigPanoramaAnimation* animation)
{
    VsrConfig::removeChild(this, animationList, animation, this);
}

void VsrConfigPanorama::pRemoveAllAnimations()
{
    while (!animationList.isEmpty())
        pRemoveAnimation(animationList.first());
}

VsrConfigPanoramaAnimationClip* VsrConfigPanorama::pAddNewClip(const QString& title, AnimationType type)
{
    auto* clip = VsrConfig::appendNewChild(this, QStringLiteral("clip"), clipList, this);
    clip->setTitle(title);
    clip->setAnimationType(type);
    return clip;
}

VsrConfigPanoramaAnimationClip* VsrConfigPanorama::pFindClip(const QString& title)
{
    for (VsrConfigPanoramaAnimationClip* clip : std::as_const(clipList)) {
        if (clip->title() == title)
            return clip;
    }
    return nullptr;
}

bool VsrConfigPanorama::pHasClipWithHotspotTracks(const QString& hotspotId)
{
    for (VsrConfigPanoramaAnimationClip* clip : std::as_const(clipList)) {
        if (clip->hasHotspotTracks(hotspotId))
            return true;
    }
    return false;
}

void VsrConfigPanorama::pRemoveClip(VsrConfigPanoramaAnimationClip* clip)
{
    VsrConfig::removeChild(this, clipList, clip, this);
}

void VsrConfigPanorama::pRemoveAllClips()
{
    while (!clipList.isEmpty())
        pRemoveClip(clipList.first());
}

VsrConfigPanoramaControlPoint* VsrConfigPanorama::addNewControlPoint()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("controlpoint"), controlPointList, this);
}

VsrConfigPanoramaControlPoint* VsrConfigPanorama::findControlPoint(const QString& id)
{
    VsrConfigPanoramaControlPoint* found = nullptr;
    for (VsrConfigPanoramaControlPoint* point : std::as_const(controlPointList)) {
        if (point->id() == id)
            found = point;
    }
    return found;
}

void VsrConfigPanorama::removeControlPoint(VsrConfigPanoramaControlPoint* controlPoint)
{
    VsrConfig::removeChild(this, controlPointList, controlPoint, this);
}

void VsrConfigPanorama::removeAllControlPoints()
{
    while (!controlPointList.isEmpty())
        removeControlPoint(controlPointList.first());
}
