// The project controller on the command line: without a widget application
// no message box or dialog may be made (it would end the process), so every
// call that would ask takes the box's default answer and every message goes
// to standard error.
#include "vistreltest.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"
#include "zqsettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

using Controller = QSharedPointer<ZqPanoProjectController>;
using Call = std::function<void(ZqPanoProjectController&)>;
Q_DECLARE_METATYPE(Call)

namespace {

// Three nodes, the first two selected, two floor plans with a manually
// placed node on the second; nothing silenced.
Controller makeProject()
{
    auto controller = Controller::create();
    const auto project = controller->project();
    project->setMasterNode(ZqPanoramaNodeSPtr::create(project.data(), QStringLiteral("master")));
    for (int i = 1; i <= 3; ++i)
        project->addNode(QStringLiteral("node%1").arg(i));
    for (const char* id : {"fp1", "fp2"}) {
        VsrConfigPanoramaFloorplanItem* plan = project->floorplans()->addNewFloorplan();
        plan->setId(QLatin1String(id));
        plan->setType(1);
    }
    project->findFloorplan(QStringLiteral("fp1"))->setFloorplanLatitude(QStringLiteral("47.1"));
    project->findFloorplan(QStringLiteral("fp1"))->setFloorplanLongitude(QStringLiteral("15.2"));
    auto place = QSharedPointer<ZqDMFloorplanCoordinates>::create();
    place->x = 40;
    place->y = 60;
    project->node(2)->userdata()->addNewFloorplanCoordinates(QStringLiteral("fp2"), place);
    return controller;
}

QList<double> defaultPans(const VsrPanoramaProject& project)
{
    QList<double> pans;
    for (const auto& node : project.getNodeList())
        pans.append(node->viewingParameters()->defaultPan);
    return pans;
}

void copyDefaultPan(ZqPanoProjectController& c)
{
    ZqViewingParameters values(*c.project()->node(0)->viewingParameters());
    values.defaultPan = 120;
    c.slotCopyViewingParameterToTourNodes(c.project()->node(0), &values, ViewingParametersDefaultPan,
                                          QStringLiteral("Default Pan"));
}

} // namespace

class TestZqPanoProjectControllerCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initVsrConfigMaps();
        QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
        // Read by each controller as it is made.
        ZqSettings().setValue(QStringLiteral("ffmpeg/executable"), VistrelTest::findTool(QStringLiteral("ffmpeg")));
    }
    void callsThatAskTakeTheDefault_data();
    void callsThatAskTakeTheDefault();
};

void TestZqPanoProjectControllerCli::callsThatAskTakeTheDefault_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<Call>("check");
    QTest::addColumn<int>("steps");

    // "Copy data to tour?": yes.
    QTest::newRow("copy to the tour") << Call(copyDefaultPan) << Call([](ZqPanoProjectController& c) {
        QCOMPARE(defaultPans(*c.project()), (QList<double>{0, 120, 120}));
    }) << 1;
    // All nodes or only the selected ones: all nodes.
    QTest::newRow("copy with a selection") << Call([](ZqPanoProjectController& c) {
        c.project()->node(0)->selected = true;
        c.project()->node(1)->selected = true;
        copyDefaultPan(c);
    }) << Call([](ZqPanoProjectController& c) {
        QCOMPARE(defaultPans(*c.project()), (QList<double>{0, 120, 120}));
    }) << 1;
    QTest::newRow("copy a custom property value") << Call([](ZqPanoProjectController& c) {
        c.slotCustomPropertiesCopyUserdataCustomPropToTour(QStringLiteral("room"), QStringLiteral("hall"));
    }) << Call([](ZqPanoProjectController& c) {
        for (const auto& node : c.project()->getNodeList())
            QVERIFY(node->userdata()->customValues->findCustomPropValue(QStringLiteral("room")));
    }) << 1;
    // Nodes already on the plans: yes, their GPS follows the plan.
    QTest::newRow("copy a georeference") << Call([](ZqPanoProjectController& c) {
        c.slotCopyFloorplanGeoref(c.project()->findFloorplan(QStringLiteral("fp1")));
    }) << Call([](ZqPanoProjectController& c) {
        QVERIFY(c.project()->node(2)->userdata()->findFloorplanCoordinates(QStringLiteral("fp2"))->autoPlace);
        QCOMPARE(c.project()->findFloorplan(QStringLiteral("fp2"))->floorplanAnchorNodes(), 1);
    }) << 1;
    // The format warning is shown (on standard error), the file dialog counts as cancelled.
    QTest::newRow("save a legacy project") << Call([](ZqPanoProjectController& c) {
        c.project()->legacyFormat = true;
        QVERIFY(!c.saveFile());
    }) << Call([](ZqPanoProjectController& c) {
        QVERIFY(c.project()->legacyFormat);
        QVERIFY(!ZqSettings().value(QStringLiteral("ignoremessage/project8legacy"), false).toBool());
    }) << 0;
    QTest::newRow("missing subtitle file") << Call([](ZqPanoProjectController& c) {
        c.slotAnimationCreateKeyframesFromSRTFile(QStringLiteral("node1"), QStringLiteral("Clip01"),
                                                  QStringLiteral("subtitle"), QStringLiteral("/nonexistent/a.srt"));
    }) << Call([](ZqPanoProjectController&) {}) << 0;
    QTest::newRow("unreadable project to import") << Call([](ZqPanoProjectController& c) {
        c.addProjectFile({}, QStringLiteral("/nonexistent/tour.vsrt"));
    }) << Call([](ZqPanoProjectController& c) { QCOMPARE(c.project()->nodeCount(), 3); }) << 0;
    // The still frame of a video panorama comes from ffmpeg without a dialog.
    QTest::newRow("video panorama") << Call([](ZqPanoProjectController& c) {
        const QString ffmpeg = VistrelTest::findTool(QStringLiteral("ffmpeg"));
        // Kept to the end: the check reads the frame.
        static QTemporaryDir dir;
        const QString video = dir.filePath(QStringLiteral("walk.mp4"));
        QCOMPARE(VistrelTest::runTool(ffmpeg, {"-v", "error", "-f", "lavfi", "-i",
                                               "testsrc=size=128x64:rate=5:duration=1", "-pix_fmt", "yuv420p", video}),
                 0);
        c.addNodes({video}, {});
    }) << Call([](ZqPanoProjectController& c) {
        QCOMPARE(c.project()->nodeCount(), 4);
        const auto input = c.project()->node(3)->input();
        const QString frame = c.project()->expandFilename(input->inputFile->rawName, true);
        QCOMPARE(QFileInfo(frame).fileName(), QStringLiteral("walk-01.tif"));
        QCOMPARE(QImage(frame).size(), QSize(128, 64));
    }) << 1;
    QTest::newRow("camera position from no points") << Call([](ZqPanoProjectController& c) {
        QVERIFY(!c.slotFind3dCameraPosition(c.project()->node(0), c.project()->node(1)));
    }) << Call([](ZqPanoProjectController&) {}) << 0;
}

void TestZqPanoProjectControllerCli::callsThatAskTakeTheDefault()
{
    QFETCH(Call, call);
    QFETCH(Call, check);
    QFETCH(int, steps);
    if (QTest::currentDataTag() == QLatin1String("video panorama") && VistrelTest::findTool("ffmpeg").isEmpty())
        QSKIP("ffmpeg is not installed");
    const Controller controller = makeProject();
    call(*controller);
    QCOMPARE(controller->undoStack()->count(), steps);
    check(*controller);
}

int main(int argc, char** argv)
{
    VistrelTest::isolateEnvironment();
    // The command line's application: no widgets, no GUI.
    QCoreApplication app(argc, argv);
    TestZqPanoProjectControllerCli tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_zqpanoprojectcontrollercli.moc"
