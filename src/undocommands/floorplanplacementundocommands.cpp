#include "floorplanplacementundocommands.h"

#include "undolog.h"

#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmuserdata.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/platform/panoramaprojectnimbrelsync.h"

namespace {

// Tells the views and the hosted copy that a node's places changed.
void announcePlacement(const VsrPanoramaProjectSPtr& project, const ZqPanoramaNodeSPtr& node)
{
    project->emitUserdataUpdated(node->id());
    if (UndoCommandTools::forwardToCloud(project))
        project->sync()->updateNode(node, ZqPanoramaNode::ExportGeoRef);
}

QSharedPointer<ZqDMFloorplanCoordinates> placeOf(const VsrPanoramaProjectSPtr& project, const QString& nodeId,
                                                 const QString& floorplanId)
{
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(project, nodeId);
    return node ? node->userdata()->findFloorplanCoordinates(floorplanId) : nullptr;
}

} // namespace

PutNodeOnFloorplanUndoCommand::PutNodeOnFloorplanUndoCommand(VsrPanoramaProjectSPtr project_, QString nodeId_,
                                                             QString floorplanId_, int x_, int y_)
    : project(project_), nodeId(nodeId_), floorplanId(floorplanId_), x(x_), y(y_)
{
}

void PutNodeOnFloorplanUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    auto place = QSharedPointer<ZqDMFloorplanCoordinates>::create();
    place->x = x;
    place->y = y;
    node->userdata()->addNewFloorplanCoordinates(floorplanId, place);
    announcePlacement(p, node);
}

void PutNodeOnFloorplanUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    node->userdata()->removeFloorplanCoordinates(floorplanId);
    announcePlacement(p, node);
}

MoveNodeOnFloorplanUndoCommand::MoveNodeOnFloorplanUndoCommand(VsrPanoramaProjectSPtr project_, QString nodeId_,
                                                               QString floorplanId_, int x, int y)
    : project(project_), nodeId(nodeId_), floorplanId(floorplanId_), newX(x), newY(y)
{
    if (const auto place = placeOf(project_, nodeId, floorplanId)) {
        oldX = place->x;
        oldY = place->y;
        hadPlace = true;
    }
}

void MoveNodeOnFloorplanUndoCommand::redo()
{
    apply(newX, newY);
}

void MoveNodeOnFloorplanUndoCommand::undo()
{
    // Without a place at construction there is no old position to go back to.
    if (hadPlace)
        apply(oldX, oldY);
}

void MoveNodeOnFloorplanUndoCommand::apply(int toX, int toY)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    const auto place = placeOf(p, nodeId, floorplanId);
    if (!place)
        return;
    place->x = toX;
    place->y = toY;
    announcePlacement(p, node);
}

RemoveNodeFromFloorplanUndoCommand::RemoveNodeFromFloorplanUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                       QString nodeId_, QString floorplanId_)
    : project(project_), nodeId(nodeId_), floorplanId(floorplanId_)
{
}

void RemoveNodeFromFloorplanUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    removed = node->userdata()->findFloorplanCoordinates(floorplanId);
    if (!removed)
        return;
    node->userdata()->removeFloorplanCoordinates(floorplanId);
    announcePlacement(p, node);
}

void RemoveNodeFromFloorplanUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    if (removed)
        node->userdata()->addNewFloorplanCoordinates(floorplanId, removed);
    removed.clear();
    announcePlacement(p, node);
}

SetNodeAutoPlaceOnFloorplanUndoCommand::SetNodeAutoPlaceOnFloorplanUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                               QString nodeId_, QString floorplanId_,
                                                                               bool autoPlace)
    : project(project_), nodeId(nodeId_), floorplanId(floorplanId_), newFlag(autoPlace)
{
    if (const auto place = placeOf(project_, nodeId, floorplanId)) {
        oldFlag = place->autoPlace;
        hadPlace = true;
    }
}

void SetNodeAutoPlaceOnFloorplanUndoCommand::redo()
{
    apply(newFlag);
}

void SetNodeAutoPlaceOnFloorplanUndoCommand::undo()
{
    if (hadPlace)
        apply(oldFlag);
}

void SetNodeAutoPlaceOnFloorplanUndoCommand::apply(bool value)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    const auto place = placeOf(p, nodeId, floorplanId);
    if (!place)
        return;
    place->autoPlace = value;
    announcePlacement(p, node);
}
