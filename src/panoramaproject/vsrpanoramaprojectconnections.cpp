// Hotspot connections, control-point instances, small lookups and the link of
// the project to the cloud service.
#include "vsrpanoramaproject.h"

#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqprojectsettings.h"

#include <QFileInfo>

namespace {

// Tilt of a control point that has no position in its panorama.
constexpr double unplacedTilt = -10000;

} // namespace

void VsrPanoramaProject::updateConnections()
{
    if (ignoreConnectionUpdates)
        return;
    updateHotspotTargets();
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        node->calculateIncomingHS();
        node->calculateOutgoingHS();
    }
    emit connectionsChanged();
}

void VsrPanoramaProject::updateHotspotTargets()
{
    hotspotTargets.clear();
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        for (const ZqPanoramaElementSPtr& element : std::as_const(node->elements)) {
            if (const auto hotspot = element.dynamicCast<ZqPanoramaElementHotspot>())
                ++hotspotTargets[hotspot->url.mid(1, hotspot->url.size() - 2)];
        }
    }
}

void VsrPanoramaProject::updateControlPointInstances()
{
    cpInstances.clear();
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        for (const ZqPanoramaElementSPtr& element : std::as_const(node->elements)) {
            if (element->type() != ZqPanoramaElement::ElementTypeControlPoint)
                continue;
            const auto point = element.dynamicCast<ZqPanoramaElementControlPoint>();
            if (point && point->tilt != unplacedTilt)
                addControlPointInstance(point->id, node->id());
        }
    }
}

void VsrPanoramaProject::addControlPointInstance(const QString& cpid, const QString& nodeId)
{
    QList<QString>& nodes = cpInstances[cpid];
    if (!nodes.contains(nodeId))
        nodes.append(nodeId);
}

void VsrPanoramaProject::removeControlPointInstance(const QString& cpid, const QString& nodeId)
{
    auto it = cpInstances.find(cpid);
    if (it == cpInstances.end())
        return;
    if (it->size() < 2)
        cpInstances.erase(it);
    else
        it->removeOne(nodeId);
}

QList<QString> VsrPanoramaProject::getControlpointIds() const
{
    QSet<QString> ids;
    for (const ZqPanoramaNodeSPtr& node : nodeList) {
        for (const ZqPanoramaElementSPtr& element : std::as_const(node->elements)) {
            if (const auto point = element.dynamicCast<ZqPanoramaElementControlPoint>())
                ids.insert(point->id);
        }
    }
    return ids.values();
}

QSharedPointer<ZqDMCustomProperty> VsrPanoramaProject::findCustomProperty(const QString& name) const
{
    return settings_->customProperties.value(name);
}

QSharedPointer<ZqDMAnimationSequence> VsrPanoramaProject::findAnimation(const QString& title) const
{
    for (const QSharedPointer<ZqDMAnimationSequence>& sequence : std::as_const(animations_->animations)) {
        if (sequence->title == title)
            return sequence;
    }
    return {};
}

QString VsrPanoramaProject::nimbrelId()
{
    return settings_->nimbrel.projectId;
}

QString VsrPanoramaProject::nimbrelAccountId()
{
    return settings_->nimbrel.accountId;
}

void VsrPanoramaProject::setNimbrelId(QString projectId, QString accountId)
{
    if (masterNode_ && masterNode_->configNode()) {
        if (VsrConfigPanoramaNimbrelProject* cloud = masterNode_->configNode()->nimbrelProject()) {
            cloud->setId(projectId);
            cloud->setAccountId(accountId);
        }
    }
    settings_->nimbrel.projectId = projectId;
    settings_->nimbrel.accountId = accountId;
    emit nimbrelIdChanged(projectId, accountId);
}

void VsrPanoramaProject::getNimbrelProjectData(QJsonObject& data)
{
    QString name = settings_->title;
    if (name.isEmpty())
        name = QFileInfo(projectFilename()).baseName();
    if (name.isEmpty())
        name = QStringLiteral("<new>");
    data.insert(QStringLiteral("name"), name);
    data.insert(QStringLiteral("published"), true);
    data.insert(QStringLiteral("projectType"), QStringLiteral("vistrel"));
}

bool VsrPanoramaProject::useNimbrelSource()
{
    return !nimbrelId().isEmpty() && settings_->nimbrel.inNimbrel;
}
