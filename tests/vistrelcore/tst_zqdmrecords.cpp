#include "vistreltest.h"

#include "dmrecordfixtures.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmcontrolpointdata.h"
#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqdmcustompropvalues.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqkeyframe.h"
#include "panoramanode/zqpanoramanode.h"
#include "datamodel/zqprojectmapgrid.h"
#include "datamodel/zqprojecttagdata.h"
#include "datamodel/zqviewingparameters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <functional>

// The small records of the project file: JSON form, defaults for missing and
// mistyped members, and equality.
class TestZqDMRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void wrongTypesGiveDefaults_data();
    void wrongTypesGiveDefaults();
    void fileRecord();
    void streetViewPartialRead();
    void customValuesJson();
    void userdataPosition();
    void userdataEquality();
    void userdataTags();
    void userdataFromJsonResult();
    void userdataCopySharesValues();
    void viewingParametersJson();
    void tagDataAndControlPoints();
    void mapGridJson();
    void customPropertyJson();
    void sequences();
    void keyframeJson();
    void keyframeUnknownPropertyKept();
    void formatVersions();
};

using namespace DMRecordFixtures;

namespace {

using Converter = std::function<QJsonObject(const QJsonObject&)>;

// The round trip of each record kind, by the name the tables use.
QMap<QString, Converter> converters()
{
    return {
        {"file", reread<ZqDMFile>},
        {"streetview", reread<ZqDMStreetView>},
        {"userdata", reread<ZqDMUserdata>},
        {"customValues", reread<ZqDMCustomPropValues>},
        {"view", reread<ZqViewingParameters>},
        {"tag", reread<ZqProjectTagData>},
        {"grid", reread<ZqProjectMapGrid>},
        {"customProperty", reread<ZqDMCustomProperty>},
        {"controlPoint", reread<ZqDMControlPointData>},
        {"sequence", reread<ZqDMAnimationSequence>},
        {"keyframe", reread<ZqKeyframe>},
    };
}

} // namespace

void TestZqDMRecords::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestZqDMRecords::roundTrip_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("file") << "file" << QByteArray(R"({"rawName":"$(base)/a b.jpg","safeName":"a_b.jpg"})");
    QTest::newRow("streetview") << "streetview" << streetviewJson;
    QTest::newRow("userdata") << "userdata" << QByteArray(
        R"({"title":"Hall","description":"d","author":"au","datetime":"noon","copyright":"c","source":"s",)"
        R"("information":"i","comment":"co","captureDateTime":"2023-01-02T03:04:05Z","tags":["a","b"],)"
        R"("customNodeId":"n7","customValues":{"floor":"2","wing":"east"}})");
    QTest::newRow("view degrees") << "view" << viewJson;
    QTest::newRow("view pixels") << "view" << QByteArray(
        R"({"default":{"pan":0,"tilt":0,"fov":100,"projection":4},"min":{"pan":0,"tilt":-90,"fov":0,"fovPixel":1.5},)"
        R"("max":{"pan":360,"tilt":90,"fov":120,"scaleToFit":false,"fovStereographic":270,"fovFisheye":360},)"
        R"("flyIn":{"pan":0,"tilt":-90,"fov":170,"projection":9},"cameraPosition3d":{"x":0,"y":0,"z":0},)"
        R"("cameraOrientation3d":{"pan":0,"tilt":0,"fov":100},"cameraMode3d":"orbit","defaultViewTimestamp":""})");
    QTest::newRow("tag") << "tag" << QByteArray(R"({"muted":true,"autoTagExportName":"Rooms","color":"orange","symbol":"S"})");
    QTest::newRow("tag default") << "tag" << QByteArray("{}");
    QTest::newRow("grid") << "grid" << QByteArray(
        R"({"visible":true,"spacing":2.5,"angle":30,"color":"#ff0000","anchor":{"x":1.5,"y":-2}})");
    QTest::newRow("customProperty number") << "customProperty" << QByteArray(
        R"({"description":"Floor","defaultValue":"1","type":"number","propertyType":"hotspot","index":3,)"
        R"("ui":"minmaxslider","minValue":-1,"maxValue":9,"precision":1})");
    QTest::newRow("customProperty list") << "customProperty" << QByteArray(
        R"({"description":"","defaultValue":"","type":"text","propertyType":"userdata","index":0,)"
        R"("ui":"listcombobox","list":[["a","Alpha"],["b","Beta"]]})");
    QTest::newRow("controlPoint") << "controlPoint" << QByteArray(R"({"symbol":"X","description":"door"})");
    QTest::newRow("sequence") << "sequence" << QByteArray(
        R"({"title":"Tour","sequenceElements":[{"nodeId":"node1","pTitle":"Clip01"},{"nodeId":"node2","pTitle":"Clip02"}]})");
    QTest::newRow("sequence empty") << "sequence" << QByteArray(R"({"title":"","sequenceElements":[]})");
    QTest::newRow("keyframe bezier") << "keyframe" << QByteArray(
        R"({"time":120,"value":45.5,"keyframeType":"bezier","valueIn":{"x":100,"y":40},"valueOut":{"x":140,"y":50},)"
        R"("keyframeProperty":"pan"})");
    QTest::newRow("keyframe projection") << "keyframe" << QByteArray(
        R"({"time":0,"value":9,"transitionTime":0,"keyframeType":"hold","keyframeProperty":"projection"})");
    QTest::newRow("keyframe variable") << "keyframe" << QByteArray(
        R"({"time":5,"valueString":"abc","keyframeType":"linear","keyframeProperty":"variablevalue","variableName":"speed"})");
    QTest::newRow("keyframe hotspot") << "keyframe" << QByteArray(
        R"({"time":5,"value":1,"keyframeType":"linear","keyframeProperty":"hotspottilt","hotspotId":"spot1"})");
    QTest::newRow("keyframe newer property") << "keyframe" << QByteArray(
        R"({"time":7,"keyframeProperty":"target","future":{"a":[1,2]}})");
}

void TestZqDMRecords::roundTrip()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    QVERIFY(!json.isEmpty());
    const QJsonObject once = converters().value(record)(object);
    QCOMPARE(QJsonDocument(once).toJson(QJsonDocument::Compact), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void TestZqDMRecords::wrongTypesGiveDefaults_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // Every member of the wrong JSON type: the readers fall back, nothing crashes.
    QTest::newRow("streetview") << "streetview"
        << QByteArray(R"({"photoId":5,"shareLink":[],"placeIds":"abc","externalLinks":[1,"x"],"uploadTimestamp":"yesterday","panOffset":"3"})")
        << QByteArray(R"({"photoId":"","shareLink":"","placeIds":[],"externalLinks":["","x"],"uploadTimestamp":"","panOffset":0})");
    QTest::newRow("tag") << "tag" << QByteArray(R"({"muted":"yes","color":3,"symbol":null})") << QByteArray("{}");
    QTest::newRow("grid") << "grid" << QByteArray(R"({"visible":1,"spacing":"2","angle":null,"anchor":[1,2]})")
        << QByteArray(R"({"visible":false,"spacing":1,"angle":0,"color":"#000000","anchor":{"x":0,"y":0}})");
    QTest::newRow("customProperty") << "customProperty"
        << QByteArray(R"({"description":1,"type":"Number","propertyType":5,"index":"2","ui":"slider","list":[["one"],["a","b","c"],"x"]})")
        << QByteArray(R"({"description":"","defaultValue":"","type":"text","propertyType":"userdata","index":-1,"ui":"none","list":[["a","b"]]})");
    QTest::newRow("sequence") << "sequence" << QByteArray(R"({"title":7,"sequenceElements":[3,{"nodeId":1}]})")
        << QByteArray(R"({"title":"","sequenceElements":[{"nodeId":"","pTitle":""},{"nodeId":"","pTitle":""}]})");
    QTest::newRow("view untouched") << "view"
        << QByteArray(R"({"default":5,"min":{"pan":"x"},"max":[],"flyIn":{"projection":1},"cameraMode3d":"Fly Over"})")
        << QJsonDocument(ZqViewingParameters().toJson()).toJson(QJsonDocument::Compact);
    QTest::newRow("keyframe") << "keyframe"
        << QByteArray(R"({"time":-3.7,"value":"x","keyframeType":"Bezier","valueIn":{"x":1},"keyframeProperty":"fov"})")
        << QByteArray(R"({"time":-3,"value":0,"keyframeType":"linear","keyframeProperty":"fov"})");
    QTest::newRow("customValues") << "customValues" << QByteArray(R"({"a":1,"b":"x"})")
        << QByteArray(R"({"a":"","b":"x"})");
}

void TestZqDMRecords::wrongTypesGiveDefaults()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const QJsonObject out = converters().value(record)(QJsonDocument::fromJson(input).object());
    QCOMPARE(QJsonDocument(out).toJson(QJsonDocument::Compact),
             QJsonDocument(QJsonDocument::fromJson(expected).object()).toJson(QJsonDocument::Compact));
}

void TestZqDMRecords::fileRecord()
{
    auto node = new ZqPanoramaNode(nullptr, QStringLiteral("n1"));
    ZqDMFile file(node, QStringLiteral("raw"), QStringLiteral("safe"));
    file.fromJson(parseObject(R"({"rawName":"other","safeName":12})"));
    QCOMPARE(file.rawName, QStringLiteral("other"));
    QCOMPARE(file.safeName, QStringLiteral("safe"));
    QCOMPARE(file.node.data(), node);
    delete node;
    QVERIFY(file.node.isNull());
    QCOMPARE(file.rawName, QStringLiteral("other"));
    QCOMPARE(ZqDMFile().toJson(), parseObject(R"({"rawName":"","safeName":""})"));
}

void TestZqDMRecords::streetViewPartialRead()
{
    ZqDMStreetView sv;
    sv.placeIds = QStringList{"a"};
    sv.panOffset = 3;
    sv.uploadTimestamp = QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30, 456), Qt::UTC);
    QCOMPARE(sv.toJson().value("uploadTimestamp").toString(), QStringLiteral("2024-05-01T10:20:30Z"));
    sv.fromJson(parseObject(R"({"photoId":"p"})"));
    QCOMPARE(sv.photoId, QStringLiteral("p"));
    QCOMPARE(sv.placeIds, QStringList{"a"});
    QCOMPARE(sv.panOffset, 3.0);
    QVERIFY(sv.uploadTimestamp.isValid());
    sv.fromJson(sv.toJson());
    QCOMPARE(sv.uploadTimestamp, QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC));
}

void TestZqDMRecords::customValuesJson()
{
    ZqDMCustomPropValues values;
    auto wing = values.addNewCustomPropValue();
    wing->variableName = "wing";
    wing->propValue = "east";
    auto f1 = values.addNewCustomPropValue();
    f1->variableName = "floor";
    f1->propValue = "1";
    auto f2 = values.addNewCustomPropValue();
    f2->variableName = "floor";
    f2->propValue = "2";
    QCOMPARE(values.findCustomPropValue("floor"), f1);
    QVERIFY(values.findCustomPropValue("Floor").isNull());

    ZqDMCustomPropValues back;
    back.fromJson(values.toJson());
    QCOMPARE(back.values().size(), 2);
    QCOMPARE(back.values().at(0)->variableName, QStringLiteral("floor"));
    QCOMPARE(back.values().at(0)->propValue, QStringLiteral("2"));
    QCOMPARE(back.values().at(1)->variableName, QStringLiteral("wing"));

    back.fromJson(QJsonArray{1, 2});
    QVERIFY(back.values().isEmpty());
    values.removeCustomPropValue(QSharedPointer<ZqDMCustomPropValue>::create());
    QCOMPARE(values.values().size(), 3);
    values.removeCustomPropValue(wing);
    QCOMPARE(values.values().size(), 2);
    values.setFromConfig(nullptr);
    QVERIFY(values.values().isEmpty());
}

void TestZqDMRecords::userdataPosition()
{
    ZqDMUserdata u;
    QVERIFY(!u.hasGps());
    QVERIFY(u.customValues && u.customValues->values().isEmpty());
    u.setLatitude(47.987654321);
    QCOMPARE(u.latitude, 47.98765432);
    u.altitude = 500;
    u.setLatitude(91);
    QCOMPARE(u.latitude, -1000.0);
    QCOMPARE(u.longitude, 0.0);
    QCOMPARE(u.altitude, 500.0);
    u.setLongitude(10);
    QVERIFY(!u.hasGps());

    u.setLatLonStr("47.5", "");
    QCOMPARE(u.latitude, 47.5);
    QCOMPARE(u.longitude, 0.0);
    u.setLatLonStr("", "8");
    QVERIFY(!u.hasGps());
    u.setLatLonStr("47.5", "181");
    QVERIFY(!u.hasGps());
    u.setLatLonStr("north", "8");
    QVERIFY(!u.hasGps());
    u.setLatLonStr("47.5", "8.25");
    QCOMPARE(u.longitude, 8.25);
}

void TestZqDMRecords::userdataEquality()
{
    ZqDMUserdata a;
    ZqDMUserdata b;
    a.latitude = 47;
    b.latitude = 47 + 1e-13;
    QVERIFY(a.isEqualLocation(b));
    b.latitude = 47;
    b.altitude = 1e-20;
    QVERIFY(!a.isEqualLocation(b));

    a.setTitle("T");
    b.setTitle("T");
    a.tags = QStringList{"x", "y"};
    b.tags = QStringList{"x", "y"};
    b.latitude = 10;
    QVERIFY(a.isEqualUserdata(b));
    b.comment = "c";
    QVERIFY(!a.isEqualUserdata(b));
    b.comment.clear();
    b.tags = QStringList{"x|y"};
    QVERIFY(a.isEqualUserdata(b)); // joined with "|", as the Part defines
    b.setTitle("t");
    QVERIFY(!a.isEqualUserdata(b));
}

void TestZqDMRecords::userdataTags()
{
    ZqDMUserdata u;
    u.readTagList("a||b|a");
    QCOMPARE(u.tags, (QStringList{"a", "b"}));
    u.addTag("Hall 1");
    u.addTag("!?.");
    u.addTag("a");
    QCOMPARE(u.tags, (QStringList{"a", "b", "Hall1"}));
    u.removeTag("b");
    QVERIFY(!u.hasTag("b"));
    QVERIFY(u.hasTag("Hall1"));
}

void TestZqDMRecords::userdataFromJsonResult()
{
    ZqDMUserdata u;
    QSignalSpy titles(&u, &ZqDMUserdata::titleChanged);
    QVERIFY(!u.fromJson(QJsonObject()));
    QVERIFY(!u.fromJson(parseObject(R"({"tags":["x","","x"],"customNodeId":"n"})")));
    QCOMPARE(u.tags, (QStringList{"x", "", "x"}));
    QCOMPARE(u.customNodeId, QStringLiteral("n"));
    QVERIFY(u.fromJson(parseObject(R"({"title":"New"})")));
    QCOMPARE(titles.count(), 1);
    QVERIFY(!u.fromJson(parseObject(R"({"title":"New"})")));
    QCOMPARE(titles.count(), 1);
    QVERIFY(u.fromJson(parseObject(R"({"captureDateTime":"2020-01-01T00:00:00Z"})")));
}

void TestZqDMRecords::userdataCopySharesValues()
{
    ZqDMUserdata a;
    a.setTitle("A");
    a.setLatitude(10);
    a.addNewFloorplanCoordinates("fp", QSharedPointer<ZqDMFloorplanCoordinates>::create());
    ZqDMUserdata b(a);
    QCOMPARE(b.title(), QStringLiteral("A"));
    QCOMPARE(b.latitude, 10.0);
    QVERIFY(b.floorplanCoordinates.isEmpty());
    QCOMPARE(b.customValues, a.customValues);
    b.customValues->addNewCustomPropValue();
    QCOMPARE(a.customValues->values().size(), 1);

    ZqDMUserdata c;
    c.addNewFloorplanCoordinates("own", QSharedPointer<ZqDMFloorplanCoordinates>::create());
    c = a;
    QVERIFY(c.findFloorplanCoordinates("own"));
    QVERIFY(!c.findFloorplanCoordinates("fp"));
    auto later = QSharedPointer<ZqDMFloorplanCoordinates>::create();
    c.addNewFloorplanCoordinates("own", later);
    QCOMPARE(c.findFloorplanCoordinates("own"), later);
    c.removeAllFloorplanCoordinates();
    QVERIFY(c.floorplanCoordinates.isEmpty());
}

void TestZqDMRecords::viewingParametersJson()
{
    const QJsonObject fresh = ZqViewingParameters().toJson();
    QCOMPARE(fresh.value("min").toObject(), parseObject(R"({"pan":0,"tilt":-90,"fov":1,"fovPixel":0})"));
    QCOMPARE(fresh.value("max").toObject().value("scaleToFit"), QJsonValue(false));
    QCOMPARE(fresh.value("default").toObject().value("projection"), QJsonValue(4));
    QCOMPARE(fresh.value("flyIn").toObject().value("projection"), QJsonValue(9));
    QCOMPARE(fresh.value("cameraMode3d"), QJsonValue("orbit"));
    QCOMPARE(fresh.value("defaultViewTimestamp"), QJsonValue(""));

    ZqViewingParameters v;
    v.fovMinUnit = FovMinUnitPixels;
    v.minFov = 3;
    QCOMPARE(v.toJson().value("min").toObject(), parseObject(R"({"pan":0,"tilt":-90,"fov":0,"fovPixel":3})"));
    ZqViewingParameters w;
    w.fromJson(v.toJson());
    QCOMPARE(w.fovMinUnit, FovMinUnitPixels);
    QCOMPARE(w.minFov, 3.0);
    w.fromJson(parseObject(R"({"min":{"fov":10,"fovPixel":0}})"));
    QCOMPARE(w.fovMinUnit, FovMinUnitDegrees);
    QCOMPARE(w.minFov, 10.0);
    w.fromJson(parseObject(R"({"min":{"pan":20}})"));
    QCOMPARE(w.minPan, 20.0);
    QCOMPARE(w.minFov, 10.0);
    w.fromJson(parseObject(R"({"default":{"projection":1}})"));
    QCOMPARE(w.projection, ProjectionRectilinear);
    w.fromJson(parseObject(R"({"default":{"projection":12},"cameraMode3d":" over "})"));
    QCOMPARE(w.projection, ProjectionFisheye);
    QCOMPARE(w.cameraMode3d, CameraModeFlyOver);
    QCOMPARE(w.getMaxFovProjection(ProjectionStereo), w.maxFovStereographic);
    QCOMPARE(w.getMaxFovProjection(ProjectionFisheye), w.maxFovFisheye);
    QCOMPARE(w.getMaxFovProjection(ProjectionCylinder), w.maxFov);
    w.fromJson(parseObject(R"({"defaultViewTimestamp":"not a date"})"));
    QVERIFY(!w.defaultViewTimestamp.isValid());
}

void TestZqDMRecords::tagDataAndControlPoints()
{
    ZqProjectTagData tag;
    tag.muted = true;
    QCOMPARE(tag.toJson(), parseObject(R"({"muted":true})"));
    tag.fromJson(QJsonObject());
    QCOMPARE(tag.color, QStringLiteral("nocolor"));
    QVERIFY(!tag.muted);
    QVERIFY(tag.hasDefaultValues());
    tag.color = "NoColor";
    QVERIFY(!tag.hasDefaultValues());

    ZqDMControlPointData cp;
    cp.description = "door";
    QCOMPARE(cp.toJson(), parseObject(R"({"description":"door"})"));
    QCOMPARE(ZqDMControlPointData().toJson(), QJsonObject());
}

void TestZqDMRecords::mapGridJson()
{
    ZqProjectMapGrid grid;
    grid.fromJson(QJsonObject());
    QCOMPARE(grid.spacing, 1.0);
    QCOMPARE(grid.toJson().value("color").toString(), QStringLiteral("#000000"));
    grid.fromJson(grid.toJson());
    QCOMPARE(grid.color, QColor(Qt::black));
    grid.color = QColor(10, 20, 30, 128);
    const QString text = grid.toJson().value("color").toString();
    QVERIFY2(text.startsWith("rgba(10,20,30,0.50"), qPrintable(text));
    grid.fromJson(grid.toJson());
    QCOMPARE(grid.color.alpha(), 128);
}

void TestZqDMRecords::customPropertyJson()
{
    ZqDMCustomProperty p;
    QCOMPARE(p.propertyType, SkinVariablePropertyNone);
    p.ui = SkinVariableLimitsMinMaxSlider;
    QVERIFY(!p.toJson().contains("minValue"));
    QVERIFY(!p.toJson().contains("precision"));
    p.type = SkinVariableNumber;
    QVERIFY(p.toJson().contains("minValue"));
    QVERIFY(p.toJson().contains("maxValue"));
    QVERIFY(p.toJson().contains("precision"));
    p.fromJson(QJsonObject());
    QCOMPARE(p.propertyType, SkinVariablePropertyUserdata);
    QCOMPARE(p.maxValue, 100.0);
    QCOMPARE(p.precision, 2);
    QCOMPARE(p.index, -1);
}

void TestZqDMRecords::sequences()
{
    ZqDMAnimations list;
    auto tour = list.findAnimation("Tour");
    QCOMPARE(list.animations.size(), 1);
    QCOMPARE(list.findAnimation("Tour"), tour);
    auto twin = list.addNewAnimation("Tour");
    QCOMPARE(list.findAnimation("Tour"), tour);

    tour->addSequenceElement("nodeA", "Clip01");
    tour->addSequenceElement("nodeB", "Clip01");
    tour->addSequenceElement("nodeA", "Clip01");
    QCOMPARE(tour->findSequenceElements("nodeA", "Clip01"), (QList<int>{0, 2}));
    QVERIFY(tour->findSequenceElements("nodeA", "clip01").isEmpty());
    auto lookalike = QSharedPointer<ZqDMSequenceElement>::create();
    lookalike->nodeId = "nodeA";
    lookalike->pTitle = "Clip01";
    tour->removeSequenceElement(lookalike);
    QCOMPARE(tour->sequenceElements.size(), 3);
    tour->removeSequenceElement(tour->sequenceElements.at(1));
    QCOMPARE(tour->findSequenceElements("nodeA", "Clip01"), (QList<int>{0, 1}));

    ZqDMAnimations back;
    back.addNewAnimation("stale");
    back.fromJson(list.toJson());
    QCOMPARE(back.animations.size(), 2);
    QCOMPARE(back.toJson(), list.toJson());
    back.fromJson(QJsonObject());
    QVERIFY(back.animations.isEmpty());
    list.removeAnimation(twin);
    QCOMPARE(list.animations.size(), 1);
}

void TestZqDMRecords::keyframeJson()
{
    ZqKeyframe k;
    k.keyframeProperty = KeyframePropertyPan;
    k.transitionTime = 5;
    k.valueString = "abc";
    QJsonObject json = k.toJson().toObject();
    QVERIFY(!json.contains("transitionTime"));
    QVERIFY(!json.contains("value"));
    QCOMPARE(json.value("valueString"), QJsonValue("abc"));

    k.fromJson(parseObject(R"({"time":12.9,"hotspotId":"spot1","keyframeProperty":"hotspotpan"})"));
    QCOMPARE(k.time, 12);
    QCOMPARE(k.additionalTrackId, QStringLiteral("spot1|pan"));
    k.fromJson(parseObject(R"({"hotspotId":"spot1","keyframeProperty":"hotspottilt","variableName":"v"})"));
    QCOMPARE(k.additionalTrackId, QStringLiteral("v"));
    QCOMPARE(k.time, 0);
    k.fromJson(parseObject(R"({"time":1e30,"keyframeProperty":"pan"})"));
    QCOMPARE(k.time, INT_MAX);
}

void TestZqDMRecords::keyframeUnknownPropertyKept()
{
    ZqKeyframe missing;
    missing.fromJson(parseObject(R"({"time":3})"));
    QCOMPARE(missing.keyframeProperty, KeyframePropertyUnknown);
    QVERIFY(!missing.needsFormatVersion2());
    QCOMPARE(missing.toJson().toObject(), parseObject(R"({"time":3})"));

    ZqKeyframe target;
    target.fromJson(parseObject(R"({"time":3,"keyframeProperty":"target"})"));
    QVERIFY(target.needsFormatVersion2());

    ZqKeyframe unknown;
    unknown.fromJson(parseObject(R"({"time":3,"keyframeProperty":"unknown"})"));
    QCOMPARE(unknown.keyframeProperty, KeyframePropertyUnknown);
    QVERIFY(unknown.rawJson.isEmpty());
    QCOMPARE(unknown.toJson().toObject().value("keyframeProperty"), QJsonValue("unknown"));
    QVERIFY(unknown.toJson().toObject().contains("keyframeType"));
}

void TestZqDMRecords::formatVersions()
{
    QVERIFY(zqProjectFormatVersionSupported(1));
    QVERIFY(zqProjectFormatVersionSupported(2));
    QVERIFY(!zqProjectFormatVersionSupported(0));
    QVERIFY(!zqProjectFormatVersionSupported(3));
    QVERIFY(!zqProjectFormatVersionSupported(-1));
}

VISTREL_TEST_MAIN(TestZqDMRecords)
#include "tst_zqdmrecords.moc"
