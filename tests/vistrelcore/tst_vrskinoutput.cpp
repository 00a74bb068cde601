// The HTML5 output with WebXR on and a real VR skin: the run writes the VR skin
// script beside the web skin, with its pictures listed, a second run rewrites
// nothing, and the page it makes is what the VR browser test opens.
#include <QDirIterator>
#include <QDomDocument>
#include <QTemporaryDir>

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcsswebvr.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "htmlpanorama/html5outputrun.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skin.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementrectangle.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "html5testtools.h"
#include "skintesttools.h"
#include "vistreltest.h"
#include "zqsettings.h"

using namespace Html5TestTools;

class TestVrSkinOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void vrSkinIsWritten();
    void secondRunRewritesNothing();
    void pageFixture();

private:
    QStringList runOutput();

    QScopedPointer<QTemporaryDir> dir;
    QSharedPointer<VsrPanoramaProject> project;
    QDomDocument configDocument;
    std::unique_ptr<VsrConfigPanoramaOutputHtmlCss> output;
    QVariantMap variables;
    QString outFolder;
};

void TestVrSkinOutput::initTestCase()
{
    initVsrConfigMaps();
    initConfigMaps();
}

// Two linked nodes, a web skin with one hotspot template, WebXR on and the built-in ring VR skin.
void TestVrSkinOutput::init()
{
    dir.reset(new QTemporaryDir);
    outFolder = dir->filePath(QStringLiteral("out"));
    project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(dir->filePath(QStringLiteral("tour.vsrt")));
    const QStringList titles{QStringLiteral("Hall \"one\" & <b>"), QStringLiteral("Garden")};
    for (int i = 0; i < titles.size(); ++i) {
        const auto node = project->addNode(QStringLiteral("node%1").arg(i + 1));
        node->input()->inputFile->rawName = writePicture(dir->filePath(QStringLiteral("pano%1.png").arg(i)), 512, 256, i + 1);
        node->userdata()->setTitle(titles[i]);
    }
    auto link = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    link->id = QStringLiteral("Point01");
    link->linkType = HotspotLinkNode;
    link->url = QStringLiteral("{node2}");
    link->title = QStringLiteral("To the garden");
    link->pan = 20;
    link->nodeId = QStringLiteral("node1");
    project->allNodes().first()->elements.append(link);

    configDocument = QDomDocument();
    QDomElement item = configDocument.createElement(QStringLiteral("htmlcss"));
    configDocument.appendChild(item);
    output = std::make_unique<VsrConfigPanoramaOutputHtmlCss>(item);
    output->setFilename(outFolder + QStringLiteral("/pano.xml"));
    output->writeValueInteger("outputtilesize", 254);
    output->webvr()->writeValueInteger("enabled", 1);

    const QSharedPointer<Skin> skin = newSkin();
    auto templ = addTo<SkinElementHotspot>(skin->rootElement, QStringLiteral("ht_node"));
    auto mark = addTo<SkinElementRectangle>(templ, QStringLiteral("ht_node_mark"));
    mark->width = mark->height = 20;
    const QString skinFile = dir->filePath(QStringLiteral("web.zqsk"));
    QCOMPARE(skin->save(skinFile, false), 0);
    output->setSkinFile(skinFile);
    const QString vrSkinFile = dir->filePath(QStringLiteral("ring.zqsk"));
    QVERIFY(QFile::copy(QStringLiteral(":/resources/vrskins/VR-Ring.zqsk"), vrSkinFile));
    output->setVrSkinFile(vrSkinFile);

    for (const auto& node : project->allNodes())
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
}

void TestVrSkinOutput::cleanup()
{
    output.reset();
    project.reset();
    dir.reset();
}

QStringList TestVrSkinOutput::runOutput()
{
    ZqHtmlPanorama run(project, output.get(), &variables);
    run.createOutput(QSharedPointer<ZqProgress>::create());
    return run.errors();
}

void TestVrSkinOutput::vrSkinIsWritten()
{
    const QStringList errors = runOutput();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QFile script(outFolder + QStringLiteral("/skin_vr.js"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QString code = QString::fromUtf8(script.readAll());
    QVERIFY(code.startsWith(QStringLiteral("// Larkwood Software - VR - Skin\n")));
    QVERIFY(code.contains(QStringLiteral("function vistrelVrSkin(player,base) {")));
    QVERIFY(code.contains(QStringLiteral("me.player.setVRShowSkinButton(me.__open_skin);")));
    // The web skin beside it stays a web skin.
    QFile web(outFolder + QStringLiteral("/skin.js"));
    QVERIFY(web.open(QIODevice::ReadOnly));
    QVERIFY(web.readAll().contains("function vistrelSkin("));
    // The VR skin's pictures go to their own folder and into the output's file list.
    const QStringList listed = variables.value(QStringLiteral("_zq_filelist")).toStringList();
    QStringList pictures;
    for (QDirIterator it(outFolder + QStringLiteral("/images_vr"), {QStringLiteral("*.png")}, QDir::Files); it.hasNext();)
        pictures << QStringLiteral("images_vr/") + QFileInfo(it.next()).fileName();
    QCOMPARE(pictures.size(), 2);
    for (const QString& picture : std::as_const(pictures)) {
        QVERIFY2(listed.contains(picture), qPrintable(picture));
        QVERIFY2(code.contains(QStringLiteral("'") + QString(picture).replace(QLatin1Char('/'), QStringLiteral("\\/")) + QLatin1Char('\'')),
                 qPrintable(picture));
    }
    VISTREL_REQUIRE_TOOL(node, "node");
    QByteArray err;
    QCOMPARE(VistrelTest::runTool(node, {QStringLiteral("--check"), script.fileName()}, nullptr, &err), 0);
}

void TestVrSkinOutput::secondRunRewritesNothing()
{
    QStringList errors = runOutput();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QStringList watched{outFolder + QStringLiteral("/skin_vr.js")};
    for (QDirIterator it(outFolder + QStringLiteral("/images_vr"), QDir::Files); it.hasNext();)
        watched << it.next();
    QMap<QString, QDateTime> before;
    for (const QString& file : std::as_const(watched)) {
        QFile(file).setFileTime(QDateTime::currentDateTime().addSecs(-100), QFileDevice::FileModificationTime);
        before.insert(file, modified(file));
    }
    errors = runOutput();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    for (const QString& file : std::as_const(watched))
        QVERIFY2(modified(file) == before.value(file), qPrintable(file));
}

// Writes the tour's page into VISTREL_VR_PAGE_DIR for the VR browser test.
void TestVrSkinOutput::pageFixture()
{
    const QString target = qEnvironmentVariable("VISTREL_VR_PAGE_DIR");
    if (target.isEmpty())
        QSKIP("the VR browser test asks for this page");
    output->setFilename(target + QStringLiteral("/pano.xml"));
    const QString templates = dir->filePath(QStringLiteral("templates"));
    installTemplates(templates);
    ZqSettings().setValue(QStringLiteral("general/html/dir8"), templates);
    output->html()->setTemplateValues(QVariantMap{{QStringLiteral("htmltitle"), QStringLiteral("$(upt)")}, {QStringLiteral("parseanchor"), true},
                                                  {QStringLiteral("jsxml"), false}, {QStringLiteral("fitcover"), false},
                                                  {QStringLiteral("cachebust"), true}});
    QStringList errors;
    QCOMPARE(runHtml5Output(project, output.get(), nullptr, QString(), &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    ZqSettings().remove(QStringLiteral("general/html/dir8"));
}

VISTREL_TEST_MAIN(TestVrSkinOutput)
#include "tst_vrskinoutput.moc"
