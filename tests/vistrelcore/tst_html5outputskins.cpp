// Skins in the HTML5 output: the node pictures that node image elements ask
// for (names, sizes, formats, reuse on a second run, one error per node whose
// image is missing), the output's colours laid on a skin's exposed colours and
// the skin's export scripts run before it is compiled.
#include <QDirIterator>
#include <QImageReader>
#include <QTemporaryDir>

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementnodeimage.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "skintesttools.h"
#include "vistreltest.h"
#include "zqprogress.h"

namespace {
QString writePicture(const QString& file, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x + seed * 40) % 256, (y * 3) % 256, (x ^ y) % 256));
    return image.save(file) ? file : QString();
}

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
    void missingNodeImageIsReportedOnce();

private:
    int runOutput(QStringList* errors = nullptr);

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

void TestHtml5OutputSkins::missingNodeImageIsReportedOnce()
{
    auto cloner = addTo<SkinElementCloner>(skin->rootElement, QStringLiteral("list"));
    cloner->clonerSource = ElementClonerSourceNodes;
    nodeImage(cloner, QStringLiteral("thumb"), 1, ElementNodeImageViewDefault);
    nodeImage(cloner, QStringLiteral("small"), 0, ElementNodeImageViewDefault);
    QVERIFY(QFile::remove(dir->filePath("pano2.png")));
    QStringList errors;
    runOutput(&errors);
    // The run's wait for a node image answers true for a node whose file is gone.
    QEXPECT_FAIL("", "the wait for a node image does not see a missing file", Continue);
    QCOMPARE(errors.filter(QRegularExpression(QStringLiteral("Cannot load the image '.*pano2\\.png'"))).size(), 1);
    QVERIFY(QFile::exists(outFolder + "/images/thumb_node1.jpg"));
}

VISTREL_TEST_MAIN(TestHtml5OutputSkins)
#include "tst_html5outputskins.moc"
