#include "nodeorderundocommands.h"

#include "undolog.h"

#include "panoramanode/zqpanoramanode.h"

RearrangeNodeUndoCommand::RearrangeNodeUndoCommand(VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr node,
                                                   ZqPanoramaNodeSPtr target, bool after_, QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , targetIndex(project_->nodeIndex(target))
    , after(after_)
{
    undoLog("RearrangeNodeUndoCommand::RearrangeNodeUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, "
            "ZqPanoramaNodeSPtr, bool, QUndoCommand *)")
        << " | NodeId: " << nodeId << " | New Index: " << targetIndex << " | After: " << after;
}

void RearrangeNodeUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    oldIndex = p->nodeIndex(node);
    p->moveNode(targetIndex, node, after);
    undoLog("virtual void RearrangeNodeUndoCommand::redo()")
        << " | NodeId: " << nodeId << " | New Index: " << targetIndex << " | After: " << after;
}

void RearrangeNodeUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    // The node that now stands at the old place is the old neighbour in front
    // (moved towards the front) or behind (moved towards the end).
    p->moveNode(oldIndex, node, targetIndex < oldIndex);
    undoLog("virtual void RearrangeNodeUndoCommand::undo()")
        << " | NodeId: " << nodeId << " | New Index: " << targetIndex << " | After: " << after;
}

SwapNodesUndoCommand::SwapNodesUndoCommand(VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr first_,
                                           ZqPanoramaNodeSPtr second_, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), first(first_), second(second_)
{
    undoLog("SwapNodesUndoCommand::SwapNodesUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, "
            "ZqPanoramaNodeSPtr, QUndoCommand *)");
}

void SwapNodesUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    p->swapNodes(first, second);
    undoLog("virtual void SwapNodesUndoCommand::redo()");
}

void SwapNodesUndoCommand::undo()
{
    if (!project.toStrongRef())
        return;
    redo();
    undoLog("virtual void SwapNodesUndoCommand::undo()");
}

SetStartPanoUndoCommand::SetStartPanoUndoCommand(VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr node,
                                                 QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), newStart(node), formerStart(project_->startNode())
{
    undoLog("SetStartPanoUndoCommand::SetStartPanoUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, "
            "QUndoCommand *)")
        << " | NodeId: " << node->id();
}

void SetStartPanoUndoCommand::redo()
{
    apply(newStart, "virtual void SetStartPanoUndoCommand::redo()");
}

void SetStartPanoUndoCommand::undo()
{
    apply(formerStart, "virtual void SetStartPanoUndoCommand::undo()");
}

void SetStartPanoUndoCommand::apply(const QWeakPointer<ZqPanoramaNode>& node, const char* signature)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    p->setStartNode(node.toStrongRef());
    // The line names the new start node, which may be gone by now.
    if (const ZqPanoramaNodeSPtr start = newStart.toStrongRef())
        undoLog(signature) << " | NodeId: " << start->id();
}
