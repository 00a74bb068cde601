#include "zqautomaticlinking.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "zqapplication/zqconsolemessage.h"
#include "zqprogress.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include <cmath>

namespace {
// On the command line a question takes its default answer, No: nothing is linked unasked.
QMessageBox::StandardButton ask(QWidget* parent, const QString& text)
{
    if (!zqHasWidgetApplication()) {
        zqConsoleMessage(ZqAutomaticLinking::tr("Warning"), text + QStringLiteral(" No"));
        return QMessageBox::No;
    }
    QMessageBox box(QMessageBox::Warning, ZqAutomaticLinking::tr("Warning"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::NoButton);
    return QMessageBox::StandardButton(box.exec());
}

void warn(QWidget* parent, const QString& text)
{
    if (!zqHasWidgetApplication()) {
        zqConsoleMessage(ZqAutomaticLinking::tr("Warning"), text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, ZqAutomaticLinking::tr("Warning"), text, QMessageBox::Ok, parent);
    box.exec();
}

bool placedOn(const QSharedPointer<ZqPanoramaNode>& node, const QString& floorplanId)
{
    return node && node->userdata()->findFloorplanCoordinates(floorplanId);
}
} // namespace

LinkHelper::LinkHelper(QSharedPointer<ZqPanoramaNode> node_, bool useFloorplan, const QString& floorplanId)
    : node(node_)
{
    if (!node)
        return;
    if (useFloorplan) {
        if (const auto coordinates = node->userdata()->findFloorplanCoordinates(floorplanId)) {
            position[0] = coordinates->x;
            position[1] = coordinates->y;
        }
        return;
    }
    const ZqLocation location = node->gpsLocation();
    const double lambda = location.longitude() * M_PI / 180.0;
    const double phi = location.latitude() * M_PI / 180.0;
    position[0] = -std::sin(lambda) * std::cos(phi);
    position[1] = std::sin(phi);
    position[2] = -std::cos(lambda) * std::cos(phi);
}

ZqAutomaticLinking::ZqAutomaticLinking(QSharedPointer<VsrPanoramaProject> project)
    : m_project(project)
{
}

QWidget* ZqAutomaticLinking::window(QObject* controller)
{
    return controller ? qobject_cast<QWidget*>(controller->parent()) : nullptr;
}

ZqConnectionSet ZqAutomaticLinking::getCurrentConnections()
{
    ZqConnectionSet connections;
    const auto project = m_project.toStrongRef();
    if (!project)
        return connections;
    for (const auto& node : project->allNodes()) {
        for (const auto& hotspot : node->panoramaElementsType<ZqPanoramaElementHotspot>())
            connections.insert(std::make_pair(node->id(), hotspot->url.mid(1, hotspot->url.size() - 2)), 1);
    }
    return connections;
}

bool ZqAutomaticLinking::autoLinkCheckGps(const QList<QSharedPointer<ZqPanoramaNode>>& nodes, QObject* controller)
{
    int withGps = 0;
    for (const auto& node : nodes)
        if (node->hasGpsData())
            ++withGps;
    if (withGps < 2) {
        warn(window(controller), tr("Your tour nodes need GPS data for automatic linking to work!"));
        return false;
    }
    if (withGps < nodes.size()) {
        return ask(window(controller),
                   tr("Some of the nodes have no GPS data assigned and cannot be linked.\nProceed?"))
               == QMessageBox::Yes;
    }
    return true;
}

bool ZqAutomaticLinking::autoLinkCheckFloorplan(const QList<QSharedPointer<ZqPanoramaNode>>& nodes,
                                                const QString& floorplanId, QObject* controller)
{
    Q_UNUSED(floorplanId)
    const auto project = m_project.toStrongRef();
    if (!project)
        return false;
    if (nodes.size() > 1)
        return true;
    if (project->selectedNodes().size() < 2)
        warn(window(controller),
             tr("There must be more than one node on the current floor plan for automatic linking to work!"));
    else
        warn(window(controller), tr("More than one of the currently selected nodes must be on the current floor "
                                    "plan for automatic linking to work!"));
    return false;
}

void ZqAutomaticLinking::linkTwoNode(LinkHelper* helper, ZqConnectionSet& connections, bool useFloorplan,
                                     const QString& floorplanId)
{
    const auto project = m_project.toStrongRef();
    if (!project || !helper || !helper->node || !helper->targetNode)
        return;
    const auto a = helper->node;
    const auto b = helper->targetNode;
    const bool autoPlace = a->hasGpsData() && b->hasGpsData();
    double north = 0;
    if (useFloorplan && !floorplanId.isEmpty()) {
        if (VsrConfigPanoramaFloorplanItem* floorplan = project->findFloorplan(floorplanId))
            north = floorplan->readValueFloat("floorplannorth", 0);
    }
    auto direction = [&](const QSharedPointer<ZqPanoramaNode>& from, const QSharedPointer<ZqPanoramaNode>& to) {
        if (!useFloorplan)
            return getAngleBetweenNodes(from, to);
        return getFloorplanAngleBetweenNodes(from->userdata()->findFloorplanCoordinates(floorplanId),
                                             to->userdata()->findFloorplanCoordinates(floorplanId), north);
    };
    // The hotspot in `holder` leading to `target`; the visitor arrives facing `facing` when it is set.
    auto link = [&](const QSharedPointer<ZqPanoramaNode>& holder, const QSharedPointer<ZqPanoramaNode>& target,
                    const QSharedPointer<ZqPanoramaNode>& facing) {
        const auto key = std::make_pair(holder->id(), target->id());
        if (connections.contains(key))
            return;
        auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
        hotspot->id = holder->getNewElementId(ZqPanoramaElement::ElementTypePointHotspot);
        hotspot->pan = direction(holder, target) + holder->userdata()->heading;
        hotspot->tilt = 0;
        hotspot->autoPlace = autoPlace;
        hotspot->title = QStringLiteral("$(ut)");
        hotspot->linkType = HotspotLinkNode;
        hotspot->url = QStringLiteral("{%1}").arg(target->id());
        if (facing) {
            double arrival = direction(target, facing) + target->userdata()->heading;
            while (arrival > 180)
                arrival -= 360;
            hotspot->target = QStringLiteral("%1/0/%2").arg(arrival).arg(target->viewingParameters()->defaultFov);
        } else {
            hotspot->target = QStringLiteral("$fwd");
        }
        emit createHotspotElement(holder, tr("Create Point Hotspot"), hotspot, false);
        connections.insert(key, 1);
    };
    link(a, b, helper->nextNode);
    link(b, a, helper->previousNode);
}

void ZqAutomaticLinking::loopStep(int& counter, const QSharedPointer<ZqProgress>& progress)
{
    if (!progress)
        return;
    progress->step();
    if (--counter <= 0) {
        QCoreApplication::processEvents();
        counter = 10;
    }
}

void ZqAutomaticLinking::run(Strategy strategy, QSharedPointer<ZqProgress> progress, QObject* controller,
                             bool useFloorplan, const QString& floorplanId)
{
    const auto project = m_project.toStrongRef();
    if (!project)
        return;
    ZqConnectionSet connections = getCurrentConnections();
    QList<QSharedPointer<ZqPanoramaNode>> nodes = project->selectedNodes();
    if (nodes.size() < 2)
        nodes = project->allNodes();
    if (nodes.size() < 2)
        return;
    if (strategy == Complete && nodes.size() >= 10) {
        const QString question = tr("Complete Linking links each node to all other nodes in the tour which results "
                                    "in many hotspots in each node in the tour.\nDo you want to continue?");
        if (ask(window(controller), question) != QMessageBox::Yes)
            return;
    }
    project->ignoreConnectionUpdates = true;
    bool accepted;
    if (useFloorplan) {
        nodes.removeIf([&](const QSharedPointer<ZqPanoramaNode>& node) { return !placedOn(node, floorplanId); });
        accepted = autoLinkCheckFloorplan(nodes, floorplanId, controller);
    } else {
        accepted = autoLinkCheckGps(nodes, controller);
    }
    if (!accepted) {
        project->ignoreConnectionUpdates = false;
        return;
    }
    auto usable = [&](const QSharedPointer<ZqPanoramaNode>& node) {
        return node && (useFloorplan ? placedOn(node, floorplanId) : node->hasGpsData());
    };

    QList<LinkHelper> tree;
    if (strategy == SpanningTree) {
        for (const auto& node : nodes)
            if (usable(node))
                tree.append(LinkHelper(node, useFloorplan, floorplanId));
    }
    static const char* macroTexts[] = {QT_TR_NOOP("Automatic Linking Closest Node"),
                                       QT_TR_NOOP("Automatic Linking Sequential"),
                                       QT_TR_NOOP("Automatic Linking Complete"),
                                       QT_TR_NOOP("Automatic Linking From Current Node")};
    if (progress) {
        progress->setLabel(tr("Automatic linking"));
        progress->setMaximum(strategy == SpanningTree ? int(tree.size()) : project->nodeCount());
        progress->setValue(0);
        progress->start();
    }
    emit beginUndoMacro(tr(macroTexts[strategy]));
    int& counter = m_counters[strategy];
    const int n = int(nodes.size());

    switch (strategy) {
    case SpanningTree: {
        int next = 0;
        while (!tree.isEmpty()) {
            loopStep(counter, progress);
            LinkHelper taken = tree.takeAt(next);
            if (taken.targetNode)
                linkTwoNode(&taken, connections, useFloorplan, floorplanId);
            for (LinkHelper& other : tree) {
                const double dx = other.position[0] - taken.position[0];
                const double dy = other.position[1] - taken.position[1];
                const double dz = other.position[2] - taken.position[2];
                const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
                if (d < other.minDistance) {
                    other.targetNode = taken.node;
                    other.minDistance = d;
                }
            }
            double best = 1e30;
            next = 0;
            for (int j = 0; j < tree.size(); ++j) {
                if (tree.at(j).minDistance < best) {
                    best = tree.at(j).minDistance;
                    next = j;
                }
            }
        }
        break;
    }
    case Sequence:
        for (int i = 0; i < n; ++i) {
            loopStep(counter, progress);
            const auto a = nodes.at(i);
            const auto b = nodes.at((i + 1) % n);
            if (!usable(a) || !usable(b))
                continue;
            LinkHelper helper(a, useFloorplan, floorplanId);
            helper.targetNode = b;
            const auto previous = nodes.at((i - 1 + n) % n);
            const auto following = nodes.at((i + 2) % n);
            if (usable(previous))
                helper.previousNode = previous;
            if (usable(following))
                helper.nextNode = following;
            linkTwoNode(&helper, connections, useFloorplan, useFloorplan ? floorplanId : QString());
        }
        break;
    case Complete:
        for (int i = 0; i < n; ++i) {
            loopStep(counter, progress);
            for (int j = 0; j < n; ++j) {
                const auto a = nodes.at(i);
                const auto b = nodes.at(j);
                if (a == b || !usable(a) || !usable(b))
                    continue;
                LinkHelper helper(a, useFloorplan, floorplanId);
                helper.targetNode = b;
                linkTwoNode(&helper, connections, useFloorplan, floorplanId);
                connections.insert(std::make_pair(a->id(), b->id()), 1);
                connections.insert(std::make_pair(b->id(), a->id()), 1);
            }
        }
        break;
    case FromCurrent: {
        const auto current = project->currentNode();
        for (int j = 0; j < n; ++j) {
            loopStep(counter, progress);
            const auto b = nodes.at(j);
            if (!current || b == current || !usable(current) || !usable(b))
                continue;
            LinkHelper helper(current, useFloorplan, floorplanId);
            helper.targetNode = b;
            linkTwoNode(&helper, connections, useFloorplan, floorplanId);
            connections.insert(std::make_pair(current->id(), b->id()), 1);
            connections.insert(std::make_pair(b->id(), current->id()), 1);
        }
        break;
    }
    }

    emit endUndoMacro();
    if (progress)
        progress->stop();
    project->ignoreConnectionUpdates = false;
    project->updateConnections();
}

void ZqAutomaticLinking::autoLinkSpanningTree(QSharedPointer<ZqProgress> progress, QObject* controller,
                                              bool useFloorplan, const QString& floorplanId)
{
    run(SpanningTree, progress, controller, useFloorplan, floorplanId);
}

void ZqAutomaticLinking::autoLinkSequence(QSharedPointer<ZqProgress> progress, QObject* controller,
                                          bool useFloorplan, const QString& floorplanId)
{
    run(Sequence, progress, controller, useFloorplan, floorplanId);
}

void ZqAutomaticLinking::autoLinkComplete(QSharedPointer<ZqProgress> progress, QObject* controller,
                                          bool useFloorplan, const QString& floorplanId)
{
    run(Complete, progress, controller, useFloorplan, floorplanId);
}

void ZqAutomaticLinking::autoLinkFromCurrent(QSharedPointer<ZqProgress> progress, QObject* controller,
                                             bool useFloorplan, const QString& floorplanId)
{
    run(FromCurrent, progress, controller, useFloorplan, floorplanId);
}
