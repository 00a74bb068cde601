#include "vsrpanoramaproject.h"

#include "vsrconfigpanoramafloorplans.h"
#include "zqdmanimations.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqprojectsettings.h"

VsrPanoramaProject::VsrPanoramaProject(QObject* parent)
    : settings_(QSharedPointer<ZqProjectSettings>::create(this))
    , animations_(QSharedPointer<ZqDMAnimations>::create())
    , floorplans_(QSharedPointer<VsrConfigPanoramaFloorplans>::create())
{
    setParent(parent);
}

VsrPanoramaProject::~VsrPanoramaProject() = default;

bool VsrPanoramaProject::saveJsonAs(QString)
{
    return false;
}

void VsrPanoramaProject::getNimbrelProjectData(QJsonObject&)
{
}

void VsrPanoramaProject::addToLoadQueue(ZqPanoramaNode* node)
{
    if (node && !loadQueue_.contains(QPointer<ZqPanoramaNode>(node)))
        loadQueue_.append(QPointer<ZqPanoramaNode>(node));
}

QSharedPointer<ZqPanoramaNode> VsrPanoramaProject::addNode(const QString& id, bool emitNodelistChanged)
{
    Q_UNUSED(emitNodelistChanged)
    QString nodeId = id;
    for (int n = 1; nodeId.isEmpty(); ++n) {
        const QString candidate = QStringLiteral("node%1").arg(n);
        if (!findNode(candidate))
            nodeId = candidate;
    }
    auto node = QSharedPointer<ZqPanoramaNode>::create(this, nodeId);
    nodes_.append(node);
    return node;
}

int VsrPanoramaProject::nodeIndex(ZqPanoramaNode* node) const
{
    for (int i = 0; i < nodes_.size(); ++i)
        if (nodes_.at(i).data() == node)
            return i;
    return -1;
}

QSharedPointer<ZqPanoramaNode> VsrPanoramaProject::getNodeSPtr(ZqPanoramaNode* node) const
{
    return node ? nodes_.value(nodeIndex(node)) : QSharedPointer<ZqPanoramaNode>();
}

QSharedPointer<ZqPanoramaNode> VsrPanoramaProject::findNode(QString id) const
{
    if (id.startsWith(QLatin1Char('{')) && id.endsWith(QLatin1Char('}')))
        id = id.mid(1, id.size() - 2);
    if (id.isEmpty() || id == QLatin1String("master"))
        return masterNode_;
    for (const auto& node : nodes_)
        if (node->id() == id)
            return node;
    return {};
}

QList<QSharedPointer<ZqPanoramaNode>> VsrPanoramaProject::selectedNodes() const
{
    QList<QSharedPointer<ZqPanoramaNode>> result;
    for (const auto& node : nodes_)
        if (node->selected)
            result.append(node);
    return result;
}

QList<QString> VsrPanoramaProject::mutedTags() const
{
    return masterNode_ ? settings_->mutedTags() : QList<QString>();
}

VsrConfigPanoramaFloorplanItem* VsrPanoramaProject::findFloorplan(const QString& id) const
{
    return floorplans_ ? floorplans_->findFloorplanById(id) : nullptr;
}

void VsrPanoramaProject::addLoadImageQueue(QSharedPointer<ZqPanoramaNode> node, bool first, bool unloadAfterLoad)
{
    if (!node)
        return;
    const int at = loadingQueue_.indexOf(node.toWeakRef());
    if (at >= 0) {
        if (first && at > 0)
            loadingQueue_.move(at, 0);
    } else if (first) {
        loadingQueue_.prepend(node);
    } else {
        loadingQueue_.append(node);
    }
    unloadAfterLoading.removeAll(node->id());
    if (unloadAfterLoad)
        unloadAfterLoading.append(node->id());
}

bool VsrPanoramaProject::jumpLoadingQueue(QSharedPointer<ZqPanoramaNode> node, bool force)
{
    if (!node)
        return false;
    if (force)
        unloadAfterLoading.removeAll(node->id());
    const int at = loadingQueue_.indexOf(node.toWeakRef());
    if (at >= 0) {
        loadingQueue_.move(at, 0);
        return true;
    }
    if (force)
        loadingQueue_.prepend(node);
    return false;
}

bool VsrPanoramaProject::isInLoadingQueue(QSharedPointer<ZqPanoramaNode> node) const
{
    return node && loadingQueue_.contains(node.toWeakRef());
}

bool VsrPanoramaProject::isLoading(QSharedPointer<ZqPanoramaNode>) const
{
    return false;
}

void VsrPanoramaProject::updateConnections()
{
    if (ignoreConnectionUpdates)
        return;
    for (const auto& node : nodes_) {
        node->calculateIncomingHS();
        node->calculateOutgoingHS();
    }
    emit connectionsChanged();
}

void VsrPanoramaProject::emitLocationUpdated(QString nodeId)
{
    emit locationUpdated(findNode(nodeId));
}

void VsrPanoramaProject::emitHeadingUpdated(QString nodeId)
{
    emit headingUpdated(findNode(nodeId));
}
