#include "vistreltest.h"

#include "dmrecordfixtures.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanorama.h"
#include "config/animation/vsrconfigpanoramaanimation.h"
#include "config/animation/vsrconfigpanoramaanimationclip.h"
#include "config/animation/vsrconfigpanoramaanimationkeyframe.h"
#include "config/animation/vsrconfigpanoramaanimationsequenceelement.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/vsrconfigpanoramainput.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/vsrconfigpanoramaprojectsettings.h"
#include "config/elements/vsrconfigpanoramasounditem.h"
#include "config/vsrconfigpanoramauserdata.h"
#include "config/vsrconfigpanoramaviewingparameter.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqkeyframe.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

// Records imported from a legacy configuration hold what the project file's
// JSON form of the same project holds.
class TestZqDMConfigImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void importMatchesProjectJson_data();
    void importMatchesProjectJson();
    void userdataDefaults();
    void viewingParametersUnits();
    void inputImport();
    void keyframeTrackIds_data();
    void keyframeTrackIds();
    void keyframeExportAndEquality();
    void animationsImport();
    void settingsImport();
    void settingsCustomProperties();
    void mapGridExchange();
};

using namespace DMRecordFixtures;

namespace {

// The JSON form of a record imported from its configuration node.
template<class Record, class Config>
QJsonObject importedJson(Config* config)
{
    Record record;
    record.setFromConfig(config);
    return record.toJson();
}

// A configuration root read back from the XML text of `xml`.
struct Root
{
    explicit Root(const QString& xml)
    {
        if (!doc.setContent(xml))
            qFatal("bad fixture XML");
        root = std::make_unique<VsrConfigPanorama>(doc.documentElement());
    }
    QDomDocument doc;
    std::unique_ptr<VsrConfigPanorama> root;
};

// A panorama filled through the configuration writers, then written out and
// read again so that every value goes through its stored text.
QString legacyPanorama()
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<panorama/>"));
    VsrConfigPanorama root(doc.documentElement());
    VsrConfigPanoramaUserdata* u = root.userdata();
    u->setTitle("Hall");
    u->setDescription("Main hall");
    u->setAuthor("Ann");
    u->setDateTime("noon");
    u->setCopyright("c2023");
    u->setSource("cam");
    u->setInformation("info");
    u->setComment("note");
    u->setCustomNodeId("H1");
    u->setTags("a|b||a");
    u->setCaptureDateTime(QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC));
    u->setLatitude("47.5");
    u->setLongitude("8.25");
    u->setAltitude(400);
    u->setHeading(90);
    ZqConfigCustomPropValue* v = u->customProps()->addNewCustomPropValue();
    v->setVariableName("floor");
    v->setPropValue("2");

    VsrConfigPanoramaViewingparameter* view = root.viewingParameter();
    view->pan()->setStart(10);
    view->pan()->setMinimum(-90);
    view->pan()->setMaximum(90);
    view->tilt()->setStart(-5);
    view->tilt()->setMinimum(-45);
    view->tilt()->setMaximum(45);
    view->fov()->setStart(80);
    view->fov()->setFovMinUnit(FovMinUnitDegrees);
    view->fov()->setMinimum(10);
    view->fov()->setMaximum(110);
    view->fov()->setMaxFovStereographic(300);
    view->fov()->setMaxFovFisheye(350);
    view->setScaleToFit(true);
    view->setProjection(ProjectionStereo);
    view->setCameraPosition3d(ZqVector3dD(1, 2, 3));
    view->cameraOrientation3d()->setPan(4);
    view->cameraOrientation3d()->setTilt(5);
    view->cameraOrientation3d()->setFov(60);
    view->setCameraMode3d(CameraModeWalk);
    view->setFlyInProjection(ProjectionFisheye);
    view->flyInStart()->setPan(1);
    view->flyInStart()->setTilt(-80);
    view->flyInStart()->setFov(160);
    view->setDefaultViewTimestamp(QDateTime(QDate(2022, 6, 7), QTime(8, 9, 10), Qt::UTC));

    VsrConfigPanoramaStreetview* sv = root.streetview();
    sv->setPhotoId("p1");
    sv->setShareLink("https://x/y");
    sv->setPlaceIds({"a", "b"});
    sv->setExternalLinks({"e"});
    sv->setUploadTimestamp(QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC));
    sv->setPanOffset(12.5);
    return doc.toString();
}

} // namespace

void TestZqDMConfigImport::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestZqDMConfigImport::importMatchesProjectJson_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("userdata") << "userdata" << QByteArray(
        R"({"title":"Hall","description":"Main hall","author":"Ann","datetime":"noon","copyright":"c2023","source":"cam",)"
        R"("information":"info","comment":"note","captureDateTime":"2023-01-02T03:04:05Z","tags":["a","b"],)"
        R"("customNodeId":"H1","customValues":{"floor":"2"}})");
    QTest::newRow("view") << "view" << viewJson;
    QTest::newRow("streetview") << "streetview" << streetviewJson;
}

void TestZqDMConfigImport::importMatchesProjectJson()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    const QJsonObject projectJson = QJsonDocument::fromJson(json).object();
    Root legacy(legacyPanorama());
    QJsonObject fromConfig;
    QJsonObject fromJson;
    if (record == "userdata") {
        ZqDMUserdata imported(legacy.root->userdata());
        QCOMPARE(imported.latitude, 47.5);
        QCOMPARE(imported.longitude, 8.25);
        QCOMPARE(imported.altitude, 400.0);
        QCOMPARE(imported.heading, 90.0);
        fromConfig = imported.toJson();
        fromJson = reread<ZqDMUserdata>(projectJson);
    } else if (record == "view") {
        fromConfig = importedJson<ZqViewingParameters>(legacy.root->viewingParameter());
        fromJson = reread<ZqViewingParameters>(projectJson);
    } else {
        fromConfig = importedJson<ZqDMStreetView>(legacy.root->streetview());
        fromJson = reread<ZqDMStreetView>(projectJson);
    }
    QCOMPARE(fromConfig, projectJson);
    QCOMPARE(fromJson, projectJson);
}

void TestZqDMConfigImport::userdataDefaults()
{
    Root legacy(R"(<panorama><userdata><latitude></latitude>
        <floorplancoordinates><floorplanid>f1</floorplanid><x>1</x></floorplancoordinates>
        <floorplancoordinates><floorplanid>f1</floorplanid><x>7</x><autoplace>1</autoplace></floorplancoordinates>
        </userdata></panorama>)");
    ZqDMUserdata u(legacy.root->userdata());
    QVERIFY(!u.hasGps());
    QCOMPARE(u.altitude, -10000.0);
    QCOMPARE(u.floorplanCoordinates.size(), 1);
    QCOMPARE(u.findFloorplanCoordinates("f1")->x, 7);
    QVERIFY(u.findFloorplanCoordinates("f1")->autoPlace);
    ZqDMUserdata none(nullptr);
    QVERIFY(none.customValues);
}

void TestZqDMConfigImport::viewingParametersUnits()
{
    Root degrees(R"(<panorama><viewingparameter><fov><minunit>degrees</minunit><min>30</min></fov></viewingparameter></panorama>)");
    ZqViewingParameters v;
    v.setFromConfig(degrees.root->viewingParameter());
    QCOMPARE(v.fovMinUnit, FovMinUnitDegrees);
    QCOMPARE(v.minFov, 30.0);

    Root pixels(R"(<panorama><viewingparameter><fov><min>30</min></fov></viewingparameter></panorama>)");
    ZqViewingParameters p;
    p.setFromConfig(pixels.root->viewingParameter());
    QCOMPARE(p.fovMinUnit, FovMinUnitPixels);
    QCOMPARE(p.minFov, 2.0);
    QVERIFY(p.scaleToFit);
    QCOMPARE(p.maxFovStereographic, 330.0);

    // Written back, the minimum goes to the key of its unit.
    p.minFov = 4;
    p.setToConfig(pixels.root->viewingParameter());
    QCOMPARE(pixels.root->viewingParameter()->fov()->minimumPixels(), 4.0);
    QCOMPARE(pixels.root->viewingParameter()->fov()->minimum(), 30.0);
    ZqViewingParameters again;
    again.setFromConfig(pixels.root->viewingParameter());
    QCOMPARE(again.toJson(), p.toJson());
}

void TestZqDMConfigImport::inputImport()
{
    Root legacy(R"(<panorama><input><type>cubefaces</type><filename>room.jpg</filename>
        <filenamefront>f.jpg</filenamefront><filenamebottom>d.jpg</filenamebottom><stereolr>0</stereolr>
        <videofile>v.mp4</videofile><urlsafevideofile>v_1.mp4</urlsafevideofile><videoendaction>opennode</videoendaction>
        <nextnodeid>n2</nextnodeid><hfov>200</hfov><width>800</width><height>400</height><hideinlist>1</hideinlist>
        </input></panorama>)");
    ZqPanoInput input(nullptr, legacy.root->input());
    QCOMPARE(input.inputType, InputTypeCubefaces);
    QCOMPARE(input.inputFile->rawName, QStringLiteral("room.jpg"));
    QCOMPARE(input.cubeFaceFiles.at(0), QStringLiteral("f.jpg"));
    QCOMPARE(input.cubeFaceFiles.at(5), QStringLiteral("d.jpg"));
    QVERIFY(!input.stereoLR);
    QCOMPARE(input.videoFile->safeName, QStringLiteral("v_1.mp4"));
    QCOMPARE(input.videoEndAction, VideoEndOpenNode);
    QCOMPARE(input.nextNodeId, QStringLiteral("n2"));
    QCOMPARE(input.hfov, 200.0);
    QCOMPARE(input.size, QSize(800, 400));
    QVERIFY(input.hideInList);
    QCOMPARE(input.altVideoFiles.size(), 3);
    for (const auto& file : input.altVideoFiles)
        QVERIFY(file->rawName.isEmpty());
    QCOMPARE(input.modelScale, 1.0);
    QVERIFY(!input.modelTransitions);
    QVERIFY(input.optimizeTimestamp.isNull());
    QVERIFY(input.partialValues.isEmpty());

    Root bad(R"(<panorama><input><type>Cubefaces</type><videoendaction>explode</videoendaction></input></panorama>)");
    ZqPanoInput fallback(nullptr, bad.root->input());
    QCOMPARE(fallback.inputType, InputTypeAuto);
    QCOMPARE(fallback.videoEndAction, VideoEndLoop);
}

void TestZqDMConfigImport::keyframeTrackIds_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("trackId");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("hotspot");
    QTest::addColumn<QString>("variable");
    QTest::newRow("hotspot pan") << "additional" << "spot1|pan" << int(KeyframePropertyHotspotPan) << "spot1" << "";
    QTest::newRow("upper PAN") << "additional" << "spot1|PAN" << int(KeyframePropertyVariableValue) << "" << "spot1|PAN";
    QTest::newRow("three parts") << "additional" << "a|b|pan" << int(KeyframePropertyVariableValue) << "" << "a|b|pan";
    QTest::newRow("plain") << "additional" << "spot1" << int(KeyframePropertyVariableValue) << "" << "spot1";
    QTest::newRow("empty hotspot") << "additional" << "|tilt" << int(KeyframePropertyHotspotTilt) << "" << "";
    QTest::newRow("fov with track") << "fov" << "speed" << int(KeyframePropertyVariableValue) << "" << "speed";
    QTest::newRow("fov") << "fov" << "" << int(KeyframePropertyFov) << "" << "";
}

void TestZqDMConfigImport::keyframeTrackIds()
{
    QFETCH(QString, property);
    QFETCH(QString, trackId);
    QFETCH(int, expected);
    QFETCH(QString, hotspot);
    QFETCH(QString, variable);
    QDomDocument doc;
    doc.setContent(QStringLiteral("<keyframe><property>%1</property><additionaltrackid>%2</additionaltrackid></keyframe>")
                       .arg(property, trackId));
    VsrConfigPanoramaAnimationKeyframe node(doc.documentElement());
    ZqKeyframe k;
    k.setFromConfig(&node);
    QCOMPARE(int(k.keyframeProperty), expected);
    QCOMPARE(k.hotspotId, hotspot);
    QCOMPARE(k.variableName, variable);
}

void TestZqDMConfigImport::keyframeExportAndEquality()
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<keyframe/>"));
    VsrConfigPanoramaAnimationKeyframe node(doc.documentElement());
    ZqKeyframe k;
    k.keyframeProperty = KeyframePropertyHotspotPan;
    k.hotspotId = "spot1";
    k.keyframeType = KeyframeTypeBezier;
    k.valueIn = QPointF(1, 2);
    k.valueOut = QPointF(3, 4);
    k.time = 50;
    k.setToConfig(&node);
    QCOMPARE(node.additionalTrackId(), QStringLiteral("spot1|pan"));
    QCOMPARE(node.readValueString("property", QString()), QStringLiteral("hotspotpan"));
    ZqKeyframe back;
    back.setFromConfig(&node);
    QVERIFY(back == k);
    QCOMPARE(back.valueOut, QPointF(3, 4));

    ZqKeyframe a;
    ZqKeyframe b;
    a.value = 100;
    b.value = 100.05;
    QVERIFY(a == b);
    b.value = 100.2;
    QVERIFY(!(a == b));
    a.value = 0;
    b.value = 0.0000001;
    QVERIFY(!(a == b));
    a.value = 100;
    b.value = 100.1001;
    QVERIFY(!(a == b));
    QVERIFY(b == a);
    b.value = 100;
    b.hotspotId = "x";
    b.valueString = "y";
    QVERIFY(a == b);
    a.keyframeType = b.keyframeType = KeyframeTypeBezier;
    a.transitionTime = 5;
    QVERIFY(a == b);
}

void TestZqDMConfigImport::animationsImport()
{
    Root legacy(R"(<panorama>
        <animation><sequenceelement><nodeid>n1</nodeid><cliptitle>C1</cliptitle><transitiontype>crossdissolve</transitiontype></sequenceelement>
          <sequenceelement><nodeid>n2</nodeid><cliptitle>C2</cliptitle></sequenceelement>
          <sequenceelement><nodeid>n1</nodeid><cliptitle>C1</cliptitle></sequenceelement></animation>
        <animation><title>Second</title></animation></panorama>)");
    ZqDMAnimations list;
    list.addNewAnimation("stale");
    list.setFromConfig(legacy.root.get());
    QCOMPARE(list.animations.size(), 2);
    QCOMPARE(list.animations.at(0)->title, QStringLiteral("Animation01"));
    QCOMPARE(list.animations.at(0)->findSequenceElements("n1", "C1"), (QList<int>{0, 2}));
    QCOMPARE(list.animations.at(1)->title, QStringLiteral("Second"));
    const QJsonValue json = list.toJson();
    QCOMPARE(json.toArray().at(0).toObject().value("sequenceElements").toArray().at(1).toObject(),
             parseObject(R"({"nodeId":"n2","pTitle":"C2"})"));
    list.setFromConfig(nullptr);
    QVERIFY(list.animations.isEmpty());
}

void TestZqDMConfigImport::settingsImport()
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<panorama/>"));
    {
        VsrConfigPanorama root(doc.documentElement());
        VsrConfigPanoramaProjectSettings* s = root.projectSettings();
        s->userdata()->setTitle("Tour");
        s->userdata()->setAuthor("Ann");
        s->writeValueInteger("usenodealtitude", 1);
        s->writeValueString("mutedtags", "a||b|A|");
        s->writeValueMap("tagcolors", QVariantMap{{"a", "orange"}});
        s->writeValueMapBin("tagsymbols", QVariantMap{{"c", "S"}});
        s->writeValueMap("translationsnames", QVariantMap{{"fr", "Francais"}});
        VsrConfigPanoramaControlPointData* first = s->pAddNewControlPointData();
        first->setId("cp");
        first->setSymbol("1");
        VsrConfigPanoramaControlPointData* second = s->pAddNewControlPointData();
        second->setId("cp");
        second->setSymbol("2");
        second->setDescription("later");
        s->getBackgroundSound()->setFilename("music.mp3");
        root.output()->writeValueString("googleaccountid", "acc");
        root.floorplans()->writeValueString("googleapikey", "key");
        root.streetviewProject()->addNewLevel("g", "Ground", 1.5);
    }
    Root legacy(doc.toString());
    ZqProjectSettings settings;
    settings.setFromConfig(legacy.root.get());
    QCOMPARE(settings.title, QStringLiteral("Tour"));
    QCOMPARE(settings.author, QStringLiteral("Ann"));
    QVERIFY(settings.useAltitude);
    QVERIFY(settings.translation.hotspotMedia);
    QCOMPARE(settings.translation.names.value("fr").toString(), QStringLiteral("Francais"));
    QCOMPARE(settings.mutedTags(), (QList<QString>{"A", "a", "b"}));
    QCOMPARE(settings.tagColors(), (QVariantMap{{"a", "orange"}}));
    QCOMPARE(settings.tagSymbols(), (QVariantMap{{"c", "S"}}));
    QCOMPARE(settings.controlPointData.size(), 1);
    QCOMPARE(settings.controlPointData.value("cp")->symbol, QStringLiteral("2"));
    QCOMPARE(settings.controlPointData.value("cp")->description, QStringLiteral("later"));
    QVERIFY(settings.hasBackgroundSound());
    QCOMPARE(settings.backgroundSound->fileName, QStringLiteral("music.mp3"));
    QCOMPARE(settings.streetView.accountId, QStringLiteral("acc"));
    QCOMPARE(settings.googleApiKey, QStringLiteral("key"));
    QCOMPARE(settings.streetView.levels.size(), 1);
    QCOMPARE(settings.streetView.levels.first()->index, 1.5);
    QCOMPARE(settings.mapGrid.spacing, 10.0);

    // The same project through its JSON form.
    ZqProjectSettings viaJson;
    viaJson.fromJson(settings.toJson());
    QCOMPARE(viaJson.toJson(), settings.toJson());

    const QUuid first = settings.uuid;
    settings.setFromConfig(legacy.root.get());
    QVERIFY(settings.uuid != first);

    Root plain(R"(<panorama/>)");
    ZqProjectSettings noSound;
    noSound.setFromConfig(plain.root.get());
    QVERIFY(!noSound.hasBackgroundSound());
}

void TestZqDMConfigImport::settingsCustomProperties()
{
    Root legacy(R"(<panorama>
        <customproperty><variablename>floor</variablename><type>number</type>
          <metadata><limits>minmaxslider</limits><minvalue>2</minvalue><listvalues>a|Alpha</listvalues><listvalues>plain</listvalues><listvalues>x|y|z</listvalues></metadata></customproperty>
        <customproperty><variablename>wing</variablename><type>text</type><propertytype>hotspot</propertytype></customproperty>
        <customproperty><variablename>floor</variablename><description>again</description></customproperty>
        </panorama>)");
    ZqProjectSettings settings;
    settings.setFromConfig(legacy.root.get());
    QCOMPARE(settings.customProperties.size(), 2);
    const auto floor = settings.customProperties.value("floor");
    QCOMPARE(floor->description, QStringLiteral("again"));
    QCOMPARE(floor->index, 2);
    QCOMPARE(settings.customPropertyIndex.size(), 3);
    QCOMPARE(settings.customPropertyIndex, (QMap<int, QString>{{0, "floor"}, {1, "wing"}, {2, "floor"}}));
    const auto wing = settings.customProperties.value("wing");
    QCOMPARE(wing->propertyType, SkinVariablePropertyHotspot);
    QCOMPARE(wing->precision, 1);
    QCOMPARE(wing->maxValue, 0.0);

    Root single(R"(<panorama><customproperty><variablename>floor</variablename>
          <metadata><limits>minmaxslider</limits><minvalue>2</minvalue><listvalues>a|Alpha</listvalues><listvalues>plain</listvalues><listvalues>x|y|z</listvalues></metadata></customproperty></panorama>)");
    ZqProjectSettings one;
    one.setFromConfig(single.root.get());
    const auto p = one.customProperties.value("floor");
    QCOMPARE(p->list, (QList<QPair<QString, QString>>{{"a", "Alpha"}}));
    QCOMPARE(p->ui, SkinVariableLimitsMinMaxSlider);
    QCOMPARE(p->minValue, 2.0);
    QCOMPARE(p->maxValue, 0.0);
    QCOMPARE(p->type, SkinVariableNumber);
}

void TestZqDMConfigImport::mapGridExchange()
{
    Root legacy(R"(<panorama/>)");
    VsrConfigPanoramaMapGrid* node = legacy.root->projectSettings()->mapGrid();
    ZqProjectMapGrid grid;
    grid.setFromConfig(node);
    QCOMPARE(grid.spacing, 10.0);
    QCOMPARE(grid.color, QColor(Qt::black));
    grid.visible = true;
    grid.angle = 12.5;
    grid.anchor = QPointF(1234567.8, 0.5);
    grid.setToConfig(node);
    QCOMPARE(node->anchor()->xString(), QStringLiteral("1.23457e+06"));
    ZqProjectMapGrid back;
    back.setFromConfig(node);
    QVERIFY(back.visible);
    QCOMPARE(back.angle, 12.5);
    QCOMPARE(back.anchor.y(), 0.5);
    grid.setFromConfig(nullptr);
}

VISTREL_TEST_MAIN(TestZqDMConfigImport)
#include "tst_zqdmconfigimport.moc"
