#include "vistreltest.h"

#include "skinconfigfile/skinconfigmaps.h"
#include "tst_vsrconfigutil.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/animation/vsrconfigpanoramaanimation.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/elements/vsrconfigpanoramahotspots.h"

#include <QJsonArray>

using namespace VsrConfigTest;

// Hotspots with their polygons, floor plans and maps, animation clips.
class TestVsrConfigElements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void polygonText_data();
    void polygonText();
    void polygonWriting();
    void polygonNode();
    void hotspotList();
    void skinIdDefault_data();
    void skinIdDefault();
    void floorplanJsonDefaults();
    void floorplanJsonRoundTrip();
    void floorplanJsonReading();
    void mapLimits_data();
    void mapLimits();
    void mapLayers();
    void floorplanList();
    void clipsAndKeyframes();
    void findKeyframe();
    void keyframeTolerance();
    void animationSequences();
};

void TestVsrConfigElements::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestVsrConfigElements::polygonText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("vertices");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("trailing bar") << "10/20|" << "10,20";
    QTest::newRow("leading bar") << "|10/20" << "10,20";
    QTest::newRow("double bar") << "10/20||30/40" << "10,20 30,40";
    QTest::newRow("three parts") << "10/20/30|1/2" << "1,2";
    QTest::newRow("one part") << "10" << "";
    QTest::newRow("not numbers") << "a/20|10/|/20|5/6" << "5,6";
    QTest::newRow("comma decimal") << "10,5/20" << "";
    QTest::newRow("blanks") << " 10 / 20 " << "10,20";
    QTest::newRow("exponent") << "1e-05/1.5E2" << "1e-05,150";
}

void TestVsrConfigElements::polygonText()
{
    QFETCH(QString, text);
    QFETCH(QString, vertices);
    QStringList got;
    for (const auto& v : getPolyVerticesFromString(text)) {
        QCOMPARE(v->fov, 70.0);
        got << QString::number(v->pan) + "," + QString::number(v->tilt);
    }
    QCOMPARE(got.join(' '), vertices);
}

void TestVsrConfigElements::polygonWriting()
{
    QList<QSharedPointer<ZqPanTiltFov>> list;
    QCOMPARE(getPolyStringFromVertices(list), QString());
    list << QSharedPointer<ZqPanTiltFov>::create(12.345678, -0.5) << QSharedPointer<ZqPanTiltFov>::create(0.00001, 1234567)
         << QSharedPointer<ZqPanTiltFov>::create(10, -4.25, 33);
    const QString text = getPolyStringFromVertices(list);
    QCOMPARE(text, QString("12.3457/-0.5|1e-05/1.23457e+06|10/-4.25"));
    const auto back = getPolyVerticesFromString(text);
    QCOMPARE(back.size(), 3);
    QCOMPARE(back.at(1)->tilt, 1234570.0);
}

void TestVsrConfigElements::polygonNode()
{
    QDomDocument doc;
    VsrConfigPanoramaPolyHotspot vertices(parse(doc, "<polygon><vertex><pan>1</pan><tilt>2</tilt></vertex>"
                                                     "<vertex><pan>3</pan></vertex><vertex/></polygon>"));
    QCOMPARE(vertices.getSize(), 3);
    QCOMPARE(vertices.getVertexPan(1), 3.0);
    QCOMPARE(vertices.getVertexTilt(0), 2.0);
    QCOMPARE(vertices.getVertexPan(-1), 0.0);
    QCOMPARE(vertices.getVertexPan(3), 0.0);
    QVERIFY(vertices.useDefaultColor());
    QCOMPARE(vertices.backgroundColor(), QColor(0, 0, 255, 64));

    // A non-empty text is the polygon; the vertex children no longer count.
    vertices.setPolyString("abc");
    QCOMPARE(vertices.getSize(), 0);
    vertices.vertexCache().clear();
    vertices.setPolyString("5/6|7/8");
    QCOMPARE(vertices.getSize(), 2);
    QCOMPARE(vertices.getVertexTilt(1), 8.0);
    QCOMPARE(vertices.getVertexTilt(2), 0.0);
    vertices.addVertex(9, 9);
    QCOMPARE(vertices.getSize(), 2);
    QCOMPARE(vertices.vertexNodes().size(), 4);
}

void TestVsrConfigElements::hotspotList()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<hotspots><hotspot><id>a</id></hotspot><Hotspot/><point/></hotspots>");
    VsrConfigPanoramaHotspots list(e);
    QCOMPARE(list.items().size(), 1);
    QCOMPARE(list.items().first()->objectName(), QString("hs0"));
    QVERIFY(!list.enabled());

    VsrConfigPanoramaHotspotItem* item = list.addNewHotspot();
    QCOMPARE(childTags(item->domNode()), QStringList({"position", "next", "customprops", "polygon"}));
    QCOMPARE(item->id(), QString());
    QCOMPARE(item->itemType(), HotspotItemArea);
    QCOMPARE(item->itemTargetType(), HotspotTargetUrl);
    QCOMPARE(item->linkType(), HotspotLinkUnknown);
    QCOMPARE(item->linkSubType(), HotspotLinkSubUnknown);
    QVERIFY(item->distanceAuto());
    QCOMPARE(item->scale3d(), 1.0f);
    QCOMPARE(item->position()->fov(), 100.0);
    item->setLinkType(HotspotLinkPdf);
    QCOMPARE(item->linkType(), HotspotLinkPdf);
    item->setLinkType(HotspotLinkType(42));
    QCOMPARE(item->readValueString("linktype", "x"), QString());
    item->writeValueString("linktype", "Video");
    QCOMPARE(item->linkType(), HotspotLinkUnknown);

    list.addNewHotspot();
    list.removeHotspot(list.items().first());
    QCOMPARE(list.items().size(), 2);
    QCOMPARE(list.items().at(0)->objectName(), QString("hs0"));
    QCOMPARE(list.items().at(1)->objectName(), QString("hs1"));
    QCOMPARE(childTags(e).count("hotspot"), 2);
    list.clear();
    QVERIFY(list.items().isEmpty());
    QVERIFY(e.firstChildElement("hotspot").isNull());
}

void TestVsrConfigElements::skinIdDefault_data()
{
    QTest::addColumn<QString>("skinId");
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own") << "myskin" << int(HotspotLinkVideo) << 4 << "myskin";
    QTest::newRow("youtube") << "" << int(HotspotLinkVideo) << int(HotspotLinkSubVideoYoutube) << "ht_video_youtube";
    QTest::newRow("vimeo") << "" << int(HotspotLinkVideo) << int(HotspotLinkSubVideoVimeo) << "ht_video_vimeo";
    QTest::newRow("file") << "" << int(HotspotLinkVideo) << int(HotspotLinkSubVideoFile) << "ht_video_file";
    QTest::newRow("video unknown") << "" << int(HotspotLinkVideo) << 0 << "ht_video";
    QTest::newRow("node") << "" << int(HotspotLinkNode) << 0 << "ht_node";
    QTest::newRow("proxy") << "" << int(HotspotLinkProxy) << 0 << "";
    QTest::newRow("unknown") << "" << int(HotspotLinkUnknown) << 0 << "";
}

void TestVsrConfigElements::skinIdDefault()
{
    QFETCH(QString, skinId);
    QFETCH(int, link);
    QFETCH(int, sub);
    QFETCH(QString, expected);
    VsrConfigPanoramaHotspotItem item;
    item.setSkinId(skinId);
    item.setLinkType(HotspotLinkType(link));
    item.setLinkSubType(HotspotLinkSubType(sub));
    QCOMPARE(item.skinIdDefault(), expected);
}

void TestVsrConfigElements::floorplanJsonDefaults()
{
    VsrConfigPanoramaFloorplanItem item;
    const QJsonObject json = item.toJson();
    QCOMPARE(json.value("type").toInt(), 1);
    QCOMPARE(json.value("floorplanAnchorNodes").toInt(), -1);
    QCOMPARE(json.value("scale").toDouble(), 0.0);
    QCOMPARE(json.value("useMultiLayer").toInt(), 0);
    QCOMPARE(json.value("mapProvider").toString(), QString("googlemap"));
    QCOMPARE(json.value("mapStyle").toString(), QString("streets"));
    QCOMPARE(json.value("mapLayers"), QJsonValue(QJsonArray()));
    QCOMPARE(json.value("tags"), QJsonValue(QJsonArray({""})));
    QCOMPARE(QDateTime::fromString(json.value("lastModified").toString(), Qt::ISODateWithMs).toMSecsSinceEpoch(), 0);
    QCOMPARE(json.value("output").toObject(),
             QJsonObject({{"quality", 90}, {"crispEdges", false}, {"format", 0}, {"backgroundColor", "#ffffffff"}}));
    const QJsonObject map = json.value("map").toObject();
    QCOMPARE(map.value("maxZoom").toInt(), 18);
    QCOMPARE(map.value("key").toString(), QString());
    QCOMPARE(map.value("limits"), QJsonValue(QJsonArray()));
    QVERIFY(map.value("urlTemplate").toString().contains("{z}/{x}/{y}"));
    QVERIFY(!json.contains("floorplanFileName"));
    QVERIFY(!json.contains("floorplanOutputQuality"));
}

void TestVsrConfigElements::floorplanJsonRoundTrip()
{
    QDomDocument doc;
    VsrConfigPanoramaFloorplans list(parse(doc,
        "<floorplans><floorplan><id>fp1</id><floorplantitle>Ground</floorplantitle><type>web</type>"
        "<floorplanfilename>plan.png</floorplanfilename><floorplanscale>2.5</floorplanscale>"
        "<floorplantags>a||b</floorplantags><mapprovider>mapbox</mapprovider><mapstyle>streetssatellite</mapstyle>"
        "<maplimits>47.5|8.1|47.3|8.6</maplimits><useMultiLayer>1</useMultiLayer>"
        "<floorplanoutputbackgroundcolor>#102030</floorplanoutputbackgroundcolor>"
        "<lastmodified>2022-02-03T04:05:06</lastmodified>"
        "<maplayer><name>L1</name><templateorstyle>mapbox://styles/x</templateorstyle><maxzoom>20</maxzoom></maplayer>"
        "</floorplan></floorplans>"));
    VsrConfigPanoramaFloorplanItem* item = list.floorplans().first();
    QCOMPARE(item->mapStyle(), MapStyleHybrid);
    QCOMPARE(item->mapProvider(), MapProviderMapbox);
    const QJsonObject json = item->toJson();
    QCOMPARE(json.value("mapStyle").toString(), QString("hybrid"));
    QCOMPARE(json.value("tags"), QJsonValue(QJsonArray({"a", "", "b"})));
    QCOMPARE(json.value("map").toObject().value("limits"), QJsonValue(QJsonArray({47.5, 8.1, 47.3, 8.6})));
    QCOMPARE(json.value("mapLayers").toArray().first().toObject().value("maxZoom").toInt(), 20);

    VsrConfigPanoramaFloorplanItem back;
    back.fromJson(json);
    QCOMPARE(back.toJson(), json);
    QCOMPARE(back.floorplanTags(), QString("a||b"));
    QCOMPARE(back.mapLimits(), QString("47.5|8.1|47.3|8.6"));
    QCOMPARE(back.mapStyle(), MapStyleHybrid);
    QCOMPARE(back.readValueString("mapstyle", QString()), QString("streetssatellite"));
    QCOMPARE(back.mapLayers().size(), 1);
    QVERIFY(back.mapLayers().first()->isDetached());
    QCOMPARE(back.getUrlTemplateOrStyle(), QString("mapbox://styles/x"));
}

void TestVsrConfigElements::floorplanJsonReading()
{
    VsrConfigPanoramaFloorplanItem gaps;
    gaps.setMapLimits("47.1||47.5|");
    const QJsonObject json = gaps.toJson();
    QCOMPARE(json.value("map").toObject().value("limits"), QJsonValue(QJsonArray({47.1, 47.5})));
    VsrConfigPanoramaFloorplanItem back;
    back.fromJson(json);
    QCOMPARE(back.mapLimits(), QString("|||"));

    VsrConfigPanoramaFloorplanItem flat;
    flat.fromJson(QJsonObject{{"floorplanOutputQuality", 70}, {"mapMaxZoom", 12}, {"mapLimits", "1|2|3|4"},
                              {"floorplanFileName", "ignored.png"}, {"mapProvider", "bing"}, {"mapStyle", 5}});
    QCOMPARE(flat.floorplanOutputQuality(), 70);
    QCOMPARE(flat.mapMaxZoom(), 12);
    QCOMPARE(flat.mapLimits(), QString("|||"));
    QCOMPARE(flat.floorplanFileName(), QString());
    QCOMPARE(flat.mapProvider(), MapProviderGoogleMap);
    QCOMPARE(flat.mapStyle(), MapStyleStreets);

    VsrConfigPanoramaFloorplanItem noMap;
    noMap.fromJson(QJsonObject{{"tags", "x|y"}});
    QCOMPARE(noMap.mapMaxZoom(), 0);
    QCOMPARE(noMap.mapUrlTemplate(), QString());
    QCOMPARE(noMap.floorplanTags(), QString("x|y"));
    QCOMPARE(noMap.floorplanOutputBackgroundColor().isValid(), false);

    QDomDocument doc;
    VsrConfigPanoramaFloorplanItem cased(parse(doc, "<floorplan><mapprovider>Mapbox</mapprovider><type>Web</type></floorplan>"));
    QCOMPARE(cased.mapProvider(), MapProviderDefault);
    QCOMPARE(cased.type(), 0);
    cased.setMapProvider(MapProvider(50));
    QCOMPARE(cased.readValueString("mapprovider", QString()), QString("Mapbox"));
}

void TestVsrConfigElements::mapLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("valid") << "47.5|8.1|47.3|8.6" << true << QList<double>{47.5, 8.1, 47.3, 8.6};
    QTest::newRow("three parts") << "47.5|8.1|47.3" << false << QList<double>{};
    QTest::newRow("latitude out") << "95|8|47|8" << false << QList<double>{};
    QTest::newRow("longitude out") << "47|181|46|8" << false << QList<double>{47};
    QTest::newRow("default") << "|||" << false << QList<double>{};
    QTest::newRow("bounds") << "90|-180|-90|180" << true << QList<double>{90, -180, -90, 180};
}

void TestVsrConfigElements::mapLimits()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QList<double>, values);
    VsrConfigPanoramaFloorplanItem item;
    item.setMapLimits(text);
    bool valid = !ok;
    QCOMPARE(item.getMapLimitsValidated(valid), values);
    QCOMPARE(valid, ok);
}

void TestVsrConfigElements::mapLayers()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<floorplan><mapurltemplate>single</mapurltemplate></floorplan>");
    VsrConfigPanoramaFloorplanItem item(e);
    QCOMPARE(item.getUrlTemplate(), QString("single"));
    item.setUseMultiLayer(1);
    QCOMPARE(item.getUrlTemplate(), QString());
    VsrConfigPanoramaMapLayer* layer = item.addNewMapLayer();
    layer->setTemplateOrStyle("layer1");
    QCOMPARE(item.getUrlTemplate(), QString("layer1"));
    item.selectedUrlTemplate = "chosen";
    QCOMPARE(item.getUrlTemplate(), QString("chosen"));
    QCOMPARE(childTags(e).count("maplayer"), 1);
    item.removeMapLayer(nullptr);
    item.removeAllMapLayers();
    QVERIFY(item.mapLayers().isEmpty());
    QVERIFY(e.firstChildElement("maplayer").isNull());

    item.setUseMultiLayer(0);
    item.setMapStyle(MapStyleSatellite);
    QCOMPARE(item.getGoogleStyle(), QString("satellite"));
    item.setMapStyle(MapStyle(9));
    QCOMPARE(item.mapStyle(), MapStyleSatellite);
}

void TestVsrConfigElements::floorplanList()
{
    QDomDocument doc;
    VsrConfigPanoramaFloorplans list(parse(doc, "<floorplans><floorplan><id>a</id></floorplan>"
                                                "<floorplan><id>b</id><floorplanfilename>b.png</floorplanfilename>"
                                                "</floorplan><googleapikey>k</googleapikey></floorplans>"));
    QCOMPARE(list.floorplans().size(), 2);
    QCOMPARE(list.googleApiKey(), QString("k"));
    QCOMPARE(list.findFloorplanByUrl("b.png")->id(), QString("b"));
    QVERIFY(!list.findFloorplanByUrl("B.png"));
    VsrConfigPanoramaFloorplanItem* added = list.addNewFloorplan();
    QVERIFY(added->isDetached());
    added->setId("c");
    QCOMPARE(list.findFloorplanById("c"), added);
    QPointer<VsrConfigPanoramaFloorplanItem> removed = list.floorplans().first();
    list.removeFloorplan(removed);
    QVERIFY(!list.findFloorplanById("a"));
    QVERIFY(removed);
    QCOMPARE(removed->id(), QString("a"));
    list.clear();
    QVERIFY(list.floorplans().isEmpty());
}

void TestVsrConfigElements::clipsAndKeyframes()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<clip><keyframe><type>Linear</type></keyframe><note/>"
                                     "<keyframe><type>hold</type><valuein><time>1</time></valuein></keyframe></clip>");
    VsrConfigPanoramaAnimationClip clip(e);
    QCOMPARE(clip.keyframes().size(), 2);
    QCOMPARE(childTags(e), QStringList({"keyframe", "note", "keyframe"}));
    QCOMPARE(childTags(e.firstChildElement("keyframe")), QStringList({"type", "valuein", "valueout"}));
    QCOMPARE(clip.keyframes().at(0)->keyframeType(), KeyframeTypeLinear);
    QCOMPARE(clip.keyframes().at(1)->keyframeType(), KeyframeTypeHold);
    QCOMPARE(clip.keyframes().at(1)->valueIn()->time(), 1.0);
    QCOMPARE(clip.title(), QString("Clip01"));
    QCOMPARE(clip.length(), 100);
    QVERIFY(!clip.loop() && !clip.flyIn() && !clip.videoPano());
    QCOMPARE(clip.animationType(), AnimationTypeKeyframe);

    VsrConfigPanoramaAnimationKeyframe* added = clip.addNewKeyframe();
    QCOMPARE(childTags(added->domNode()), QStringList({"valuein", "valueout"}));
    QCOMPARE(added->keyframeProperty(), KeyframePropertyPan);
    QCOMPARE(added->value(), 0.0);
    clip.removeKeyframe(clip.keyframes().first());
    QCOMPARE(childTags(e), QStringList({"note", "keyframe", "keyframe"}));
    clip.removeAllKeyframes();
    QCOMPARE(childTags(e), QStringList({"note"}));

    clip.setAdditionalTrackTypes({{"spot1|pan", "3"}, {"spot2|tilt", "1"}, {"var", "3"}});
    QVERIFY(clip.hasHotspotTracks("spot1"));
    QVERIFY(!clip.hasHotspotTracks("spot2"));
    QVERIFY(clip.hasHotspotTracks("var"));
    QVERIFY(!clip.hasHotspotTracks("spot"));
}

void TestVsrConfigElements::findKeyframe()
{
    VsrConfigPanoramaAnimationClip clip;
    auto add = [&](int time, KeyframeProperty property, const QString& track, double value) {
        VsrConfigPanoramaAnimationKeyframe* k = clip.addNewKeyframe();
        k->setTime(time);
        k->setKeyframeProperty(property);
        k->setAdditionalTrackId(track);
        k->setValue(value);
        return k;
    };
    VsrConfigPanoramaAnimationKeyframe* other = add(50, KeyframePropertyAdditional, "spot2|pan", 1);
    VsrConfigPanoramaAnimationKeyframe* wanted = add(50, KeyframePropertyAdditional, "spot1|pan", 100);
    add(50, KeyframePropertyHotspotPan, "spot1|pan", 1);
    VsrConfigPanoramaAnimationKeyframe* pan = add(10, KeyframePropertyPan, "", 0);

    QCOMPARE(clip.findKeyframe(50, KeyframePropertyHotspotPan, "spot1|pan"), wanted);
    QCOMPARE(clip.findKeyframe(50, KeyframePropertyAdditional, "spot2|pan"), other);
    QCOMPARE(clip.findKeyframe(10, KeyframePropertyPan, "ignored"), pan);
    QVERIFY(!clip.findKeyframe(11, KeyframePropertyPan, ""));

    const QPointF zero;
    QCOMPARE(clip.findKeyframeExact(50, KeyframePropertyAdditional, 100.05, 0, KeyframeTypeLinear, zero, zero,
                                    "spot1|pan"),
             wanted);
    QVERIFY(!clip.findKeyframeExact(50, KeyframePropertyAdditional, 100.2, 0, KeyframeTypeLinear, zero, zero,
                                    "spot1|pan"));
    // Handles do not count for a linear keyframe, and do for a Bezier one.
    QCOMPARE(clip.findKeyframeExact(10, KeyframePropertyPan, 0, 0, KeyframeTypeLinear, QPointF(5, 5), QPointF(9, 9), ""),
             pan);
    QVERIFY(!clip.findKeyframeExact(10, KeyframePropertyPan, 1e-9, 0, KeyframeTypeLinear, zero, zero, ""));
    pan->setKeyframeType(KeyframeTypeBezier);
    pan->valueOut()->setTime(12);
    QVERIFY(!clip.findKeyframeExact(10, KeyframePropertyPan, 0, 0, KeyframeTypeBezier, zero, zero, ""));
    QCOMPARE(clip.findKeyframeExact(10, KeyframePropertyPan, 0, 0, KeyframeTypeBezier, zero, QPointF(12, 0), ""), pan);

    // The record form reads the same fields.
    struct Record
    {
        int time = 10;
        double value = 0;
        double transitionTime = 0;
        int keyframeType = KeyframeTypeBezier;
        int keyframeProperty = KeyframePropertyPan;
        QPointF valueIn;
        QPointF valueOut = QPointF(12, 0);
    } record;
    QCOMPARE(clip.findKeyframeExact(&record, QString()), pan);
}

void TestVsrConfigElements::keyframeTolerance()
{
    QVERIFY(!keyframeIsEqual(100, 100.1001));
    QVERIFY(keyframeIsEqual(100.1001, 100));
    QVERIFY(keyframeIsEqual(0, 0));
    QVERIFY(!keyframeIsEqual(0, 1e-12));
    QVERIFY(!keyframeIsEqual(qQNaN(), qQNaN()));
    QVERIFY(!keyframeIsEqual(1, qQNaN()));
}

void TestVsrConfigElements::animationSequences()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<animation><sequenceelement><nodeid>n</nodeid><cliptitle>c</cliptitle>"
                                     "</sequenceelement><clip><title>inner</title></clip></animation>");
    {
        VsrConfigPanoramaAnimation animation(e);
        QCOMPARE(childTags(e).first(), QString("sequenceelement"));
        QVERIFY(childTags(e).contains("sequence"));
        QCOMPARE(animation.title(), QString("Animation01"));
        QCOMPARE(animation.clips().first()->title(), QString("inner"));
        QCOMPARE(animation.sequenceElements().first()->transitionType(), TransitionCut);
        animation.addNewSequenceElement("n", "c", TransitionDipToColor);
        animation.addNewSequenceElement("n", "d", TransitionCut);
        QCOMPARE(animation.findSequenceElements("n", "c"), QList<int>({0, 1}));
        QCOMPARE(animation.sequenceElements().at(1)->transitionType(), TransitionDipToColor);
        animation.removeSequenceElement(animation.sequenceElements().first());
        QCOMPARE(animation.findSequenceElements("n", "c"), QList<int>({0}));
        animation.removeAllClips();
        QVERIFY(e.firstChildElement("clip").isNull());
        animation.removeSequence();
        QVERIFY(!animation.sequence());
        QVERIFY(e.firstChildElement("sequence").isNull());
    }
    VsrConfigPanoramaAnimation again(e);
    QVERIFY(again.sequence());
    QVERIFY(!e.firstChildElement("sequence").isNull());

    QDomDocument other;
    VsrConfigPanoramaAnimation onlyOld(parse(other, "<animation><sequence><element><nodeid>n</nodeid>"
                                                    "<cliptitle>c</cliptitle></element></sequence></animation>"));
    QCOMPARE(onlyOld.sequence()->elements().size(), 1);
    QVERIFY(onlyOld.findSequenceElements("n", "c").isEmpty());
}

VISTREL_TEST_MAIN(TestVsrConfigElements)
#include "tst_vsrconfigelements.moc"
