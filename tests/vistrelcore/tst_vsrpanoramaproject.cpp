#include "vistreltest.h"

#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "thumbnails/zqthumbparameter.h"
#include "datamodel/zqviewingparameters.h"

#include <QSignalSpy>

#include <cmath>

// The tour project's node list, identity, view state, connections and tags.
class TestVsrPanoramaProject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newNodeIdFollowsTheList();
    void findNodeByLinkText();
    void moveNode_data();
    void moveNode();
    void deleteNodeMovesCurrentAndStart();
    void deleteLastNode();
    void setCurrentNodeSignals();
    void currentNodeJumpsLoadingQueue();
    void highlightNodes();
    void startNodeFallsBackToFirst();
    void fovConversions();
    void cameraPositionUnchangedEmitsNothing();
    void activeOutputAndElement();
    void followLinkAndGoBack();
    void uniqueNodeNames();
    void newMapId();
    void clearProjectKeepsViewState();
    void connectionsCountIncomingLinks();
    void controlPointInstances();
    void cloudLink();
    void tagsAcrossNodes();
};

namespace {

QSharedPointer<ZqPanoramaElementPointHotspot> linkTo(const ZqPanoramaNodeSPtr& from, const QString& id)
{
    auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    hotspot->linkType = HotspotLinkNode;
    hotspot->url = QStringLiteral("{%1}").arg(id);
    hotspot->nodeId = from->id();
    from->elements.append(hotspot);
    return hotspot;
}

// The controller's answer to switchToNode, which the project relies on.
void followSwitches(VsrPanoramaProject& project)
{
    QObject::connect(&project, &VsrPanoramaProject::switchToNode, &project,
                     [&project](const QString& id) { project.setCurrentNode(id); });
}

} // namespace

void TestVsrPanoramaProject::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestVsrPanoramaProject::newNodeIdFollowsTheList()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QCOMPARE(project.newNodeId(), QStringLiteral("node1"));
    QVERIFY(project.isEmpty());
    QVERIFY(!project.isTour());
    QVERIFY(!project.startNode());

    VsrPanoramaProject p2;
    p2.loader()->cancel(); // no background loads in these tests
    p2.addNode("node1");
    p2.addNode("node7");
    p2.addNode("pano");
    QCOMPARE(p2.newNodeId(), QStringLiteral("node8"));
    QCOMPARE(p2.newNodeId(), QStringLiteral("node9"));
    p2.addNode("node20");
    QCOMPARE(p2.newNodeId(), QStringLiteral("node21"));
    // A generated id for an empty one.
    QCOMPARE(p2.addNode(QString())->id(), QStringLiteral("node22"));
    QVERIFY(p2.checkUniqueNodeIds());
    p2.addNode("pano");
    QVERIFY(!p2.checkUniqueNodeIds());
}

void TestVsrPanoramaProject::findNodeByLinkText()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    project.addNode("node1");
    const ZqPanoramaNodeSPtr n3 = project.addNode("node3");
    auto master = ZqPanoramaNodeSPtr::create(&project);
    master->setId("master");
    project.setMasterNode(master);
    QCOMPARE(project.findNode("{node3}"), n3);
    QCOMPARE(project.findNode("node3"), n3);
    QCOMPARE(project.findNode("master"), master);
    QCOMPARE(project.findNode(""), master);
    QVERIFY(!project.findNode("node4"));
    QCOMPARE(project.nodeIndex(QStringLiteral("node3")), 1);
    QCOMPARE(project.nodeIndex(master), -1);
    QVERIFY(!project.getNodeSPtr(master.data()));
}

void TestVsrPanoramaProject::moveNode_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("after");
    QTest::addColumn<int>("expected");
    QTest::newRow("3 before 1") << 3 << 1 << false << 1;
    QTest::newRow("3 after 1") << 3 << 1 << true << 2;
    QTest::newRow("0 before 2") << 0 << 2 << false << 1;
    QTest::newRow("0 after 4") << 0 << 4 << true << 4;
}

void TestVsrPanoramaProject::moveNode()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, after);
    QFETCH(int, expected);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    for (int i = 0; i < 5; ++i)
        project.addNode(QString());
    const ZqPanoramaNodeSPtr node = project.node(from);
    QSignalSpy moved(&project, &VsrPanoramaProject::nodeMoved);
    QVERIFY(project.moveNode(to, node, after));
    QCOMPARE(project.nodeIndex(node), expected);
    QCOMPARE(moved.count(), 1);
    QVERIFY(!project.moveNode(5, node, false));
    QVERIFY(!project.moveNode(-1, node, false));
}

void TestVsrPanoramaProject::deleteNodeMovesCurrentAndStart()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    for (int i = 0; i < 4; ++i)
        project.addNode(QString());
    const ZqPanoramaNodeSPtr n0 = project.node(0), n1 = project.node(1), n2 = project.node(2);

    project.setCurrentNode(2);
    project.setStartNode(2);
    QStringList order;
    const auto record = [&order](const char* name) { return [&order, name] { order.append(QLatin1String(name)); }; };
    connect(&project, &VsrPanoramaProject::nodeSelectionChanged, this, record("selection"));
    connect(&project, &VsrPanoramaProject::beforeCurrentNodeChanged, this, record("before"));
    connect(&project, &VsrPanoramaProject::afterCurrentNodeChanged, this, record("after"));
    connect(&project, &VsrPanoramaProject::startNodeChanged, this, record("start"));
    connect(&project, &VsrPanoramaProject::nodeDeleted, this, record("deleted"));
    connect(&project, &VsrPanoramaProject::nodelistChanged, this, record("list"));
    QSignalSpy before(&project, &VsrPanoramaProject::beforeCurrentNodeChanged);
    QSignalSpy start(&project, &VsrPanoramaProject::startNodeChanged);
    QSignalSpy deleted(&project, &VsrPanoramaProject::nodeDeleted);
    QVERIFY(project.deleteNode(2, false));
    QCOMPARE(project.currentNode(), n1);
    QCOMPARE(project.startNode(), n0);
    QCOMPARE(before.count(), 1);
    QCOMPARE(start.count(), 1);
    QCOMPARE(deleted.count(), 1);
    QVERIFY(n2->isDeleted());
    QVERIFY(!project.findNode(n2->id()));
    QCOMPARE(order, (QStringList{"selection", "before", "after", "start", "deleted", "list"}));
    disconnect(&project, nullptr, this, nullptr);

    // Deleting the current first node makes the former second one current.
    project.setCurrentNode(0);
    QVERIFY(project.deleteNode(n0, false));
    QCOMPARE(project.currentNode(), n1);
    QCOMPARE(project.startNode(), n1);

    // Undo puts it back where it was.
    project.insertNode(n0, 0);
    QVERIFY(!n0->isDeleted());
    QCOMPARE(project.node(0), n0);
    QCOMPARE(project.findNode(n0->id()), n0);
}

void TestVsrPanoramaProject::deleteLastNode()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    project.addNode(QString());
    project.setCurrentNode(0);
    QVERIFY(!project.deleteNode(0, false));
    QVERIFY(!project.deleteNode(1, true));
    QVERIFY(project.deleteNode(0, true));
    QVERIFY(!project.currentNode());
    QVERIFY(!project.startNode());
}

void TestVsrPanoramaProject::setCurrentNodeSignals()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    for (int i = 0; i < 3; ++i)
        project.addNode(QString());
    auto master = ZqPanoramaNodeSPtr::create(&project);
    master->setId("master");
    project.setMasterNode(master);
    QSignalSpy before(&project, &VsrPanoramaProject::beforeCurrentNodeChanged);
    QSignalSpy after(&project, &VsrPanoramaProject::afterCurrentNodeChanged);
    QSignalSpy selection(&project, &VsrPanoramaProject::nodeSelectionChanged);

    project.setCurrentNode(-1);
    QCOMPARE(before.count(), 0);
    QCOMPARE(selection.count(), 1);

    project.setCurrentNode(2);
    QCOMPARE(before.count(), 1);
    QCOMPARE(after.count(), 1);
    project.linkHistory.append("node1");
    project.setCurrentNode(2);
    QCOMPARE(before.count(), 1);
    QCOMPARE(selection.count(), 3);
    QVERIFY(project.node(2)->selected);
    QCOMPARE(project.selectedNodeCount(), 1);
    QVERIFY(project.linkHistory.isEmpty());

    QCOMPARE(project.setCurrentNode(QStringLiteral("master")), master);
    QVERIFY(!project.setCurrentNode(QStringLiteral("nothere")));
    QVERIFY(!project.currentNode());
    QCOMPARE(before.count(), 3);
    QCOMPARE(project.currentNodeId(), QString());

    // A node of another project only clears the selection.
    project.setCurrentNode(0);
    VsrPanoramaProject other;
    other.loader()->cancel(); // no background loads in these tests
    QVERIFY(!project.setCurrentNode(other.addNode(QString())));
    QCOMPARE(project.currentNode(), project.node(0));
    QCOMPARE(project.selectedNodeCount(), 0);
}

void TestVsrPanoramaProject::currentNodeJumpsLoadingQueue()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // keep the queue still while it is inspected
    for (int i = 0; i < 4; ++i)
        project.addNode(QString());
    for (int i = 0; i < 4; ++i)
        project.addLoadImageQueue(project.node(i), false, false);
    project.setCurrentNode(3);
    QCOMPARE(project.loader()->queuedNodes().first(), project.node(3));
    // Not queued: the current node is put at the head.
    project.loader()->removeNode(project.node(1));
    project.setCurrentNode(1);
    QCOMPARE(project.loader()->queuedNodes().first(), project.node(1));
    QCOMPARE(project.loader()->queuedNodes().size(), 4);
}

void TestVsrPanoramaProject::highlightNodes()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    for (int i = 0; i < 3; ++i)
        project.addNode(QString());
    QSignalSpy spy(&project, &VsrPanoramaProject::highlightNodeChanged);
    project.setHighlightNodes({"node1", "node2"});
    QCOMPARE(spy.count(), 1);
    project.setHighlightNodes({"node2", "node1"});
    QCOMPARE(spy.count(), 1);
    project.setHighlightNodes({"node2", "node1", "node3"});
    QCOMPARE(spy.count(), 2);
    project.setHighlightNode(QStringLiteral("node3"));
    project.setHighlightNode(QStringLiteral("node3"));
    QCOMPARE(spy.count(), 3);
    QVERIFY(project.isHighlightNode(project.node(2)));
    project.setHighlightNode(QStringLiteral("unknown"));
    QCOMPARE(spy.count(), 4);
    project.setHighlightNode(ZqPanoramaNodeSPtr());
    QCOMPARE(spy.count(), 4);
}

void TestVsrPanoramaProject::startNodeFallsBackToFirst()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    for (int i = 0; i < 3; ++i)
        project.addNode(QString());
    QSignalSpy spy(&project, &VsrPanoramaProject::startNodeChanged);
    project.setStartNode(2);
    QCOMPARE(project.startNode(), project.node(2));
    project.setStartNode(-1);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!spy.last().at(0).value<ZqPanoramaNodeSPtr>());
    QCOMPARE(project.startNode(), project.node(0));
    auto stranger = ZqPanoramaNodeSPtr::create(&project);
    QVERIFY(!project.setStartNode(stranger));
    QCOMPARE(spy.count(), 2);
}

void TestVsrPanoramaProject::fovConversions()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    project.setCurrentView(10, 20, 90);
    QCOMPARE(project.currentHFov(), 90.0);
    QCOMPARE(project.currentVFov(), 90.0);
    project.setCurrentAspectRatio(2.0f);
    project.setCurrentProjection(ProjectionRectilinear, false);
    QCOMPARE(project.fovMode(), FovModeDiagonal);
    QCOMPARE(project.currentHFov(), aspectProjection(90, ProjectionRectilinear, 2 / std::sqrt(5.0)));
    QCOMPARE(project.currentVFov(), aspectProjection(90, ProjectionRectilinear, 1 / std::sqrt(5.0)));
    project.setFovMode(FovModeVertical);
    QCOMPARE(project.currentVFov(), 90.0);
    QCOMPARE(project.currentHFov(), aspectProjection(90, ProjectionRectilinear, 2));
}

void TestVsrPanoramaProject::cameraPositionUnchangedEmitsNothing()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QSignalSpy spy(&project, &VsrPanoramaProject::currentViewChanged);
    const ZqVector3dD pivot(1, 2, 3);
    project.setCurrentCameraPosition(pivot, ZqPanTiltFov(10, 5, 60), ZqVector3dD(4, 5, 6), ZqVector3dD(-10000, 0, 0));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(project.cameraPosition(), ZqVector3dD(4, 5, 6));
    QCOMPARE(project.cameraRotation(), ZqVector3dD());
    project.setCurrentCameraPosition(pivot, ZqPanTiltFov(10, 5, 60), ZqVector3dD(7, 8, 9), ZqVector3dD());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(project.cameraPosition(), ZqVector3dD(4, 5, 6));
}

void TestVsrPanoramaProject::activeOutputAndElement()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    auto element = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    QSignalSpy changed(&project, &VsrPanoramaProject::activePanoramaElementChanged);
    project.setActivePanoramaElement(element, false);
    project.setActivePanoramaElement(element, false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(project.activePointHotspot() == element);
    QVERIFY(project.activeHotspot() == element);
    QVERIFY(!project.activePatch());

    VsrConfigPanoramaOutputHtmlCss first{QDomNode()}, second{QDomNode()};
    project.setActiveOutput(&first, false);
    QVERIFY(project.activeElement() == element); // no output was active
    project.setActivePanoramaElement(element, true);
    QVERIFY(!project.activeOutput());
    project.setActiveOutput(&first, false);
    project.setActiveOutput(&second, false);
    QVERIFY(!project.activeElement());
}

void TestVsrPanoramaProject::followLinkAndGoBack()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    followSwitches(project);
    const ZqPanoramaNodeSPtr a = project.addNode(QString());
    const ZqPanoramaNodeSPtr b = project.addNode(QString());
    const ZqPanoramaNodeSPtr c = project.addNode(QString());
    a->userdata()->heading = 10;
    b->userdata()->heading = 40;
    b->viewingParameters()->defaultPan = 33;
    a->viewingParameters()->defaultPan = 11;
    project.setCurrentNode(a);
    project.setCurrentView(20, 5, 80);

    auto hotspot = linkTo(a, b->id());
    hotspot->target = QStringLiteral("$bwd");
    project.setActivePanoramaElement(hotspot, true);
    project.followLink(b->id());
    QCOMPARE(project.currentNode(), b);
    QCOMPARE(project.currentPan(), -130.0);
    QCOMPARE(project.currentTilt(), 5.0);
    QCOMPARE(project.currentFov(), 80.0);
    QVERIFY(!project.activeElement());

    auto view = linkTo(b, c->id());
    view->target = QStringLiteral("12/-3/45");
    project.setActivePanoramaElement(view, true);
    project.followLink(c->id());
    QCOMPARE(project.currentPan(), 12.0);
    QCOMPARE(project.currentFov(), 45.0);
    QCOMPARE(project.linkHistory, (QList<QString>{a->id(), b->id()}));

    project.goBack();
    QCOMPARE(project.currentNode(), b);
    QCOMPARE(project.currentPan(), 33.0);
    project.goBack();
    QCOMPARE(project.currentNode(), a);
    QVERIFY(!project.canGoBack());
    // Not a hotspot: nothing happens.
    project.followLink(b->id());
    QCOMPARE(project.currentNode(), a);
}

void TestVsrPanoramaProject::uniqueNodeNames()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr a = project.addNode(QString());
    const ZqPanoramaNodeSPtr b = project.addNode(QString());
    a->input()->inputFile->rawName = QStringLiteral("/images/one/room.jpg");
    b->input()->inputFile->rawName = QStringLiteral("/images/two/room.jpg");
    project.assignUqNodeNames();
    QCOMPARE(a->uqNodeName(), QStringLiteral("room"));
    const QString first = b->uqNodeName();
    QVERIFY(first.startsWith(QLatin1String("room_")));
    // The counter is never reset.
    project.assignUqNodeNames();
    QCOMPARE(b->uqNodeName(), QStringLiteral("room_%1").arg(first.mid(5).toInt() + 1));
}

void TestVsrPanoramaProject::newMapId()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    VsrConfigPanoramaFloorplans* list = project.floorplans();
    list->addNewFloorplan()->setId("FloorPlan01");
    QCOMPARE(project.getNewMapId(false), QStringLiteral("Map01"));
    QCOMPARE(project.getNewMapId(true), QStringLiteral("FloorPlan02"));
    list->addNewFloorplan()->setId("Map01");
    list->addNewFloorplan()->setId("Map02");
    QCOMPARE(project.getNewMapId(false), QStringLiteral("Map03"));
    QCOMPARE(project.findFloorplan("Map02")->id(), QStringLiteral("Map02"));
    QVERIFY(!project.findFloorplan("Map09"));
}

void TestVsrPanoramaProject::clearProjectKeepsViewState()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    project.addNode(QString());
    project.addNode(QString());
    project.setCurrentNode(1);
    project.setHighlightNode(QStringLiteral("node1"));
    auto element = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    project.setActivePanoramaElement(element, false);
    QSignalSpy before(&project, &VsrPanoramaProject::beforeCurrentNodeChanged);
    QSignalSpy after(&project, &VsrPanoramaProject::afterCurrentNodeChanged);
    project.clearProject();
    QCOMPARE(before.count(), 0);
    QCOMPARE(after.count(), 1);
    QCOMPARE(project.nodeCount(), 0);
    QVERIFY(!project.currentNode());
    QVERIFY(project.activeElement() == element);
    QCOMPARE(project.highlightNodes.size(), 1);
}

void TestVsrPanoramaProject::connectionsCountIncomingLinks()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr n1 = project.addNode(QString());
    const ZqPanoramaNodeSPtr n2 = project.addNode(QString());
    const ZqPanoramaNodeSPtr n3 = project.addNode(QString());
    linkTo(n1, "node2");
    linkTo(n1, "node2");
    linkTo(n3, "node2");
    auto web = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    web->url = QStringLiteral("https://example.org/");
    n3->elements.append(web);
    n3->elements.append(QSharedPointer<ZqPanoramaElementPointHotspot>::create());

    QSignalSpy spy(&project, &VsrPanoramaProject::connectionsChanged);
    project.ignoreConnectionUpdates = true;
    project.updateConnections();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(n2->incomingHS, 0);
    project.ignoreConnectionUpdates = false;
    project.updateConnections();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(n2->incomingHS, 3);
    QCOMPARE(n1->incomingHS, 0);
    QCOMPARE(n1->outgoingHS, 2);
    QCOMPARE(project.hotspotTargets.value(QString()), 1);
}

void TestVsrPanoramaProject::controlPointInstances()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr n1 = project.addNode(QString());
    const ZqPanoramaNodeSPtr n2 = project.addNode(QString());
    auto placed = QSharedPointer<ZqPanoramaElementControlPoint>::create();
    placed->id = QStringLiteral("cp1");
    n1->elements.append(placed);
    auto unplaced = QSharedPointer<ZqPanoramaElementControlPoint>::create();
    unplaced->id = QStringLiteral("cp2");
    unplaced->tilt = -10000;
    n2->elements.append(unplaced);
    project.updateControlPointInstances();
    QCOMPARE(project.controlPointInstances("cp1"), QList<QString>{"node1"});
    QVERIFY(project.controlPointInstances("cp2").isEmpty());
    QList<QString> ids = project.getControlpointIds();
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<QString>{"cp1", "cp2"}));

    project.addControlPointInstance("cp1", "node1");
    project.addControlPointInstance("cp1", "node2");
    project.addControlPointInstance("cp1", "node3");
    project.removeControlPointInstance("cp1", "node2");
    QCOMPARE(project.controlPointInstances("cp1"), (QList<QString>{"node1", "node3"}));
    project.addControlPointInstance("cp9", "node1");
    project.removeControlPointInstance("cp9", "node5");
    QVERIFY(project.controlPointInstances("cp9").isEmpty());
}

void TestVsrPanoramaProject::cloudLink()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QJsonObject data{{"other", 1}};
    project.getNimbrelProjectData(data);
    QCOMPARE(data.value("name").toString(), QStringLiteral("<new>"));
    QCOMPARE(data.value("projectType").toString(), QStringLiteral("vistrel"));
    QVERIFY(data.value("published").toBool());
    QCOMPARE(data.value("other").toInt(), 1);

    project.projectSettings()->nimbrel.inNimbrel = true;
    QVERIFY(!project.useNimbrelSource());
    QSignalSpy spy(&project, &VsrPanoramaProject::nimbrelIdChanged);
    project.setNimbrelId("p1", "a1");
    QCOMPARE(spy.count(), 1);
    QVERIFY(project.useNimbrelSource());
    QCOMPARE(project.nimbrelAccountId(), QStringLiteral("a1"));
}

void TestVsrPanoramaProject::tagsAcrossNodes()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr n1 = project.addNode(QString());
    const ZqPanoramaNodeSPtr n2 = project.addNode(QString());
    n1->userdata()->tags = QStringList{"Garden", "A", "", "A"};
    n2->userdata()->tags = QStringList{"garden", "Outdoor"};
    QCOMPARE(project.userdataTags(), (QStringList{"Garden", "A", "garden", "Outdoor"}));

    // Without a master node nothing is muted or exported.
    QVERIFY(project.mutedTags().isEmpty());
    const int allAutoTags = int(project.autoTags().size());
    QVERIFY(allAutoTags > 0);

    auto master = ZqPanoramaNodeSPtr::create(&project);
    project.setMasterNode(master);
    QSignalSpy muted(&project, &VsrPanoramaProject::mutedTagsChanged);
    project.muteTag("#hasGps", true);
    project.muteTag("Garden", true);
    project.muteTag("Never", false);
    QCOMPARE(muted.count(), 2);
    QCOMPARE(project.mutedTags(), (QStringList{"#hasGps", "Garden"}));
    QCOMPARE(project.autoTags().size(), allAutoTags - 1);
    QCOMPARE(project.projectSettings()->getTagData("Never")->color, QStringLiteral("nocolor"));

    project.projectSettings()->setExportAutoTags({{"#hasGps", "Outdoor"}});
    QCOMPARE(project.userdataPlusExportAutoTags().count("Outdoor"), 2);

    VsrConfigPanoramaFloorplanItem* plan = project.floorplans()->addNewFloorplan();
    plan->setType(FloorplanItemFile);
    plan->setFloorplanTags("Level 1||Level 2");
    VsrConfigPanoramaFloorplanItem* second = project.floorplans()->addNewFloorplan();
    second->setType(FloorplanItemFile);
    second->setFloorplanTags("Level 2");
    VsrConfigPanoramaFloorplanItem* web = project.floorplans()->addNewFloorplan();
    web->setType(FloorplanItemWeb);
    web->setFloorplanTags("Street");
    QCOMPARE(project.floorplanTags(), (QStringList{"Level 1", "Level 2"}));
}

VISTREL_TEST_MAIN(TestVsrPanoramaProject)
#include "tst_vsrpanoramaproject.moc"
