// View state and active items of the tour project.
#include "vsrpanoramaproject.h"

#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutputitem.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmsequenceelement.h"
#include "zqloadthreadwork.h"
#include "datamodel/zqprojectsettings.h"
#include "thumbnails/zqthumbparameter.h"
#include "zqtiledimagemanager.h"

#include <QDebug>

#include <cmath>

namespace {

// The node's first element of type T that `matches` accepts, or none.
template <class T, class Match>
QSharedPointer<T> findElement(const ZqPanoramaNodeSPtr& node, Match matches)
{
    if (!node)
        return {};
    for (const ZqPanoramaElementSPtr& element : std::as_const(node->elements)) {
        const auto typed = element.dynamicCast<T>();
        if (typed && matches(*typed))
            return typed;
    }
    return {};
}

QSharedPointer<ZqPanoramaElementClip> findClip(const ZqPanoramaNodeSPtr& node, const QString& title)
{
    return findElement<ZqPanoramaElementClip>(node, [&title](const ZqPanoramaElementClip& clip) {
        return clip.title == title;
    });
}

} // namespace

ZqPanoramaNodeSPtr VsrPanoramaProject::setCurrentNode(int index)
{
    deselectNodes();
    const ZqPanoramaNodeSPtr previous = currentNode();
    const auto makeCurrent = [this](const ZqPanoramaNodeSPtr& node) {
        emit beforeCurrentNodeChanged();
        currentNode_ = node;
        emit afterCurrentNodeChanged();
    };
    if (index >= 0 && index < nodeList.size()) {
        const ZqPanoramaNodeSPtr node = nodeList.at(index);
        node->selected = true;
        if (node != previous)
            makeCurrent(node);
    } else if (index == -2) {
        if (masterNode_ != previous)
            makeCurrent(masterNode_);
    } else if (index == -1) {
        if (previous)
            makeCurrent(ZqPanoramaNodeSPtr());
    }

    const ZqPanoramaNodeSPtr current = currentNode();
    if (current && loader_ && !current->panorama()->isComplete())
        loader_->jumpQueue(current, true);
    // Only the node being left is unloaded, never the one staying current.
    if (settings_->unloadImages && previous && previous != current)
        previous->unloadImages();
    if (!followingLink)
        linkHistory.clear();
    qDebug() << "Loaded tiles: " << tiledImageManager->memoryUsed.load();
    return current;
}

ZqPanoramaNodeSPtr VsrPanoramaProject::setCurrentNode(const QString& id)
{
    return setCurrentNode(findNode(id));
}

ZqPanoramaNodeSPtr VsrPanoramaProject::setCurrentNode(ZqPanoramaNodeSPtr node)
{
    if (!node)
        return setCurrentNode(-1);
    if (node == masterNode_)
        return setCurrentNode(-2);
    const int index = nodeIndex(node);
    if (index >= 0)
        return setCurrentNode(index);
    deselectNodes();
    return {};
}

void VsrPanoramaProject::deselectNodes()
{
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList))
        node->selected = false;
    emit nodeSelectionChanged();
}

void VsrPanoramaProject::setHighlightNode(ZqPanoramaNodeSPtr node)
{
    if (node) {
        if (highlightNodes.size() == 1 && highlightNodes.contains(node.data()))
            return;
        highlightNodes = {node.data()};
    } else {
        if (highlightNodes.isEmpty())
            return;
        highlightNodes.clear();
    }
    emit highlightNodeChanged();
}

void VsrPanoramaProject::setHighlightNode(const QString& id)
{
    setHighlightNode(findNode(id));
}

void VsrPanoramaProject::setHighlightNodes(const QList<QString>& ids)
{
    if (ids.size() == highlightNodes.size()
        && std::all_of(ids.cbegin(), ids.cend(), [this](const QString& id) {
               return highlightNodes.contains(findNode(id).data());
           }))
        return;
    highlightNodes.clear();
    for (const QString& id : ids)
        highlightNodes.insert(findNode(id).data());
    emit highlightNodeChanged();
}

ZqPanoramaNodeSPtr VsrPanoramaProject::setStartNode(int index)
{
    const ZqPanoramaNodeSPtr previous = startNode_.toStrongRef();
    const ZqPanoramaNodeSPtr node = nodeList.value(index);
    startNode_ = node;
    settings_->startnode = node ? node->id() : QString();
    if (node != previous)
        emit startNodeChanged(node);
    return node;
}

ZqPanoramaNodeSPtr VsrPanoramaProject::setStartNode(ZqPanoramaNodeSPtr node)
{
    if (!node)
        return setStartNode(-1);
    const int index = nodeIndex(node);
    return index >= 0 ? setStartNode(index) : ZqPanoramaNodeSPtr();
}

double VsrPanoramaProject::currentHFov() const
{
    const double a = currentAspect_;
    const double f = currentFov_;
    if (a == 0)
        return f;
    switch (fovMode_) {
    case FovModeVertical:
        return aspectProjection(f, currentProjection_, a);
    case FovModeHorizontal:
        return f;
    case FovModeDiagonal:
        return aspectProjection(f, currentProjection_, a / std::sqrt(a * a + 1));
    default:
        return aspectProjection(f, currentProjection_, 1);
    }
}

double VsrPanoramaProject::currentVFov() const
{
    const double a = currentAspect_;
    const double f = currentFov_;
    if (a == 0)
        return f;
    switch (fovMode_) {
    case FovModeVertical:
        return f;
    case FovModeHorizontal:
        return aspectProjection(f, currentProjection_, 1 / a);
    case FovModeDiagonal:
        return aspectProjection(f, currentProjection_, 1 / std::sqrt(a * a + 1));
    default:
        return aspectProjection(f, currentProjection_, 1);
    }
}

void VsrPanoramaProject::setCurrentView(double pan, double tilt, double fov)
{
    currentPan_ = pan;
    currentTilt_ = tilt;
    currentFov_ = fov;
    emit currentViewChanged(pan, tilt, fov);
}

void VsrPanoramaProject::moveCurrentView(double pan, double tilt, double fov)
{
    emit currentViewMoved(pan, tilt, fov);
}

void VsrPanoramaProject::setCurrentAspectRatio(float aspect)
{
    currentAspect_ = aspect;
    emit currentAspectRatioChanged(aspect);
}

void VsrPanoramaProject::setCurrentProjection(Projection projection, bool easeIn)
{
    currentProjection_ = projection;
    emit currentProjectionChanged(projection, easeIn);
}

void VsrPanoramaProject::setCurrentCameraMode(CameraMode3D mode)
{
    if (mode == currentCameraMode_)
        return;
    currentCameraMode_ = mode;
    emit currentCameraModeChanged(mode);
}

void VsrPanoramaProject::setCurrentCameraPosition(ZqVector3dD pivotPoint, ZqPanTiltFov orientation,
                                                  ZqVector3dD cameraPosition, ZqVector3dD cameraRotation)
{
    if (pivotPoint == cameraPivot_ && orientation.pan == currentPan_ && orientation.tilt == currentTilt_
        && orientation.fov == currentFov_)
        return;
    currentPan_ = orientation.pan;
    currentTilt_ = orientation.tilt;
    currentFov_ = orientation.fov;
    cameraPivot_ = pivotPoint;
    if (cameraPosition.x > -10000)
        cameraPosition_ = cameraPosition;
    if (cameraRotation.x > -10000)
        cameraRotation_ = cameraRotation;
    emit currentViewChanged(currentPan_, currentTilt_, currentFov_);
}

void VsrPanoramaProject::setFovMode(FovMode mode)
{
    fovMode_ = mode;
    emit fovModeChanged();
}

void VsrPanoramaProject::setActivePanoramaElement(ZqPanoramaElementSPtr element, bool activatePanel)
{
    if (!activatePanel && element == activeElement_)
        return;
    activeElement_ = element;
    activeOutput_.clear();
    emit activePanoramaElementChanged(element, activatePanel);
}

QSharedPointer<ZqPanoramaElementPatch> VsrPanoramaProject::activePatch() const
{
    return activeElement_.dynamicCast<ZqPanoramaElementPatch>();
}

QSharedPointer<ZqPanoramaElementHotspot> VsrPanoramaProject::activeHotspot() const
{
    return activeElement_.dynamicCast<ZqPanoramaElementHotspot>();
}

QSharedPointer<ZqPanoramaElementPointHotspot> VsrPanoramaProject::activePointHotspot() const
{
    return activeElement_.dynamicCast<ZqPanoramaElementPointHotspot>();
}

QSharedPointer<ZqPanoramaElementPolyHotspot> VsrPanoramaProject::activePolyHotspot() const
{
    return activeElement_.dynamicCast<ZqPanoramaElementPolyHotspot>();
}

QSharedPointer<ZqPanoramaElementPinnedMedia> VsrPanoramaProject::activeMedia() const
{
    return activeElement_.dynamicCast<ZqPanoramaElementPinnedMedia>();
}

QSharedPointer<ZqPanoramaElementPinnedLensflare> VsrPanoramaProject::activeLensflare() const
{
    return activeElement_.dynamicCast<ZqPanoramaElementPinnedLensflare>();
}

QSharedPointer<ZqPanoramaElementControlPoint> VsrPanoramaProject::activeControlPoint() const
{
    return activeElement_.dynamicCast<ZqPanoramaElementControlPoint>();
}

void VsrPanoramaProject::setActivePanoramaElementClip(const QString& nodeId, const QString& clipTitle)
{
    setActivePanoramaElement(findClip(findNode(nodeId), clipTitle), true);
}

void VsrPanoramaProject::setCurOpenAnimationClip(const QString& clipTitle)
{
    openClip_ = findClip(currentNode(), clipTitle);
}

void VsrPanoramaProject::setActivePanoramaElementMap(const QString& mapId, bool activatePanel)
{
    if (!masterNode_)
        return;
    const auto map = findElement<ZqPanoramaElementMap>(masterNode_, [&mapId](const ZqPanoramaElementMap& candidate) {
        return candidate.id == mapId;
    });
    if (map)
        setActivePanoramaElement(map, activatePanel);
    else
        setActivePanoramaElement(ZqPanoramaElementSPtr(), true);
}

void VsrPanoramaProject::setActiveAnimation(const QString& title)
{
    activeAnimation_ = findAnimation(title);
    emit activeAnimationChanged();
}

void VsrPanoramaProject::setActiveAnimationSequenceClip(QSharedPointer<ZqDMSequenceElement> element)
{
    activeSequenceClip_ = element;
    emit activeAnimationSequenceClipChanged();
    if (element)
        setActivePanoramaElementClip(element->nodeId, element->pTitle);
}

void VsrPanoramaProject::setActiveOutput(QPointer<VsrConfigPanoramaOutputItem> output, bool activatePanel)
{
    if (activeOutput_ && activeOutput_ != output)
        setActivePanoramaElement(ZqPanoramaElementSPtr(), false);
    activeOutput_ = output;
    emit activeOutputChanged(output, activatePanel);
}

QString VsrPanoramaProject::getNewMapId(bool floorplan)
{
    const QString pattern = floorplan ? QStringLiteral("FloorPlan%1") : QStringLiteral("Map%1");
    VsrConfigPanoramaFloorplans* list = floorplans();
    for (int n = 1;; ++n) {
        const QString candidate = pattern.arg(n, 2, 10, QLatin1Char('0'));
        bool taken = false;
        if (list) {
            for (VsrConfigPanoramaFloorplanItem* item : list->floorplans()) {
                if (item->readValueString("id", QString()) == candidate) {
                    taken = true;
                    break;
                }
            }
        }
        if (!taken)
            return candidate;
    }
}

VsrConfigPanoramaFloorplanItem* VsrPanoramaProject::findFloorplan(const QString& id) const
{
    VsrConfigPanoramaFloorplans* list = floorplans();
    return list ? list->findFloorplanById(id) : nullptr;
}

QSharedPointer<ZqPanoramaElementPinnedMedia> VsrPanoramaProject::getBackgroundSound() const
{
    return settings_->backgroundSound;
}
