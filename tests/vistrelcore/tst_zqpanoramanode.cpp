// Tour node core: identity, element identifiers, placeholders and names,
// tags, levelling of element positions, record forms and state queries.
#include <QDomDocument>
#include <QJsonArray>
#include <QSignalSpy>

#include <cmath>

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "vistreltest.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanorama.h"

namespace {
template <class T>
QSharedPointer<T> add(ZqPanoramaNode& node, const QString& id)
{
    auto element = QSharedPointer<T>::create();
    element->id = id;
    node.elements.append(element);
    return element;
}
} // namespace

class TestZqPanoramaNode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void identity_data();
    void identity();
    void newElementIds();
    void titlesAndLookups();
    void placeholders_data();
    void placeholders();
    void names_data();
    void names();
    void tags();
    void levelling();
    void jsonRecord();
    void legacyConfiguration();
    void stateQueries();
};

void TestZqPanoramaNode::identity_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("number");
    QTest::newRow("node12") << "node12" << 12;
    QTest::newRow("node alone") << "node" << 0;
    QTest::newRow("node letters") << "nodex" << 0;
    QTest::newRow("capital") << "Node12" << -1;
    QTest::newRow("other") << "pano" << -1;
}

void TestZqPanoramaNode::identity()
{
    QFETCH(QString, id);
    QFETCH(int, number);
    ZqPanoramaNode node;
    QCOMPARE(node.id(), QString("?"));
    node.setId(id);
    QCOMPARE(node.idNr(), number);
    QCOMPARE(node.idNr(), number);
    node.setId("node7");
    QCOMPARE(node.idNr(), 7);

    // The id comes from a bound configuration node until one is set.
    QDomDocument doc;
    doc.setContent(QStringLiteral("<panorama><id>cfgnode</id></panorama>"));
    VsrConfigPanorama config(doc.documentElement());
    config.setId("cfgnode");
    ZqPanoramaNode bound;
    bound.readFromConfig(&config, true);
    QCOMPARE(bound.id(), QString("cfgnode"));
}

void TestZqPanoramaNode::newElementIds()
{
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    add<ZqPanoramaElementPointHotspot>(*node, "Point01");
    add<ZqPanoramaElementPolyHotspot>(*node, "Point03");
    QCOMPARE(node->getNewElementId(ZqPanoramaElement::ElementTypePointHotspot), QString("Point02"));
    add<ZqPanoramaElementPinnedLensflare>(*node, "Element01");
    add<ZqPanoramaElementPinnedMedia>(*node, "Lensflare01");
    QCOMPARE(node->getNewElementId(ZqPanoramaElement::ElementTypeImage), QString("Element02"));
    QCOMPARE(node->getNewElementId(ZqPanoramaElement::ElementTypeLensflare), QString("Lensflare02"));
    QCOMPARE(node->getNewElementId(ZqPanoramaElement::ElementTypeCameraPoint), QString("CameraPoint01"));
    QCOMPARE(node->getNewElementId(ZqPanoramaElement::ElementTypeMap), QString());
    for (int i = 1; i <= 99; ++i)
        add<ZqPanoramaElementPointHotspot>(*node, QString("Point%1").arg(i, 2, 10, QLatin1Char('0')));
    QCOMPARE(node->getNewElementId(ZqPanoramaElement::ElementTypePointHotspot), QString("Point100"));

    // Master ids only on the master node of a tour.
    auto master = QSharedPointer<ZqPanoramaNode>::create(&project, "master");
    project.setMasterNode(master);
    QCOMPARE(master->getNewElementId(ZqPanoramaElement::ElementTypePointHotspot), QString("Point01"));
    project.addNode("node2");
    QCOMPARE(master->getNewElementId(ZqPanoramaElement::ElementTypePointHotspot), QString("MasterPoint01"));
}

void TestZqPanoramaNode::titlesAndLookups()
{
    ZqPanoramaNode node;
    add<ZqPanoramaElementClip>(node, QString())->title = "Clip01";
    add<ZqPanoramaElementClip>(node, QString())->title = "clip03";
    add<ZqPanoramaElementClip>(node, QString())->title = "Clip02";
    QCOMPARE(node.getUniqueAnimationClipTitle(), QString("Clip03"));
    QVERIFY(node.findAnimationClip("clip03"));
    QCOMPARE(node.getUniqueAnimationTitle(), QString("Animation02"));

    auto background = add<ZqPanoramaElementPinnedMedia>(node, "_background");
    background->pan = 0;
    QVERIFY(!node.getBackgroundSound());
    background->pan = background->tilt = -1;
    QCOMPARE(node.getBackgroundSound(), background);
    QCOMPARE(node.findElementInternId(background->internId), background);

    auto a = add<ZqPanoramaElementFeature>(node, "A");
    auto b = add<ZqPanoramaElementFeature>(node, "B");
    a->connections = {b->uid};
    b->connections = {a->uid};
    QCOMPARE(node.getCameraPointConnections(), (QList<QPair<QString, QString>>{{a->uid, b->uid}}));
    QCOMPARE(node.findCameraPointById("B"), b);

    auto cp = add<ZqPanoramaElementControlPoint>(node, "cp");
    cp->tilt = -10000;
    QCOMPARE(node.controlPoints(false).size(), 1);
    QCOMPARE(node.controlPoints(true).size(), 0);

    auto link = add<ZqPanoramaElementPointHotspot>(node, "Point01");
    link->linkType = HotspotLinkNode;
    auto braces = add<ZqPanoramaElementPolyHotspot>(node, "Poly01");
    braces->linkType = HotspotLinkUnknown;
    braces->url = "{node2}";
    add<ZqPanoramaElementPointHotspot>(node, "Point02")->url = "https://x";
    node.calculateOutgoingHS();
    QCOMPARE(node.outgoingHS, 2);
    node.removeElementsType<ZqPanoramaElementHotspot>();
    QVERIFY(node.panoramaElementsType<ZqPanoramaElementHotspot>().isEmpty());
}

void TestZqPanoramaNode::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file name") << "$(in)" << "room.2.jpg";
    QTest::newRow("short i") << "$in" << "/tour/images" + QString("n");
    QTest::newRow("base name") << "$(ib)" << "room";
    QTest::newRow("folder") << "$(id)" << "images";
    QTest::newRow("custom id") << "$(ucnode)/$ucnode" << "C7/C7";
    QTest::newRow("copyright") << "$uc" << "(c) me";
    QTest::newRow("title") << "$ut!" << "Hall!";
    QTest::newRow("master author") << "$(ua)" << "Boss";
    QTest::newRow("index") << "$(yi) $(yI) $y" << "0 1 node1";
    QTest::newRow("latitude") << "$(lat)" << "47.50000000";
    QTest::newRow("altitude") << "$alt" << "13";
    QTest::newRow("open bracket") << "$(abc" << "abc";
    QTest::newRow("tags") << "$(utag)" << "a|b";
}

void TestZqPanoramaNode::placeholders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    VsrPanoramaProject project;
    auto master = QSharedPointer<ZqPanoramaNode>::create(&project, "master");
    project.setMasterNode(master);
    master->userdata()->author = "Boss";
    const auto node = project.addNode("node1");
    node->input()->inputFile->rawName = "/tour/images/room.2.jpg";
    node->userdata()->setTitle("Hall");
    node->userdata()->customNodeId = "C7";
    node->userdata()->copyright = "(c) me";
    node->userdata()->setLatitude(47.5);
    node->userdata()->setLongitude(15);
    node->userdata()->altitude = 12.6;
    node->userdata()->tags = {"a", "b"};
    QCOMPARE(node->expandLocalVariables(text), expected);
    // The master node answers its own empty author.
    QVERIFY(master->getUserdata(UserDataAuthor, false) == "Boss");
    QVERIFY(master->getUserdata(UserDataComment, false).isEmpty());
}

void TestZqPanoramaNode::names_data()
{
    QTest::addColumn<int>("inputType");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("withPath");
    QTest::newRow("dots") << 1 << "a.b.c.jpg" << "a_b_c" << "a_b_c";
    QTest::newRow("trailing underscores") << 1 << "pano__.jpg" << "pano" << "pano";
    QTest::newRow("folder") << 1 << "images/room.jpg" << "room" << "images/room";
    QTest::newRow("face suffix kept for equirectangular") << 1 << "pano_5.jpg" << "pano_5" << "pano_5";
    QTest::newRow("cube faces f") << 6 << "pano_f.jpg" << "pano" << "pano";
    QTest::newRow("cube faces 0") << 6 << "pano_0.tif" << "pano" << "pano";
}

void TestZqPanoramaNode::names()
{
    QFETCH(int, inputType);
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, withPath);
    ZqPanoramaNode node;
    node.input()->inputType = InputType(inputType);
    if (inputType == InputTypeCubefaces)
        node.input()->cubeFaceFiles[0] = file;
    else
        node.input()->inputFile->rawName = file;
    QCOMPARE(node.nodeName(false), name);
    QCOMPARE(node.nodeName(true), withPath);
    QCOMPARE(node.uqNodeName(), name);

    node.userdata()->setTitle("$n tour\twith\n  lines");
    QCOMPARE(node.displayName(0), name + " tour with lines");
    node.userdata()->setTitle(QString(30, QLatin1Char('x')));
    QVERIFY(node.displayName(10).size() <= 10);
    QVERIFY(node.displayName(10).endsWith(QChar(0x2026)));
    ZqPanoramaNode empty;
    QCOMPARE(empty.displayName(0), QString("Node"));
}

void TestZqPanoramaNode::tags()
{
    VsrPanoramaProject project;
    const auto a = project.addNode("node1");
    const auto b = project.addNode("node2");
    a->userdata()->addTag("mine");
    a->userdata()->setLatitude(47);
    a->panorama()->setPanoType(PanoTypeEquirectangular);
    a->input()->inputFile->rawName = "a.jpg";
    add<ZqPanoramaElementPointHotspot>(*a, "Point01");
    add<ZqPanoramaElementPointHotspot>(*a, "Point02");
    auto sound = add<ZqPanoramaElementPinnedMedia>(*a, "_background");
    sound->itemType = SoundItemAudio;
    add<ZqPanoramaElementClip>(*a, QString());
    a->streetView()->shareLink = "https://share";
    QCOMPARE(a->autoTags(), QStringList({"#hasGps", "#noTitle", "#noInLinks", "#noOutLinks", "#hasPointHS",
                                         "#hasSounds", "#panoEqui", "#streetviewLink", "#animation"}));
    QCOMPARE(a->nodeTags().first(), QString("mine"));

    // Muting: "#noTitle" muted lets two empty titles count as duplicates.
    project.setMasterNode(QSharedPointer<ZqPanoramaNode>::create(&project, "master"));
    project.projectSettings()->setMutedTags({"#noTitle", "#animation", "#hasGps"});
    QVERIFY(a->autoTags().contains("#duplTitle"));
    QVERIFY(b->autoTags().contains("#duplTitle"));
    QVERIFY(a->autoTags().contains("#animation"));
    QVERIFY(!a->autoTags().contains("#hasGps"));
    QVERIFY(project.masterNode()->autoTags().isEmpty());

    // Model nodes: suffix kinds and the tags inherited through camera points.
    const auto model = project.addNode("node3");
    model->input()->modelFile->rawName = "scan.PLY";
    model->input()->modelTags = "floor1||lab|lab";
    auto camera = add<ZqPanoramaElementFeature>(*model, "node1");
    camera->featureType = ZqPanoramaElementFeature::FeatureNode;
    QVERIFY(model->autoTags().contains("#3dSplat"));
    QVERIFY(model->autoTags().contains("#3dModel"));
    QVERIFY(!model->autoTags().contains("#3dMesh"));
    QCOMPARE(a->modelTags(), QStringList({"floor1", "lab"}));
    QVERIFY(a->autoTags().contains("#has3dCamera"));
    QVERIFY(model->modelTags().isEmpty());
}

void TestZqPanoramaNode::levelling()
{
    ZqPanoramaNode node;
    auto hotspot = add<ZqPanoramaElementPointHotspot>(node, "Point01");
    auto polygon = add<ZqPanoramaElementPolyHotspot>(node, "Poly01");
    polygon->vertices = {QSharedPointer<ZqPanTiltFov>::create(0, 0), QSharedPointer<ZqPanTiltFov>::create(90, 0)};
    auto media = add<ZqPanoramaElementPinnedMedia>(node, "Element01");
    media->pan = 180;
    auto patch = add<ZqPanoramaElementPatch>(node, QString());
    auto camera = add<ZqPanoramaElementFeature>(node, "CameraPoint01");
    auto empty = add<ZqPanoramaElementPolyHotspot>(node, "Poly02");

    // Without levelling every direction stays; pan 180 stays 180.
    node.levelAllElements(false);
    QVERIFY(qAbs(media->pan - 180) < 1e-9);
    QVERIFY(qAbs(hotspot->tilt) < 1e-9);

    node.input()->levelPitch = 10;
    node.levelAllElements(false);
    QVERIFY(qAbs(hotspot->pan) < 1e-9);
    QVERIFY(qAbs(hotspot->tilt + 10) < 1e-9);
    QVERIFY(qAbs(polygon->vertices.at(0)->tilt + 10) < 1e-9);
    QVERIFY(qAbs(media->tilt - 10) < 1e-9);  // behind the viewer the picture tilts the other way
    QCOMPARE(patch->tilt, 0.0);               // patches only move back
    QVERIFY(!node.levelSingleElement(patch, false));
    QVERIFY(node.levelSingleElement(patch, true));
    QVERIFY(qAbs(patch->tilt - 10) < 1e-9);
    QVERIFY(!node.levelSingleElement(camera, false));
    QVERIFY(node.levelSingleElement(empty, false));

    // Both directions restore a vector; roll turns it about the view axis.
    node.input()->levelRoll = -25;
    ZqVector3d<double> v(0.3, -0.4, -0.866);
    const ZqVector3d<double> original = v;
    node.levelVector3d(v, false);
    QVERIFY(qAbs(v.x - original.x) > 1e-3);
    node.levelVector3d(v, true);
    QVERIFY(qAbs(v.x - original.x) < 1e-12 && qAbs(v.y - original.y) < 1e-12 && qAbs(v.z - original.z) < 1e-12);
    QVERIFY(!node.isLeveled());
}

void TestZqPanoramaNode::jsonRecord()
{
    VsrPanoramaProject project;
    const auto node = project.addNode("node7");
    QCOMPARE(node->toJson(ZqPanoramaNode::ExportView).keys(), QStringList({"id", "nodeNumId", "view"}));
    QCOMPARE(node->toJson(ZqPanoramaNode::ExportView).value("nodeNumId").toInt(), 7);
    node->clippingPlanes = QJsonArray{1};
    QVERIFY(!node->toJson(ZqPanoramaNode::JsonExportFlags(0x1fff)).contains("clippingplanes"));
    QVERIFY(node->toJson(ZqPanoramaNode::ExportAll).contains("clippingplanes"));
    QVERIFY(!node->toJson(ZqPanoramaNode::ExportAll).contains("clippingObjects"));

    node->panorama()->setPanoType(PanoTypeEquirectangular);
    node->input()->size = QSize(16384, 8192);
    const QJsonArray levels = node->toJson(ZqPanoramaNode::ExportImage).value("image").toObject().value("levels").toArray();
    QCOMPARE(levels.size(), 5);
    QCOMPARE(levels.last().toObject().value("width").toInt(), 256);

    // A full record read into a new node writes back the same.
    node->userdata()->setTitle("Hall");
    node->userdata()->setLatitude(47.1);
    node->userdata()->setLongitude(15.2);
    node->userdata()->heading = 20;
    auto place = QSharedPointer<ZqDMFloorplanCoordinates>::create();
    place->x = 12;
    place->y = -3;
    node->userdata()->addNewFloorplanCoordinates("fp", place);
    add<ZqPanoramaElementPatch>(*node, QString())->fileName = "p.png";
    add<ZqPanoramaElementPointHotspot>(*node, "Point01")->url = "{node2}";
    add<ZqPanoramaElementPolyHotspot>(*node, "Poly01");
    add<ZqPanoramaElementPinnedMedia>(*node, "Element01");
    add<ZqPanoramaElementClip>(*node, QString())->title = "Clip01";
    add<ZqPanoramaElementControlPoint>(*node, "cp1");
    const QJsonObject record = node->toJson(ZqPanoramaNode::ExportAll);
    const auto copy = project.addNode("node8");
    copy->fromJson(record, false);
    QJsonObject again = copy->toJson(ZqPanoramaNode::ExportAll);
    again.insert("id", "node7");
    again.insert("nodeNumId", 7);
    again.remove("image");  // the tile folder is named after the node
    QJsonObject expected = record;
    expected.remove("image");
    QCOMPARE(again, expected);
    QCOMPARE(copy->userdata()->findFloorplanCoordinates("fp")->y, -3);

    // Absent keys keep their elements; "hotspots" without "polyHotspots" drops the polygons.
    copy->fromJson(QJsonObject{{"hotspots", QJsonArray()}}, false);
    QVERIFY(copy->panoramaElementsType<ZqPanoramaElementHotspot>().isEmpty());
    QCOMPARE(copy->patches().size(), 1);
    copy->fromJson(QJsonObject{{"patches", QJsonArray()}, {"geoRef", QJsonObject{}}}, false);
    QVERIFY(copy->patches().isEmpty());
    QCOMPARE(copy->userdata()->heading, 0.0);

    // Notifications only for what changed; a model node gets its default-view camera.
    QSignalSpy titles(copy.data(), &ZqPanoramaNode::titleUpdated);
    QSignalSpy userdata(copy.data(), &ZqPanoramaNode::userdataUpdated);
    copy->fromJson(QJsonObject{{"userdata", QJsonObject{{"title", "Hall"}}}}, true);
    QCOMPARE(titles.count(), 0);
    copy->fromJson(QJsonObject{{"userdata", QJsonObject{{"title", "New"}}},
                               {"input", QJsonObject{{"model", QJsonObject{{"file", QJsonObject{{"rawName", "m.glb"}}}}}}}},
                   true);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(userdata.count(), 1);
    if (copy->is3dModel()) {
        QVERIFY(copy->findCameraPointById("node8"));
        copy->addDefaultViewCamera();
        QCOMPARE(copy->panoramaElementsType<ZqPanoramaElementFeature>().size(), 1);
    }
}

void TestZqPanoramaNode::legacyConfiguration()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<panorama><id>node4</id>"
        "<input><patch><imagepatch><filename>p.png</filename></imagepatch></patch></input>"
        "<hotspots><hotspot><id>a</id><type>point</type></hotspot><hotspot><id>b</id></hotspot>"
        "<hotspot><id>c</id><type>poly</type></hotspot></hotspots>"
        "<sounds><backgroundfile>music.mp3</backgroundfile><backgroundlevel>0.5</backgroundlevel></sounds>"
        "<clip><title>Clip01</title></clip><controlpoint><id>cp1</id></controlpoint>"
        "</panorama>")));
    VsrConfigPanorama config(doc.documentElement());
    ZqPanoramaNode node;
    node.readFromConfig(&config, true);
    QCOMPARE(node.id(), QString("node4"));
    QCOMPARE(node.patches().size(), 1);
    QCOMPARE(node.panoramaElementsType<ZqPanoramaElementHotspot>().size(), 2);
    const auto background = node.getBackgroundSound();
    QVERIFY(background);
    QCOMPARE(background->level, 0.5);
    QCOMPARE(background->mode, 1);
    QCOMPARE(node.panoramaElementsType<ZqPanoramaElementClip>().size(), 1);
    QCOMPARE(node.controlPoints(false).size(), 1);
    for (const auto& element : node.elements)
        QCOMPARE(element->nodeId, QString("node4"));

    // Without element reading only maps and control points come.
    ZqPanoramaNode master;
    master.readFromConfig(&config, false);
    QCOMPARE(master.elements.size(), 1);

    // Writing back: two patches and a point hotspot, clips untouched, camera points not written.
    node.elements.clear();
    add<ZqPanoramaElementPatch>(node, QString());
    add<ZqPanoramaElementPatch>(node, QString());
    add<ZqPanoramaElementPointHotspot>(node, "Point01");
    add<ZqPanoramaElementFeature>(node, "CameraPoint01");
    node.writePanoramaElements();
    QCOMPARE(config.input()->patch()->items().size(), 2);
    QCOMPARE(config.hotspotCount(), 1);
    QCOMPARE(config.clips().size(), 1);
    QCOMPARE(config.controlPoints().size(), 0);
}

void TestZqPanoramaNode::stateQueries()
{
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    QVERIFY(node->isEmpty());
    QVERIFY(!node->hasImage());
    node->input()->inputType = InputTypeCubefaces;
    QVERIFY(node->hasImage());
    node->input()->inputType = InputTypeUnknown;
    QVERIFY(!node->hasImage());

    node->input()->modelFile->rawName = "model.spz";
    QVERIFY(!node->isEmpty());
    node->input()->modelFile->rawName = "model.SPZ";
    QVERIFY(node->isSplat());
    node->input()->modelType = InputModelGlb;
    QVERIFY(node->is3dMesh());
    QVERIFY(!node->isSplat());
    node->input()->modelType = InputModelAuto;
    node->input()->modelFile->rawName = "tiles.json";
    QVERIFY(node->is3dMesh());
    node->input()->modelType = InputModel3dTiles;
    QVERIFY(!node->is3dMesh() && !node->isSplat());

    // The default-view camera goes before the first camera point.
    add<ZqPanoramaElementPatch>(*node, QString());
    add<ZqPanoramaElementPatch>(*node, QString());
    add<ZqPanoramaElementFeature>(*node, "CameraPoint01");
    node->addDefaultViewCamera();
    QCOMPARE(node->elements.at(2).dynamicCast<ZqPanoramaElementFeature>()->id, QString("node1"));
    QVERIFY(node->elements.at(2).dynamicCast<ZqPanoramaElementFeature>()->locked);
    node->addDefaultViewCamera();
    QCOMPARE(node->elements.size(), 4);

    // Broken automatic placement: a node link to a node without GPS.
    const auto target = project.addNode("node2");
    auto hotspot = add<ZqPanoramaElementPointHotspot>(*node, "Point01");
    hotspot->linkType = HotspotLinkNode;
    hotspot->url = "{node2}";
    QVERIFY(!node->hasBrokenAutoPlaceHS());
    hotspot->autoPlace = true;
    QVERIFY(node->hasBrokenAutoPlaceHS());
    target->userdata()->setLatitude(1);
    QVERIFY(!node->hasBrokenAutoPlaceHS());

    project.setCurrentNode(node);
    QVERIFY(node->isCurrentNode());
    node->addReloadQueue();
    node->addReloadQueue();
    QCOMPARE(project.reloadList, QList<QString>{"node1"});
}

VISTREL_TEST_MAIN(TestZqPanoramaNode)
#include "tst_zqpanoramanode.moc"
