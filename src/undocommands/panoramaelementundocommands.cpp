#include "panoramaelementundocommands.h"

#include "undolog.h"

#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/platform/panoramaprojectnimbrelsync.h"

#include <QFile>
#include <QSet>

namespace {

const QSet<int> mergeableElementProperties = {2,  3,  4,  5,  6,  10, 12, 14, 15, 17, 18, 19, 20, 21, 22,
                                              24, 29, 30, 31, 35, 53, 54, 55, 57, 58, 59, 62, 63, 67, 68,
                                              69, 70, 71, 72, 73, 74, 77, 84, 85, 87, 90, 95, 98};

void checkPatch(const ZqPanoramaElementSPtr& element, const ZqPanoramaNodeSPtr& node)
{
    if (isValidPatch(element, node))
        node->patchesModified();
}

// Hotspots that may link to nodes change the tour's connections.
bool affectsConnections(const ZqPanoramaElementSPtr& element)
{
    if (!element.dynamicCast<ZqPanoramaElementPointHotspot>() && !element.dynamicCast<ZqPanoramaElementPolyHotspot>())
        return false;
    const auto hotspot = element.staticCast<ZqPanoramaElementHotspot>();
    return hotspot->linkType == HotspotLinkUnknown || hotspot->linkType == HotspotLinkNode;
}

void updateConnectionsFor(const QWeakPointer<VsrPanoramaProject>& weak, std::initializer_list<ZqPanoramaElementSPtr> elements)
{
    const VsrPanoramaProjectSPtr project = weak.toStrongRef();
    if (!project)
        return;
    for (const ZqPanoramaElementSPtr& element : elements) {
        if (affectsConnections(element)) {
            project->updateConnections();
            return;
        }
    }
}

bool isNodeCameraPoint(const ZqPanoramaElementSPtr& element)
{
    const auto feature = element.dynamicCast<ZqPanoramaElementFeature>();
    return feature && feature->featureType == ZqPanoramaElementFeature::FeatureNode;
}

// Keeps the control point table, the tag set and the patch stamp in step
// with an element entering (`added`) or leaving the node.
void noteMembership(VsrPanoramaProject* project, const ZqPanoramaNodeSPtr& node, const ZqPanoramaElementSPtr& element,
                    const QString& nodeId, bool added)
{
    checkPatch(element, node);
    if (element->type() == ZqPanoramaElement::ElementTypeControlPoint) {
        if (added)
            project->addControlPointInstance(element->id, nodeId);
        else
            project->removeControlPointInstance(element->id, nodeId);
    }
    if (isNodeCameraPoint(element))
        emit project->tagsUpdated();
}

void clearIfActive(VsrPanoramaProject* project, const ZqPanoramaElementSPtr& element)
{
    if (project->activeElement() == element)
        project->setActivePanoramaElement(ZqPanoramaElementSPtr(), true);
}

} // namespace

bool isValidPatch(ZqPanoramaElementSPtr element, ZqPanoramaNodeSPtr node)
{
    const auto patch = element.dynamicCast<ZqPanoramaElementPatch>();
    if (!patch)
        return false;
    if (patch->itemType != PatchItemImage)
        return true;
    return !patch->fileName.isEmpty() && node && QFile::exists(node->expandFilename(patch->fileName, true));
}

// Create

CreatePanoramaElementUndoCommand::CreatePanoramaElementUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                   ZqPanoramaNodeSPtr node,
                                                                   ZqPanoramaElementSPtr element_,
                                                                   QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(node->id()), element(element_)
{
    element->nodeId = nodeId;
    undoLog("CreatePanoramaElementUndoCommand::CreatePanoramaElementUndoCommand(VsrPanoramaProjectSPtr, "
            "ZqPanoramaNodeSPtr, ZqPanoramaElementSPtr, QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(element->type());
}

void CreatePanoramaElementUndoCommand::checkHotspotElements()
{
    updateConnectionsFor(project, {element});
}

void CreatePanoramaElementUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    int last = -1;
    for (int i = 0; i < node->elements.size(); ++i) {
        if (node->elements.at(i)->type() == element->type())
            last = i;
    }
    if (last < 0)
        node->elements.append(element);
    else
        node->elements.insert(last + 1, element);
    takenOut = false;
    noteMembership(p.data(), node, element, nodeId, true);
    checkHotspotElements();
    emit p->panoramaElementAdded();
    if (UndoCommandTools::forwardToCloud(p))
        p->sync()->addElement(element, node);
    undoLog("virtual void CreatePanoramaElementUndoCommand::redo()")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(element->type());
}

void CreatePanoramaElementUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    clearIfActive(p.data(), element);
    node->elements.removeOne(element);
    noteMembership(p.data(), node, element, nodeId, false);
    takenOut = true;
    checkHotspotElements();
    emit p->panoramaElementRemoved();
    if (UndoCommandTools::forwardToCloud(p))
        p->sync()->deleteElement(element, node);
    undoLog("virtual void CreatePanoramaElementUndoCommand::undo()")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(element->type());
}

// Modify

ModifyPanoramaElementUndoCommand::ModifyPanoramaElementUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                   ZqPanoramaNodeSPtr node,
                                                                   ZqPanoramaElementSPtr before,
                                                                   ZqPanoramaElementSPtr live_,
                                                                   PanoramaElementProperty property_,
                                                                   QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , beforeCopy(before->cloneElement())
    , live(live_)
    , afterCopy(live_->cloneElement())
    , property(property_)
{
    undoLog("ModifyPanoramaElementUndoCommand::ModifyPanoramaElementUndoCommand(VsrPanoramaProjectSPtr, "
            "ZqPanoramaNodeSPtr, ZqPanoramaElementSPtr, ZqPanoramaElementSPtr, PanoramaElementProperty, "
            "QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(beforeCopy->type())
        << " | Panorama Element Property: " << int(property);
}

void ModifyPanoramaElementUndoCommand::checkHotspotElements()
{
    updateConnectionsFor(project, {beforeCopy, afterCopy});
}

void ModifyPanoramaElementUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    const ZqPanoramaElementSPtr element = node->findElementInternId(afterCopy->internId);
    if (!element) {
        qDebug() << "OLD ELEMENT MISSING!!!";
        return;
    }
    const bool wasPatch = isValidPatch(beforeCopy, node);
    if (undone)
        element->copyFrom(afterCopy);
    if (wasPatch || isValidPatch(afterCopy, node))
        node->patchesModified();
    undone = false;
    emit p->activePanoramaElementEdited();
    checkHotspotElements();
    if (UndoCommandTools::forwardToCloud(p))
        p->sync()->updateElement(afterCopy, node);
    undoLog("virtual void ModifyPanoramaElementUndoCommand::redo()")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(beforeCopy->type())
        << " | Panorama Element Property: " << int(property);
}

void ModifyPanoramaElementUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    const ZqPanoramaElementSPtr element = node->findElementInternId(beforeCopy->internId);
    if (!element) {
        qDebug() << "ELEMENT MISSING!!!";
        return;
    }
    const bool wasPatch = isValidPatch(element, node);
    element->copyFrom(beforeCopy);
    if (wasPatch || isValidPatch(element, node))
        node->patchesModified();
    undone = true;
    emit p->activePanoramaElementEdited();
    checkHotspotElements();
    if (UndoCommandTools::forwardToCloud(p))
        p->sync()->updateElement(element, node);
    undoLog("virtual void ModifyPanoramaElementUndoCommand::undo()")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(beforeCopy->type())
        << " | Panorama Element Property: " << int(property);
}

int ModifyPanoramaElementUndoCommand::id() const
{
    return 0x10000 + int(property);
}

bool ModifyPanoramaElementUndoCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const ModifyPanoramaElementUndoCommand*>(other);
    if (!newer || newer->nodeId != nodeId || newer->beforeCopy->internId != beforeCopy->internId)
        return false;
    if (!UndoCommandTools::findNode(project.toStrongRef(), nodeId))
        return false;
    if (!mergeableElementProperties.contains(int(property)))
        return false;
    afterCopy->copyFrom(newer->afterCopy);
    return true;
}

// Delete

DeletePanoramaElementUndoCommand::DeletePanoramaElementUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                   ZqPanoramaNodeSPtr node,
                                                                   ZqPanoramaElementSPtr element_,
                                                                   QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(node->id()), element(element_)
{
    undoLog("DeletePanoramaElementUndoCommand::DeletePanoramaElementUndoCommand(VsrPanoramaProjectSPtr, "
            "ZqPanoramaNodeSPtr, ZqPanoramaElementSPtr, QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(element->type());
}

void DeletePanoramaElementUndoCommand::checkHotspotElements()
{
    updateConnectionsFor(project, {element});
}

void DeletePanoramaElementUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    const ZqPanoramaElementSPtr found = node->findElementInternId(element->internId);
    if (!found) {
        index = -1;
    } else {
        index = int(node->elements.indexOf(found));
        clearIfActive(p.data(), found);
        noteMembership(p.data(), node, found, nodeId, false);
        node->elements.removeOne(found);
        takenOut = true;
        checkHotspotElements();
        if (UndoCommandTools::forwardToCloud(p))
            p->sync()->deleteElement(found, node);
        emit p->panoramaElementRemoved();
    }
    undoLog("virtual void DeletePanoramaElementUndoCommand::redo()")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(element->type());
}

void DeletePanoramaElementUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    if (index >= 0 && index < node->elements.size())
        node->elements.insert(index, element);
    else
        node->elements.append(element);
    noteMembership(p.data(), node, element, nodeId, true);
    takenOut = false;
    checkHotspotElements();
    emit p->panoramaElementAdded();
    if (UndoCommandTools::forwardToCloud(p))
        p->sync()->addElement(element, node);
    undoLog("virtual void DeletePanoramaElementUndoCommand::undo()")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(element->type());
}
