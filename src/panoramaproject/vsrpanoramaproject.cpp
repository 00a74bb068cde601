#include "vsrpanoramaproject.h"

#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "platform/panoramaprojectnimbrelsync.h"
#include "config/vsrconfigpanorama.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "remap/steps/mrxremapaction.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmuserdata.h"
#include "zqfilenamepattern.h"
#include "zqloadthreadwork.h"
#include "zqpanoramaprojectfilter.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"

#include <QDebug>
#include <QThread>

#include <algorithm>

namespace {

// One counter for the whole program: names handed out by earlier runs are
// never given again with the same suffix.
int uqNameCounter = 0;

} // namespace

VsrPanoramaProject::VsrPanoramaProject()
    : settings_(std::make_unique<ZqProjectSettings>(this))
    , animations_(std::make_unique<ZqDMAnimations>())
    , output_(new VsrConfigPanoramaOutput(QDomNode()))
    , floorplans_(new VsrConfigPanoramaFloorplans(QDomNode()))
{
    output_->setParent(this);
    floorplans_->setParent(this);
    loader_ = QSharedPointer<ZqLoadThreadWork>::create(QPointer<VsrPanoramaProject>(this));
    const int workers = std::clamp(QThread::idealThreadCount(), 1, 8);
    for (int i = 0; i < workers; ++i)
        loader_->addWorker();
    filter_ = new ZqPanoramaProjectFilter(this);
}

VsrPanoramaProject::~VsrPanoramaProject()
{
    qDebug() << "Project destroyed" << projectFilename();
    loader_->stop();
    loader_.clear();
    delete filter_;
    filter_ = nullptr;
}

PanoramaProjectNimbrelSync* VsrPanoramaProject::sync()
{
    if (!sync_)
        sync_ = std::make_unique<PanoramaProjectNimbrelSync>(this);
    return sync_.get();
}

VsrConfigPanoramaOutput* VsrPanoramaProject::output() const
{
    if (masterNode_ && masterNode_->configNode())
        return masterNode_->configNode()->output();
    return output_.data();
}

VsrConfigPanoramaFloorplans* VsrPanoramaProject::floorplans() const
{
    if (masterNode_ && masterNode_->configNode())
        return masterNode_->configNode()->floorplans();
    return floorplans_.data();
}

QList<QWeakPointer<ZqPanoramaNode>> VsrPanoramaProject::weakNodes() const
{
    QList<QWeakPointer<ZqPanoramaNode>> result;
    result.reserve(nodeList.size());
    for (const ZqPanoramaNodeSPtr& node : nodeList)
        result.append(node.toWeakRef());
    return result;
}

QSet<ZqPanoramaNodeSPtr> VsrPanoramaProject::getNodeSet() const
{
    return QSet<ZqPanoramaNodeSPtr>(nodeList.cbegin(), nodeList.cend());
}

QSet<QString> VsrPanoramaProject::nodeIdSet() const
{
    QSet<QString> ids;
    for (const ZqPanoramaNodeSPtr& node : nodeList)
        ids.insert(node->id());
    return ids;
}

bool VsrPanoramaProject::isEmpty()
{
    return std::all_of(nodeList.cbegin(), nodeList.cend(), [](const ZqPanoramaNodeSPtr& n) { return n->isEmpty(); });
}

ZqPanoramaNodeSPtr VsrPanoramaProject::startNode() const
{
    if (ZqPanoramaNodeSPtr node = startNode_.toStrongRef())
        return node;
    return nodeList.value(0);
}

QString VsrPanoramaProject::currentNodeId() const
{
    const ZqPanoramaNodeSPtr node = currentNode();
    return node ? node->id() : QString();
}

QList<ZqPanoramaNodeSPtr> VsrPanoramaProject::selectedNodes() const
{
    QList<ZqPanoramaNodeSPtr> result;
    for (const ZqPanoramaNodeSPtr& node : nodeList) {
        if (node->selected)
            result.append(node);
    }
    return result;
}

int VsrPanoramaProject::selectedNodeCount() const
{
    return int(std::count_if(nodeList.cbegin(), nodeList.cend(), [](const ZqPanoramaNodeSPtr& n) { return n->selected; }));
}

ZqPanoramaNodeSPtr VsrPanoramaProject::findNode(QString id) const
{
    if (id.startsWith(QLatin1Char('{')))
        id = id.mid(1, id.size() - 2);
    if (id.isEmpty() || id == QLatin1String("master"))
        return masterNode_;
    return nodeById.value(id);
}

ZqPanoramaNodeSPtr VsrPanoramaProject::findNodeSvPhotoId(const QString& photoId) const
{
    for (const ZqPanoramaNodeSPtr& node : nodeList) {
        if (node->svPhotoId() == photoId)
            return node;
    }
    return {};
}

ZqPanoramaNodeSPtr VsrPanoramaProject::findNodeZqId(const QString& zqId) const
{
    for (const ZqPanoramaNodeSPtr& node : nodeList) {
        if (node->zqId == zqId)
            return node;
    }
    return {};
}

ZqPanoramaNodeSPtr VsrPanoramaProject::getNodeSPtr(ZqPanoramaNode* node) const
{
    return node ? nodeList.value(nodeIndex(node)) : ZqPanoramaNodeSPtr();
}

int VsrPanoramaProject::nodeIndex(ZqPanoramaNode* node) const
{
    for (int i = 0; i < nodeList.size(); ++i) {
        if (nodeList.at(i).data() == node)
            return i;
    }
    return -1;
}

int VsrPanoramaProject::nodeIndex(const QString& id) const
{
    for (int i = 0; i < nodeList.size(); ++i) {
        if (nodeList.at(i)->id() == id)
            return i;
    }
    return -1;
}

bool VsrPanoramaProject::checkUniqueNodeIds() const
{
    QSet<QString> seen;
    for (const ZqPanoramaNodeSPtr& node : nodeList) {
        const QString id = node->id();
        if (VsrConfigPanorama* cfg = node->configNode(); cfg && cfg->id() != id)
            return false;
        if (seen.contains(id))
            return false;
        seen.insert(id);
    }
    return true;
}

QString VsrPanoramaProject::newNodeId()
{
    int n = nextNodeNumber;
    if (n < 1) {
        n = 1;
        for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList))
            n = std::max(n, node->idNr() + 1);
    }
    nextNodeNumber = n + 1;
    return QStringLiteral("node%1").arg(n);
}

void VsrPanoramaProject::connectNode(const ZqPanoramaNodeSPtr& node)
{
    connect(node.data(), &ZqPanoramaNode::userdataUpdated, this, &VsrPanoramaProject::emitUserdataUpdated,
            Qt::UniqueConnection);
    connect(node.data(), &ZqPanoramaNode::previewUpdated, this, &VsrPanoramaProject::emitNodePreviewUpdated,
            Qt::UniqueConnection);
}

QWeakPointer<ZqPanoramaNode> VsrPanoramaProject::addNodeList(VsrConfigPanorama* cfg, QString id)
{
    auto node = ZqPanoramaNodeSPtr::create(this);
    if (cfg)
        node->readFromConfig(cfg, true);
    else
        node->setId(id.isEmpty() ? newNodeId() : id);
    nodeById.insert(node->id(), node);
    nextNodeNumber = -1;
    connectNode(node);
    nodeList.append(node);
    emit nodeAdded(node);
    return node.toWeakRef();
}

ZqPanoramaNodeSPtr VsrPanoramaProject::addNode(QString id, bool emitNodelistChanged)
{
    const ZqPanoramaNodeSPtr node = addNodeList(nullptr, id).toStrongRef();
    if (emitNodelistChanged)
        emit nodelistChanged();
    return node;
}

void VsrPanoramaProject::insertNode(ZqPanoramaNodeSPtr node, int index)
{
    if (!node)
        return;
    node->deleted = false;
    connectNode(node);
    nodeList.insert(std::clamp(index, 0, int(nodeList.size())), node);
    nodeById.insert(node->id(), node);
    nextNodeNumber = -1;
    emit nodeInserted(node, index);
}

bool VsrPanoramaProject::moveNode(int index, ZqPanoramaNodeSPtr node, bool after)
{
    const int i = nodeIndex(node);
    if (nodeList.isEmpty() || i < 0 || index < 0 || index >= nodeList.size() || nodeList.size() < 2)
        return false;
    nodeList.removeAt(i);
    const int g = after ? index + 1 : index;
    nodeList.insert(i < g ? g - 1 : g, node);
    emit nodeMoved(node, index, after);
    emit nodelistChanged();
    return true;
}

void VsrPanoramaProject::swapNodes(ZqPanoramaNodeSPtr nodeA, ZqPanoramaNodeSPtr nodeB)
{
    const int a = nodeIndex(nodeA);
    const int b = nodeIndex(nodeB);
    if (a < 0 || b < 0)
        return;
    nodeList.swapItemsAt(a, b);
    emit nodesSwapped(nodeA, nodeB);
    emit nodelistChanged();
}

bool VsrPanoramaProject::deleteNode(int index, bool force)
{
    if (index < 0 || index >= nodeList.size() || (!force && nodeList.size() < 2))
        return false;
    const ZqPanoramaNodeSPtr node = nodeList.at(index);
    node->deleted = true;
    if (node->loadProgress())
        node->loadProgress()->setCanceled(true);
    if (loader_)
        loader_->removeNode(node);

    const int replacement = index > 0 ? index - 1 : (nodeList.size() < 2 ? -1 : 1);
    if (node == currentNode())
        setCurrentNode(replacement);
    if (node == startNode())
        setStartNode(index > 0 ? 0 : (nodeList.size() < 2 ? -1 : 1));

    nodeList.removeAt(nodeIndex(node));
    nodeById.remove(node->id());
    nextNodeNumber = -1;
    emit nodeDeleted(node);
    if (node == masterNode_)
        masterNode_.clear();
    emit nodelistChanged();
    return true;
}

bool VsrPanoramaProject::deleteNode(ZqPanoramaNodeSPtr node, bool force)
{
    const int index = nodeIndex(node);
    return index >= 0 && deleteNode(index, force);
}

bool VsrPanoramaProject::replaceNode(ZqPanoramaNodeSPtr node, ZqPanoramaNodeSPtr newNode)
{
    const int index = nodeIndex(node);
    if (index < 0)
        return false;
    const bool wasCurrent = node == currentNode();
    const bool wasStart = node == startNode();
    nodeList[index] = newNode;
    nodeById.remove(node->id());
    if (newNode)
        nodeById.insert(newNode->id(), newNode);
    if (wasStart)
        setStartNode(newNode ? index : -1);
    if (wasCurrent)
        setCurrentNode(newNode);
    emit nodeReplaced(node, newNode);
    return true;
}

void VsrPanoramaProject::assignUqNodeNames()
{
    QSet<QString> used;
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        const QString base = node->nodeName(false);
        QString name = base;
        while (used.contains(name))
            name = QStringLiteral("%1_%2").arg(base).arg(++uqNameCounter);
        node->setUqNodeName(name);
        used.insert(name);
    }
}

void VsrPanoramaProject::clearProject()
{
    emit beforeClearProject();
    if (loader_)
        loader_->removeAllNodes();
    cpInstances.clear();
    extraJsonKeys = QJsonObject();
    masterNode_.clear();
    currentNode_.clear();
    linkHistory.clear();
    emit afterCurrentNodeChanged();
    startNode_.clear();
    nodeList.clear();
    nodeById.clear();
    activeOutput_.clear();
    emit activeOutputChanged(QPointer<VsrConfigPanoramaOutputItem>(), false);
    delete output_.data();
    delete floorplans_.data();
    output_ = new VsrConfigPanoramaOutput(QDomNode());
    output_->setParent(this);
    floorplans_ = new VsrConfigPanoramaFloorplans(QDomNode());
    floorplans_->setParent(this);
    settings_ = std::make_unique<ZqProjectSettings>(this);
    emit nodelistChanged();
}

void VsrPanoramaProject::removeChildNodes(QDomNodeList& list)
{
    for (int i = 0; i < list.size(); ++i) {
        QDomNode node = list.at(i);
        while (node.hasChildNodes())
            node.removeChild(node.firstChild());
    }
}

void VsrPanoramaProject::followLink(QString id)
{
    const QSharedPointer<ZqPanoramaElementHotspot> hotspot = activeHotspot();
    if (!hotspot)
        return;
    const QString target = hotspot->target;
    const ZqPanoramaNodeSPtr oldNode = currentNode();
    if (oldNode)
        linkHistory.append(oldNode->id());
    setActivePanoramaElement(ZqPanoramaElementSPtr(), true);
    const double oldHeading = oldNode ? oldNode->userdata()->heading : 0;
    const double oldPan = currentPan_;

    followingLink = true;
    emit switchToNode(id);
    followingLink = false;

    const ZqPanoramaNodeSPtr node = currentNode();
    if (!oldNode || !node)
        return;
    double pan = 0, tilt = 0, fov = 0;
    if (getPanTiltFovFromTargetString(target, pan, tilt, fov)) {
        setCurrentView(pan, tilt, fov);
        return;
    }
    const double p = oldPan - oldHeading + node->userdata()->heading;
    if (target == QLatin1String("$fwd") || target == QLatin1String("$(fwd)"))
        setCurrentView(normAngle(p), currentTilt_, currentFov_);
    else if (target == QLatin1String("$bwd") || target == QLatin1String("$(bwd)"))
        setCurrentView(normAngle(p - 180), currentTilt_, currentFov_);
    else
        setCurrentView(node->viewingParameters()->defaultPan, node->viewingParameters()->defaultTilt,
                       node->viewingParameters()->defaultFov);
}

void VsrPanoramaProject::goBack()
{
    if (linkHistory.isEmpty())
        return;
    const QString id = linkHistory.takeLast();
    setActivePanoramaElement(ZqPanoramaElementSPtr(), true);
    followingLink = true;
    emit switchToNode(id);
    followingLink = false;
    if (const ZqPanoramaNodeSPtr node = currentNode())
        setCurrentView(node->viewingParameters()->defaultPan, node->viewingParameters()->defaultTilt,
                       node->viewingParameters()->defaultFov);
}

void VsrPanoramaProject::addToLoadQueue(ZqPanoramaNode* node)
{
    if (!node)
        return;
    if (!reloadList.contains(node->id()))
        reloadList.append(node->id());
    if (!loadQueue_.contains(QPointer<ZqPanoramaNode>(node)))
        loadQueue_.append(QPointer<ZqPanoramaNode>(node));
}
