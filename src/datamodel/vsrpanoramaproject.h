#pragma once

#include "vsrinputmaps.h"
#include "zqproject.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QWeakPointer>

#include <atomic>

class ZqDMAnimations;
class ZqPanoramaNode;
class ZqProjectSettings;
class VsrConfigPanoramaFloorplanItem;
class VsrConfigPanoramaFloorplans;

// The tour project as the data model records and the tour nodes see it: its
// nodes, its start, current and master node, its settings and floor plans,
// the node image queue and the change notifications of node edits.
class VsrPanoramaProject : public ZqProject
{
    Q_OBJECT
public:
    explicit VsrPanoramaProject(QObject* parent = nullptr);
    ~VsrPanoramaProject() override;

    bool saveJsonAs(QString fileName) override;
    void getNimbrelProjectData(QJsonObject& data) override;

    QSharedPointer<ZqPanoramaNode> startNode() const { return startNode_; }
    void setStartNode(const QSharedPointer<ZqPanoramaNode>& node) { startNode_ = node; }

    // Nodes whose images are to be loaded again, oldest first.
    const QList<QPointer<ZqPanoramaNode>>& loadQueue() const { return loadQueue_; }
    void addToLoadQueue(ZqPanoramaNode* node);

    // Node list; the master node is not part of it.
    QSharedPointer<ZqPanoramaNode> addNode(const QString& id, bool emitNodelistChanged = true);
    QList<QSharedPointer<ZqPanoramaNode>> allNodes() const { return nodes_; }
    QList<QSharedPointer<ZqPanoramaNode>> getNodeList() const { return nodes_; }
    QSharedPointer<ZqPanoramaNode> node(int index) const { return nodes_.value(index); }
    int nodeCount() const { return int(nodes_.size()); }
    int nodeIndex(ZqPanoramaNode* node) const;
    QSharedPointer<ZqPanoramaNode> getNodeSPtr(ZqPanoramaNode* node) const;
    // Braces around the id are ignored; an empty id and "master" give the master node.
    QSharedPointer<ZqPanoramaNode> findNode(QString id) const;
    bool isTour() const { return nodes_.size() > 1; }
    QList<QSharedPointer<ZqPanoramaNode>> selectedNodes() const;
    QSharedPointer<ZqPanoramaNode> masterNode() const { return masterNode_; }
    void setMasterNode(const QSharedPointer<ZqPanoramaNode>& node) { masterNode_ = node; }
    QSharedPointer<ZqPanoramaNode> currentNode() const { return currentNode_.toStrongRef(); }
    void setCurrentNode(const QSharedPointer<ZqPanoramaNode>& node) { currentNode_ = node; }

    ZqProjectSettings* projectSettings() const { return settings_.data(); }
    ZqDMAnimations* projectAnimations() const { return animations_.data(); }
    QList<QString> mutedTags() const;
    VsrConfigPanoramaFloorplans* floorplans() const { return floorplans_.data(); }
    VsrConfigPanoramaFloorplanItem* findFloorplan(const QString& id) const;
    FovMode fovMode() const { return fovMode_; }
    void setFovMode(FovMode mode) { fovMode_ = mode; }

    // Background node image loading: the queue of nodes waiting, in order.
    void addLoadImageQueue(QSharedPointer<ZqPanoramaNode> node, bool first, bool unloadAfterLoad);
    bool jumpLoadingQueue(QSharedPointer<ZqPanoramaNode> node, bool force);
    bool isInLoadingQueue(QSharedPointer<ZqPanoramaNode> node) const;
    bool isLoading(QSharedPointer<ZqPanoramaNode> node) const;
    QList<QWeakPointer<ZqPanoramaNode>> loadingQueue() const { return loadingQueue_; }
    QList<QString> unloadAfterLoading;

    // Hotspots per link key ("node1" for "{node1}"); recounted by updateConnections.
    QHash<QString, int> hotspotTargets;
    bool ignoreConnectionUpdates = false;
    void updateConnections();

    bool imageLoadingDisabled = false;
    // Changes outside the undo stack, such as new node previews.
    std::atomic<qint64> previewChangeCount{0};

signals:
    void inputTypeChanged(InputType type);
    void modelFileChanged();
    void modelTransformChanged();
    void modelLockedToggled(bool locked);
    void levelingChanged();
    void tagsUpdated();
    void tagColorsChanged();
    void connectionsChanged();
    void locationUpdated(QSharedPointer<ZqPanoramaNode> node);
    void headingUpdated(QSharedPointer<ZqPanoramaNode> node);

public slots:
    void emitLocationUpdated(QString nodeId);
    void emitHeadingUpdated(QString nodeId);

private:
    QSharedPointer<ZqPanoramaNode> startNode_;
    QList<QPointer<ZqPanoramaNode>> loadQueue_;
    QList<QSharedPointer<ZqPanoramaNode>> nodes_;
    QSharedPointer<ZqPanoramaNode> masterNode_;
    QWeakPointer<ZqPanoramaNode> currentNode_;
    QSharedPointer<ZqProjectSettings> settings_;
    QSharedPointer<ZqDMAnimations> animations_;
    QSharedPointer<VsrConfigPanoramaFloorplans> floorplans_;
    QList<QWeakPointer<ZqPanoramaNode>> loadingQueue_;
    FovMode fovMode_ = FovModeVertical;
};
