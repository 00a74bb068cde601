#include "vistreltest.h"

#include "tst_vsrconfigutil.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace VsrConfigTest;

class TestVsrConfigOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listReadsKnownKindsOnly();
    void itemsFromProjectFile();
    void faceQuality_data();
    void faceQuality();
    void everyItemHasPageSettings();
    void legacyMenuLinkMovesBehindTheList();
    void preview_data();
    void preview();
    void tileLevels();
    void insertMenuLink_data();
    void insertMenuLink();
    void tileSizeAndTransition();
    void html5DefaultJson();
    void itemsSurviveJson_data();
    void itemsSurviveJson();
    void html5JsonReading();
    void thumbImageOptionsAndView();
    void thumbTypesSurviveJson();
    void animationDefaults();
    void wrongJsonTypesGiveZeroValues();
};

namespace {

QList<VsrConfigPanoramaOutputLevelTile*> levelsOf(VsrConfigPanoramaOutputPlayer& p)
{
    return p.tileLevels();
}

QStringList linkTexts(VsrConfigPanoramaOutputPlayer& p)
{
    QStringList texts;
    for (VsrConfigPanoramaOutputMenuLink* l : p.menuLinks())
        texts << l->text();
    return texts;
}

QStringList elementTexts(const QDomElement& e, const QString& tag, const QString& key)
{
    QStringList texts;
    for (QDomElement c = e.firstChildElement(tag); !c.isNull(); c = c.nextSiblingElement(tag))
        texts << c.firstChildElement(key).text();
    return texts;
}

} // namespace

void TestVsrConfigOutput::initTestCase()
{
    initVsrConfigMaps();
}

void TestVsrConfigOutput::listReadsKnownKindsOnly()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<output><thumb/><flash/><htmlcss/>text<qtvr/><animation/><HtmlCss/>"
                                     "<googleaccountid>acc</googleaccountid></output>");
    VsrConfigPanoramaOutput list(e);
    QCOMPARE(list.outputs.size(), 3);
    QCOMPARE(list.outputs.at(0)->type(), QString("transform"));
    QCOMPARE(list.outputs.at(1)->type(), QString("html5"));
    QCOMPARE(list.outputs.at(2)->type(), QString("animation"));
    QVERIFY(childTags(e).contains("flash"));
    QVERIFY(childTags(e).contains("qtvr"));
    QCOMPARE(list.googleAccountId(), QString("acc"));
    QCOMPARE(list.placeIdCache(), QString());

    VsrConfigPanoramaOutput detached;
    QVERIFY(detached.outputs.isEmpty());
}

void TestVsrConfigOutput::itemsFromProjectFile()
{
    std::unique_ptr<VsrConfigPanoramaOutputItem> html(VsrConfigPanoramaOutput::createItemFromJson(
        QJsonObject{{"type", "html5"}, {"filename", "out/tour"}, {"window", QJsonObject{{"width", 800}}}}));
    QVERIFY(html);
    QVERIFY(html->isDetached());
    QCOMPARE(html->filename(), QString("out/tour"));
    QCOMPARE(qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(html.get())->windowWidth(), 800);
    QVERIFY(!VsrConfigPanoramaOutput::createItemFromJson(QJsonObject{{"type", "flash"}}));
    QVERIFY(!VsrConfigPanoramaOutput::createItemFromJson(QJsonObject{{"filename", "x"}}));
}

void TestVsrConfigOutput::faceQuality_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<int>("expected");
    QTest::newRow("right unset") << 1 << false << 75;
    QTest::newRow("right unset raw") << 1 << true << 0;
    QTest::newRow("left set") << 3 << false << 60;
    QTest::newRow("face 7") << 7 << false << 75;
    QTest::newRow("face 7 raw") << 7 << true << 0;
    QTest::newRow("face -1") << -1 << false << 75;
}

void TestVsrConfigOutput::faceQuality()
{
    QFETCH(int, face);
    QFETCH(bool, raw);
    QFETCH(int, expected);
    QDomDocument doc;
    const QDomElement e = parse(doc, "<thumb><quality>75</quality><facequality><left>60</left></facequality></thumb>");
    VsrConfigPanoramaOutputThumb item(e);
    QCOMPARE(item.faceQuality(face, raw), expected);

    const QString before = doc.toString();
    item.setFaceQuality(7, 50);
    QCOMPARE(doc.toString(), before);
    item.setFaceQuality(4, 55);
    QCOMPARE(e.firstChildElement("facequality").firstChildElement("top").text(), QString("55"));
}

void TestVsrConfigOutput::everyItemHasPageSettings()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<animation/>");
    VsrConfigPanoramaOutputAnimation item(e);
    QCOMPARE(childTags(e), QStringList({"html", "facequality", "transition"}));
    QVERIFY(item.html()->enabled());
    QCOMPARE(item.html()->filename(), QString("index.html"));
    QCOMPARE(item.html()->htmlTemplate(), QString("normal.zqt"));
    QVERIFY(item.html()->templateValues().isEmpty());
    QCOMPARE(item.quality(), 90);
    QVERIFY(item.fileList().list(QString()).isEmpty());
}

void TestVsrConfigOutput::legacyMenuLinkMovesBehindTheList()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<htmlcss><custommenutext>Home</custommenutext>"
                                     "<custommenulink>index.html</custommenulink>"
                                     "<menulink><text>A</text></menulink><menulink><text>B</text></menulink></htmlcss>");
    VsrConfigPanoramaOutputHtmlCss item(e);
    QCOMPARE(linkTexts(item), QStringList({"A", "B", "Home"}));
    QCOMPARE(item.menuLinks().last()->url(), QString("index.html"));
    QCOMPARE(item.customMenuText(), QString());
    QCOMPARE(item.customMenuLink(), QString());
    QCOMPARE(elementTexts(e, "menulink", "text"), QStringList({"A", "B", "Home"}));
}

void TestVsrConfigOutput::preview_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("mode");
    QTest::newRow("absent") << "" << 2;
    QTest::newRow("empty") << "<preview/>" << 2;
    QTest::newRow("sepia") << "<preview>sepia</preview>" << 3;
    QTest::newRow("blur") << "<preview>blur</preview>" << 4;
    QTest::newRow("other case") << "<preview>Blur</preview>" << 0;
    QTest::newRow("unknown") << "<preview>fancy</preview>" << 0;
}

void TestVsrConfigOutput::preview()
{
    QFETCH(QString, xml);
    QFETCH(int, mode);
    QDomDocument doc;
    VsrConfigPanoramaOutputHtmlCss item(parse(doc, "<htmlcss>" + xml + "</htmlcss>"));
    QCOMPARE(item.preview(), mode);
    item.setPreview(1);
    QCOMPARE(item.readValueString("preview", QString()), QString("grayscale"));
    item.setPreview(9);
    QCOMPARE(item.preview(), 1);
}

void TestVsrConfigOutput::tileLevels()
{
    QDomDocument doc;
    const QDomElement e = parse(doc, "<htmlcss><leveltile><width>512</width></leveltile>"
                                     "<leveltile><width>2048</width></leveltile><leveltile/>"
                                     "<leveltile><width>1024</width><embed>1</embed></leveltile></htmlcss>");
    VsrConfigPanoramaOutputHtmlCss item(e);
    item.sortTileLevels();
    QList<int> widths;
    for (VsrConfigPanoramaOutputLevelTile* l : levelsOf(item))
        widths << l->width();
    QCOMPARE(widths, QList<int>({2048, 1024, 512, 0}));
    QCOMPARE(elementTexts(e, "leveltile", "width"), QStringList({"512", "2048", "", "1024"}));
    QVERIFY(item.tileLevels().at(1)->embed());

    item.removeEmptyTileLevels();
    QCOMPARE(item.tileLevels().size(), 3);
    QCOMPARE(elementTexts(e, "leveltile", "width"), QStringList({"512", "2048", "1024"}));

    VsrConfigPanoramaOutputLevelTile* removed = item.tileLevels().first();
    item.removeTileLevel(removed);
    QCOMPARE(removed->width(), 2048); // still readable after removal
    item.clearTileLevels();
    QVERIFY(item.tileLevels().isEmpty());
    QVERIFY(e.firstChildElement("leveltile").isNull());
}

void TestVsrConfigOutput::insertMenuLink_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("middle") << 1 << QStringList{"A", "new", "B", "C"};
    QTest::newRow("front") << 0 << QStringList{"new", "A", "B", "C"};
    QTest::newRow("end") << 3 << QStringList{"A", "B", "C", "new"};
    QTest::newRow("past the end") << 9 << QStringList{"A", "B", "C", "new"};
}

void TestVsrConfigOutput::insertMenuLink()
{
    QFETCH(int, position);
    QFETCH(QStringList, expected);
    QDomDocument doc;
    const QDomElement e = parse(doc, "<htmlcss><menulink><text>A</text></menulink><menulink><text>B</text></menulink>"
                                     "<menulink><text>C</text></menulink><after/></htmlcss>");
    VsrConfigPanoramaOutputHtmlCss item(e);
    item.insertMenuLink(position, "new", "u");
    QCOMPARE(linkTexts(item), expected);
    QCOMPARE(elementTexts(e, "menulink", "text"), expected);
    if (position == 3) {
        // Directly behind the last link, not at the end of the item.
        QCOMPARE(e.firstChildElement("after").previousSiblingElement().firstChildElement("text").text(),
                 QString("new"));
    }
}

void TestVsrConfigOutput::tileSizeAndTransition()
{
    QDomDocument doc;
    VsrConfigPanoramaOutputHtmlCss item(parse(doc, "<htmlcss/>"));
    QCOMPARE(item.calcOutputTileSize(), 1022);
    item.setLevelTileOverlap(false);
    QCOMPARE(item.calcOutputTileSize(), 1024);
    item.setLevelTileOverlap(true);
    item.setOutputTileSize(512);
    QCOMPARE(item.calcOutputTileSize(), 510);

    VsrConfigPanoramaOutputTransition* t = item.transition();
    QCOMPARE(t->objectName(), QString("transition"));
    QCOMPARE(t->transitionType(), TransitionCrossDissolve);
    QCOMPARE(t->transitionAfterFov(), 0.0);
    t->writeValueString("zoomoutenabled", "3");
    QCOMPARE(t->transitionAfterFov(), -1.0);
    t->setZoomAfterOutFov(50);
    QCOMPARE(t->transitionAfterFov(), 50.0);
    t->writeValueString("zoomoutenabled", "4");
    QCOMPARE(t->transitionAfterFov(), 0.0);
    t->writeValueString("transitiontype", "mesh");
    QCOMPARE(t->transitionType(), TransitionMesh);
    t->writeValueString("transitiontype", "Mesh");
    QCOMPARE(t->transitionType(), TransitionCrossDissolve);
}

void TestVsrConfigOutput::html5DefaultJson()
{
    VsrConfigPanoramaOutputHtmlCss item;
    const QJsonObject json = item.toJson();
    QCOMPARE(json.value("type").toString(), QString("html5"));
    const QJsonObject skin = json.value("skin").toObject();
    QCOMPARE(skin.value("file").toString(), QString());
    QCOMPARE(skin.value("imagePath").toString(), QString("images"));
    QCOMPARE(skin.value("maxInlineSize").toInt(), 10000);
    QCOMPARE(skin.value("outFilename").toString(), QString("skin.js"));
    QCOMPARE(skin.value("svgToPng"), QJsonValue(false));
    QCOMPARE(skin.value("exportXml"), QJsonValue(false));
    for (const char* map : {"configuration", "tablesConfiguration", "mediaConfiguration", "colorsConfiguration"})
        QCOMPARE(skin.value(map), QJsonValue(QJsonObject()));
    QCOMPARE(json.value("vrSkin").toObject().keys(),
             QStringList({"colorsConfiguration", "configuration", "file", "mediaConfiguration", "tablesConfiguration"}));
    QCOMPARE(json.value("window").toObject(), QJsonObject({{"width", 640}, {"height", 480}}));
    const QJsonObject preview = json.value("preview").toObject();
    QCOMPARE(preview.value("mode").toInt(), 2);
    QCOMPARE(preview.value("resolution").toInt(), 4);
    QCOMPARE(preview.value("quality").toInt(), 25);
    QCOMPARE(preview.value("trackColor").toString(), QString("#ff808080"));
    const QJsonObject level = json.value("level").toObject();
    QCOMPARE(level.value("tileEnabled").toInt(), 1);
    QCOMPARE(level.value("switchBias").toDouble(), 0.4);
    QCOMPARE(level.value("tileFilename").toString(), QString("tiles/$y/cf_%c/l_%l/c_%x/tile_%y.jpg"));
    QCOMPARE(json.value("outputTileSize").toInt(), 1024);
    QCOMPARE(json.value("faceQuality").toObject().value("top").toInt(), 0);
    QCOMPARE(json.value("menuLinks"), QJsonValue(QJsonArray()));
    QCOMPARE(json.value("transition").toObject().value("transitionType").toInt(), 1);
    QCOMPARE(json.value("webvr").toObject().value("handTracking").toInt(), 3);
    QCOMPARE(json.value("autorotate").toObject().value("speed").toDouble(), double(0.1f));
    QCOMPARE(json.value("hotspotStyle").toObject().value("backgroundColor").toString(), QString("#400000ff"));
    QVERIFY(json.contains("html"));
    QVERIFY(!json.contains("skinFile"));
    QVERIFY(!json.contains("previewQuality"));
}

void TestVsrConfigOutput::itemsSurviveJson_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("html5") << "<htmlcss><filename>tour</filename><skinfile>my.ggsk</skinfile>"
                              "<skinconfiguration><value id=\"color\">red</value></skinconfiguration>"
                              "<preview>sepia</preview><previewcolor>#102030,128</previewcolor>"
                              "<leveltilesize>256</leveltilesize><windowwidth>1000</windowwidth><assets>a.js</assets>"
                              "<assets>b.css</assets><menulink><text>A</text><url>a.html</url></menulink>"
                              "<leveltile><width>4096</width><loadstart>1</loadstart></leveltile>"
                              "<facequality><back>70</back></facequality><transition><transitiontype>mesh</transitiontype>"
                              "</transition><webvr><handtracking>none</handtracking></webvr>"
                              "<autorotate><useAnimation>1</useAnimation><speed>0.25</speed></autorotate>"
                              "<html><values><value id=\"x\">1</value></values></html></htmlcss>";
    QTest::newRow("transform") << "<thumb><type>stereohstrip</type><width>2000</width><defaultview>0</defaultview>"
                                  "<defaultviewtilt>1</defaultviewtilt><fov>90</fov><quality>80</quality>"
                                  "<progressivejpeg>1</progressivejpeg><backgroundColor>#ff0000,10</backgroundColor></thumb>";
    QTest::newRow("animation") << "<animation><animation>Flight</animation><framerate>30</framerate>"
                                  "<videoquality>lossless</videoquality><transition><softedge>3</softedge></transition>"
                                  "</animation>";
}

void TestVsrConfigOutput::itemsSurviveJson()
{
    QFETCH(QString, xml);
    QDomDocument doc;
    VsrConfigPanoramaOutput list(parse(doc, "<output>" + xml + "</output>"));
    QCOMPARE(list.outputs.size(), 1);
    const QJsonObject json = list.outputs.first()->toJson();

    // As the project file and the output-item templates store it.
    const QJsonObject stored = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    std::unique_ptr<VsrConfigPanoramaOutputItem> item(VsrConfigPanoramaOutput::createItemFromJson(stored));
    QVERIFY(item);
    QCOMPARE(item->type(), list.outputs.first()->type());
    const QJsonObject again = item->toJson();
    QCOMPARE(again, json);
}

void TestVsrConfigOutput::html5JsonReading()
{
    VsrConfigPanoramaOutputHtmlCss item;
    item.fromJson(QJsonObject{{"type", "html5"},
                              {"level", QJsonObject{{"tileSize", 510}}},
                              {"skinFile", "flat.ggsk"},
                              {"menuLinks", QJsonArray{QJsonObject{{"text", "1"}}, QJsonObject{{"text", "2"}}}}});
    QCOMPARE(item.levelTileSize(), 510);
    QCOMPARE(item.outputTileSize(), 1024);
    QCOMPARE(item.skinFile(), QString("flat.ggsk"));
    QCOMPARE(linkTexts(item), QStringList({"1", "2"}));
    QVERIFY(item.menuLinks().first()->isDetached());
    QCOMPARE(item.transition()->transitionType(), TransitionCut); // zero value, not the XML fallback
    QCOMPARE(item.webvr()->handTracking(), VrHandTrackingNone);

    VsrConfigPanoramaOutputHtmlCss zero;
    zero.fromJson(QJsonObject{{"outputTileSize", 0}});
    QCOMPARE(zero.outputTileSize(), 1024);
    VsrConfigPanoramaOutputHtmlCss kept;
    kept.fromJson(QJsonObject{{"outputTileSize", 512}});
    QCOMPARE(kept.outputTileSize(), 512);

    QDomDocument doc;
    VsrConfigPanoramaOutputHtmlCss xml(parse(doc, "<htmlcss><resize><tilesize>512</tilesize></resize><resize/></htmlcss>"));
    QCOMPARE(xml.resizeItems().size(), 2);
    QVERIFY(!xml.toJson().contains("resize"));
    QCOMPARE(xml.webvr()->handTracking(), VrHandTrackingRealistic);
    xml.removeEmptyResizeItems();
    QCOMPARE(xml.resizeItems().size(), 1);
    QCOMPARE(childTags(doc.documentElement()).count("resize"), 1);
}

void TestVsrConfigOutput::thumbImageOptionsAndView()
{
    QDomDocument doc;
    VsrConfigPanoramaOutputThumb item(parse(doc, "<thumb><quality>80</quality><progressivejpeg>1</progressivejpeg></thumb>"));
    QCOMPARE(item.imageProperties().map.value("quality"), QVariant(80));
    QCOMPARE(item.imageProperties().map.value("progressive"), QVariant(true));
    const QJsonObject json = item.toJson();
    QCOMPARE(json.value("imageProperties").toObject().value("quality").toInt(), 80);
    QVERIFY(!json.contains("quality"));
    QVERIFY(!json.contains("progressiveJpeg"));
    QCOMPARE(json.value("type").toString(), QString("transform"));

    VsrConfigPanoramaOutputThumb fresh;
    QVERIFY(fresh.imageProperties().map.isEmpty());
    const QJsonObject def = fresh.toJson();
    QCOMPARE(def.value("defaultView").toObject(),
             QJsonObject({{"all", true}, {"pan", false}, {"tilt", false}, {"fov", false}}));
    QCOMPARE(def.value("fov").toDouble(), 75.0);
    QCOMPARE(def.value("backgroundColor").toString(), QString("#00000000"));
    QCOMPARE(def.value("thumbnailType").toInt(), int(ThumbRectilinear));

    VsrConfigPanoramaOutputThumb back;
    back.fromJson(QJsonObject{{"defaultView", QJsonObject{{"all", false}, {"tilt", true}}}, {"tilt", 12.5}});
    QVERIFY(!back.defaultView());
    QVERIFY(back.defaultViewTilt());
    QVERIFY(!back.defaultViewPan());
    QCOMPARE(back.tilt(), 12.5);
}

void TestVsrConfigOutput::thumbTypesSurviveJson()
{
    for (int type = 0; type <= ThumbStereoVr180; ++type) {
        if (!findThumbType(ThumbnailType(type)))
            continue;
        VsrConfigPanoramaOutputThumb item;
        item.setThumbnailType(ThumbnailType(type));
        VsrConfigPanoramaOutputThumb back;
        back.fromJson(item.toJson());
        QCOMPARE(int(back.thumbnailType()), type);
    }
}

void TestVsrConfigOutput::animationDefaults()
{
    VsrConfigPanoramaOutputAnimation item;
    QCOMPARE(item.width(), 1080);
    QCOMPARE(item.height(), 720);
    QCOMPARE(item.framerate(), 24);
    QCOMPARE(item.animation(), QString("Animation01"));
    QCOMPARE(item.videoQuality(), VideoQualityNormal);
    const QJsonObject json = item.toJson();
    QCOMPARE(json.value("transition").toObject().value("enabled"), QJsonValue(true));
    QCOMPARE(json.value("transition").toObject().value("transitionType").toInt(), 1);
    QVERIFY(!json.contains("quality"));
    QVERIFY(json.value("imageProperties").toObject().isEmpty());
}

void TestVsrConfigOutput::wrongJsonTypesGiveZeroValues()
{
    VsrConfigPanoramaOutputHtmlCss item;
    item.fromJson(QJsonObject{{"preview", 5},
                              {"window", "wide"},
                              {"menuLinks", "none"},
                              {"tileLevels", QJsonObject{}},
                              {"sensitivity", "high"},
                              {"autorotate", 3},
                              {"faceQuality", QJsonArray{1, 2}},
                              {"skinConfiguration", "x"}});
    QCOMPARE(item.preview(), 0);
    QCOMPARE(item.windowWidth(), 0);
    QVERIFY(item.menuLinks().isEmpty());
    QVERIFY(item.tileLevels().isEmpty());
    QCOMPARE(item.sensitivity(), 8); // not convertible: the default stays
    QVERIFY(!item.autorotate()->enabled());
    QCOMPARE(item.outputTileSize(), 1024);

    VsrConfigPanoramaOutputThumb thumb;
    thumb.fromJson(QJsonObject{{"thumbnailType", "seven"}, {"defaultView", 1}, {"imageProperties", 4}});
    QCOMPARE(thumb.thumbnailType(), ThumbRectilinear);
    QVERIFY(!thumb.defaultView());
    QVERIFY(thumb.imageProperties().map.isEmpty());

    VsrConfigPanoramaOutputAnimation anim;
    anim.fromJson(QJsonObject{{"transition", "fade"}, {"width", QJsonArray()}});
    QCOMPARE(anim.width(), 1080);
    QCOMPARE(anim.transition()->transitionType(), TransitionCut);
}

VISTREL_TEST_MAIN(TestVsrConfigOutput)
#include "tst_vsrconfigoutput.moc"
