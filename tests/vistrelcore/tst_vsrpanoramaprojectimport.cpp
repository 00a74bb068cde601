#include "vistreltest.h"

#include "projectfixtures.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"

#include <QSignalSpy>

// Imports: the legacy XML configuration and foreign .kpt tour projects.
class TestVsrPanoramaProjectImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void legacyTour();
    void legacyRejected_data();
    void legacyRejected();
    void legacySinglePanorama();
    void legacyVersionConversions_data();
    void legacyVersionConversions();
    void foreignProject();
    void foreignProjectErrors_data();
    void foreignProjectErrors();
};

using namespace ProjectFixtures;

namespace {

// A legacy tour: master panorama with project data, two tour panoramas linked by
// a hotspot, a floor plan with a node on it, an HTML5 output, and a start node.
QByteArray legacyTourXml(const QByteArray& version, const QByteArray& revision)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<rizedividuzoz version=")" + version + R"(" rev=")" + revision + R"(">
  <panorama>
    <id>master</id>
    <userdata><title>Old castle</title><author>Ann</author><comment>legacy</comment>
      <usealtitude>1</usealtitude><mutedtags>Garden||Pool</mutedtags></userdata>
    <floorplans><floorplan><id>FloorPlan01</id><type>file</type><floorplanfilename>plan.png</floorplanfilename>
      <floorplantags>Ground</floorplantags></floorplan></floorplans>
    <output><htmlcss><leveltilesize>510</leveltilesize><leveltileoverlap>1</leveltileoverlap>
      <filename>output/pano.xml</filename><html><filename>output/sub/index.html</filename></html></htmlcss></output>
  </panorama>
  <tour>
    <panorama>
      <id>node1</id>
      <input><filename>/images/hall.jpg</filename></input>
      <userdata><title>Hall</title><tags>indoor</tags><latitude>47.5</latitude><longitude>8.25</longitude></userdata>
      <viewingparameter><pannorth>30</pannorth><fov><start>80</start><max>100</max></fov></viewingparameter>
      <hotspots><hotspot><id>Point01</id><type>point</type><linktype>node</linktype><url>{node2}</url>
        <title>To the garden</title></hotspot></hotspots>
    </panorama>
    <panorama>
      <id>node2</id>
      <input><filename>/images/garden.jpg</filename></input>
      <userdata><title>Garden</title></userdata>
    </panorama>
    <start>node2</start>
  </tour>
</rizedividuzoz>
)";
}

} // namespace

void TestVsrPanoramaProjectImport::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestVsrPanoramaProjectImport::legacyTour()
{
    QByteArray xml = legacyTourXml("6.5.2", "15300");
    xml.insert(xml.indexOf("<tour>"), QByteArray(3, '\0')); // NUL characters between elements
    const QString path = tempPath("legacy.xml");
    writeFile(path, xml);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QSignalSpy afterLoad(&project, &VsrPanoramaProject::afterLoad);
    QVERIFY(project.load(path, ZqProgressPtr::create(), QString()));
    QCOMPARE(afterLoad.count(), 1);
    QVERIFY(project.needsSaveAs);
    QVERIFY(project.legacyFormat);

    QCOMPARE(project.nodeCount(), 2);
    const ZqPanoramaNodeSPtr hall = project.findNode("node1");
    const ZqPanoramaNodeSPtr garden = project.findNode("node2");
    QVERIFY(hall && garden);
    QCOMPARE(project.startNode(), garden);
    QCOMPARE(hall->userdata()->title(), QStringLiteral("Hall"));
    QCOMPARE(hall->userdata()->tags, QStringList{"indoor"});
    QCOMPARE(hall->userdata()->latitude, 47.5);
    QCOMPARE(hall->userdata()->heading, 30.0); // from the old north offset
    QCOMPARE(hall->viewingParameters()->defaultFov, 80.0);
    QCOMPARE(garden->viewingParameters()->defaultFov, 70.0); // missing in old files
    QCOMPARE(garden->viewingParameters()->maxFov, 120.0);
    const auto hotspots = hall->panoramaElementsType<ZqPanoramaElementPointHotspot>();
    QCOMPARE(hotspots.size(), 1);
    QCOMPARE(hotspots.first()->url, QStringLiteral("{node2}"));
    QCOMPARE(garden->incomingHS, 1);

    // Project data and its conversions of version 6 files.
    ZqProjectSettings* s = project.projectSettings();
    QCOMPARE(s->title, QStringLiteral("Old castle"));
    QCOMPARE(s->author, QStringLiteral("Ann"));
    QVERIFY(s->useAltitude);
    QCOMPARE(project.fovMode(), FovModeVertical);
    QCOMPARE(project.mutedTags(), (QStringList{"Garden", "Pool"}));
    QCOMPARE(project.floorplanTags(), QStringList{"Ground"});
    QCOMPARE(project.masterNode()->panoramaElementsType<ZqPanoramaElementMap>().size(), 1);

    // Output defaults and conversions by revision.
    QCOMPARE(project.output()->outputs.size(), 1);
    auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(project.output()->outputs.first());
    QVERIFY(html);
    QCOMPARE(html->readValueInteger("outputtilesize", 0), 512);
    QCOMPARE(html->levelTileFilename(), QStringLiteral("tiles/$n/cf_%c/l_%l/c_%x/tile_%y.jpg"));
    QCOMPARE(html->html()->filename(), QStringLiteral("sub/index.html"));
    QCOMPARE(html->readValueString("preview", QString()), QStringLiteral("grayscale"));

    // Afterwards the project is an ordinary one: no configuration is left.
    QVERIFY(!hall->configNode());
    QVERIFY(project.checkUniqueNodeIds());
}

void TestVsrPanoramaProjectImport::legacyRejected_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    QTest::newRow("not well-formed") << QByteArray("<?xml version=\"1.0\"?><rizedividuzoz><panorama>")
                                     << QStringLiteral("Error: ");
    QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?><project><panorama/></project>")
                                << QStringLiteral("Error: No configuration node!");
    QTest::newRow("no panorama") << QByteArray("<?xml version=\"1.0\"?><rizedividuzoz><tour/></rizedividuzoz>")
                                 << QStringLiteral("Error: No master panorama element found!");
}

void TestVsrPanoramaProjectImport::legacyRejected()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    const QString path = tempPath("rejected.xml");
    writeFile(path, xml);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    project.addNode("keep");
    QSignalSpy errors(&project, &VsrPanoramaProject::showErrorMessage);
    QVERIFY(!project.load(path, ZqProgressPtr(), QString()));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().at(0).toString().startsWith(error), qPrintable(errors.first().at(0).toString()));
    QVERIFY(project.findNode("keep"));
    QVERIFY(!project.legacyFormat);
}

void TestVsrPanoramaProjectImport::legacySinglePanorama()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QCOMPARE(project.configFromString(R"(<rizedividuzoz version="9.0"><panorama><id>master</id>
        <userdata><title>Only</title></userdata><input><filename>/images/one.jpg</filename></input>
        <hotspots><hotspot><id>Point01</id><type>point</type></hotspot></hotspots></panorama></rizedividuzoz>)",
                                      ZqProgressPtr()),
             0);
    QCOMPARE(project.nodeCount(), 1);
    QCOMPARE(project.node(0)->id(), QStringLiteral("node1"));
    QCOMPARE(project.node(0)->userdata()->title(), QStringLiteral("Only"));
    QCOMPARE(project.node(0)->panoramaElementsType<ZqPanoramaElementPointHotspot>().size(), 1);
    QCOMPARE(project.masterNode()->id(), QStringLiteral("master"));
    QVERIFY(project.masterNode()->panoramaElementsType<ZqPanoramaElementPointHotspot>().isEmpty());
}

void TestVsrPanoramaProjectImport::legacyVersionConversions_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("revision");
    QTest::addColumn<bool>("settingsFromMaster");
    QTest::addColumn<bool>("headingFromNorth");
    QTest::addColumn<bool>("oldOutputDefaults");
    QTest::newRow("6.5.2") << QByteArray("6.5.2") << QByteArray("16996") << true << true << true;
    QTest::newRow("7.0.1") << QByteArray("7.0.1") << QByteArray("16997") << false << true << false;
    QTest::newRow("8.0") << QByteArray("8.0") << QByteArray("20000") << false << false << false;
    QTest::newRow("no version") << QByteArray("") << QByteArray("x") << true << true << true;
}

void TestVsrPanoramaProjectImport::legacyVersionConversions()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, revision);
    QFETCH(bool, settingsFromMaster);
    QFETCH(bool, headingFromNorth);
    QFETCH(bool, oldOutputDefaults);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QCOMPARE(project.configFromString(QString::fromUtf8(legacyTourXml(version, revision)), ZqProgressPtr()), 0);
    QCOMPARE(project.projectSettings()->title == QLatin1String("Old castle"), settingsFromMaster);
    QCOMPARE(project.findNode("node1")->userdata()->heading == 30.0, headingFromNorth);
    auto* html = project.output()->outputs.first();
    QCOMPARE(html->readValueString("preview", QString()) == QLatin1String("grayscale"), oldOutputDefaults);
}

void TestVsrPanoramaProjectImport::foreignProject()
{
    const QDir folder(tempPath("foreign"));
    QVERIFY(folder.mkpath("."));
    QImage plan(3000, 2000, QImage::Format_RGB32);
    plan.fill(Qt::white);
    QVERIFY(plan.save(folder.filePath("plan.png")));
    writeFile(folder.filePath("tour.final.kpt"), R"(<?xml version="1.0"?>
<tourproject>
 <project>
  <group>
   <description name="Ground Floor"/>
   <pano objectId="p1" startYaw="30" startPitch="-10" startFov="90" minFov="20" maxFov="110" heading="15"
         backgroundSoundFile="birds.mp3" backgroundSoundLoops="x">
    <description name="Hall" description="Entrance hall" filename="hall.jpg"><gps latitude="47.5" longitude="8.25"/></description>
    <nadirPatch file="logo.png" scale="1" orientation="20"/>
    <spot type="point" relativeX="0.25" relativeY="0.5">
     <description tooltip="" description="go"/>
     <presetAction><action id="object" targetId="p2" startYaw="30" startPitch="5" startFov="150"/></presetAction>
    </spot>
    <spot type="point" relativeX="0.5"><presetAction><action id="openurl"><row><string default="https://example.org/"/></row></action></presetAction></spot>
    <spot type="point"><presetAction><action id="displaywebvideo"><select id="source" default="youtube"/><string id="videoid" default="abc123"/></action></presetAction></spot>
    <spot type="polygon"><point x="0.1" y="0.2"/><point y="0.3"/><point x="0.2" y="0.4"/>
     <presetAction><action id="whatever" targetId="p2" startYaw="10" startPitch="0" startFov="150"/></presetAction></spot>
    <spot type="lensflare" relativeX="0.75" relativeY="0.25"/>
    <spot type="other"/>
   </pano>
   <pano objectId="p2" planar="true" width="2000" height="1000">
    <description name="Garden"><filename name="f"/><filename name="r"/><filename name="b"/><filename name="l"/><filename name="u"/><filename name="d"/><filename name="x"/></description>
    <spot type="point" relativeX="0.25" relativeY="0.5"/>
   </pano>
   <pano objectId="p3"/>
  </group>
  <group><description name="Alone"/><pano objectId="p4"><description name="Shed"/></pano></group>
  <mapFloorPlan filename="plan.png">
   <spot relativeX="0.5" relativeY="0.25"><presetAction><action targetId="p1"/></presetAction></spot>
   <spot relativeX="0.1" relativeY="0.1"><presetAction><action targetId="p2"/></presetAction></spot>
   <spot relativeX="0.2" relativeY="0.2"><presetAction><action targetId="p2"/></presetAction></spot>
   <spot relativeX="0.3" relativeY="0.3"><presetAction><action targetId="nope"/></presetAction></spot>
  </mapFloorPlan>
  <mapFloorPlan filename="missing.png">
   <spot relativeX="0.5" relativeY="0.25"><presetAction><action targetId="p1"/></presetAction></spot>
  </mapFloorPlan>
 </project>
</tourproject>
)");
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    auto master = ZqPanoramaNodeSPtr::create(&project);
    master->setId("master");
    project.setMasterNode(master);
    QCOMPARE(project.loadPtP(folder.filePath("tour.final.kpt"), ZqProgressPtr()), 0);
    QCOMPARE(project.projectFilename(), folder.filePath("tour.vsrt"));
    QVERIFY(project.needsSaveAs);
    QCOMPARE(project.nodeCount(), 3);
    const ZqPanoramaNodeSPtr hall = project.node(0);
    const ZqPanoramaNodeSPtr garden = project.node(1);
    const ZqPanoramaNodeSPtr shed = project.node(2);

    QCOMPARE(hall->userdata()->title(), QStringLiteral("Hall"));
    QCOMPARE(hall->userdata()->description, QStringLiteral("Entrance hall"));
    QCOMPARE(hall->userdata()->latitude, 47.5);
    QCOMPARE(hall->userdata()->heading, 15.0);
    QCOMPARE(hall->userdata()->tags, QStringList{"Ground_Floor"});
    QCOMPARE(garden->userdata()->tags, QStringList{"Ground_Floor"});
    QVERIFY(shed->userdata()->tags.isEmpty());
    QCOMPARE(hall->input()->inputFile->rawName, QStringLiteral("hall.jpg"));
    QCOMPARE(hall->viewingParameters()->defaultPan, -30.0);
    QCOMPARE(hall->viewingParameters()->defaultTilt, -10.0);
    QCOMPARE(hall->viewingParameters()->defaultFov, 90.0);
    QCOMPARE(hall->viewingParameters()->maxFov, 110.0);
    QCOMPARE(garden->input()->inputType, InputTypeFlat);
    QCOMPARE(garden->input()->cubeFaceFiles.at(5), QStringLiteral("d"));

    const auto media = hall->panoramaElementsType<ZqPanoramaElementPinnedMedia>();
    QCOMPARE(media.size(), 1);
    QCOMPARE(media.first()->fileName, QStringLiteral("birds.mp3"));
    QCOMPARE(media.first()->loop, 0);
    const auto patches = hall->panoramaElementsType<ZqPanoramaElementPatch>();
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches.first()->fov, 45.0);
    QCOMPARE(patches.first()->roll, -20.0);

    const auto points = hall->panoramaElementsType<ZqPanoramaElementPointHotspot>();
    QCOMPARE(points.size(), 3);
    QCOMPARE(points.at(0)->id, QStringLiteral("Point01"));
    QCOMPARE(points.at(0)->pan, 90.0);
    QCOMPARE(points.at(0)->tilt, 0.0);
    QCOMPARE(points.at(0)->url, QStringLiteral("{%1}").arg(garden->id()));
    QCOMPARE(points.at(0)->target, QStringLiteral("-30.0/5.0/70.0"));
    QCOMPARE(points.at(0)->title, QStringLiteral("$(ut)"));
    QCOMPARE(points.at(1)->linkType, HotspotLinkUrl);
    QCOMPARE(points.at(1)->url, QStringLiteral("https://example.org/"));
    QCOMPARE(points.at(2)->linkSubType, HotspotLinkSubVideoYoutube);
    QCOMPARE(points.at(2)->url, QStringLiteral("abc123"));
    const auto flat = garden->panoramaElementsType<ZqPanoramaElementPointHotspot>();
    QCOMPARE(flat.size(), 1);
    QCOMPARE(flat.first()->id, QStringLiteral("Point01"));
    QCOMPARE(flat.first()->pan, 50.0);

    const auto polygons = hall->panoramaElementsType<ZqPanoramaElementPolyHotspot>();
    QCOMPARE(polygons.size(), 1);
    QCOMPARE(polygons.first()->linkType, HotspotLinkNode);
    QCOMPARE(polygons.first()->target, QStringLiteral("-10.0/0.0/150.0"));
    const auto flares = hall->panoramaElementsType<ZqPanoramaElementPinnedLensflare>();
    QCOMPARE(flares.size(), 1);
    QCOMPARE(flares.first()->pan, -90.0);
    QCOMPARE(flares.first()->tilt, 45.0);

    // Floor plans: positions in pixels of the image, 1000 x 1000 when it is missing.
    QCOMPARE(project.floorplans()->floorplans().size(), 2);
    QCOMPARE(project.floorplans()->floorplans().first()->id(), QStringLiteral("Floorplan1"));
    const auto onPlan = hall->userdata()->findFloorplanCoordinates("Floorplan1");
    QVERIFY(onPlan);
    QCOMPARE(onPlan->x, 1500);
    QCOMPARE(onPlan->y, 500);
    QCOMPARE(garden->userdata()->findFloorplanCoordinates("Floorplan1")->x, 600);
    const auto onMissing = hall->userdata()->findFloorplanCoordinates("Floorplan2");
    QCOMPARE(onMissing->x, 500);
    QCOMPARE(onMissing->y, 250);
    QCOMPARE(project.masterNode()->panoramaElementsType<ZqPanoramaElementMap>().size(), 2);
    QCOMPARE(garden->incomingHS, 2);
}

void TestVsrPanoramaProjectImport::foreignProjectErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // no file for a null array
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message"); // the start of it; %1 is the file
    QTest::newRow("missing file") << "none.kpt" << QByteArray() << -1 << "File '%1' can't be opened!";
    QTest::newRow("a folder") << "folder.kpt" << QByteArray() << -1 << "File '%1' can't be opened!";
    QTest::newRow("empty file") << "empty.kpt" << QByteArray("") << -2 << "Error: ";
    QTest::newRow("broken xml") << "broken.kpt" << QByteArray("<a><project>") << -2 << "Error: ";
    QTest::newRow("no project") << "other.kpt" << QByteArray("<a><other/></a>") << -2
                                << "File '%1' holds no tour project!";
}

// A file that cannot be imported says so, fails, and leaves the project as it was.
void TestVsrPanoramaProjectImport::foreignProjectErrors()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    QFETCH(QString, message);
    const QString path = tempPath(name);
    if (!content.isNull())
        writeFile(path, content);
    if (name == QLatin1String("folder.kpt"))
        QVERIFY(QDir().mkpath(path));
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    project.setProjectFilename("/before.vsrt");
    project.addNode(QString())->userdata()->setTitle("Kept");
    const QJsonObject before = project.toJson(VsrPanoramaProject::JsonNodes);
    QSignalSpy errors(&project, &VsrPanoramaProject::showErrorMessage);
    QSignalSpy initialized(&project, &VsrPanoramaProject::panoramaProjectInitialized);

    QCOMPARE(project.loadPtP(path, ZqProgressPtr()), result);
    QCOMPARE(errors.size(), 1);
    const QString shown = errors.first().at(0).toString();
    QVERIFY2(shown.startsWith(message.arg(path)), qPrintable(shown));
    QVERIFY(errors.first().at(1).toBool());
    QCOMPARE(project.projectFilename(), QStringLiteral("/before.vsrt"));
    QCOMPARE(project.nodeCount(), 1);
    QCOMPARE(project.toJson(VsrPanoramaProject::JsonNodes).value("nodes"), before.value("nodes"));
    QVERIFY(!project.needsSaveAs);
    QCOMPARE(initialized.count(), 0);
}

VISTREL_TEST_MAIN(TestVsrPanoramaProjectImport)
#include "tst_vsrpanoramaprojectimport.moc"
