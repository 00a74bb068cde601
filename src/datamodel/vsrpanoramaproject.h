#pragma once

#include "vsrinputmaps.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class ZqPanoramaNode;

// The tour project as the data model records see it: its start node, its image
// loading queue and the change notifications of node input edits.
class VsrPanoramaProject : public QObject
{
    Q_OBJECT
public:
    explicit VsrPanoramaProject(QObject* parent = nullptr);

    QSharedPointer<ZqPanoramaNode> startNode() const { return startNode_; }
    void setStartNode(const QSharedPointer<ZqPanoramaNode>& node) { startNode_ = node; }

    // Nodes whose images are to be loaded again, oldest first.
    const QList<QPointer<ZqPanoramaNode>>& loadQueue() const { return loadQueue_; }
    void addToLoadQueue(ZqPanoramaNode* node);

signals:
    void inputTypeChanged(InputType type);
    void modelFileChanged();
    void modelTransformChanged();
    void modelLockedToggled(bool locked);
    void levelingChanged();
    void tagsUpdated();
    void tagColorsChanged();

private:
    QSharedPointer<ZqPanoramaNode> startNode_;
    QList<QPointer<ZqPanoramaNode>> loadQueue_;
};
