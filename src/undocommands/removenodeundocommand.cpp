#include "removenodeundocommand.h"

#include "undolog.h"

#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramanode/zqpanoramanode.h"

RemoveNodeUndoCommand::RemoveNodeUndoCommand(VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr node_,
                                             QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(node_->id()), wasStartNode(project_->startNode() == node_)
{
    undoLog("RemoveNodeUndoCommand::RemoveNodeUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, "
            "QUndoCommand *)")
        << " | NodeId: " << nodeId;
}

void RemoveNodeUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    const QString basePath = p->basePath(true);
    const ZqPanoramaNodeSPtr found = p->findNode(nodeId);
    if (found) {
        // Each removal records afresh, so that an undo never puts back
        // elements that an earlier pass recorded.
        removedElements.clear();
        removedIndices.clear();
        removedConnections.clear();
        for (int i = 0; i < p->nodeCount(); ++i) {
            const ZqPanoramaNodeSPtr other = p->node(i);
            if (!other || other == found)
                continue;
            QStack<QSharedPointer<ZqPanoramaElement>> elements;
            QStack<int> indices;
            QList<QPair<QString, QString>> connections;
            const auto takeOut = [&](const QSharedPointer<ZqPanoramaElement>& element) {
                elements.push(element);
                indices.push(int(other->elements.indexOf(element)));
                other->elements.removeOne(element);
            };
            const QList<QSharedPointer<ZqPanoramaElement>> snapshot = other->elements;
            for (const QSharedPointer<ZqPanoramaElement>& element : snapshot) {
                const auto hotspot = element.dynamicCast<ZqPanoramaElementHotspot>();
                if (hotspot && hotspot->getTargetNodeId() == nodeId)
                    takeOut(element);
            }
            if (other->is3dModel()) {
                const auto cameraPoints = other->panoramaElementsType<ZqPanoramaElementFeature>();
                for (const auto& point : cameraPoints) {
                    if (point->featureType != ZqPanoramaElementFeature::FeatureNode || point->id != nodeId)
                        continue;
                    takeOut(point);
                    for (const auto& connected : cameraPoints) {
                        if (connected == point)
                            continue;
                        const QStringList entries = connected->connections;
                        for (const QString& entry : entries) {
                            if (entry == point->uid) {
                                connected->connections.removeOne(entry);
                                connections.append({connected->uid, entry});
                            }
                        }
                    }
                }
            }
            if (!elements.isEmpty()) {
                removedElements.insert(other->id(), elements);
                removedIndices.insert(other->id(), indices);
            }
            if (!connections.isEmpty())
                removedConnections.insert(other->id(), connections);
        }
        node = found;
        index = p->nodeIndex(found);
        if (wasStartNode)
            p->setStartNode(0);
        p->deleteNode(found, true);
        found->unloadImages();
    }
    if (p->basePath(true) != basePath)
        emit p->basePathChanged();
    emit p->tourPixelsChanged();
    if (found)
        undoLog("virtual void RemoveNodeUndoCommand::redo()") << " | NodeId: " << nodeId;
}

void RemoveNodeUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p || !node)
        return;
    const QString basePath = p->basePath(true);
    for (auto it = removedElements.cbegin(); it != removedElements.cend(); ++it) {
        QStack<QSharedPointer<ZqPanoramaElement>> elements = it.value();
        QStack<int> indices = removedIndices.value(it.key());
        const ZqPanoramaNodeSPtr other = p->findNode(it.key());
        if (!other)
            continue;
        while (!elements.isEmpty() && !indices.isEmpty())
            other->elements.insert(std::clamp(indices.pop(), 0, int(other->elements.size())), elements.pop());
    }
    for (auto it = removedConnections.cbegin(); it != removedConnections.cend(); ++it) {
        const ZqPanoramaNodeSPtr other = p->findNode(it.key());
        if (!other)
            continue;
        for (const auto& [uid, entry] : it.value()) {
            if (const auto point = other->findCameraPointByUid(uid))
                point->connections.append(entry);
        }
    }
    p->insertNode(node, index);
    if (wasStartNode)
        p->setStartNode(node);
    node->loadImageMetadata(QSharedPointer<ZqProgress>());
    node->queueLoadImages(false);
    emit p->tourPixelsChanged();
    if (p->basePath(true) != basePath)
        emit p->basePathChanged();
    if (!p->currentNode())
        p->setCurrentNode(node);
    undoLog("virtual void RemoveNodeUndoCommand::undo()") << " | NodeId: " << node->id();
}
