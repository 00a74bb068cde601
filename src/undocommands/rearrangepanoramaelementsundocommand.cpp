#include "rearrangepanoramaelementsundocommand.h"

#include "undolog.h"

#include "panoramaelements/zqpanoramaelement.h"
#include "panoramanode/zqpanoramanode.h"

RearrangePanoramaElementsUndoCommand::RearrangePanoramaElementsUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                           ZqPanoramaNodeSPtr node,
                                                                           ZqPanoramaElementSPtr element_,
                                                                           int newIndex_, QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , element(element_)
    , newIndex(newIndex_)
    , oldIndex(int(node->elements.indexOf(element_)))
{
    undoLog("RearrangePanoramaElementsUndoCommand::RearrangePanoramaElementsUndoCommand(VsrPanoramaProjectSPtr, "
            "ZqPanoramaNodeSPtr, ZqPanoramaElementSPtr, int, QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(element->type())
        << " | Old Index: " << oldIndex << " | New Index: " << newIndex;
}

void RearrangePanoramaElementsUndoCommand::undo()
{
    move(newIndex, oldIndex, "virtual void RearrangePanoramaElementsUndoCommand::undo()");
}

void RearrangePanoramaElementsUndoCommand::redo()
{
    move(oldIndex, newIndex, "virtual void RearrangePanoramaElementsUndoCommand::redo()");
}

void RearrangePanoramaElementsUndoCommand::move(int from, int to, const char* signature)
{
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(project.toStrongRef(), nodeId);
    if (!node)
        return;
    // Positions outside the list (an element that was not in it) leave it alone.
    const int count = int(node->elements.size());
    if (from >= 0 && from < count && to >= 0 && to < count)
        node->elements.move(from, to);
    undoLog(signature) << " | NodeId: " << nodeId << " | Panorama Element Type: " << int(element->type())
                       << " | Old Index: " << oldIndex << " | New Index: " << newIndex;
}
