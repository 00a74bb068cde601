#include "vistreltest.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "vsrconfigmaps.h"
#include "zqconfigmaps.h"
#include "zqpanoanimation/zqanimationtrack.h"

#include <QFrame>
#include <QLabel>

namespace {

// Two nodes on the equator, the second one degree east of the first.
struct Tour
{
    Tour()
        : project(QSharedPointer<VsrPanoramaProject>::create())
    {
        source = project->addNode(QStringLiteral("node1"));
        target = project->addNode(QStringLiteral("node2"));
        place(source, 0, 10);
        place(target, 0, 11);
        hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
        hotspot->nodeId = QStringLiteral("node1");
        hotspot->url = QStringLiteral("{node2}");
        hotspot->linkType = HotspotLinkNode;
        hotspot->autoPlace = true;
        source->elements.append(hotspot);
    }

    static void place(const QSharedPointer<ZqPanoramaNode>& node, double latitude, double longitude)
    {
        node->userdata()->latitude = latitude;
        node->userdata()->longitude = longitude;
    }

    QSharedPointer<VsrPanoramaProject> project;
    QSharedPointer<ZqPanoramaNode> source;
    QSharedPointer<ZqPanoramaNode> target;
    QSharedPointer<ZqPanoramaElementPointHotspot> hotspot;
};

} // namespace

// What hotspots and tracks take from the nodes and the project they live in.
class TestPanoramaElementsNodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initConfigMaps();
        initVariableConfigMaps();
        initVsrConfigMaps();
    }

    void autoPlacement();
    void autoPlacementRefused();
    void targetView();
    void trackStartValue();
};

void TestPanoramaElementsNodes::autoPlacement()
{
    Tour tour;
    // The heading that turns the GPS direction into a calculated pan of 200.
    tour.source->userdata()->heading = 200 - getAngleBetweenNodes(tour.source, tour.target);
    QVERIFY(tour.hotspot->isAutoPlaced(tour.project.data()));
    QVERIFY(qAbs(tour.hotspot->getPanCalculated(tour.project.data()) - 200) < 1e-6);
    QCOMPARE(tour.hotspot->getTiltCalculated(tour.project.data()), 0.0);
    QVERIFY(tour.hotspot->updateAutoPlace(tour.project.data()));
    QVERIFY(qAbs(tour.hotspot->pan + 160) < 1e-6);
    QVERIFY(qAbs(tour.hotspot->tilt) < 1e-9);

    // Altitudes count only when the project says so.
    tour.target->userdata()->altitude = 1000;
    QCOMPARE(tour.hotspot->getTiltCalculated(tour.project.data()), 0.0);
    tour.project->projectSettings()->useAltitude = true;
    QVERIFY(tour.hotspot->getTiltCalculated(tour.project.data()) > 0.4);

    QFrame* frame = tour.hotspot->getTooltipWidget(tour.project);
    bool shown = false;
    for (QLabel* label : frame->findChildren<QLabel*>())
        shown |= label->text() == QStringLiteral("auto-placed") && !label->isHidden();
    delete frame;
    QVERIFY(shown);
}

void TestPanoramaElementsNodes::autoPlacementRefused()
{
    Tour noGps;
    noGps.target->userdata()->latitude = ZqDMUserdata().latitude;
    QVERIFY(!noGps.hotspot->isAutoPlaced(noGps.project.data()));
    noGps.hotspot->pan = 12;
    QVERIFY(!noGps.hotspot->updateAutoPlace(noGps.project.data()));
    QCOMPARE(noGps.hotspot->pan, 12.0);

    Tour missing;
    missing.hotspot->url = QStringLiteral("{node9}");
    QVERIFY(!missing.hotspot->isAutoPlaced(missing.project.data()));

    Tour master;
    auto masterNode = QSharedPointer<ZqPanoramaNode>::create(master.project.data(), QStringLiteral("master"));
    Tour::place(masterNode, 1, 1);
    master.project->setMasterNode(masterNode);
    master.hotspot->url = QStringLiteral("{master}");
    QVERIFY(!master.hotspot->isAutoPlaced(master.project.data()));
}

void TestPanoramaElementsNodes::targetView()
{
    Tour tour;
    tour.hotspot->target = QStringLiteral("90/10/60");
    ZqPanTiltFov view = tour.hotspot->calcTargetView(tour.source, tour.target);
    QCOMPARE(view.pan, 90.0);
    QCOMPARE(view.tilt, 10.0);
    QCOMPARE(view.fov, 60.0);

    // Backwards along the GPS direction, turned by the target's heading.
    tour.target->userdata()->heading = 270 - getAngleBetweenNodes(tour.source, tour.target);
    tour.hotspot->target = QStringLiteral("$bwd");
    view = tour.hotspot->calcTargetView(tour.source, tour.target);
    QVERIFY(qAbs(view.pan - 90) < 1e-6);
    QCOMPARE(view.tilt, 0.0);
    QCOMPARE(view.fov, 70.0);

    // Without GPS at the target its default view is taken.
    tour.target->userdata()->latitude = ZqDMUserdata().latitude;
    tour.target->viewingParameters()->defaultPan = 33;
    tour.target->viewingParameters()->defaultFov = 80;
    tour.hotspot->target = QStringLiteral("$fwd");
    view = tour.hotspot->calcTargetView(tour.source, tour.target);
    QCOMPARE(view.pan, 33.0);
    QCOMPARE(view.fov, 80.0);
}

void TestPanoramaElementsNodes::trackStartValue()
{
    Tour tour;
    auto number = QSharedPointer<ZqDMCustomProperty>::create();
    number->type = SkinVariableNumber;
    tour.project->projectSettings()->customProperties.insert(QStringLiteral("floor"), number);
    auto text = QSharedPointer<ZqDMCustomProperty>::create();
    text->type = SkinVariableText;
    tour.project->projectSettings()->customProperties.insert(QStringLiteral("label"), text);

    const auto addClip = [](const QSharedPointer<ZqPanoramaNode>& node, const QString& track, SkinVariableType type,
                            const QList<QPair<int, double>>& keys, const QString& valueString = QString()) {
        auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
        clip->additionalTrackTitles.insert(track, track);
        clip->additionalTrackTypes.insert(track, type);
        for (const auto& [time, value] : keys) {
            ZqKeyframeSPtr k = clip->addNewKeyframe();
            k->keyframeProperty = KeyframePropertyVariableValue;
            k->additionalTrackId = track;
            k->variableName = track;
            k->time = time;
            k->value = value;
            k->valueString = valueString;
        }
        node->elements.append(clip);
    };
    // The first clip's track has the wrong type and is skipped.
    addClip(tour.source, QStringLiteral("floor"), SkinVariableText, {{0, 7}});
    addClip(tour.source, QStringLiteral("floor"), SkinVariableNumber, {{20, 0.5}, {10, 1234567}});
    addClip(tour.target, QStringLiteral("label"), SkinVariableText, {{0, 0}}, QStringLiteral("Hall"));
    QCOMPARE(getAdditionalTrackStartValue(tour.project, QStringLiteral("floor")), QStringLiteral("1.23457e+06"));
    QCOMPARE(getAdditionalTrackStartValue(tour.project, QStringLiteral("label")), QStringLiteral("Hall"));
    QCOMPARE(getAdditionalTrackStartValue(tour.project, QStringLiteral("other")), QString());
}

VISTREL_TEST_MAIN(TestPanoramaElementsNodes)
#include "tst_panoramaelementsnodes.moc"
