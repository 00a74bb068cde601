#include "vistreltest.h"

#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "zqappfolders.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"

// Project variables, the project folder and name, file name conversions and
// unique media names.
class TestVsrPanoramaProjectPaths : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void folderAndName();
    void variables_data();
    void variables();
    void absoluteOrRelative();
    void skinFilenames();
    void uniqueMediaNames();
};

namespace {

ZqPanoramaNodeSPtr addMaster(VsrPanoramaProject& project)
{
    auto master = ZqPanoramaNodeSPtr::create(&project);
    master->setId("master");
    project.setMasterNode(master);
    return master;
}

} // namespace

void TestVsrPanoramaProjectPaths::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestVsrPanoramaProjectPaths::folderAndName()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QCOMPARE(project.projectName(false), QStringLiteral("unknown"));
    const ZqPanoramaNodeSPtr a = project.addNode(QString());
    const ZqPanoramaNodeSPtr b = project.addNode(QString());
    a->input()->inputFile->rawName = QStringLiteral("/data/hall/one.jpg");
    b->input()->inputFile->rawName = QStringLiteral("/data/hall/two.jpg");
    QCOMPARE(project.basePath(false), QString());
    QCOMPARE(project.basePath(true), QStringLiteral("/data/hall/"));
    QCOMPARE(project.projectName(false), QStringLiteral("hall"));
    QCOMPARE(project.projectName(true), QStringLiteral("/data/hall"));

    project.setProjectFilename(QStringLiteral("/work/x/../tour.final.vsrt"));
    QCOMPARE(project.projectName(false), QStringLiteral("tour"));
    QCOMPARE(project.basePath(false), QStringLiteral("/work/"));
}

void TestVsrPanoramaProjectPaths::variables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("master title") << "$ut" << "Master";
    QTest::newRow("start node title") << "$uft" << "Start";
    QTest::newRow("project title") << "$upt" << "Project";
    QTest::newRow("project has no date") << "[$upe]" << "[]";
    QTest::newRow("letters after a variable") << "$unode" << "M7ode";
    QTest::newRow("start node id") << "$y" << "node1";
    QTest::newRow("no position") << "[$(lat)]" << "[]";
    QTest::newRow("position") << "$(lat),$(lng)" << "47.12345679,-8.50000000";
    QTest::newRow("altitude") << "$(alt)" << "0";
    QTest::newRow("bracket form") << "$(uft)/$(upa)" << "Start/Ann";
}

void TestVsrPanoramaProjectPaths::variables()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr master = addMaster(project);
    master->userdata()->setTitle("Master");
    master->userdata()->customNodeId = "M7";
    master->userdata()->altitude = 0.2;
    project.addNode(QString())->userdata()->setTitle("Start");
    project.projectSettings()->title = "Project";
    project.projectSettings()->author = "Ann";
    if (QByteArray(QTest::currentDataTag()) == "position")
        master->userdata()->setLatLonStr("47.123456789", "-8.5");
    QCOMPARE(project.expandVariables(text), expected);
}

void TestVsrPanoramaProjectPaths::absoluteOrRelative()
{
    const QDir root(QDir(QDir::tempPath()).filePath("paths"));
    QVERIFY(root.mkpath("images"));
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    addMaster(project);
    const ZqPanoramaNodeSPtr node = project.addNode(QString());
    node->input()->inputFile->rawName = root.filePath("images/hall.jpg");
    auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    media->fileName = root.filePath("images/birds.mp3");
    media->urlSafeFileName = project.getUniqueMediaFilename(media->fileName, "sound");
    media->previewFile.clear();
    node->elements.append(media);
    const QString safeName = media->urlSafeFileName;
    QVERIFY(!safeName.isEmpty());
    auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    hotspot->linkType = HotspotLinkUrl;
    hotspot->url = "https://example.org/a.jpg";
    hotspot->customImage = QStringLiteral("$d/icons/x.png");
    node->elements.append(hotspot);

    project.setProjectFilename(root.filePath("tour.vsrt"));
    project.makeFilenamesAbsoluteOrRelative(node, false);
    QCOMPARE(node->input()->inputFile->rawName, QStringLiteral("images/hall.jpg"));
    QCOMPARE(media->fileName, QStringLiteral("images/birds.mp3"));
    QVERIFY(media->previewFile.isEmpty());
    QCOMPARE(media->urlSafeFileName, safeName);
    QCOMPARE(hotspot->url, QStringLiteral("https://example.org/a.jpg"));
    QCOMPARE(hotspot->customImage, QStringLiteral("$d/icons/x.png"));
    project.makeFilenamesAbsoluteOrRelative(node, true);
    QCOMPARE(node->input()->inputFile->rawName, root.filePath("images/hall.jpg"));
    QCOMPARE(project.getAbsRel("a/$x.png", true), root.filePath("a/$x.png"));
    QCOMPARE(project.getAbsRel("$d/a.png", true), QStringLiteral("$d/a.png"));
}

void TestVsrPanoramaProjectPaths::skinFilenames()
{
    const QDir root(QDir(QDir::tempPath()).filePath("skins"));
    QVERIFY(root.mkpath("myskins"));
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr node = project.addNode(QString());
    node->input()->inputFile->rawName = root.filePath("pano.jpg");
    project.setProjectFilename(root.filePath("tour.vsrt"));
    VsrConfigPanoramaOutputHtmlCss html{QDomNode()};
    const QString skins = zqDefaultSkinDirectory(false).absolutePath();

    html.setSkinFile("mobile");
    project.makeSkinFilenameAbsoluteOrRelative(&html, true, false);
    QCOMPARE(html.skinFile(), skins + "/mobile.zqsk");
    project.makeSkinFilenameAbsoluteOrRelative(&html, false, false);
    QCOMPARE(html.skinFile(), QStringLiteral("mobile.zqsk"));

    html.setVrSkinFile(root.filePath("myskins/vr.zqsk"));
    project.makeSkinFilenameAbsoluteOrRelative(&html, false, true);
    QCOMPARE(html.vrSkinFile(), QStringLiteral("$d/myskins/vr.zqsk"));
    // Completing "$d" needs a current node.
    QString name = html.vrSkinFile();
    project.completeSkinFilename(name, true);
    QCOMPARE(name, zqDefaultSkinDirectory(true).absolutePath() + "/$d/myskins/vr.zqsk");
    project.setCurrentNode(0);
    name = html.vrSkinFile();
    project.completeSkinFilename(name, true);
    QCOMPARE(name, root.filePath("myskins/vr.zqsk"));
}

void TestVsrPanoramaProjectPaths::uniqueMediaNames()
{
    const QDir root(QDir(QDir::tempPath()).filePath("media"));
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr node = project.addNode(QString());
    // A name already held by an element (a project just read) stays reserved.
    auto held = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    held->fileName = root.filePath("old/name.jpg");
    held->urlSafeFileName = QStringLiteral("name.jpg");
    node->elements.append(held);
    auto held2 = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    held2->customImage = root.filePath("old2/name.jpg");
    held2->urlSafeCustomImage = QStringLiteral("name-1.jpg");
    node->elements.append(held2);
    project.setProjectFilename(root.filePath("tour.vsrt"));

    QCOMPARE(project.getUniqueMediaFilename(root.filePath("a/Tour Photo (1).JPG"), "image"),
             QStringLiteral("Tour Photo 1.jpg"));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("b/Tour Photo (1).JPG"), "image"),
             QStringLiteral("Tour Photo 1-1.jpg"));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("c/Tour Photo (1).JPG"), "image"),
             QStringLiteral("Tour Photo 1-2.jpg"));
    QCOMPARE(project.getUniqueMediaFilename("a/Tour Photo (1).JPG", "image"), QStringLiteral("Tour Photo 1.jpg"));
    QCOMPARE(project.getUniqueMediaFilename("$d/a/Tour Photo (1).JPG", "image"), QStringLiteral("Tour Photo 1.jpg"));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("(!).png"), "image"), QStringLiteral("image.png"));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("archive.tar.gz"), "media"), QStringLiteral("archive.tar.gz"));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("README"), "media"), QStringLiteral("README."));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("x/Photo.JPG"), "image"), QStringLiteral("Photo.jpg"));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("y/photo.jpg"), "image"), QStringLiteral("photo.jpg"));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("new/name.jpg"), "image"), QStringLiteral("name-2.jpg"));
    QCOMPARE(project.getUniqueMediaFilename(root.filePath("old/name.jpg"), "image"), QStringLiteral("name.jpg"));
}

VISTREL_TEST_MAIN(TestVsrPanoramaProjectPaths)
#include "tst_vsrpanoramaprojectpaths.moc"
