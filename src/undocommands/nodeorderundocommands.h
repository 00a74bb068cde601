#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;

// Moves a node to just before or just after another node of the tour.
class RearrangeNodeUndoCommand : public QUndoCommand
{
public:
    RearrangeNodeUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, ZqPanoramaNodeSPtr target,
                             bool after, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    int targetIndex = -1;
    int oldIndex = -1;
    bool after = false;
};

// Exchanges two nodes of the tour; its own inverse.
class SwapNodesUndoCommand : public QUndoCommand
{
public:
    SwapNodesUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr first, ZqPanoramaNodeSPtr second,
                         QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    ZqPanoramaNodeSPtr first;
    ZqPanoramaNodeSPtr second;
};

// Makes a node the tour's start node. Keeps no node alive.
class SetStartPanoUndoCommand : public QUndoCommand
{
public:
    SetStartPanoUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void apply(const QWeakPointer<ZqPanoramaNode>& node, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    QWeakPointer<ZqPanoramaNode> newStart;
    QWeakPointer<ZqPanoramaNode> formerStart;
};
