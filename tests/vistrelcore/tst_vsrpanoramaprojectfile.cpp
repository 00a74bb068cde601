#include "vistreltest.h"

#include "filesizelimit.h"
#include "projectfixtures.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSignalSpy>

// The project file: round trips through the archive, format versions, damaged
// files and a save that fails half way.
class TestVsrPanoramaProjectFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTripEveryElementKind();
    void unzipAcceptsTheArchive();
    void plainJsonAndVersions_data();
    void plainJsonAndVersions();
    void formatVersion2ForTargetKeyframes();
    void damagedFiles_data();
    void damagedFiles();
    void wrongTypesLoad();
    void failedSaveKeepsOldFile();
    void masterIdsAndNumericIds();
    void extraKeysSurvive();
    void fileNameHandling();
};

using namespace ProjectFixtures;

namespace {

// The whole project as JSON, without the time of writing.
QJsonObject projectJson(VsrPanoramaProject& project)
{
    QJsonObject json = project.toJson(VsrPanoramaProject::JsonExports(VsrPanoramaProject::allGroups));
    json.remove("_created");
    return json;
}

// An archive holding exactly these entries, in this order.
QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QuaZip zip(&buffer);
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (const auto& [name, bytes] : entries) {
        QuaZipFile entry(&zip);
        if (entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) {
            entry.write(bytes);
            entry.close();
        }
    }
    zip.close();
    return buffer.data();
}

// A tour of three nodes and a master node with an element of every kind, outputs,
// floor plans, an animation sequence and previews on two of the nodes.
void buildTour(VsrPanoramaProject& project)
{
    auto master = ZqPanoramaNodeSPtr::create(&project);
    master->setId("master");
    project.setMasterNode(master);
    ZqProjectSettings* s = project.projectSettings();
    s->uuid = QUuid::createUuid(); // a project without one gets a fresh one when read
    s->title = QStringLiteral("Castle tour");
    s->author = QStringLiteral("Ann");
    s->getTagData("Garden")->color = QStringLiteral("#ff0000");
    project.projectAnimations()->addNewAnimation(QStringLiteral("Animation01"));

    VsrConfigPanoramaOutput* outputs = project.output();
    for (const char* type : {"html5", "transform", "animation"}) {
        VsrConfigPanoramaOutputItem* item =
            VsrConfigPanoramaOutput::createItemFromJson(QJsonObject{{"type", QString::fromLatin1(type)}});
        item->setFilename(QStringLiteral("out/%1.html").arg(QLatin1String(type)));
        item->setParent(outputs);
        outputs->outputs.append(item);
    }
    VsrConfigPanoramaFloorplanItem* plan = project.floorplans()->addNewFloorplan();
    plan->setId("FloorPlan01");
    plan->setType(FloorplanItemFile);
    plan->setFloorplanFileName(QStringLiteral("plan.png"));

    for (int i = 0; i < 3; ++i) {
        const ZqPanoramaNodeSPtr node = project.addNode(QString());
        node->userdata()->setTitle(QStringLiteral("Room %1").arg(i));
        node->userdata()->tags = QStringList{"Garden"};
        node->userdata()->setLatLonStr(QStringLiteral("47.%1").arg(i), QStringLiteral("8.5"));
        auto position = QSharedPointer<ZqDMFloorplanCoordinates>::create();
        position->x = 10 * i;
        position->y = 7;
        node->userdata()->addNewFloorplanCoordinates("FloorPlan01", position);
        node->input()->inputFile->rawName = QStringLiteral("/images/room%1.jpg").arg(i);
        if (i != 1)
            node->setPreviewImageRaw(QByteArray("preview-bytes-") + QByteArray::number(i),
                                     QDateTime(QDate(2024, 3, 4), QTime(5, 6, 8), Qt::UTC));
    }
    const ZqPanoramaNodeSPtr n = project.node(0);
    auto point = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    point->id = "Point01";
    point->linkType = HotspotLinkNode;
    point->url = "{node2}";
    point->pan = 12;
    point->title = "To room 1";
    auto polygon = QSharedPointer<ZqPanoramaElementPolyHotspot>::create();
    polygon->id = "Poly01";
    polygon->addPolyPoint(1, 2);
    polygon->addPolyPoint(3, 4);
    polygon->addPolyPoint(5, 1);
    auto patch = QSharedPointer<ZqPanoramaElementPatch>::create();
    patch->id = "Patch01";
    patch->fileName = "/images/patch.png";
    patch->fov = 20;
    auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    media->id = "Sound01";
    media->itemType = SoundItemAudio;
    media->fileName = "/sounds/birds.mp3";
    auto flare = QSharedPointer<ZqPanoramaElementPinnedLensflare>::create();
    flare->id = "Lensflare01";
    flare->pan = 45;
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = "Clip01";
    auto control = QSharedPointer<ZqPanoramaElementControlPoint>::create();
    control->id = "cp1";
    control->tilt = 3;
    auto camera = QSharedPointer<ZqPanoramaElementFeature>::create();
    camera->id = "Camera01";
    camera->fov = 80;
    const QList<ZqPanoramaElementSPtr> kinds{point, polygon, patch, media, flare, clip, control, camera};
    for (const ZqPanoramaElementSPtr& element : kinds) {
        element->nodeId = n->id();
        n->elements.append(element);
    }
    project.setStartNode(1);
}

// Loads `path` into a fresh project and answers the first error shown.
QString loadError(const QString& path, bool* ok = nullptr)
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QSignalSpy errors(&project, &VsrPanoramaProject::showErrorMessage);
    const bool result = project.load(path, ZqProgressPtr(), QString());
    if (ok)
        *ok = result;
    return errors.isEmpty() ? QString() : errors.first().at(0).toString();
}

} // namespace

void TestVsrPanoramaProjectFile::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestVsrPanoramaProjectFile::roundTripEveryElementKind()
{
    const QString path = tempPath("tour.vsrt");
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    buildTour(project);
    QSignalSpy saved(&project, &VsrPanoramaProject::panoramaProjectSaved);
    QVERIFY(project.save(path, ZqProgressPtr::create()));
    QCOMPARE(saved.count(), 1);

    VsrPanoramaProject loaded;
    loaded.loader()->cancel(); // no background loads in these tests
    QSignalSpy initialized(&loaded, &VsrPanoramaProject::panoramaProjectInitialized);
    QVERIFY(loaded.load(path, ZqProgressPtr::create(), QString()));
    QCOMPARE(initialized.count(), 1);
    QCOMPARE(projectJson(loaded), projectJson(project));
    QCOMPARE(loaded.nodeCount(), 3);
    QCOMPARE(loaded.startNode()->id(), QStringLiteral("node2"));
    QCOMPARE(loaded.currentNode(), loaded.startNode());
    QCOMPARE(loaded.node(0)->elements.size(), project.node(0)->elements.size());
    QCOMPARE(loaded.node(0)->previewImageSnapshot().bytes, QByteArray("preview-bytes-0"));
    QCOMPARE(loaded.node(0)->previewImageSnapshot().timeStamp.toUTC(),
             QDateTime(QDate(2024, 3, 4), QTime(5, 6, 8), Qt::UTC));
    QVERIFY(loaded.node(1)->previewImageSnapshot().bytes.isEmpty());
    QCOMPARE(loaded.savedPreviewChangeCount.load(), loaded.previewChangeCount.load());
    // Floor plans also come back as map elements of the master node.
    const auto maps = loaded.masterNode()->panoramaElementsType<ZqPanoramaElementMap>();
    QCOMPARE(maps.size(), 1);
    QCOMPARE(maps.first()->id, QStringLiteral("FloorPlan01"));
    QCOMPARE(loaded.output()->outputs.size(), 3);
    QVERIFY(qobject_cast<VsrConfigPanoramaOutputThumb*>(loaded.output()->outputs.at(1)));
    QCOMPARE(loaded.node(1)->incomingHS, 1);
    QVERIFY(!loaded.needsSaveAs);
}

// unzip accepts the archive, which holds the document and the stored previews.
void TestVsrPanoramaProjectFile::unzipAcceptsTheArchive()
{
    VISTREL_REQUIRE_TOOL(unzip, "unzip");
    const QString path = tempPath("tour.vsrt");
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    buildTour(project);
    QVERIFY(project.save(path, ZqProgressPtr::create()));
    QByteArray out;
    QVERIFY2(VistrelTest::runTool(unzip, {"-t", path}, &out) == 0, out.constData());
    QCOMPARE(VistrelTest::runTool(unzip, {"-Z1", path}, &out), 0);
    QCOMPARE(QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts),
             (QStringList{"project.json", "thumb/node1", "thumb/node3"}));
}

void TestVsrPanoramaProjectFile::plainJsonAndVersions_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    const QString incompatible = QStringLiteral(
        "Project file is not compatible! Please use a newer version of Vistrel to open this project");
    QTest::newRow("version 1") << QByteArray(R"({"_version":1,"nodes":[{"id":"a"}]})") << true << QString();
    QTest::newRow("version 2") << QByteArray(R"({"_version":2,"nodes":[{"id":"a"}]})") << true << QString();
    QTest::newRow("no version") << QByteArray(R"({"nodes":[{"id":"a"}]})") << true << QString();
    QTest::newRow("fractional version") << QByteArray(R"({"_version":2.5,"nodes":[{"id":"a"}]})") << true << QString();
    QTest::newRow("version 3") << QByteArray(R"({"_version":3,"nodes":[{"id":"a"}]})") << false << incompatible;
    QTest::newRow("leading blank") << QByteArray(R"( {"nodes":[]})") << false << QStringLiteral("File can't be opened!");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{}") << false << QStringLiteral("File can't be opened!");
    QTest::newRow("broken json") << QByteArray(R"({"nodes":[)") << false << QStringLiteral("File can't be opened!");
}

void TestVsrPanoramaProjectFile::plainJsonAndVersions()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    const QString path = tempPath("plain.json");
    writeFile(path, json);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    project.setProjectFilename(QStringLiteral("/somewhere/before.vsrt"));
    QSignalSpy errors(&project, &VsrPanoramaProject::showErrorMessage);
    QCOMPARE(project.load(path, ZqProgressPtr(), QString()), ok);
    if (ok) {
        QVERIFY(errors.isEmpty());
        QCOMPARE(project.nodeCount(), 1);
        QVERIFY(project.needsSaveAs);
        QCOMPARE(project.projectFilename(), path);
    } else {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toString(), error);
        QVERIFY(errors.first().at(1).toBool());
        QCOMPARE(project.projectFilename(), QStringLiteral("/somewhere/before.vsrt"));
    }
}

void TestVsrPanoramaProjectFile::formatVersion2ForTargetKeyframes()
{
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr node = project.addNode(QString());
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = "Clip01";
    node->elements.append(clip);
    QCOMPARE(project.projectFormatVersion(), 1);
    auto keyframe = QSharedPointer<ZqKeyframe>::create();
    keyframe->fromJson(QJsonObject{{"keyframeProperty", "target"}, {"time", 0}});
    QVERIFY(keyframe->needsFormatVersion2());
    clip->keyframes.append(keyframe);
    QCOMPARE(project.projectFormatVersion(), 2);

    // A version 2 archive reads back; deleting the keyframe writes version 1 again.
    const QString path = tempPath("v2.vsrt");
    QVERIFY(project.save(path, ZqProgressPtr()));
    VsrPanoramaProject loaded;
    loaded.loader()->cancel(); // no background loads in these tests
    QVERIFY(loaded.load(path, ZqProgressPtr(), QString()));
    QCOMPARE(loaded.projectFormatVersion(), 2);
    clip->keyframes.clear();
    QCOMPARE(project.toJson(VsrPanoramaProject::JsonNodes).value("_version").toInt(), 1);
}

void TestVsrPanoramaProjectFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    buildTour(project);
    const QString good = tempPath("good.vsrt");
    QVERIFY(project.save(good, ZqProgressPtr()));
    const QByteArray archive = readFile(good);

    QTest::newRow("truncated archive") << archive.left(archive.size() / 2) << QStringLiteral("File can't be opened!");
    QTest::newRow("only the local header") << archive.left(4) << QStringLiteral("File can't be opened!");
    QTest::newRow("unknown kind") << QByteArray("GIF89a....") << QStringLiteral("File can't be opened!");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("File can't be opened!");

    const QString parse = QStringLiteral("Error parsing project file: '");
    QTest::newRow("no project.json") << zipOf({{"thumb/node1", "x"}})
                                     << QStringLiteral("project.json is missing in project file");
    QTest::newRow("empty project.json") << zipOf({{"project.json", ""}}) << QStringLiteral("project.json can't be opend");
    QTest::newRow("bad json") << zipOf({{"project.json", R"({"nodes":[{"id":)"}}) << parse;
    QTest::newRow("array") << zipOf({{"project.json", "[1,2]"}}) << QStringLiteral("File can't be opened!");
    QTest::newRow("version 3") << zipOf({{"project.json", R"({"_version":3})"}})
                               << QStringLiteral("Project file is not compatible! Please use a newer version of "
                                                 "Vistrel to open this project");
}

void TestVsrPanoramaProjectFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString path = tempPath("damaged.vsrt");
    writeFile(path, bytes);
    bool ok = true;
    const QString shown = loadError(path, &ok);
    QVERIFY2(shown.startsWith(error), qPrintable(shown));
    QVERIFY(!ok);
}

void TestVsrPanoramaProjectFile::wrongTypesLoad()
{
    // Members of the wrong JSON type read as empty values; nothing fails.
    const QString path = tempPath("types.vsrt");
    writeFile(path, zipOf({{"project.json", R"({"_version":"two","settings":5,"outputs":7,"floorplans":{"a":1},)"
                                            R"("animations":"x","masternode":[1],"nodes":[7,"x",{"id":5},)"
                                            R"({"id":"b","userdata":3,"hotspots":{"a":1}}]})"},
                           {"thumb/b", "bytes"},
                           {"thumb/unknown", "more"}}));
    bool ok = false;
    QCOMPARE(loadError(path, &ok), QString());
    QVERIFY(ok);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QVERIFY(project.load(path, ZqProgressPtr(), QString()));
    QCOMPARE(project.nodeCount(), 4);
    QCOMPARE(project.findNode("b")->previewImageSnapshot().bytes, QByteArray("bytes"));
}

void TestVsrPanoramaProjectFile::failedSaveKeepsOldFile()
{
    const QString path = tempPath("keep.vsrt");
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    buildTour(project);
    QVERIFY(project.save(path, ZqProgressPtr()));
    const QByteArray before = readFile(path);
    QVERIFY(!before.isEmpty());

    // An incompressible preview far larger than the file size limit makes the
    // write fail half way.
    QByteArray big(4 * 1024 * 1024, 0);
    QRandomGenerator random(42);
    random.fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
    project.node(1)->setPreviewImageRaw(big, QDateTime::currentDateTimeUtc());
    QSignalSpy errors(&project, &VsrPanoramaProject::showErrorMessage);
    const auto saved = VistrelTest::underFileSizeLimit(rlim_t(before.size() + 64 * 1024),
                                                       [&] { return project.save(path, ZqProgressPtr()); });
    QVERIFY(saved);
    QVERIFY(!*saved);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(readFile(path), before);
    QVERIFY(!loadError(path).size());
    // No temporary file is left behind.
    QCOMPARE(QDir(QDir::tempPath()).entryList({"keep.vsrt*"}, QDir::Files), QStringList{"keep.vsrt"});

    // A file that cannot be created at all is reported as such.
    errors.clear();
    const QString nowhere = tempPath("missing-folder/tour.vsrt");
    QVERIFY(!project.save(nowhere, ZqProgressPtr()));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Error creating project file '%1'!").arg(nowhere));
    QVERIFY(!QFile::exists(nowhere));
}

void TestVsrPanoramaProjectFile::masterIdsAndNumericIds()
{
    const QString path = tempPath("ids.json");
    writeFile(path, R"({"settings":{"startnode":"master"},"nodes":[
        {"nodeNumId":12},
        {"id":"master","hotspots":[]},
        {"id":"x","hotspots":[{"hotspotId":"Point01","url":"{master}","linkType":"node"}]},
        {"nodeNumId":0},
        {"id":"master"}]})");
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QVERIFY(project.load(path, ZqProgressPtr(), QString()));
    QCOMPARE(project.nodeCount(), 5);
    QCOMPARE(project.node(0)->id(), QStringLiteral("node12"));
    const QString renamed = project.node(1)->id();
    QVERIFY(renamed != QLatin1String("master"));
    QVERIFY(project.node(4)->id() != QLatin1String("master"));
    QVERIFY(project.node(4)->id() != renamed);
    QVERIFY(project.checkUniqueNodeIds());
    QCOMPARE(project.startNode(), project.node(1));
    const auto hotspots = project.node(2)->panoramaElementsType<ZqPanoramaElementHotspot>();
    QCOMPARE(hotspots.size(), 1);
    QCOMPARE(hotspots.first()->url, QStringLiteral("{%1}").arg(renamed));
    QCOMPARE(project.findNode(renamed), project.node(1));
    QCOMPARE(project.masterNode()->id(), QStringLiteral("master"));
}

void TestVsrPanoramaProjectFile::extraKeysSurvive()
{
    const QString path = tempPath("extra.json");
    writeFile(path, R"({"futureKey":{"a":[1,2]},"userdata":{"title":"old"},"settings":{"startnode":"gone"},
        "outputs":[{"type":"flash"},{"type":"html5"},{}],"nodes":[{"id":"a"},{"id":"b"}]})");
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QVERIFY(project.load(path, ZqProgressPtr(), QString()));
    QCOMPARE(project.output()->outputs.size(), 1);
    QCOMPARE(project.startNode(), project.node(0));
    const QJsonObject written = project.getProjectJsonDocument().object();
    QCOMPARE(written.value("futureKey"), QJsonValue(QJsonObject{{"a", QJsonArray{1, 2}}}));
    QVERIFY(!written.contains("userdata"));
    QVERIFY(written.contains("_created"));
    QCOMPARE(written.value("app").toObject().value("rev").toString().isEmpty(), false);

    // An empty node list leaves no start node.
    writeFile(path, R"({"nodes":[]})");
    QVERIFY(project.load(path, ZqProgressPtr(), QString()));
    QVERIFY(!project.startNode());
    QVERIFY(project.extraJsonKeys.isEmpty());
}

void TestVsrPanoramaProjectFile::fileNameHandling()
{
    const QDir folder(tempPath("names"));
    QVERIFY(folder.mkpath("images"));
    QVERIFY(folder.mkpath("sub/deeper"));
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const ZqPanoramaNodeSPtr node = project.addNode(QString());
    node->input()->inputFile->rawName = folder.filePath("images/hall.jpg");

    QSignalSpy basePath(&project, &VsrPanoramaProject::basePathChanged);
    const QString first = folder.filePath("tour.vsrt");
    QVERIFY(project.save(first, ZqProgressPtr()));
    QCOMPARE(basePath.count(), 1);
    QCOMPARE(node->input()->inputFile->rawName, QStringLiteral("images/hall.jpg"));
    QVERIFY(project.save(first, ZqProgressPtr()));
    QCOMPARE(basePath.count(), 1);

    // Two levels below the images the names stay absolute.
    QVERIFY(project.save(folder.filePath("sub/deeper/tour.vsrt"), ZqProgressPtr()));
    QCOMPARE(node->input()->inputFile->rawName, folder.filePath("images/hall.jpg"));

    VsrPanoramaProject loaded;
    loaded.loader()->cancel(); // no background loads in these tests
    QVERIFY(loaded.load(first, ZqProgressPtr(), QStringLiteral("*")));
    QVERIFY(loaded.projectFilename().isEmpty());
    QVERIFY(!loaded.load(folder.filePath("missing.vsrt"), ZqProgressPtr(), QString()));
    writeFile(folder.filePath("junk.vsrt"), "junk");
    loaded.setProjectFilename(first);
    QVERIFY(!loaded.load(folder.filePath("junk.vsrt"), ZqProgressPtr(), QString()));
    QCOMPARE(loaded.projectFilename(), first);
}

VISTREL_TEST_MAIN(TestVsrPanoramaProjectFile)
#include "tst_vsrpanoramaprojectfile.moc"
