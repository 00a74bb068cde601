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
#include "datamodel/zqprojecttagdata.h"
#include "datamodel/zqviewingparameters.h"
#include "zqsettings.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>

#include <ctime>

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
    void unreachableCloudCopyIsTold_data();
    void unreachableCloudCopyIsTold();
    void failedSaveAsKeepsNameAndPaths_data();
    void failedSaveAsKeepsNameAndPaths();
    void backupAndRestore();
    void loadImagesSaveReload_data();
    void loadImagesSaveReload();
    void masterIdsAndNumericIds();
    void extraKeysSurvive();
    void fileNameHandling();
    void readsPinnedFile();
    void previewTimeInAnyTimeZone();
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

// Every member of `expected` is in `actual` with the same value; objects are
// compared member by member, arrays element by element. Answers the first
// path that differs, or an empty string.
QString missingFrom(const QJsonValue& expected, const QJsonValue& actual, const QString& path)
{
    if (expected.isObject()) {
        if (!actual.isObject())
            return path;
        const QJsonObject e = expected.toObject();
        const QJsonObject a = actual.toObject();
        for (auto it = e.constBegin(); it != e.constEnd(); ++it) {
            const QString inner = a.contains(it.key()) ? missingFrom(it.value(), a.value(it.key()), path + '/' + it.key())
                                                       : path + '/' + it.key();
            if (!inner.isEmpty())
                return inner;
        }
        return QString();
    }
    if (expected.isArray()) {
        const QJsonArray e = expected.toArray();
        const QJsonArray a = actual.toArray();
        if (!actual.isArray() || e.size() != a.size())
            return path;
        for (qsizetype i = 0; i < e.size(); ++i) {
            const QString inner = missingFrom(e.at(i), a.at(i), path + '/' + QString::number(i));
            if (!inner.isEmpty())
                return inner;
        }
        return QString();
    }
    return expected == actual ? QString() : path;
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

void TestVsrPanoramaProjectFile::unreachableCloudCopyIsTold_data()
{
    QTest::addColumn<QString>("projectId");
    QTest::addColumn<bool>("inCloud");
    QTest::addColumn<bool>("told");
    QTest::newRow("cloud copy asked for") << "p17" << true << true;
    QTest::newRow("linked, local copy asked for") << "p17" << false << false;
    QTest::newRow("not linked") << "" << true << false;
}

// A project set to open its cloud copy opens the local one where the cloud
// cannot be reached, and says so: a warning naming the local file and the reason.
void TestVsrPanoramaProjectFile::unreachableCloudCopyIsTold()
{
    QFETCH(QString, projectId);
    QFETCH(bool, inCloud);
    QFETCH(bool, told);
    const QString path = tempPath("cloud.vsrt");
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    buildTour(project);
    project.setNimbrelId(projectId, "account9");
    project.projectSettings()->nimbrel.inNimbrel = inCloud;
    QVERIFY(project.save(path, ZqProgressPtr()));

    VsrPanoramaProject loaded;
    loaded.loader()->cancel();
    QSignalSpy messages(&loaded, &VsrPanoramaProject::showErrorMessage);
    QVERIFY(loaded.load(path, ZqProgressPtr(), QString()));
    QCOMPARE(loaded.nodeCount(), 3);
    QCOMPARE(messages.size(), told ? 1 : 0);
    if (told) {
        const QString message = messages.first().at(0).toString();
        QVERIFY2(message.contains("cloud copy") && message.contains("The cloud service is not available.")
                     && message.contains(path),
                 qPrintable(message));
        QVERIFY(!messages.first().at(1).toBool()); // a warning: the project did open
    }
}

void TestVsrPanoramaProjectFile::failedSaveAsKeepsNameAndPaths_data()
{
    QTest::addColumn<QString>("target"); // inside the project's folder
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("folder missing") << "missing/deeper/tour.vsrt" << false;
    QTest::newRow("disk full half way") << "sub/tour.vsrt" << true;
}

// A Save As that fails leaves the project named and its relative file names
// resolving as before, so the next Save writes to the old place with the old names.
void TestVsrPanoramaProjectFile::failedSaveAsKeepsNameAndPaths()
{
    QFETCH(QString, target);
    QFETCH(bool, fullDisk);
    const QDir folder(tempPath(QStringLiteral("saveas-%1").arg(QTest::currentDataTag()).replace(' ', '-')));
    QVERIFY(folder.mkpath("images"));
    QVERIFY(folder.mkpath("sub"));
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    auto master = ZqPanoramaNodeSPtr::create(&project);
    master->setId("master");
    project.setMasterNode(master);
    for (const char* name : {"hall", "garden"})
        project.addNode(QString())->input()->inputFile->rawName = folder.filePath(QStringLiteral("images/%1.jpg").arg(name));
    auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    media->id = "Sound01";
    media->fileName = folder.filePath("images/birds.mp3");
    auto point = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    point->id = "Point01";
    point->setCustomImage(folder.filePath("images/icon.png"), &project);
    for (const ZqPanoramaElementSPtr& element : {ZqPanoramaElementSPtr(media), ZqPanoramaElementSPtr(point)}) {
        element->nodeId = project.node(0)->id();
        project.node(0)->elements.append(element);
    }
    VsrConfigPanoramaFloorplanItem* plan = project.floorplans()->addNewFloorplan();
    plan->setId("FloorPlan01");
    plan->setType(FloorplanItemFile);
    plan->setFloorplanFileName(folder.filePath("images/plan.png"));

    const QString path = folder.filePath("tour.vsrt");
    QVERIFY(project.save(path, ZqProgressPtr()));
    QCOMPARE(project.node(0)->input()->inputFile->rawName, QStringLiteral("images/hall.jpg"));
    QCOMPARE(media->fileName, QStringLiteral("images/birds.mp3"));
    const QJsonObject before = projectJson(project);
    const QString basePath = project.basePath(true);

    QSignalSpy errors(&project, &VsrPanoramaProject::showErrorMessage);
    QSignalSpy basePathChanged(&project, &VsrPanoramaProject::basePathChanged);
    const QString newPath = folder.filePath(target);
    std::optional<bool> saved;
    if (fullDisk) {
        // An incompressible preview far larger than the limit.
        QByteArray big(4 * 1024 * 1024, 0);
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
        project.node(1)->setPreviewImageRaw(big, QDateTime::currentDateTimeUtc());
        saved = VistrelTest::underFileSizeLimit(rlim_t(256 * 1024), [&] { return project.save(newPath, ZqProgressPtr()); });
        project.node(1)->setPreviewImageRaw(QByteArray(), QDateTime());
    } else {
        saved = project.save(newPath, ZqProgressPtr());
    }
    QVERIFY(saved);
    QVERIFY(!*saved);
    QCOMPARE(errors.size(), 1);
    QVERIFY(!QFile::exists(newPath));
    QCOMPARE(project.projectFilename(), path);
    QCOMPARE(project.basePath(true), basePath);
    QCOMPARE(project.node(0)->input()->inputFile->rawName, QStringLiteral("images/hall.jpg"));
    QCOMPARE(media->fileName, QStringLiteral("images/birds.mp3"));
    QCOMPARE(point->customImage, QStringLiteral("images/icon.png"));
    QCOMPARE(project.floorplans()->floorplans().first()->floorplanFileName(), QStringLiteral("images/plan.png"));
    QCOMPARE(projectJson(project), before);
    // Whoever follows the base path hears of the change and of its return.
    QCOMPARE(basePathChanged.count() % 2, 0);

    // Saving again writes the old file with the old names.
    QVERIFY(project.save(QString(), ZqProgressPtr()));
    VsrPanoramaProject loaded;
    loaded.loader()->cancel(); // no background loads in these tests
    QVERIFY(loaded.load(path, ZqProgressPtr(), QString()));
    QCOMPARE(loaded.node(1)->input()->inputFile->rawName, QStringLiteral("images/garden.jpg"));
}

// The crash backup as the program writes it (plain JSON under a .vsrt name in
// the backup folder) and its restore (loaded under the recorded project file,
// so that relative names still point into the project's folder).
void TestVsrPanoramaProjectFile::backupAndRestore()
{
    const QDir folder(tempPath("backed-up"));
    const QDir backups(tempPath("backups"));
    QVERIFY(folder.mkpath("images"));
    QVERIFY(backups.mkpath("."));
    settings.setValue("general/autobackupfolder", backups.absolutePath());
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    buildTour(project);
    project.node(0)->input()->inputFile->rawName = folder.filePath("images/hall.jpg");
    const QString path = folder.filePath("tour.vsrt");
    QVERIFY(project.save(path, ZqProgressPtr()));
    QCOMPARE(project.node(0)->input()->inputFile->rawName, QStringLiteral("images/hall.jpg"));
    const QJsonObject backedUp = projectJson(project);

    project.autobackup(3);
    const QStringList record = settings.value("general/autobackupprojects").toMap().value("3").toStringList();
    QCOMPARE(record.size(), 2);
    QCOMPARE(record.at(0), path);
    QCOMPARE(QFileInfo(record.at(1)).absolutePath(), backups.absolutePath());
    QVERIFY(record.at(1).endsWith(".vsrt"));
    QVERIFY(readFile(record.at(1)).startsWith('{'));

    // Changed after the backup, as by the work a crash loses.
    project.projectSettings()->title = QStringLiteral("Changed");
    project.node(0)->input()->inputFile->rawName = QStringLiteral("images/other.jpg");
    QVERIFY(project.deleteNode(2, true));
    QVERIFY(projectJson(project) != backedUp);

    QVERIFY(project.load(record.at(1), ZqProgressPtr(), record.at(0)));
    QCOMPARE(projectJson(project), backedUp);
    QCOMPARE(project.projectFilename(), path);
    QCOMPARE(project.expandFilename(project.node(0)->input()->inputFile->rawName, true),
             folder.filePath("images/hall.jpg"));
    QCOMPARE(project.nodeCount(), 3);

    // A fresh project restores the same.
    VsrPanoramaProject restored;
    restored.loader()->cancel(); // no background loads in these tests
    QVERIFY(restored.load(record.at(1), ZqProgressPtr(), record.at(0)));
    QCOMPARE(projectJson(restored), backedUp);
    QCOMPARE(restored.basePath(true), project.basePath(true));
    settings.remove("general/autobackupfolder");
}

void TestVsrPanoramaProjectFile::loadImagesSaveReload_data()
{
    QTest::addColumn<QList<int>>("missing"); // nodes whose image is missing
    QTest::newRow("images present") << QList<int>();
    QTest::newRow("start node's image missing") << QList<int>{1};
    QTest::newRow("images missing") << QList<int>{0, 1, 2};
}

// The project without what loading the images learns: image sizes and kinds,
// the time the image was read and the tile levels that follow from the size.
QJsonObject withoutImageFacts(QJsonObject json)
{
    QJsonArray nodes = json.value("nodes").toArray();
    for (QJsonValueRef value : nodes) {
        QJsonObject node = value.toObject();
        QJsonObject input = node.value("input").toObject();
        for (const char* key : {"size", "mapType", "panoType", "imageTimestamp"})
            input.remove(key);
        node.insert("input", input);
        node.remove("image");
        value = node;
    }
    json.insert("nodes", nodes);
    return json;
}

// Queues the images of every node on the project's running loader and waits
// until none is queued or loading.
void loadAllImages(VsrPanoramaProject& project)
{
    project.loadImages(ZqProgressPtr::create());
    project.waitForImagesLoaded(ZqProgressPtr::create());
    for (int i = 0; i < project.nodeCount(); ++i)
        QTRY_VERIFY(!project.isInLoadingQueue(project.node(i)) && !project.isLoading(project.node(i)));
}

// Loading with the background loader at work, letting the images load, saving
// and loading again gives the same project; missing images change nothing.
void TestVsrPanoramaProjectFile::loadImagesSaveReload()
{
    QFETCH(QList<int>, missing);
    const QDir folder(tempPath(QStringLiteral("reload-%1").arg(QTest::currentDataTag()).replace(' ', '-')));
    QVERIFY(folder.mkpath("images"));
    VsrPanoramaProject original;
    original.loader()->cancel(); // writes the first file only
    buildTour(original);
    for (int i = 0; i < original.nodeCount(); ++i) {
        const QString image = folder.filePath(QStringLiteral("images/room%1.png").arg(i));
        original.node(i)->input()->inputFile->rawName = image;
        if (!missing.contains(i)) {
            QImage picture(64, 32, QImage::Format_RGB32);
            picture.fill(qRgb(40 * i, 90, 200));
            QVERIFY(picture.save(image));
        }
    }
    const QString first = folder.filePath("tour.vsrt");
    QVERIFY(original.save(first, ZqProgressPtr()));

    VsrPanoramaProject project;
    QVERIFY(project.load(first, ZqProgressPtr(), QString()));
    loadAllImages(project);
    const QJsonObject afterImages = projectJson(project);
    QCOMPARE(withoutImageFacts(afterImages), withoutImageFacts(projectJson(original)));
    for (int i = 0; i < project.nodeCount(); ++i) {
        const QJsonObject input = afterImages.value("nodes").toArray().at(i).toObject().value("input").toObject();
        QCOMPARE(input.value("size").toObject().value("width").toInt(), missing.contains(i) ? 0 : 64);
        QCOMPARE(input.value("panoType").toString(),
                 missing.contains(i) ? QStringLiteral("unknown") : QStringLiteral("equirectangular"));
    }
    if (missing.size() == project.nodeCount())
        QCOMPARE(afterImages, projectJson(original));
    QList<QByteArray> previews;
    for (int i = 0; i < project.nodeCount(); ++i)
        previews.append(project.node(i)->previewImageSnapshot().bytes);
    const QString second = folder.filePath("tour-again.vsrt");
    QVERIFY(project.save(second, ZqProgressPtr()));

    // Again into the same project, whose loader has worked, and into a new one.
    QVERIFY(project.load(second, ZqProgressPtr(), QString()));
    QCOMPARE(projectJson(project), afterImages);
    loadAllImages(project);
    QCOMPARE(projectJson(project), afterImages);
    VsrPanoramaProject again;
    QVERIFY(again.load(second, ZqProgressPtr(), QString()));
    QCOMPARE(projectJson(again), afterImages);
    for (int i = 0; i < again.nodeCount(); ++i)
        QCOMPARE(again.node(i)->previewImageSnapshot().bytes, previews.at(i));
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

// A project file written by an earlier build (tests/data/project) reads with
// every value where it was, so that a key renamed in both the writer and the
// reader shows; writing it again keeps every key and value it had.
void TestVsrPanoramaProjectFile::readsPinnedFile()
{
    const QDir folder(VistrelTest::dataDir() + "/project");
    const QString path = folder.filePath("tour.vsrt");
    QVERIFY2(QFile::exists(path), qPrintable(path));
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    QSignalSpy errors(&project, &VsrPanoramaProject::showErrorMessage);
    QVERIFY(project.load(path, ZqProgressPtr(), QString()));
    QVERIFY(errors.isEmpty());
    QVERIFY(!project.needsSaveAs);
    QVERIFY(project.extraJsonKeys.isEmpty());

    ZqProjectSettings* s = project.projectSettings();
    QCOMPARE(s->uuid, QUuid::fromString(QStringLiteral("{4f1c2b7a-0d3e-4a5b-9c6d-7e8f90a1b2c3}")));
    QCOMPARE(s->title, QStringLiteral("Castle tour"));
    QCOMPARE(s->description, QStringLiteral("Two rooms"));
    QCOMPARE(s->author, QStringLiteral("Ann Example"));
    QCOMPARE(s->copyright, QStringLiteral("(c) 2026 Ann"));
    QCOMPARE(s->fovMode, FovModeDiagonal);
    QCOMPARE(s->tagColors(), (QVariantMap{{"Garden", "#00ff00"}}));
    QCOMPARE(s->tagSymbols(), (QVariantMap{{"Ground_floor", "stairs"}}));
    QCOMPARE(project.masterNode()->id(), QStringLiteral("master"));

    QCOMPARE(project.nodeCount(), 2);
    const ZqPanoramaNodeSPtr hall = project.node(0);
    const ZqPanoramaNodeSPtr garden = project.node(1);
    QCOMPARE(hall->id(), QStringLiteral("node1"));
    QCOMPARE(garden->id(), QStringLiteral("node2"));
    QCOMPARE(project.startNode(), hall);

    QCOMPARE(hall->userdata()->title(), QStringLiteral("Hall"));
    QCOMPARE(hall->userdata()->description, QStringLiteral("Entrance hall"));
    QCOMPARE(hall->userdata()->author, QStringLiteral("Bob"));
    QCOMPARE(hall->userdata()->tags, QStringList{"Ground_floor"});
    QCOMPARE(hall->userdata()->latitude, 47.5);
    QCOMPARE(hall->userdata()->longitude, 8.25);
    QCOMPARE(hall->userdata()->heading, 15.0);
    QCOMPARE(garden->userdata()->title(), QStringLiteral("Garden"));
    QCOMPARE(garden->userdata()->tags, (QStringList{"Garden", "Ground_floor"}));
    QVERIFY(!garden->userdata()->hasGps());

    // Input names are relative to the project folder; the garden image never existed.
    QCOMPARE(hall->input()->inputType, InputTypeEquirectangular);
    QCOMPARE(hall->input()->inputFile->rawName, QStringLiteral("hall.png"));
    QCOMPARE(project.expandFilename(hall->input()->inputFile->rawName, true), folder.filePath("hall.png"));
    QVERIFY(QFile::exists(folder.filePath("hall.png")));
    QCOMPARE(garden->input()->inputType, InputTypeFlat);
    QCOMPARE(garden->input()->hfov, 90.0);
    QCOMPARE(garden->input()->inputFile->rawName, QStringLiteral("garden.jpg"));

    const QSharedPointer<ZqViewingParameters> view = hall->viewingParameters();
    QCOMPARE(view->defaultPan, 30.0);
    QCOMPARE(view->defaultTilt, -5.0);
    QCOMPARE(view->defaultFov, 80.0);
    QCOMPARE(view->minFov, 20.0);
    QCOMPARE(view->maxFov, 110.0);
    QCOMPARE(view->projection, ProjectionStereo);
    QCOMPARE(garden->viewingParameters()->defaultFov, 60.0);
    QCOMPARE(garden->viewingParameters()->projection, ProjectionRectilinear);

    const auto hotspots = hall->panoramaElementsType<ZqPanoramaElementPointHotspot>();
    QCOMPARE(hotspots.size(), 1);
    QCOMPARE(hotspots.first()->id, QStringLiteral("Point01"));
    QCOMPARE(hotspots.first()->linkType, HotspotLinkNode);
    QCOMPARE(hotspots.first()->url, QStringLiteral("{node2}"));
    QCOMPARE(hotspots.first()->title, QStringLiteral("To the garden"));
    QCOMPARE(hotspots.first()->description, QStringLiteral("Step outside"));
    QCOMPARE(hotspots.first()->pan, 12.5);
    QCOMPARE(hotspots.first()->tilt, -3.0);
    QCOMPARE(garden->incomingHS, 1);
    QVERIFY(garden->elements.isEmpty());

    QCOMPARE(project.output()->outputs.size(), 1);
    auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(project.output()->outputs.first());
    QVERIFY(html);
    QCOMPARE(html->filename(), QStringLiteral("output/tour.html"));
    QCOMPARE(html->skinFile(), QStringLiteral("simple.zqsk"));
    QCOMPARE(html->sensitivity(), 5);

    QCOMPARE(hall->previewImageSnapshot().bytes.size(), 632);
    // Archive times carry no zone: the file was written where it was 09:00.
    QCOMPARE(hall->previewImageSnapshot().timeStamp.toLocalTime(), QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    QVERIFY(garden->previewImageSnapshot().bytes.isEmpty());

    // Written again, the project keeps every key and value of the pinned file.
    QuaZip original(path);
    QVERIFY(original.open(QuaZip::mdUnzip));
    QVERIFY(original.setCurrentFile("project.json"));
    QuaZipFile entry(&original);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QJsonObject pinned = QJsonDocument::fromJson(entry.readAll()).object();
    QVERIFY(!pinned.isEmpty());
    for (const char* key : {"_created", "app"})
        pinned.remove(key);
    QCOMPARE(missingFrom(pinned, project.getProjectJsonDocument().object(), QString()), QString());
}

// A preview keeps its time through the archive also where local time is not UTC.
void TestVsrPanoramaProjectFile::previewTimeInAnyTimeZone()
{
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "IST-5:30");
    tzset();
    const auto restoreZone = qScopeGuard([&] {
        if (oldZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        tzset();
    });
    QCOMPARE(QDateTime(QDate(2024, 3, 4), QTime(12, 0)).offsetFromUtc(), 5 * 3600 + 1800);
    VsrPanoramaProject project;
    project.loader()->cancel(); // no background loads in these tests
    const QDateTime when(QDate(2024, 3, 4), QTime(5, 6, 8), Qt::UTC);
    project.addNode(QString())->setPreviewImageRaw("preview", when);
    const QString path = tempPath("zone.vsrt");
    QVERIFY(project.save(path, ZqProgressPtr()));
    VsrPanoramaProject loaded;
    loaded.loader()->cancel(); // no background loads in these tests
    QVERIFY(loaded.load(path, ZqProgressPtr(), QString()));
    QCOMPARE(loaded.node(0)->previewImageSnapshot().timeStamp.toUTC(), when);
}

VISTREL_TEST_MAIN(TestVsrPanoramaProjectFile)
#include "tst_vsrpanoramaprojectfile.moc"
