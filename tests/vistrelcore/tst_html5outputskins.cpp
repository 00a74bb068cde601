// Skins in the HTML5 output: the node pictures that node image elements ask
// for (names, sizes, formats, reuse on a second run, one error per node whose
// image is missing), the output's colours laid on a skin's exposed colours and
// the skin's export scripts run before it is compiled.
#include <QDirIterator>
#include <QImageReader>
#include <QJSEngine>
#include <QTemporaryDir>

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "htmlpanorama/html5outputrun.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "zqsettings.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoremap/vsrpanorama.h"
#include "zqimage.h"
#include "htmlpanorama/html5skinpreprocess.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementtext.h"
#include "skin/skinexternalizedcolor.h"
#include "skin/skinvariable.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementnodeimage.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "skintesttools.h"
#include "html5testtools.h"
#include "vistreltest.h"
#include "zqprogress.h"

using namespace Html5TestTools;

namespace {

QSharedPointer<SkinElementNodeImage> nodeImage(const QSharedPointer<SkinElement>& parent, const QString& id, int format,
                                               int view)
{
    auto e = addTo<SkinElementNodeImage>(parent, id);
    e->width = 80;
    e->height = 40;
    e->imageFormat = format;
    e->quality = 70;
    e->nodeImageThumbnailType = ThumbRectilinear;
    e->nodeImageView = view;
    return e;
}

QMap<QString, QDateTime> times(const QString& folder)
{
    QMap<QString, QDateTime> result;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        result.insert(it.filePath(), it.fileInfo().lastModified());
    }
    return result;
}
} // namespace

class TestHtml5OutputSkins : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nodeImagesAreWrittenOnce();
    void missingNodeImageIsReportedOnce_data();
    void missingNodeImageIsReportedOnce();
    void unloadedNodesGetEveryFace_data();
    void unloadedNodesGetEveryFace();
    void exposedColorsRecolourTheSkin();
    void exportScriptsChangeTheSkin();
    void failingExportScriptIsAnError_data();
    void failingExportScriptIsAnError();
    void scriptColor();
    void pageFixture();

private:
    int runOutput(QStringList* errors = nullptr);
    QString skinScript() const;
    QSharedPointer<SkinElementText> label();

    QScopedPointer<QTemporaryDir> dir;
    QSharedPointer<VsrPanoramaProject> project;
    QDomDocument configDocument;
    std::unique_ptr<VsrConfigPanoramaOutputHtmlCss> output;
    QSharedPointer<Skin> skin;
    QVariantMap variables;
    QString outFolder;
};

void TestHtml5OutputSkins::initTestCase()
{
    initVsrConfigMaps();
    initConfigMaps();
}

void TestHtml5OutputSkins::init()
{
    dir.reset(new QTemporaryDir);
    outFolder = dir->filePath("out");
    project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(dir->filePath("tour.vsrt"));
    project->setMasterNode(ZqPanoramaNodeSPtr::create(project.data(), QStringLiteral("master")));
    for (int i = 1; i <= 2; ++i) {
        const auto node = project->addNode(QStringLiteral("node%1").arg(i));
        node->input()->inputFile->rawName = writePicture(dir->filePath(QStringLiteral("pano%1.png").arg(i)), 512, 256, i);
    }
    auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    hotspot->id = QStringLiteral("spot1");
    hotspot->linkType = HotspotLinkNode;
    hotspot->url = QStringLiteral("{node2}");
    project->findNode(QStringLiteral("node1"))->elements.append(hotspot);

    configDocument = QDomDocument();
    QDomElement item = configDocument.createElement(QStringLiteral("htmlcss"));
    configDocument.appendChild(item);
    output = std::make_unique<VsrConfigPanoramaOutputHtmlCss>(item);
    output->setFilename(outFolder + "/pano.xml");
    skin = newSkin();
}

void TestHtml5OutputSkins::cleanup()
{
    skin.reset();
    output.reset();
    project.reset();
    dir.reset();
}

int TestHtml5OutputSkins::runOutput(QStringList* errors)
{
    const QString skinFile = dir->filePath("test.zqsk");
    if (skin->save(skinFile, false) != 0)
        return -100;
    output->setSkinFile(skinFile);
    variables.clear();
    ZqHtmlPanorama run(project, output.get(), &variables);
    const int code = run.createOutput(QSharedPointer<ZqProgress>::create());
    if (errors)
        *errors = run.errors();
    return code;
}

void TestHtml5OutputSkins::nodeImagesAreWrittenOnce()
{
    // A fixed node in PNG, one per node from a node cloner in JPEG, one per
    // hotspot target from the hotspot template in WebP.
    auto fixed = nodeImage(skin->rootElement, QStringLiteral("fixed"), 0, ElementNodeImageViewSpecific);
    fixed->nodeImageNodeId = QStringLiteral("{node2}");
    auto cloner = addTo<SkinElementCloner>(skin->rootElement, QStringLiteral("list"));
    cloner->clonerSource = ElementClonerSourceNodes;
    nodeImage(cloner, QStringLiteral("thumb"), 1, ElementNodeImageViewDefault);
    auto hotspot = addTo<SkinElementHotspot>(skin->rootElement, QStringLiteral("ht_node"));
    nodeImage(hotspot, QStringLiteral("preview"), 3, ElementNodeImageViewTarget);

    QStringList errors;
    QCOMPARE(runOutput(&errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));

    const QString images = outFolder + QStringLiteral("/images/");
    struct Expected
    {
        QString file;
        QByteArray format;
    };
    const QList<Expected> expected{{images + "fixed.png", "png"},
                                   {images + "thumb_node1.jpg", "jpeg"},
                                   {images + "thumb_node2.jpg", "jpeg"},
                                   {images + "preview_node1_spot1.webp", "webp"}};
    QStringList written;
    QDirIterator it(images, {QStringLiteral("fixed*"), QStringLiteral("thumb*"), QStringLiteral("preview*")},
                    QDir::Files);
    while (it.hasNext())
        written << it.next();
    written.sort();
    QStringList names;
    for (const Expected& e : expected)
        names << e.file;
    names.sort();
    QCOMPARE(written, names);
    for (const Expected& e : expected) {
        QImageReader reader(e.file);
        QCOMPARE(reader.format(), e.format);
        QCOMPARE(reader.size(), QSize(160, 80));
    }
    const QMap<QString, QDateTime> before = times(images);
    QTest::qWait(1100);
    QCOMPARE(runOutput(), 0);
    QCOMPARE(times(images), before);
    // An outdated picture is made again, and only that one.
    QVERIFY(QFile::remove(images + "thumb_node2.jpg"));
    QCOMPARE(runOutput(), 0);
    QVERIFY(QFile::exists(images + "thumb_node2.jpg"));
    QCOMPARE(times(images).value(images + "fixed.png"), before.value(images + "fixed.png"));
}

void TestHtml5OutputSkins::missingNodeImageIsReportedOnce_data()
{
    QTest::addColumn<bool>("loadedFirst");
    QTest::newRow("never loaded") << false;
    // What memory still holds is not written in place of the missing file.
    QTest::newRow("loaded before the file went") << true;
}

void TestHtml5OutputSkins::missingNodeImageIsReportedOnce()
{
    QFETCH(bool, loadedFirst);
    if (loadedFirst)
        QVERIFY(project->findNode(QStringLiteral("node2"))->loadImage(QSharedPointer<ZqProgress>::create()));
    auto cloner = addTo<SkinElementCloner>(skin->rootElement, QStringLiteral("list"));
    cloner->clonerSource = ElementClonerSourceNodes;
    nodeImage(cloner, QStringLiteral("thumb"), 1, ElementNodeImageViewDefault);
    nodeImage(cloner, QStringLiteral("small"), 0, ElementNodeImageViewDefault);
    QVERIFY(QFile::remove(dir->filePath("pano2.png")));
    QStringList errors;
    runOutput(&errors);
    QCOMPARE(errors.filter(QRegularExpression(QStringLiteral("Cannot load the image '.*pano2\\.png'"))).size(), 1);
    QVERIFY(QFile::exists(outFolder + "/images/thumb_node1.jpg"));
    QVERIFY(!QFile::exists(outFolder + "/images/thumb_node2.jpg"));
}

void TestHtml5OutputSkins::unloadedNodesGetEveryFace_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::newRow("node pictures first") << true;
    QTest::newRow("tiles only") << false;
}

// Node images that the run loads itself become six different cube faces,
// also when the node pictures of the skin load them first.
void TestHtml5OutputSkins::unloadedNodesGetEveryFace()
{
    QFETCH(bool, pictures);
    if (pictures) {
        auto cloner = addTo<SkinElementCloner>(skin->rootElement, QStringLiteral("list"));
        cloner->clonerSource = ElementClonerSourceNodes;
        nodeImage(cloner, QStringLiteral("thumb"), 1, ElementNodeImageViewDefault);
    }
    for (int i = 1; i <= 2; ++i)
        QVERIFY(!writeSmoothPicture(dir->filePath(QStringLiteral("pano%1.png").arg(i)), 512, 256).isEmpty());
    for (const auto& node : project->getNodeList())
        QVERIFY(!node->panorama()->imageLoaded);
    QStringList errors;
    QCOMPARE(runOutput(&errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    if (pictures)
        QVERIFY(QFile::exists(outFolder + "/images/thumb_node1.jpg"));

    for (const auto& node : project->getNodeList()) {
        // Our own cube faces of the node, at the size the output cuts.
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
        const int face = node->getTileSize();
        QCOMPARE(node->convertToCubic(face, QSharedPointer<ZqProgress>(), QDateTime::currentDateTimeUtc(), true), face);
        QList<QImage> reference;
        for (int k = 0; k < 6; ++k)
            reference << node->panorama()->cubeFaces[k]->toQImage();
        for (int k = 0; k < 6; ++k) {
            const QString tile = QStringLiteral("%1/tiles/%2/cf_%3/l_0/c_0/tile_0.jpg").arg(outFolder, node->id()).arg(k);
            const QImage written(tile);
            QVERIFY2(!written.isNull(), qPrintable(tile));
            QVERIFY2(meanDifference(written, reference.at(k)) < 6, qPrintable(tile));
            // The fixture tells the faces apart.
            if (k > 0)
                QVERIFY(meanDifference(reference.at(0), reference.at(k)) > 20);
        }
    }
}

QString TestHtml5OutputSkins::skinScript() const
{
    QFile file(outFolder + QStringLiteral("/skin.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSharedPointer<SkinElementText> TestHtml5OutputSkins::label()
{
    auto text = addTo<SkinElementText>(skin->rootElement, QStringLiteral("label"));
    text->text = QStringLiteral("Original");
    text->textColor = QColor(10, 20, 30, 128);
    text->backgroundColor = QColor(200, 200, 200);
    return text;
}

void TestHtml5OutputSkins::exposedColorsRecolourTheSkin()
{
    auto box = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("box"));
    box->backgroundColor = QColor(255, 0, 0);
    box->borderColor = QColor(0, 0, 0, 64);
    label();
    auto accent = new SkinExternalizedColor;
    accent->title = QStringLiteral("Accent");
    accent->subColors << SkinExternalizedColor::SubColor{Qt::red, {ColorCategoryRectanglebackground, {"box"}}}
                      << SkinExternalizedColor::SubColor{Qt::black, {ColorCategoryRectangleborder, {"box"}}}
                      << SkinExternalizedColor::SubColor{Qt::black, {ColorCategoryTexttext, {"label"}}};
    skin->externalizedColors << accent;
    auto untouched = new SkinExternalizedColor;
    untouched->title = QStringLiteral("Other");
    untouched->subColors << SkinExternalizedColor::SubColor{Qt::white, {ColorCategoryTextbackground, {"label"}}};
    skin->externalizedColors << untouched;
    output->writeValueMap("skincolorsconfiguration", {{QStringLiteral("Accent"), qint64(0x8012ab34)}});

    QCOMPARE(runOutput(), 0);
    const QString script = skinScript();
    QVERIFY(!script.isEmpty());
    // The exposed colour has no alpha of its own: each element keeps its opacity.
    QVERIFY(script.contains(QStringLiteral("hs+='background : #12ab34;';")));
    QVERIFY(script.contains(QStringLiteral("hs+='border : 1px solid rgba(18,171,52,0.25")));
    QVERIFY(script.contains(QStringLiteral("hs+='color : rgba(18,171,52,0.5")));
    QVERIFY(!script.contains(QStringLiteral("#ff0000")));
    // A colour the output does not set stays as the skin has it.
    QVERIFY(script.contains(QStringLiteral("hs+='background : #c8c8c8;';")));
}

void TestHtml5OutputSkins::exportScriptsChangeTheSkin()
{
    label();
    auto first = addTo<SkinElementCode>(skin->rootElement, QStringLiteral("_pre_export_1"));
    first->code = QStringLiteral("elements['label'].text = 'Made by ' + skinconfig.owner + ' for ' + skinIdCount['ht_node'];"
                                 "skinconfig.owner = 'script';"
                                 "var c = new Color(0); c.setRgba(colors.Accent); c.setRgb(0, 0, 255);"
                                 "colors.Accent = c.rgba();");
    // Not an export script: the prefix ends with its underscore.
    auto other = addTo<SkinElementCode>(skin->rootElement, QStringLiteral("_pre_exportX"));
    other->code = QStringLiteral("elements['label'].text = 'wrong';");
    auto variable = new SkinVariable;
    variable->name = QStringLiteral("owner");
    variable->initValue = QStringLiteral("nobody");
    variable->expose = true;
    skin->variables << variable;
    auto accent = new SkinExternalizedColor;
    accent->title = QStringLiteral("Accent");
    accent->withAlpha = true;
    accent->subColors << SkinExternalizedColor::SubColor{Qt::black, {ColorCategoryTextbackground, {"label"}}};
    skin->externalizedColors << accent;
    output->writeValueMap("skincolorsconfiguration", {{QStringLiteral("Accent"), qint64(0xff00ff00)}});

    QStringList errors;
    QCOMPARE(runOutput(&errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const QString script = skinScript();
    QVERIFY2(script.contains(QStringLiteral("Made by nobody for 1")), qPrintable(script));
    QVERIFY(!script.contains(QStringLiteral("wrong")));
    QVERIFY(script.contains(QStringLiteral("hs+='background : #0000ff;';")));
}

void TestHtml5OutputSkins::failingExportScriptIsAnError_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("throws") << QStringLiteral("elements['label'].text = 'kept';\nthrow new Error('broken');")
                            << QStringLiteral("Skin script '_pre_export_a', line 2: Error: broken");
    QTest::newRow("syntax") << QStringLiteral("elements['label'].text = ;") << QStringLiteral("SyntaxError");
    QTest::newRow("file access") << QStringLiteral("require('fs');") << QStringLiteral("ReferenceError");
}

void TestHtml5OutputSkins::failingExportScriptIsAnError()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    label();
    auto script = addTo<SkinElementCode>(skin->rootElement, QStringLiteral("_pre_export_a"));
    script->code = code;
    QStringList errors;
    runOutput(&errors);
    QVERIFY2(errors.filter(message).size() == 1, qPrintable(errors.join('\n')));
    QVERIFY(errors.first().contains(QStringLiteral("_pre_export_a")));
    // The skin is still written, with what the script left.
    QVERIFY(!skinScript().isEmpty());
}

void TestHtml5OutputSkins::scriptColor()
{
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("Color"), engine.newQMetaObject(&ScriptColor::staticMetaObject));
    const auto run = [&](const char* code) { return engine.evaluate(QString::fromLatin1(code)).toString(); };
    QCOMPARE(run("var c = new Color('#ff0000'); c.rgba() == 0xffff0000 && c.rgb() == 0xff0000"), QStringLiteral("true"));
    QCOMPARE(run("new Color(300, 0, 0).isValid()"), QStringLiteral("false"));
    QCOMPARE(run("new Color(0x80123456).alpha()"), QStringLiteral("255"));
    QCOMPARE(run("var d = new Color(0); d.setRgba(0x80123456); d.alpha() + ' ' + d.name()"), QStringLiteral("128 #123456"));
    QCOMPARE(run("var e = new Color(100, 100, 100); e.lighter(150); e.name()"), QStringLiteral("#969696"));
}

// The page the browser test opens: node images of every kind in a tour with a player.
void TestHtml5OutputSkins::pageFixture()
{
    const QString target = qEnvironmentVariable("VISTREL_HTML5_SKINS_DIR");
    if (target.isEmpty())
        QSKIP("the browser test asks for this page");
    auto fixed = nodeImage(skin->rootElement, QStringLiteral("fixed"), 0, ElementNodeImageViewSpecific);
    fixed->nodeImageNodeId = QStringLiteral("{node2}");
    auto cloner = addTo<SkinElementCloner>(skin->rootElement, QStringLiteral("list"));
    cloner->clonerSource = ElementClonerSourceNodes;
    cloner->width = 80;
    cloner->height = 40;
    nodeImage(cloner, QStringLiteral("thumb"), 1, ElementNodeImageViewDefault);
    auto hotspot = addTo<SkinElementHotspot>(skin->rootElement, QStringLiteral("ht_node"));
    nodeImage(hotspot, QStringLiteral("preview"), 3, ElementNodeImageViewTarget);
    const QString skinFile = dir->filePath("test.zqsk");
    QCOMPARE(skin->save(skinFile, false), 0);
    output->setSkinFile(skinFile);
    output->setFilename(target + "/pano.xml");
    const QString templates = dir->filePath("templates");
    QDir().mkpath(templates + "/html5");
    for (const char* name : {"normal.zqt", "zqpkg.zqt"}) {
        QVERIFY(QFile::copy(QStringLiteral(":/resources/Vistrel/HtmlTemplates/html5/") + name,
                            templates + "/html5/" + name));
        QFile(templates + "/html5/" + name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ZqSettings().setValue("general/html/dir8", templates);
    for (const auto& node : project->getNodeList())
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
    QStringList errors;
    QCOMPARE(runHtml5Output(project, output.get(), nullptr, QString(), &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

VISTREL_TEST_MAIN(TestHtml5OutputSkins)
#include "tst_html5outputskins.moc"
