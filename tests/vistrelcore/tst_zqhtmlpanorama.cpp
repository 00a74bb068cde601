// The HTML5 output run end to end: a project of three nodes becomes an
// output folder whose tour description is checked element by element, with
// tiles, previews, skin script and player; a second run rewrites nothing;
// failures are listed; texts come back intact through XML and the page.
#include <QDirIterator>
#include <QDomDocument>
#include <QTemporaryDir>

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssautorotate.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssresizeitem.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcsswebvr.h"
#include "config/output/vsrconfigpanoramaoutputmenulink.h"
#include "config/output/vsrconfigpanoramaoutputtransition.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "htmlpanorama/html5outputrun.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "html5testtools.h"
#include "vistreltest.h"
#include "zqexport/zqexport.h"
#include "zqimage.h"
#include "zqsettings.h"

using Html5TestTools::installTemplates;
using Html5TestTools::modified;

namespace {
const QString tricky = QStringLiteral("A \"quoted\" & <b>bold</b> 'one'\nsecond line");

QString writePicture(const QString& file, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 255 / width + seed * 50) % 256, y * 255 / height, seed * 60 % 256);
    }
    return image.save(file) ? file : QString();
}


} // namespace

class TestZqHtmlPanorama : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tourDescription_data();
    void tourDescription();
    void tilesPreviewsSkinAndPlayer();
    void secondRunRewritesNothing();
    void projectOpenedWithoutImages();
    void webXrPreviews_data();
    void webXrPreviews();
    void plainCubeFaces();
    void trickyTextsSurvive();
    void unwritableTilesAreErrors();
    void singleNodeDocument();
    void noNodesAndGoneProject();
    void pageAndPackage();
    void pageFixture();

private:
    void buildProject();
    QDomDocument runOutput(QStringList* errors = nullptr, int* result = nullptr);
    bool sharesTheWrittenOutput() const;
    void writeOutputOnce();
    // writePicture, made once for the whole run and copied.
    QString picture(const QString& file, int width, int height, int seed)
    {
        return pictures.copy(file, QStringLiteral("%1x%2_%3").arg(width).arg(height).arg(seed),
                             [&](const QString& made) { return writePicture(made, width, height, seed); });
    }
    // The values the option form stores for a new output: the template's defaults.
    void setPageOptions(bool embedded)
    {
        output->html()->setTemplateValues(QVariantMap{{"htmltitle", "$(upt)"}, {"parseanchor", true},
                                                      {"jsxml", embedded}, {"fitcover", false}, {"cachebust", true}});
    }

    Html5TestTools::PictureCache pictures;
    QScopedPointer<QTemporaryDir> dir;
    QSharedPointer<VsrPanoramaProject> project;
    QDomDocument configDocument;
    std::unique_ptr<VsrConfigPanoramaOutputHtmlCss> output;
    QVariantMap variables;
    QString outFolder;
    QDomDocument description;
};

void TestZqHtmlPanorama::initTestCase()
{
    initVsrConfigMaps();
}

// The tests that read the output of the project as built, written once: the
// rows of tourDescription, the files, and last the second run.
bool TestZqHtmlPanorama::sharesTheWrittenOutput() const
{
    const QByteArray name = QTest::currentTestFunction();
    return name == "tourDescription" || name == "tilesPreviewsSkinAndPlayer" || name == "secondRunRewritesNothing";
}

void TestZqHtmlPanorama::init()
{
    if (!description.isNull() && sharesTheWrittenOutput())
        return;
    description = QDomDocument();
    dir.reset(new QTemporaryDir);
    outFolder = dir->filePath("out");
    buildProject();
}

void TestZqHtmlPanorama::cleanup()
{
    if (sharesTheWrittenOutput() && QByteArray(QTest::currentTestFunction()) != "secondRunRewritesNothing"
        && !QTest::currentTestFailed())
        return;
    description = QDomDocument();
    output.reset();
    project.reset();
    dir.reset();
}

void TestZqHtmlPanorama::buildProject()
{
    project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(dir->filePath("tour.vsrt"));
    ZqProjectSettings* settings = project->projectSettings();
    settings->title = QStringLiteral("Three rooms");
    settings->uuid = QUuid(QStringLiteral("{6f1c0a4e-0000-4000-8000-123456789abc}"));
    auto property = QSharedPointer<ZqDMCustomProperty>::create();
    property->defaultValue = QStringLiteral("none");
    property->propertyType = SkinVariablePropertyUserdata;
    settings->customProperties.insert(QStringLiteral("mood"), property);

    const auto node1 = project->addNode(QStringLiteral("node1"));
    node1->input()->inputFile->rawName = picture(dir->filePath("hall.png"), 1024, 512, 1);
    node1->userdata()->setTitle(tricky);
    node1->userdata()->tags = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    node1->viewingParameters()->defaultPan = 30;
    node1->viewingParameters()->defaultTilt = -5;
    node1->viewingParameters()->defaultFov = 80;
    node1->viewingParameters()->minTilt = -60;
    node1->viewingParameters()->maxFov = 110;

    const auto node2 = project->addNode(QStringLiteral("node2"));
    node2->input()->inputType = InputTypeCubefaces;
    for (int i = 0; i < 6; ++i)
        node2->input()->cubeFaceFiles[i] = picture(dir->filePath(QStringLiteral("room_%1.png").arg(i)), 128, 128, i);
    node2->userdata()->setTitle(QStringLiteral("Room"));

    const auto node3 = project->addNode(QStringLiteral("node3"));
    node3->input()->inputFile->rawName = picture(dir->filePath("yard.png"), 256, 128, 3);
    node3->userdata()->setTitle(QStringLiteral("Yard"));
    node3->userdata()->latitude = 48.2;
    node3->userdata()->longitude = 16.37;
    node3->userdata()->altitude = 12.5;
    node3->userdata()->heading = 123.4567;

    auto point = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    point->id = QStringLiteral("Point01");
    point->linkType = HotspotLinkNode;
    point->url = QStringLiteral("{node2}");
    point->title = tricky;
    point->pan = 45;
    point->tilt = 10;
    point->nodeId = QStringLiteral("node1");
    node1->elements.append(point);

    auto image = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    image->id = QStringLiteral("Point02");
    image->linkType = HotspotLinkImage;
    const QString picture = writePicture(dir->filePath("pic \"&<'.png"), 16, 16, 5);
    image->url = picture;
    image->pan = -170;
    image->tilt = 0;
    image->nodeId = QStringLiteral("node3");
    node3->elements.append(image);

    auto poly = QSharedPointer<ZqPanoramaElementPolyHotspot>::create();
    poly->id = QStringLiteral("Poly01");
    poly->linkType = HotspotLinkUrl;
    poly->url = QStringLiteral("https://example.org/?a=1&b=2");
    poly->addPolyPoint(10, 5);
    poly->addPolyPoint(20, 5);
    poly->addPolyPoint(15, -5);
    poly->useDefaultColor = false;
    poly->backgroundColor = QColor(255, 0, 0, 51);
    poly->nodeId = QStringLiteral("node2");
    node2->elements.append(poly);

    // The output item: tiles of 128 with overlap, a skin, rotation, a cut.
    configDocument = QDomDocument();
    QDomElement item = configDocument.createElement(QStringLiteral("htmlcss"));
    configDocument.appendChild(item);
    output = std::make_unique<VsrConfigPanoramaOutputHtmlCss>(item);
    output->setFilename(outFolder + "/pano.xml");
    output->writeValueInteger("outputtilesize", 130);
    output->writeValueInteger("quality", 85);
    output->setPreview(2);
    output->autorotate()->writeValueInteger("enabled", 1);
    output->autorotate()->writeValueFloat("speed", 0.25);
    output->transition()->writeValueByteArray("transitiontype", "cut");
    output->transition()->writeValueColor("transitioncolor", QColor(255, 0, 0));
    output->insertMenuLink(0, QStringLiteral("Home"), QStringLiteral("index.html"));

    QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
    skin->skinWPtr = skin;
    skin->clear();
    auto button = SkinElement::create<SkinElement>(skin);
    button->id = QStringLiteral("button");
    skin->rootElement->addElement(button);
    const QString skinFile = dir->filePath("test.zqsk");
    QCOMPARE(skin->save(skinFile, false), 0);
    output->setSkinFile(skinFile);

    for (const auto& node : project->allNodes())
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
}

QDomDocument TestZqHtmlPanorama::runOutput(QStringList* errors, int* result)
{
    ZqHtmlPanorama run(project, output.get(), &variables);
    const int code = run.createOutput(QSharedPointer<ZqProgress>::create());
    if (result)
        *result = code;
    if (errors)
        *errors = run.errors();
    QDomDocument document;
    QFile file(outFolder + "/pano.xml");
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

// The output of the project as built, written by the first test that reads it.
void TestZqHtmlPanorama::writeOutputOnce()
{
    if (!description.isNull())
        return;
    QStringList errors;
    int result = -2;
    description = runOutput(&errors, &result);
    QCOMPARE(result, 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

void TestZqHtmlPanorama::tourDescription_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");
    // path: element names from the root, "name[i]" picks the i-th of its kind.
    QTest::newRow("start") << "" << "start" << "node1";
    QTest::newRow("hassounds") << "" << "hassounds" << "0";
    QTest::newRow("apprev") << "" << "apprev" << "0";
    QTest::newRow("node order") << "panorama[2]" << "id" << "node3";
    QTest::newRow("input width") << "panorama[0]/input" << "width" << "256";
    QTest::newRow("input height") << "panorama[0]/input" << "height" << "256";
    QTest::newRow("tile size") << "panorama[0]/input" << "leveltilesize" << "128";
    QTest::newRow("bias") << "panorama[0]/input" << "levelbias" << "0.400";
    QTest::newRow("overlap") << "panorama[0]/input" << "overlap" << "1";
    QTest::newRow("tile url") << "panorama[0]/input" << "leveltileurl" << "tiles/node1/cf_%c/l_%l/c_%x/tile_%y.jpg";
    QTest::newRow("level 0") << "panorama[0]/input/level[0]" << "width" << "256";
    QTest::newRow("level 1 preload") << "panorama[0]/input/level[1]" << "preload" << "1";
    QTest::newRow("level 0 preload") << "panorama[0]/input/level[0]" << "preload" << "0";
    QTest::newRow("preview strip") << "panorama[0]/input/preview" << "strip" << "1";
    QTest::newRow("preview colour") << "panorama[0]/input/preview" << "color" << "0x808080";
    QTest::newRow("cube input") << "panorama[1]/input" << "width" << "128";
    QTest::newRow("title") << "panorama[0]/userdata" << "title" << tricky;
    QTest::newRow("tags") << "panorama[0]/userdata" << "tags" << "a|b";
    QTest::newRow("no position") << "panorama[0]/userdata" << "latitude" << "-1000.00000000";
    QTest::newRow("latitude") << "panorama[2]/userdata" << "latitude" << "48.20000000";
    QTest::newRow("altitude") << "panorama[2]/userdata" << "altitude" << "12.50";
    QTest::newRow("heading") << "panorama[2]/userdata" << "heading" << "123.457";
    QTest::newRow("custom value") << "panorama[0]/userdata/custompropertyvalue" << "value" << "none";
    QTest::newRow("start pan") << "panorama[0]/view/start" << "pan" << "30";
    QTest::newRow("start fov") << "panorama[0]/view/start" << "fov" << "80";
    QTest::newRow("flyin") << "panorama[0]/view/flyin" << "tilt" << "-90";
    QTest::newRow("min tilt") << "panorama[0]/view/min" << "tilt" << "-60";
    QTest::newRow("max fov") << "panorama[0]/view/max" << "fov" << "110";
    QTest::newRow("scaletofit") << "panorama[0]/view/max" << "scaletofit" << "0";
    QTest::newRow("hotspot id") << "panorama[0]/hotspots/hotspot" << "id" << "Point01";
    QTest::newRow("hotspot skin") << "panorama[0]/hotspots/hotspot" << "skinid" << "ht_node";
    QTest::newRow("hotspot pan") << "panorama[0]/hotspots/hotspot" << "pan" << "45";
    QTest::newRow("hotspot tilt") << "panorama[0]/hotspots/hotspot" << "tilt" << "10";
    QTest::newRow("hotspot title") << "panorama[0]/hotspots/hotspot" << "title" << tricky;
    QTest::newRow("hotspot url") << "panorama[0]/hotspots/hotspot" << "url" << "{node2}";
    QTest::newRow("hotspot target") << "panorama[0]/hotspots/hotspot" << "target" << "_blank";
    QTest::newRow("image hotspot") << "panorama[2]/hotspots/hotspot" << "url" << "images/pic \"&<'.png";
    QTest::newRow("poly url") << "panorama[1]/hotspots/polyhotspot" << "url" << "https://example.org/?a=1&b=2";
    QTest::newRow("poly colour") << "panorama[1]/hotspots/polyhotspot" << "backgroundcolor" << "0xff0000";
    QTest::newRow("poly alpha") << "panorama[1]/hotspots/polyhotspot" << "backgroundalpha" << "0.2";
    QTest::newRow("polystring") << "panorama[1]/hotspots/polyhotspot/polystring" << "" << "10/5|20/5|15/-5";
    QTest::newRow("project uuid") << "masternode/userdata" << "uuid" << "{6f1c0a4e-0000-4000-8000-123456789abc}";
    QTest::newRow("project title") << "masternode/userdata" << "title" << "Three rooms";
    QTest::newRow("autorotate") << "masternode/autorotate" << "speed" << "0.250";
    QTest::newRow("transition type") << "masternode/transition" << "type" << "cut";
    QTest::newRow("transition time") << "masternode/transition" << "blendtime" << "0";
    QTest::newRow("transition colour") << "masternode/transition" << "blendcolor" << "0xff0000";
    QTest::newRow("control") << "masternode/control" << "sensitivity" << "8";
    QTest::newRow("menu link") << "masternode/control/menulink" << "url" << "index.html";
    QTest::newRow("label template") << "masternode/hotspots/label" << "width" << "180";
    QTest::newRow("poly template") << "masternode/hotspots/polystyle" << "backgroundalpha" << "0.25098";
    QTest::newRow("sequences") << "masternode/animationsequences" << "" << "";
    QTest::newRow("declaration") << "customproperty" << "variablename" << "mood";
}

void TestZqHtmlPanorama::tourDescription()
{
    QFETCH(QString, path);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    if (description.isNull()) {
        writeOutputOnce();
        if (QTest::currentTestFailed())
            return;
        VISTREL_REQUIRE_TOOL(xmllint, "xmllint");
        QCOMPARE(VistrelTest::runTool(xmllint, {"--noout", outFolder + "/pano.xml"}), 0);
    }
    const QDomDocument document = description;

    QDomElement e = document.documentElement();
    QCOMPARE(e.tagName(), QString("tour"));
    for (const QString& step : path.split('/', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = QRegularExpression("^(\\w+)(?:\\[(\\d+)\\])?$").match(step);
        QVERIFY(m.hasMatch());
        QDomElement child = e.firstChildElement(m.captured(1));
        for (int i = 0; i < m.captured(2).toInt(); ++i)
            child = child.nextSiblingElement(m.captured(1));
        QVERIFY2(!child.isNull(), qPrintable(step));
        e = child;
    }
    QCOMPARE(attribute.isEmpty() ? e.text() : e.attribute(attribute, QStringLiteral("<absent>")), expected);
}

void TestZqHtmlPanorama::tilesPreviewsSkinAndPlayer()
{
    writeOutputOnce();
    if (QTest::currentTestFailed())
        return;
    // Equirectangular 512 x 256 gives faces of 128: levels 256 (from the
    // node's face size) ... see the input element; count tiles per level.
    for (const QString& node : {QStringLiteral("node1"), QStringLiteral("node2"), QStringLiteral("node3")}) {
        QMap<QString, int> perLevel;
        for (QDirIterator it(outFolder + "/tiles/" + node, {"tile_*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next();
            const QString level = QRegularExpression("/(cf_\\d)/(l_\\d)/").match(file).captured(2);
            if (!file.contains("/cf_6/"))
                ++perLevel[level];
        }
        QVERIFY2(!perLevel.isEmpty(), qPrintable(node));
        QVERIFY2(QFile::exists(outFolder + "/tiles/" + node + "/cf_6/l_0/c_0/tile_0.jpg"), qPrintable(node));
        // Six faces on every level; the largest of node1 (256) has 2 x 2 tiles.
        for (auto it = perLevel.constBegin(); it != perLevel.constEnd(); ++it)
            QVERIFY2(it.value() % 6 == 0, qPrintable(node + " " + it.key()));
    }
    QDirIterator none(outFolder + "/tiles/node1/cf_0/l_1", {"tile_*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    int largest = 0;
    while (none.hasNext()) {
        none.next();
        ++largest;
    }
    QCOMPARE(largest, 4);
    QVERIFY(QFile::exists(outFolder + "/skin.js"));
    QVERIFY(QFile::exists(outFolder + "/vistrel_player.js"));
    QVERIFY(QFile::exists(outFolder + "/images/pic \"&<'.png"));
    // The player file carries our header and no comment lines.
    QFile player(outFolder + "/vistrel_player.js");
    QVERIFY(player.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = player.readAll().split('\n');
    QCOMPARE(lines.at(0), QByteArray(70, '/'));
    QCOMPARE(lines.at(1).size(), 70);
    for (int i = 6; i < lines.size(); ++i)
        QVERIFY(!lines.at(i).startsWith("//"));
    // Every listed file exists, and the list reached the template variables.
    const QStringList listed = variables.value("_zq_filelist").toStringList();
    QVERIFY(listed.contains("vistrel_player.js"));
    QVERIFY(listed.contains("tiles/node2/cf_5/l_0/c_0/tile_0.jpg"));
    for (const QString& file : listed)
        QVERIFY2(QFile::exists(outFolder + "/" + file), qPrintable(file));
    QCOMPARE(output->fileList().list().size(), listed.size());
    QVERIFY(variables.value("_zq_panorama").toString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tour "));
}

void TestZqHtmlPanorama::secondRunRewritesNothing()
{
    writeOutputOnce();
    if (QTest::currentTestFailed())
        return;
    const QStringList watched{outFolder + "/tiles/node1/cf_0/l_1/c_0/tile_0.jpg",
                              outFolder + "/tiles/node2/cf_5/l_0/c_0/tile_0.jpg",
                              outFolder + "/tiles/node3/cf_6/l_0/c_0/tile_0.jpg", outFolder + "/skin.js",
                              outFolder + "/vistrel_player.js", outFolder + "/images/pic \"&<'.png"};
    QMap<QString, QDateTime> before;
    for (const QString& file : watched) {
        QVERIFY2(QFile::exists(file), qPrintable(file));
        QFile(file).setFileTime(QDateTime::currentDateTime().addSecs(-100), QFileDevice::FileModificationTime);
        before.insert(file, modified(file));
    }
    QStringList errors;
    runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    for (const QString& file : watched)
        QVERIFY2(modified(file) == before.value(file), qPrintable(file));
}

// A project opened without its images writes its description and keeps the
// tiles it has, complete or not.
void TestZqHtmlPanorama::projectOpenedWithoutImages()
{
    runOutput();
    const QString tile = outFolder + "/tiles/node1/cf_0/l_1/c_0/tile_0.jpg";
    QVERIFY(QFile::remove(tile));
    project->imageLoadingDisabled = true;
    QStringList errors;
    const QDomDocument document = runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(!QFile::exists(tile));
    QCOMPARE(document.documentElement().firstChildElement("panorama").firstChildElement("input").attribute("width"),
             QString("256"));
}

void TestZqHtmlPanorama::webXrPreviews_data()
{
    QTest::addColumn<bool>("tiled");
    QTest::newRow("tiles") << true;
    QTest::newRow("plain faces") << false;
}

// One small equirectangular picture per node with an image, where the player
// looks for it; made again only when the node's image is newer.
void TestZqHtmlPanorama::webXrPreviews()
{
    QFETCH(bool, tiled);
    output->webvr()->writeValueInteger("enabled", 1);
    output->writeValueInteger("leveltileenabled", tiled ? 1 : 0);
    project->addNode(QStringLiteral("empty"));
    QStringList errors;
    const QDomDocument document = runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(QFileInfo(outFolder + "/webxr").isDir());
    const QStringList listed = variables.value("_zq_filelist").toStringList();
    QMap<QString, QString> previews;
    for (QDomElement panorama = document.documentElement().firstChildElement("panorama"); !panorama.isNull();
         panorama = panorama.nextSiblingElement("panorama")) {
        const QString id = panorama.attribute("id");
        const QString name = tiled ? "tiles/" + id + "/cf_vr/l_0/c_0/tile_0.jpg"
                                   : panorama.firstChildElement("input").attribute("tilevrurl");
        if (id == QLatin1String("empty")) {
            QVERIFY(!QFile::exists(outFolder + "/tiles/empty/cf_vr/l_0/c_0/tile_0.jpg"));
            continue;
        }
        QVERIFY2(!name.isEmpty(), qPrintable(id));
        QCOMPARE(ZqImage::getImageSize(outFolder + "/" + name), QSize(512, 256));
        QVERIFY2(listed.contains(name), qPrintable(name));
        previews.insert(id, outFolder + "/" + name);
    }
    QCOMPARE(previews.size(), 3);
    // The whole sphere, as the equirectangular sources show it.
    QVERIFY(Html5TestTools::meanDifference(QImage(previews.value("node1")), QImage(dir->filePath("hall.png"))) < 8);
    QVERIFY(Html5TestTools::meanDifference(QImage(previews.value("node3")), QImage(dir->filePath("yard.png"))) < 8);
    QVERIFY(Html5TestTools::meanDifference(QImage(previews.value("node1")), QImage(previews.value("node3"))) > 20);
    for (const QString& file : previews)
        QFile(file).setFileTime(QDateTime::currentDateTime().addSecs(-1), QFileDevice::FileModificationTime);
    QMap<QString, QDateTime> before;
    for (const QString& file : previews)
        before.insert(file, modified(file));
    runOutput(&errors);
    for (const QString& file : previews)
        QVERIFY2(modified(file) == before.value(file), qPrintable(file));
    const QDomElement vr = document.documentElement().firstChildElement("masternode").firstChildElement("vr");
    QCOMPARE(vr.attribute("handtracking"), QString("3"));
    QCOMPARE(vr.attribute("defaulthsscale"), QString("100"));
}

void TestZqHtmlPanorama::plainCubeFaces()
{
    output->writeValueInteger("leveltileenabled", 0);
    auto* small = output->addNewResizeItem();
    small->setTileSize(64);
    small->setCubeFileName(QStringLiteral("images/$n_$x.jpg"));
    QStringList errors;
    const QDomDocument document = runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const QStringList listed = variables.value("_zq_filelist").toStringList();
    QStringList faceFiles;
    const QDomElement first = document.documentElement().firstChildElement("panorama");
    for (QDomElement panorama = first; !panorama.isNull(); panorama = panorama.nextSiblingElement("panorama")) {
        const QDomElement input = panorama.firstChildElement("input");
        const QDomElement alt = panorama.firstChildElement("altinput");
        const int size = input.attribute("tilesize").toInt();
        QVERIFY(size > 0);
        QCOMPARE(input.attribute("tilescale"), QString::number((size + 10.0) / size, 'f', 6));
        for (int face = 0; face < 6; ++face) {
            const QString full = input.attribute(QStringLiteral("tile%1url").arg(face));
            const QString preview = input.attribute(QStringLiteral("prev%1url").arg(face));
            const QString variant = alt.attribute(QStringLiteral("tile%1url").arg(face));
            QCOMPARE(ZqImage::getImageSize(outFolder + "/" + full), QSize(size, size));
            QCOMPARE(ZqImage::getImageSize(outFolder + "/" + variant), QSize(64, 64));
            QCOMPARE(ZqImage::getImageSize(outFolder + "/" + preview), QSize(16, 16));
            for (const QString& name : {full, preview, variant})
                QVERIFY2(listed.contains(QDir::cleanPath(name)), qPrintable(name));
            faceFiles << outFolder + "/" + full;
        }
    }
    QCOMPARE(faceFiles.size(), 18);
    // Unchanged faces are not written again.
    for (const QString& file : faceFiles)
        QFile(file).setFileTime(QDateTime::currentDateTime().addSecs(-100), QFileDevice::FileModificationTime);
    const QDateTime before = modified(faceFiles.first());
    runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(modified(faceFiles.first()), before);
}

void TestZqHtmlPanorama::trickyTextsSurvive()
{
    runOutput();
    // Through the page template's embedded description.
    const QString templates = dir->filePath("templates");
    installTemplates(templates);
    ZqSettings().setValue("general/html/dir8", templates);
    setPageOptions(true);
    Html5PageExport page(project, output.get());
    QCOMPARE(page.exportHtmlFile("html5", variables, nullptr), 0);
    QFile html(outFolder + "/index.html");
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    QVERIFY(text.contains("pano.readConfigString("));
    // Nothing of the titles can close the script early.
    const qsizetype scriptStart = text.indexOf("var tourDescription");
    const qsizetype scriptEnd = text.indexOf("</script>", scriptStart);
    QVERIFY(text.mid(scriptStart, scriptEnd - scriptStart).contains("pano.readConfigString"));
    ZqSettings().remove("general/html/dir8");
}

void TestZqHtmlPanorama::unwritableTilesAreErrors()
{
    QDir().mkpath(outFolder + "/tiles");
    QFile blocker(outFolder + "/tiles/node2");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList errors;
    int result = 0;
    runOutput(&errors, &result);
    QCOMPARE(result, 0);
    QVERIFY(!errors.isEmpty());
    QVERIFY2(errors.first().startsWith("Cannot write to file '" + outFolder + "/tiles/node2/"), qPrintable(errors.first()));
    for (const QString& error : errors)
        QVERIFY2(error.contains("/tiles/node2/"), qPrintable(error));
    // The whole run reports the failure, whatever the template does.
    const QString templates = dir->filePath("templates");
    installTemplates(templates);
    ZqSettings().setValue("general/html/dir8", templates);
    QStringList all;
    QCOMPARE(runHtml5Output(project, output.get(), nullptr, QString(), &all), 1);
    QCOMPARE(all.size(), errors.size());
    QVERIFY(QFile::exists(outFolder + "/index.html"));
    ZqSettings().remove("general/html/dir8");
}

void TestZqHtmlPanorama::singleNodeDocument()
{
    project->deleteNode(2, true);
    project->deleteNode(1, true);
    QCOMPARE(project->nodeCount(), 1);
    const QDomDocument document = runOutput();
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QString("panorama"));
    QVERIFY(root.firstChild().isComment());
    QStringList children;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e.tagName();
    QCOMPARE(children, QStringList({"customproperty", "autorotate", "transition", "control", "input", "userdata",
                                    "view", "hotspots", "hotspots", "media", "projectuserdata"}));
    QCOMPARE(root.attribute("hassounds"), QString("0"));
    QVERIFY(root.firstChildElement("masternode").isNull());
}

void TestZqHtmlPanorama::noNodesAndGoneProject()
{
    auto empty = QSharedPointer<VsrPanoramaProject>::create();
    {
        ZqHtmlPanorama run(empty, output.get(), &variables);
        QCOMPARE(run.createOutput(nullptr), -1);
    }
    ZqHtmlPanorama gone(empty, output.get(), &variables);
    empty.reset();
    QCOMPARE(gone.createOutput(nullptr), 1);
    QVERIFY(!QFile::exists(outFolder + "/pano.xml"));
}

void TestZqHtmlPanorama::pageAndPackage()
{
    runOutput();
    const QString templates = dir->filePath("templates");
    installTemplates(templates);
    ZqSettings().setValue("general/html/dir8", templates);
    setPageOptions(false);
    QStringList errors;
    QCOMPARE(runHtml5Output(project, output.get(), nullptr, QString(), &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    Html5PageExport page(project, output.get());
    QCOMPARE(page.exportHtmlFile("html5", variables, nullptr), 0);
    QVERIFY2(page.errors().isEmpty(), qPrintable(page.errors().join('\n')));
    for (const char* name : {"index.html", "preview.jpg", "zqinfo.json"})
        QVERIFY2(QFile::exists(outFolder + "/" + name), name);
    QFile html(outFolder + "/index.html");
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    QVERIFY(QRegularExpression("src=\"vistrel_player.js\\?ts=\\d+\"").match(QString::fromUtf8(text)).hasMatch());
    QVERIFY(text.contains("readConfigUrlAsync(\"pano.xml?ts="));
    QVERIFY(text.contains("new vistrelSkin(pano)"));

    const QString package = dir->filePath("tour.zqpkg");
    QCOMPARE(runHtml5Output(project, output.get(), nullptr, package, &errors), 0);
    VISTREL_REQUIRE_TOOL(unzip, "unzip");
    QByteArray listing;
    QCOMPARE(VistrelTest::runTool(unzip, {"-t", package}, &listing), 0);
    QByteArray names;
    QCOMPARE(VistrelTest::runTool(unzip, {"-Z1", package}, &names), 0);
    const QStringList entries = QString::fromUtf8(names).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(entries.first(), QString("index.html"));
    for (const char* name : {"pano.xml", "preview.jpg", "zqinfo.json", "skin.js", "vistrel_player.js"})
        QVERIFY2(entries.contains(name), name);
    QVERIFY(entries.contains("tiles/node1/cf_0/l_0/c_0/tile_0.jpg"));
    ZqSettings().remove("general/html/dir8");
}

// Writes the page of the three-node tour into VISTREL_HTML5_PAGE_DIR for the
// browser test; without that variable there is nothing to do.
void TestZqHtmlPanorama::pageFixture()
{
    const QString target = qEnvironmentVariable("VISTREL_HTML5_PAGE_DIR");
    if (target.isEmpty())
        QSKIP("the browser test asks for this page");
    output->setFilename(target + "/pano.xml");
    outFolder = target;
    runOutput();
    const QString templates = dir->filePath("templates");
    installTemplates(templates);
    ZqSettings().setValue("general/html/dir8", templates);
    setPageOptions(false);
    QStringList errors;
    QCOMPARE(runHtml5Output(project, output.get(), nullptr, QString(), &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    setPageOptions(true);
    output->html()->setFilename(QStringLiteral("embedded.html"));
    QCOMPARE(runHtml5Output(project, output.get(), nullptr, QString(), &errors), 0);
}

VISTREL_TEST_MAIN(TestZqHtmlPanorama)
#include "tst_zqhtmlpanorama.moc"
