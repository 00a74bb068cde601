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
#include "config/output/vsrconfigpanoramaoutputhtmlcsswebvr.h"
#include "htmlpanorama/html5svgpaints.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementlottie.h"
#include "skin/skinelementmap.h"
#include "skin/skinelementscrollarea.h"
#include "skin/skinelementseekbar.h"
#include "skin/skinelementsvg.h"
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
    void everyColourCategory();
    void svgPaints_data();
    void svgPaints();
    void vrSkinTakesItsColours();
    void exportScriptsChangeTheSkin();
    void failingExportScriptIsAnError_data();
    void failingExportScriptIsAnError();
    void scriptColor();
    void pageFixture();

private:
    int runOutput(QStringList* errors = nullptr);
    QString skinScript() const;
    QSharedPointer<SkinElementText> label();

    // The node pictures, made once for the whole run and copied into each test's folder.
    PictureCache pictures;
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
        node->input()->inputFile->rawName = pictures.picture(dir->filePath(QStringLiteral("pano%1.png").arg(i)), 512, 256, i);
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
    // Covered, but its colour is not the exposed one.
    auto other = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("other"));
    other->backgroundColor = QColor(0, 0, 255);
    label();
    auto accent = new SkinExternalizedColor;
    accent->title = QStringLiteral("Accent");
    accent->subColors << SkinExternalizedColor::SubColor{Qt::red, {ColorCategoryRectanglebackground, {"box", "other"}}}
                      << SkinExternalizedColor::SubColor{QColor(0, 0, 0, 64), {ColorCategoryRectangleborder, {"box"}}}
                      << SkinExternalizedColor::SubColor{QColor(10, 20, 30, 128), {ColorCategoryTexttext, {"label"}}};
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
    QVERIFY(script.contains(QStringLiteral("hs+='background : #0000ff;';")));
    // A colour the output does not set stays as the skin has it.
    QVERIFY(script.contains(QStringLiteral("hs+='background : #c8c8c8;';")));
}

// Every place a skin uses a colour takes the exposed colour there, on the
// elements it covers and where the colour is the exposed one.
void TestHtml5OutputSkins::everyColourCategory()
{
    const QColor original(255, 0, 0, 128);
    const QColor configured(0x12, 0xab, 0x34, 128);
    auto logicBlock = [&](const QSharedPointer<SkinElement>& element, SkinElementLogicProperty property) {
        auto block = QSharedPointer<SkinElementLogicBlock>::create(element, property);
        for (const char* value : {"255/0/0/128", "0/255/0/255"}) {
            auto expression = QSharedPointer<SkinElementLogicExpression>::create(block.data(), property);
            expression->newValue = QString::fromLatin1(value);
            block->expressions << expression;
        }
        element->logicBlocks << block;
        return block;
    };
    struct Case
    {
        const char* name;
        SkinColorCategory category;
        const char* id;
        std::function<QColor*(const QSharedPointer<SkinElement>&)> colour;  // null: logic block
        bool changes;
    };
    const auto rectangle = [](const QSharedPointer<SkinElement>& e) {
        return &e.dynamicCast<SkinElementAbstractRectangle>()->backgroundColor;
    };
    const auto border = [](const QSharedPointer<SkinElement>& e) {
        return &e.dynamicCast<SkinElementAbstractRectangle>()->borderColor;
    };
    const QList<Case> cases{
        {"rectangle background", ColorCategoryRectanglebackground, "rect", rectangle, true},
        {"rectangle colour on a seek bar", ColorCategoryRectanglebackground, "seek", rectangle, true},
        {"rectangle border not on a map", ColorCategoryRectangleborder, "map", border, false},
        {"rectangle colour not on a text", ColorCategoryRectanglebackground, "text", rectangle, false},
        {"text", ColorCategoryTexttext, "text",
         [](const QSharedPointer<SkinElement>& e) { return &e.dynamicCast<SkinElementText>()->textColor; }, true},
        {"scroll bar", ColorCategoryScrollareascrollbarsforeground, "scroll",
         [](const QSharedPointer<SkinElement>& e) {
             return &e.dynamicCast<SkinElementScrollarea>()->scrollbarForeground;
         },
         true},
        {"scroll bar corner", ColorCategoryScrollareascrollbarscorner, "scroll",
         [](const QSharedPointer<SkinElement>& e) { return &e.dynamicCast<SkinElementScrollarea>()->scrollbarsCorner; },
         true},
        {"external border", ColorCategoryExternalimageborder, "external", border, true},
        {"map border", ColorCategoryMapborder, "map", border, true},
        {"map radar", ColorCategoryMapradar, "map",
         [](const QSharedPointer<SkinElement>& e) { return &e.dynamicCast<SkinElementMap>()->radarColor; }, true},
        {"seek bar background", ColorCategorySeekbarbackground, "seek", rectangle, true},
        {"seek bar playback", ColorCategorySeekbarplayback, "seek",
         [](const QSharedPointer<SkinElement>& e) {
             return &e.dynamicCast<SkinElementSeekbar>()->playbackProgressColor;
         },
         true},
        {"seek bar download", ColorCategorySeekbardownload, "seek",
         [](const QSharedPointer<SkinElement>& e) {
             return &e.dynamicCast<SkinElementSeekbar>()->downloadProgressColor;
         },
         true},
        {"seek bar playhead", ColorCategorySeekbarplayhead, "seek",
         [](const QSharedPointer<SkinElement>& e) { return &e.dynamicCast<SkinElementSeekbar>()->playheadColor; },
         true},
        {"seek bar colour not on a map", ColorCategorySeekbarplayhead, "map",
         [](const QSharedPointer<SkinElement>& e) { return &e.dynamicCast<SkinElementMap>()->radarColor; }, false},
        {"rectangle logic block", ColorCategoryRectanglebackgroundlb, "rect", nullptr, true},
        {"text logic block", ColorCategoryTexttextlb, "text", nullptr, true},
        {"text logic block not for a rectangle", ColorCategoryTexttextlb, "rect", nullptr, false},
    };
    for (const Case& c : cases) {
        auto model = newSkin();
        // Each kind twice: the second of the same colour is not covered.
        QList<QSharedPointer<SkinElement>> all;
        for (const QString& suffix : {QString(), QStringLiteral("_2")}) {
            all << addTo<SkinElementRectangle>(model->rootElement, "rect" + suffix)
                << addTo<SkinElementText>(model->rootElement, "text" + suffix)
                << addTo<SkinElementScrollarea>(model->rootElement, "scroll" + suffix)
                << addTo<SkinElementExternal>(model->rootElement, "external" + suffix)
                << addTo<SkinElementMap>(model->rootElement, "map" + suffix)
                << addTo<SkinElementSeekbar>(model->rootElement, "seek" + suffix);
        }
        for (const auto& element : all) {
            auto r = element.dynamicCast<SkinElementAbstractRectangle>();
            r->backgroundColor = r->borderColor = original;
            if (auto t = element.dynamicCast<SkinElementText>())
                t->textColor = original;
            if (auto a = element.dynamicCast<SkinElementScrollarea>())
                a->scrollbarForeground = a->scrollbarsCorner = original;
            if (auto m = element.dynamicCast<SkinElementMap>())
                m->radarColor = original;
            if (auto k = element.dynamicCast<SkinElementSeekbar>())
                k->playbackProgressColor = k->downloadProgressColor = k->playheadColor = original;
        }
        const QSharedPointer<SkinElement> target = model->rootElement->findElement(c.id, false);
        QVERIFY(target);
        const auto block = logicBlock(target, c.category == ColorCategoryTexttextlb ? LogicPropertyTextColor
                                                                                     : LogicPropertyBackgroundColor);
        auto exposed = new SkinExternalizedColor;
        exposed->title = QStringLiteral("Accent");
        exposed->subColors << SkinExternalizedColor::SubColor{original, {c.category, {c.id}}};
        model->externalizedColors << exposed;
        ZqHtmlPanorama run(project, output.get(), &variables);
        run.applyExternalizedColors(model, {{QStringLiteral("Accent"), qint64(0xff12ab34)}});
        const QColor expected = c.changes ? configured : original;
        if (c.colour) {
            QVERIFY2(*c.colour(target) == expected, c.name);
            QVERIFY2(*c.colour(model->rootElement->findElement(c.id + QStringLiteral("_2"), false)) == original,
                     c.name);
        } else {
            QVERIFY2(block->expressions.at(0)->newValue == (c.changes ? "18/171/52/128" : "255/0/0/128"), c.name);
            QVERIFY2(block->expressions.at(1)->newValue == "0/255/0/255", c.name);
        }
    }
    // A Lottie animation names exposed colours by title, in its own colour form.
    auto model = newSkin();
    auto lottie = addTo<SkinElementLottie>(model->rootElement, QStringLiteral("anim"));
    lottie->lottieFile = "{\"a\":{<zqColor['Accent']>},\"b\":{<zqColor['Accent']>},\"c\":{<zqColor['Other']>},\"t\":\"\xc3\xa9\"}";
    auto exposed = new SkinExternalizedColor;
    exposed->title = QStringLiteral("Accent");
    model->externalizedColors << exposed;
    ZqHtmlPanorama run(project, output.get(), &variables);
    run.applyExternalizedColors(model, {{QStringLiteral("Accent"), qint64(0xff336699)}});
    QCOMPARE(lottie->lottieFile,
             QByteArray("{\"a\":[0.2,0.4,0.6,1],\"b\":[0.2,0.4,0.6,1],\"c\":{<zqColor['Other']>},\"t\":\"\xc3\xa9\"}"));
}

void TestHtml5OutputSkins::svgPaints_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");  // empty: the markup comes back unchanged
    const int fill = ColorCategorySvgfill;
    QTest::newRow("attribute with opacity")
        << QByteArray("<svg><rect fill=\"#ff0000\" fill-opacity=\"0.5\"/></svg>") << fill << "#80ff0000"
        << "#ff0000ff" << QStringList{"fill=\"#0000ff\"", "fill-opacity=\"1\""};
    QTest::newRow("shape filled black") << QByteArray("<svg><path d=\"M0 0\"/></svg>") << fill << "#ff000000"
                                        << "#ff00ff00" << QStringList{"fill=\"#00ff00\""};
    QTest::newRow("root paints its shapes") << QByteArray("<svg fill=\"#123456\"><path d=\"M0 0\"/></svg>") << fill
                                            << "#ff000000" << "#ff00ff00" << QStringList();
    QTest::newRow("a group passes nothing on")
        << QByteArray("<svg><g fill=\"#123456\"><path d=\"M0 0\"/></g></svg>") << fill << "#ff000000"
        << "#ff00ff00" << QStringList{"<g fill=\"#123456\">", "fill=\"#00ff00\""};
    QTest::newRow("stroke only") << QByteArray("<svg><rect fill=\"none\" stroke=\"#ff0000\"/></svg>")
                                 << int(ColorCategorySvgstroke) << "#ffff0000" << "#ff0000ff"
                                 << QStringList{"stroke=\"#0000ff\"", "fill=\"none\""};
    QTest::newRow("no fill for a stroked shape")
        << QByteArray("<svg><rect fill=\"none\" stroke=\"#ff0000\"/></svg>") << fill << "#ff000000" << "#ff0000ff"
        << QStringList();
    QTest::newRow("reference counts as black") << QByteArray("<svg><rect fill=\"url(#g)\"/></svg>") << fill
                                               << "#ff000000" << "#ff0000ff" << QStringList{"fill=\"#0000ff\""};
    QTest::newRow("style attribute") << QByteArray("<svg><rect style=\"fill:#00ff00;stroke-width:2\"/></svg>")
                                     << fill << "#ff00ff00" << "#ff0000ff"
                                     << QStringList{"style=\"fill:#0000ff;stroke-width:2; fill-opacity:1\""};
    QTest::newRow("style sheet")
        << QByteArray("<svg><style>.a{fill:#ff0000;} .b{fill:#00ff00;fill-opacity:0.5}</style></svg>") << fill
        << "#ffff0000" << "#800000ff"
        << QStringList{".a{fill:#0000ff;fill-opacity:0.501961;} .b{fill:#00ff00;fill-opacity:0.5}"};
    QTest::newRow("style sheet opacity") << QByteArray("<svg><style>.b{fill:#00ff00;fill-opacity:0.5}</style></svg>")
                                         << fill << "#8000ff00" << "#ff0000ff"
                                         << QStringList{".b{fill:#0000ff;fill-opacity:1}"};
    QTest::newRow("keyword followed by text") << QByteArray("<svg><style>.a{fill:red;}</style></svg>") << fill
                                              << "#ffff0000" << "#ff0000ff" << QStringList();
    QTest::newRow("keyword") << QByteArray("<svg><style>.a{fill:blue;}</style></svg>") << fill << "#ff0000ff"
                             << "#ffff0000" << QStringList{".a{fill:#ff0000;}"};
    QTest::newRow("gradient stop") << QByteArray("<svg><style>.s{stop-color:#ff0000;}</style></svg>")
                                   << int(ColorCategorySvgstopcolor) << "#ffff0000" << "#ff0000ff"
                                   << QStringList{".s{stop-color:#0000ff;}"};
    QTest::newRow("flood colour attribute") << QByteArray("<svg><feFlood flood-color=\"#ff0000\"/></svg>")
                                            << int(ColorCategorySvgfloodcolor) << "#ffff0000" << "#ff0000ff"
                                            << QStringList{"flood-color=\"#0000ff\""};
    QTest::newRow("other colour") << QByteArray("<svg><rect fill=\"#ff0000\"/></svg>") << fill << "#ff00ff00"
                                  << "#ff0000ff" << QStringList();
    QTest::newRow("not XML") << QByteArray("<svg><rect fill=\"#ff0000\">") << fill << "#ffff0000" << "#ff0000ff"
                             << QStringList();
}

void TestHtml5OutputSkins::svgPaints()
{
    QFETCH(QByteArray, markup);
    QFETCH(int, category);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    const QByteArray result = recolourSvgPaints(
        markup, {SvgPaintChange{SkinColorCategory(category), QColor::fromString(from), QColor::fromString(to)}});
    if (expected.isEmpty()) {
        QCOMPARE(result, markup);
        return;
    }
    QDomDocument parsed;
    QVERIFY2(parsed.setContent(result), result.constData());
    const QString text = QString::fromUtf8(result).simplified();
    for (const QString& part : expected)
        QVERIFY2(text.contains(part), qPrintable(text));
}

// The VR skin takes its own exposed colours, once (element colours, SVG paints
// and the pictures made from them), and brings the buttons that show and hide it.
void TestHtml5OutputSkins::vrSkinTakesItsColours()
{
    auto box = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("box"));
    box->backgroundColor = QColor(255, 0, 0);
    auto second = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("second"));
    second->backgroundColor = QColor(0, 255, 0);
    auto svg = addTo<SkinElementSvg>(skin->rootElement, QStringLiteral("icon"));
    svg->width = 20;
    svg->imageNormal = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                       "<rect width=\"20\" height=\"20\" fill=\"#ff0000\"/></svg>";
    auto accent = new SkinExternalizedColor;
    accent->title = QStringLiteral("Accent");
    accent->subColors << SkinExternalizedColor::SubColor{Qt::red, {ColorCategoryRectanglebackground, {"box", "second"}}}
                      << SkinExternalizedColor::SubColor{Qt::red, {ColorCategorySvgfill, {"*"}}};
    auto other = new SkinExternalizedColor;
    other->title = QStringLiteral("Other");
    other->subColors << SkinExternalizedColor::SubColor{Qt::green, {ColorCategoryRectanglebackground, {"box", "second"}}};
    skin->externalizedColors << accent << other;
    output->writeValueMap("skincolorsconfiguration", {{QStringLiteral("Accent"), qint64(0xff0000ff)}});
    // The VR skin swaps the two colours.
    output->writeValueMap("vrskincolorsconfiguration",
                          {{QStringLiteral("Accent"), qint64(0xff00ff00)}, {QStringLiteral("Other"), qint64(0xffff0000)}});
    output->writeValueInteger("skinMaxInlineSize", 0);
    output->webvr()->writeValueInteger("enabled", 1);
    const QString skinFile = dir->filePath("test.zqsk");
    QCOMPARE(skin->save(skinFile, false), 0);
    output->setSkinFile(skinFile);
    output->setVrSkinFile(skinFile);
    ZqHtmlPanorama run(project, output.get(), &variables);
    QCOMPARE(run.createOutput(QSharedPointer<ZqProgress>::create()), 0);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
    QCOMPARE(run.loadedSkins.size(), 2);
    const auto colourOf = [&](int skinIndex, const char* id) {
        return run.loadedSkins.at(skinIndex)->rootElement->findElement(QLatin1String(id), false)
            .dynamicCast<SkinElementRectangle>()->backgroundColor;
    };
    QCOMPARE(colourOf(0, "box"), QColor(0, 0, 255));
    QCOMPARE(colourOf(0, "second"), QColor(0, 255, 0));
    QCOMPARE(colourOf(1, "box"), QColor(0, 255, 0));
    QCOMPARE(colourOf(1, "second"), QColor(255, 0, 0));

    QVERIFY(skinScript().contains(QStringLiteral("hs+='background : #0000ff;';")));
    QFile vrFile(outFolder + QStringLiteral("/skin_vr.js"));
    QVERIFY(vrFile.open(QIODevice::ReadOnly));
    const QString vrScript = QString::fromUtf8(vrFile.readAll());
    QVERIFY(vrScript.contains(QStringLiteral("getTHREESkinColor('#00ff00')")));
    // The web skin writes the SVG as it is, the VR skin as a picture.
    const QStringList webSvgs = QDir(outFolder + "/images").entryList({"*.svg"}, QDir::Files);
    QCOMPARE(webSvgs.size(), 1);
    QFile webSvg(outFolder + "/images/" + webSvgs.first());
    QVERIFY(webSvg.open(QIODevice::ReadOnly));
    QVERIFY(webSvg.readAll().contains("fill=\"#0000ff\""));
    bool green = false;
    for (const QString& name : QDir(outFolder + "/images_vr").entryList({"*.png"}, QDir::Files)) {
        const QImage picture(outFolder + "/images_vr/" + name);
        if (picture.size() == QSize(20, 20) && picture.pixel(10, 10) == qRgb(0, 255, 0))
            green = true;
    }
    QVERIFY(green);
    const QStringList listed = variables.value("_zq_filelist").toStringList();
    for (const char* icon : {"webxr/vrSkinShow.svg", "webxr/vrSkinHide.svg"}) {
        QVERIFY2(QFileInfo(outFolder + "/" + icon).size() > 0, icon);
        QVERIFY2(listed.contains(QLatin1String(icon)), icon);
    }
}

void TestHtml5OutputSkins::exportScriptsChangeTheSkin()
{
    label();
    auto first = addTo<SkinElementCode>(skin->rootElement, QStringLiteral("_pre_export_1"));
    first->code = QStringLiteral("elements['label'].text = 'Made by ' + skinconfig.owner + ' for ' + skinIdCount['ht_node'];"
                                 "skinconfig.owner = 'script';"
                                 "var c = new Color(0); c.setRgba(colors.Accent); c.setRgb(0, 0, 255);"
                                 "colors.Accent = c.rgba();"
                                 "skinstylesheet = skinstylesheet.replace('black', 'navy') + ' .made { margin: 1px; }';");
    skin->embeddedStylesheet = QStringLiteral(".base { color: black; }");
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
    accent->subColors << SkinExternalizedColor::SubColor{QColor(200, 200, 200), {ColorCategoryTextbackground, {"label"}}};
    skin->externalizedColors << accent;
    output->writeValueMap("skincolorsconfiguration", {{QStringLiteral("Accent"), qint64(0xff00ff00)}});

    QStringList errors;
    QCOMPARE(runOutput(&errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const QString script = skinScript();
    QVERIFY2(script.contains(QStringLiteral("Made by nobody for 1")), qPrintable(script));
    QVERIFY(!script.contains(QStringLiteral("wrong")));
    QVERIFY(script.contains(QStringLiteral("hs+='background : #0000ff;';")));
    // The style sheet as the script left it, for this output only.
    QVERIFY2(script.contains(QStringLiteral(".base { color: navy; } .made { margin: 1px; }")), qPrintable(script));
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

// The page the browser test opens: node images of every kind in a tour with a
// player, a recoloured SVG and a style sheet rule from an export script.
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
    // A red SVG that the output's colour turns blue, and a style sheet rule an export script adds.
    auto icon = addTo<SkinElementSvg>(skin->rootElement, QStringLiteral("icon"));
    icon->width = icon->height = 40;
    icon->imageNormal = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                        "<rect width=\"40\" height=\"40\" fill=\"#ff0000\"/></svg>";
    auto accent = new SkinExternalizedColor;
    accent->title = QStringLiteral("Accent");
    accent->subColors << SkinExternalizedColor::SubColor{Qt::red, {ColorCategorySvgfill, {"icon"}}};
    skin->externalizedColors << accent;
    output->writeValueMap("skincolorsconfiguration", {{QStringLiteral("Accent"), qint64(0xff0000ff)}});
    addTo<SkinElementCode>(skin->rootElement, QStringLiteral("_pre_export_style"))->code =
        QStringLiteral("skinstylesheet += ' body { --vistrel-made: yes; }';");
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
