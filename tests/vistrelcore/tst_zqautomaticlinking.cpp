// Automatic linking: each strategy in GPS and floor-plan mode on small node
// sets, the links it leaves, arrival views, and the refusals.
#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "vistreltest.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "zqautolinking/zqautomaticlinking.h"
#include "zqprogress.h"

namespace {
enum Strategy { Tree, Sequence, Complete, FromCurrent };

// Places are floor-plan pixels; in GPS mode the same places along one
// parallel, 1e-5 degrees of longitude per pixel.
struct Place
{
    int x;
    bool hasPosition;
};

// Stands in for the project controller: every hotspot goes into its node at once.
class Controller : public QObject
{
public:
    explicit Controller(ZqAutomaticLinking& linking)
    {
        connect(&linking, &ZqAutomaticLinking::createHotspotElement, this,
                [this](QSharedPointer<ZqPanoramaNode> node, QString, QSharedPointer<ZqPanoramaElement> element, bool) {
                    element->nodeId = node->id();
                    node->elements.append(element);
                    ++created;
                });
        connect(&linking, &ZqAutomaticLinking::beginUndoMacro, this, [this](QString text) { macros.append(text); });
        connect(&linking, &ZqAutomaticLinking::endUndoMacro, this, [this]() { ++ended; });
    }
    int created = 0;
    int ended = 0;
    QStringList macros;
};

// Answers the next message box with the button.
void answerNextBox(QMessageBox::StandardButton button, QString* text)
{
    QTimer::singleShot(0, [button, text]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(button, text);
            return;
        }
        if (text)
            *text = box->text();
        box->button(button) ? box->button(button)->click() : box->done(button);
    });
}

QStringList links(const VsrPanoramaProject& project)
{
    QStringList result;
    for (const auto& node : project.allNodes())
        for (const auto& hotspot : node->panoramaElementsType<ZqPanoramaElementPointHotspot>())
            result.append(node->id() + ">" + hotspot->url.mid(1, hotspot->url.size() - 2));
    result.sort();
    return result;
}
} // namespace

Q_DECLARE_METATYPE(QList<Place>)

class TestZqAutomaticLinking : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void strategies_data();
    void strategies();
    void hotspotFields();
    void sequenceArrivalViews();
    void existingLinks();
    void missingGps();
    void floorplanRefusal();
    void fewNodes();
    void completeAsksFromTen();

private:
    QSharedPointer<VsrPanoramaProject> makeProject(const QList<Place>& places, bool floorplan);
};

QSharedPointer<VsrPanoramaProject> TestZqAutomaticLinking::makeProject(const QList<Place>& places, bool floorplan)
{
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    VsrConfigPanoramaFloorplanItem* plan = project->floorplans()->addNewFloorplan();
    plan->setId("fp1");
    plan->setType(1);
    for (int i = 0; i < places.size(); ++i) {
        const auto node = project->addNode(QString("node%1").arg(i + 1));
        node->userdata()->setTitle(QString("N%1").arg(i + 1));
        if (!places.at(i).hasPosition)
            continue;
        if (floorplan) {
            auto c = QSharedPointer<ZqDMFloorplanCoordinates>::create();
            c->x = places.at(i).x;
            c->y = 500;
            node->userdata()->addNewFloorplanCoordinates("fp1", c);
        } else {
            node->userdata()->setLatitude(47.0);
            node->userdata()->setLongitude(15.0 + places.at(i).x * 1e-5);
        }
    }
    return project;
}

void TestZqAutomaticLinking::strategies_data()
{
    QTest::addColumn<int>("strategy");
    QTest::addColumn<bool>("floorplan");
    QTest::addColumn<QList<Place>>("places");
    QTest::addColumn<QStringList>("expected");

    const QList<Place> line{{0, true}, {100, true}, {250, true}};
    const QStringList chain{"node1>node2", "node2>node1", "node2>node3", "node3>node2"};
    const QStringList all{"node1>node2", "node1>node3", "node2>node1", "node2>node3", "node3>node1", "node3>node2"};
    for (bool floorplan : {false, true}) {
        const char* mode = floorplan ? "floor plan" : "gps";
        QTest::addRow("%s closest node", mode) << int(Tree) << floorplan << line << chain;
        QTest::addRow("%s sequence", mode) << int(Sequence) << floorplan << line << all;
        QTest::addRow("%s complete", mode) << int(Complete) << floorplan << line << all;
        QTest::addRow("%s from current", mode)
            << int(FromCurrent) << floorplan << line
            << QStringList{"node1>node2", "node2>node1", "node2>node3", "node3>node2"};
    }
    // Two groups more than 10000 pixels apart become two trees.
    const QList<Place> groups{{0, true}, {100, true}, {20000, true}, {20050, true}};
    QTest::newRow("floor plan forest") << int(Tree) << true << groups
                                       << QStringList{"node1>node2", "node2>node1", "node3>node4", "node4>node3"};
    // A node off the floor plan takes no part.
    const QList<Place> unplaced{{0, true}, {100, true}, {0, false}, {300, true}};
    QTest::newRow("floor plan sequence skips unplaced")
        << int(Sequence) << true << unplaced
        << QStringList{"node1>node2", "node1>node4", "node2>node1", "node2>node4", "node4>node1", "node4>node2"};
    // The nearest earlier node wins, not the previous one in the list.
    const QList<Place> star{{0, true}, {1000, true}, {100, true}, {1100, true}};
    QTest::newRow("closest node tree") << int(Tree) << true << star
                                       << QStringList{"node1>node3", "node2>node3", "node2>node4", "node3>node1",
                                                      "node3>node2", "node4>node2"};
}

void TestZqAutomaticLinking::strategies()
{
    QFETCH(int, strategy);
    QFETCH(bool, floorplan);
    QFETCH(QList<Place>, places);
    QFETCH(QStringList, expected);

    auto project = makeProject(places, floorplan);
    project->setCurrentNode(project->node(1));
    ZqAutomaticLinking linking(project);
    Controller controller(linking);
    auto progress = QSharedPointer<ZqProgress>::create();
    QSignalSpy connections(project.data(), &VsrPanoramaProject::connectionsChanged);
    const QString floorplanId = floorplan ? QString("fp1") : QString();
    switch (strategy) {
    case Tree: linking.autoLinkSpanningTree(progress, nullptr, floorplan, floorplanId); break;
    case Sequence: linking.autoLinkSequence(progress, nullptr, floorplan, floorplanId); break;
    case Complete: linking.autoLinkComplete(progress, nullptr, floorplan, floorplanId); break;
    case FromCurrent: linking.autoLinkFromCurrent(progress, nullptr, floorplan, floorplanId); break;
    }
    QCOMPARE(links(*project), expected);
    QCOMPARE(controller.macros.size(), 1);
    QCOMPARE(controller.ended, 1);
    QVERIFY(!project->ignoreConnectionUpdates);
    QCOMPARE(connections.count(), 1);
    // Every node's outgoing count follows the new hotspots.
    int outgoing = 0;
    for (const auto& node : project->allNodes())
        outgoing += node->outgoingHS;
    QCOMPARE(outgoing, expected.size());
}

void TestZqAutomaticLinking::hotspotFields()
{
    auto project = makeProject({{0, true}, {100, true}}, false);
    project->node(0)->userdata()->heading = 30;
    ZqAutomaticLinking linking(project);
    Controller controller(linking);
    linking.autoLinkComplete(QSharedPointer<ZqProgress>(), nullptr, false, QString());
    const auto hotspots = project->node(0)->panoramaElementsType<ZqPanoramaElementPointHotspot>();
    QCOMPARE(hotspots.size(), 1);
    const auto& hotspot = *hotspots.first();
    QCOMPARE(hotspot.id, QString("Point01"));
    QCOMPARE(hotspot.url, QString("{node2}"));
    QCOMPARE(hotspot.title, QString("$(ut)"));
    QCOMPARE(int(hotspot.linkType), 2);
    QVERIFY(hotspot.autoPlace);
    QCOMPARE(hotspot.target, QString("$fwd"));
    // node2 lies east: -90, plus the node's heading.
    QVERIFY(qAbs(hotspot.pan - (-90 + 30)) < 0.01);
    QCOMPARE(hotspot.tilt, 0.0);
    QCOMPARE(controller.macros.first(), QString("Automatic Linking Complete"));

    // On a floor plan there is no GPS: no automatic placement; north turns the pan.
    auto plan = makeProject({{0, true}, {100, true}}, true);
    plan->findFloorplan("fp1")->setFloorplanNorth(10);
    ZqAutomaticLinking planLinking(plan);
    Controller planController(planLinking);
    planLinking.autoLinkSequence(QSharedPointer<ZqProgress>(), nullptr, true, "fp1");
    const auto planHotspot = plan->node(0)->panoramaElementsType<ZqPanoramaElementPointHotspot>().first();
    QVERIFY(!planHotspot->autoPlace);
    QCOMPARE(planHotspot->pan, -80.0);
}

void TestZqAutomaticLinking::sequenceArrivalViews()
{
    // A, B, C along one line: from A to B the visitor arrives in B facing C.
    auto project = makeProject({{0, true}, {100, true}, {250, true}}, true);
    project->node(1)->viewingParameters()->defaultFov = 80;
    project->node(0)->viewingParameters()->defaultFov = 70;
    ZqAutomaticLinking linking(project);
    Controller controller(linking);
    linking.autoLinkSequence(QSharedPointer<ZqProgress>(), nullptr, true, "fp1");
    auto hotspotTo = [&](int holder, const QString& target) {
        for (const auto& h : project->node(holder)->panoramaElementsType<ZqPanoramaElementPointHotspot>())
            if (h->url == "{" + target + "}")
                return h;
        return QSharedPointer<ZqPanoramaElementPointHotspot>();
    };
    QCOMPARE(hotspotTo(0, "node2")->target, QString("-90/0/80"));
    // Back from B to A the visitor faces the node before A in the ring: C.
    QCOMPARE(hotspotTo(1, "node1")->target, QString("-90/0/70"));
}

void TestZqAutomaticLinking::existingLinks()
{
    auto project = makeProject({{0, true}, {100, true}}, false);
    auto existing = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    existing->id = "Point01";
    existing->url = "{node2}";
    project->node(0)->elements.append(existing);
    ZqAutomaticLinking linking(project);
    Controller controller(linking);
    linking.autoLinkComplete(QSharedPointer<ZqProgress>(), nullptr, false, QString());
    QCOMPARE(links(*project), QStringList({"node1>node2", "node2>node1"}));
    QCOMPARE(controller.created, 1);
}

void TestZqAutomaticLinking::missingGps()
{
    // 1 of 3 with GPS: a warning and nothing.
    {
        auto project = makeProject({{0, true}, {100, false}, {200, false}}, false);
        ZqAutomaticLinking linking(project);
        Controller controller(linking);
        QString text;
        answerNextBox(QMessageBox::Ok, &text);
        linking.autoLinkSequence(QSharedPointer<ZqProgress>(), nullptr, false, QString());
        QCOMPARE(text, QString("Your tour nodes need GPS data for automatic linking to work!"));
        QVERIFY(links(*project).isEmpty());
        QVERIFY(controller.macros.isEmpty());
        QVERIFY(!project->ignoreConnectionUpdates);
    }
    // 3 of 5: the question; No links nothing, Yes links only the nodes with GPS,
    // and the sequence bridges no gap.
    const QList<Place> mixed{{0, true}, {50, false}, {100, true}, {200, true}, {300, false}};
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        auto project = makeProject(mixed, false);
        ZqAutomaticLinking linking(project);
        Controller controller(linking);
        QString text;
        answerNextBox(answer, &text);
        linking.autoLinkSequence(QSharedPointer<ZqProgress>(), nullptr, false, QString());
        QVERIFY(text.startsWith("Some of the nodes have no GPS data assigned"));
        QCOMPARE(links(*project), answer == QMessageBox::No ? QStringList()
                                                             : QStringList({"node3>node4", "node4>node3"}));
    }
}

void TestZqAutomaticLinking::floorplanRefusal()
{
    auto project = makeProject({{0, true}, {100, false}, {200, false}}, true);
    ZqAutomaticLinking linking(project);
    Controller controller(linking);
    QString text;
    answerNextBox(QMessageBox::Ok, &text);
    linking.autoLinkSpanningTree(QSharedPointer<ZqProgress>(), nullptr, true, "fp1");
    QCOMPARE(text, QString("There must be more than one node on the current floor plan for automatic linking to work!"));
    QVERIFY(links(*project).isEmpty());
    QVERIFY(!project->ignoreConnectionUpdates);

    project->node(0)->selected = true;
    project->node(1)->selected = true;
    answerNextBox(QMessageBox::Ok, &text);
    linking.autoLinkSpanningTree(QSharedPointer<ZqProgress>(), nullptr, true, "fp1");
    QVERIFY(text.startsWith("More than one of the currently selected nodes"));

    // From a current node off the floor plan nothing is linked.
    auto placed = makeProject({{0, true}, {100, true}, {200, false}}, true);
    placed->setCurrentNode(placed->node(2));
    ZqAutomaticLinking fromCurrent(placed);
    Controller placedController(fromCurrent);
    fromCurrent.autoLinkFromCurrent(QSharedPointer<ZqProgress>(), nullptr, true, "fp1");
    QVERIFY(links(*placed).isEmpty());
}

void TestZqAutomaticLinking::fewNodes()
{
    auto project = makeProject({{0, true}}, false);
    ZqAutomaticLinking linking(project);
    Controller controller(linking);
    linking.autoLinkComplete(QSharedPointer<ZqProgress>(), nullptr, false, QString());
    QVERIFY(controller.macros.isEmpty());

    // Two selected nodes of three: only those two.
    auto three = makeProject({{0, true}, {100, true}, {200, true}}, false);
    three->node(0)->selected = true;
    three->node(2)->selected = true;
    ZqAutomaticLinking selectedLinking(three);
    Controller selectedController(selectedLinking);
    selectedLinking.autoLinkComplete(QSharedPointer<ZqProgress>(), nullptr, false, QString());
    QCOMPARE(links(*three), QStringList({"node1>node3", "node3>node1"}));
}

void TestZqAutomaticLinking::completeAsksFromTen()
{
    QList<Place> ten;
    for (int i = 0; i < 10; ++i)
        ten.append({i * 100, true});
    auto project = makeProject(ten, false);
    ZqAutomaticLinking linking(project);
    Controller controller(linking);
    QString text;
    answerNextBox(QMessageBox::No, &text);
    linking.autoLinkComplete(QSharedPointer<ZqProgress>(), nullptr, false, QString());
    QVERIFY(text.startsWith("Complete Linking links each node"));
    QVERIFY(links(*project).isEmpty());

    answerNextBox(QMessageBox::Yes, &text);
    linking.autoLinkComplete(QSharedPointer<ZqProgress>(), nullptr, false, QString());
    QCOMPARE(links(*project).size(), 90);

    // Nine nodes: no question.
    ten.removeLast();
    auto nine = makeProject(ten, false);
    ZqAutomaticLinking nineLinking(nine);
    Controller nineController(nineLinking);
    nineLinking.autoLinkComplete(QSharedPointer<ZqProgress>(), nullptr, false, QString());
    QCOMPARE(links(*nine).size(), 72);
}

VISTREL_TEST_MAIN(TestZqAutomaticLinking)
#include "tst_zqautomaticlinking.moc"
