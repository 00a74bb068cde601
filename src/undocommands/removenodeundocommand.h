#pragma once

#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QStack>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqPanoramaElement;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;

// Takes a node out of the tour together with the hotspots of other nodes that
// link to it and, in 3D model nodes, the camera points that stand for it and
// the connections to them. Undo puts the same objects back in place.
class RemoveNodeUndoCommand : public QUndoCommand
{
public:
    RemoveNodeUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QMap<QString, QStack<QSharedPointer<ZqPanoramaElement>>> removedElements;
    QMap<QString, QStack<int>> removedIndices;
    // Every connection entry taken from a camera point of a model node: the
    // camera point's uid and the entry.
    QMap<QString, QList<QPair<QString, QString>>> removedConnections;
    int index = -1;
    bool wasStartNode = false;
    ZqPanoramaNodeSPtr node;
};
