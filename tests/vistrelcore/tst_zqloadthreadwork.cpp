#include "vistreltest.h"

#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqpanoinput.h"

#include <QImage>
#include <QMutex>
#include <QThread>

// The background image loader: queue rules, the order in which workers take
// nodes, and waiting for all images of a project.
class TestZqLoadThreadWork : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void queueRules();
    void jumpQueue();
    void workersFollowQueueOrder();
    void busyNodeGoesBack();
    void unloadAfterLoadingSparesCurrentNode();
    void projectWorkers();
    void loadAndWaitForAllImages();
};

namespace {

using NodeList = QList<ZqPanoramaNodeSPtr>;

// A loader of one worker whose loads are recorded instead of done.
struct RecordingLoader
{
    explicit RecordingLoader(VsrPanoramaProject* project)
        : work(QSharedPointer<ZqLoadThreadWork>::create(QPointer<VsrPanoramaProject>(project)))
    {
        work->loadFunction = [this](ZqPanoramaNodeSPtr node) {
            QMutexLocker lock(&mutex);
            loaded.append(node->id());
        };
    }
    ~RecordingLoader() { work->stop(); }
    QStringList order()
    {
        QMutexLocker lock(&mutex);
        return loaded;
    }
    QSharedPointer<ZqLoadThreadWork> work;
    QMutex mutex;
    QStringList loaded;
};

} // namespace

void TestZqLoadThreadWork::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestZqLoadThreadWork::queueRules()
{
    VsrPanoramaProject project;
    project.loader()->cancel();
    ZqLoadThreadWork& work = *project.loader();
    NodeList n;
    for (int i = 0; i < 5; ++i)
        n.append(project.addNode(QString()));
    for (int i = 0; i < 4; ++i)
        work.addNode(n[i], false, false);
    work.addNode(n[3], true, false);
    QCOMPARE(work.queuedNodes(), (NodeList{n[3], n[0], n[1], n[2]}));
    work.addNode(n[3], true, false);
    work.addNode(n[0], false, false);
    QCOMPARE(work.queuedNodes(), (NodeList{n[3], n[0], n[1], n[2]}));

    // Keeping a node loaded wins over unloading it.
    work.addNode(n[1], false, true);
    QVERIFY(!work.unloadsAfterLoading(n[1]));
    work.addNode(n[4], false, true);
    QVERIFY(work.unloadsAfterLoading(n[4]));
    work.addNode(n[4], false, false);
    QVERIFY(!work.unloadsAfterLoading(n[4]));

    QVERIFY(work.removeNode(n[0]));
    QVERIFY(!work.removeNode(n[0]));
    work.addNode(ZqPanoramaNodeSPtr(), true, false);
    QCOMPARE(work.queuedNodes().size(), 4);

    // A deleted node leaves the queue.
    QVERIFY(project.deleteNode(n[1], false));
    QVERIFY(!work.queueContains(n[1]));
    QVERIFY(n[1]->loadProgress()->canceled());
    project.clearProject();
    QVERIFY(work.queuedNodes().isEmpty());
}

void TestZqLoadThreadWork::jumpQueue()
{
    VsrPanoramaProject project;
    project.loader()->cancel();
    ZqLoadThreadWork& work = *project.loader();
    NodeList n;
    for (int i = 0; i < 3; ++i)
        n.append(project.addNode(QString()));
    work.addNode(n[0], false, true);
    QVERIFY(!work.jumpQueue(n[1], false));
    QVERIFY(!work.queueContains(n[1]));
    QVERIFY(!work.jumpQueue(n[1], true));
    QCOMPARE(work.queuedNodes(), (NodeList{n[1], n[0]}));
    QVERIFY(work.jumpQueue(n[0], true));
    QCOMPARE(work.queuedNodes(), (NodeList{n[0], n[1]}));
    QVERIFY(!work.unloadsAfterLoading(n[0]));
    QVERIFY(work.jumpQueue(n[0], false));
    QVERIFY(project.jumpLoadingQueue(n[1], false));
    QVERIFY(project.isInLoadingQueue(n[1]));
    QVERIFY(!project.isLoading(n[1]));
}

void TestZqLoadThreadWork::workersFollowQueueOrder()
{
    VsrPanoramaProject project;
    project.loader()->cancel();
    NodeList n;
    for (int i = 0; i < 5; ++i)
        n.append(project.addNode(QString()));
    RecordingLoader loader(&project);
    // Queued before the worker starts, so the order is the queue's alone.
    for (const ZqPanoramaNodeSPtr& node : n)
        loader.work->addNode(node, false, false);
    loader.work->addNode(n[3], true, false);
    loader.work->jumpQueue(n[4], true);
    loader.work->addWorker();
    QTRY_COMPARE(loader.order().size(), 5);
    QCOMPARE(loader.order(), (QStringList{"node5", "node4", "node1", "node2", "node3"}));
}

void TestZqLoadThreadWork::busyNodeGoesBack()
{
    VsrPanoramaProject project;
    project.loader()->cancel();
    const ZqPanoramaNodeSPtr busy = project.addNode(QString());
    const ZqPanoramaNodeSPtr free = project.addNode(QString());
    RecordingLoader loader(&project);
    busy->imageMutex.lock();
    loader.work->addNode(busy, false, false);
    loader.work->addNode(free, false, false);
    loader.work->addWorker();
    QTRY_COMPARE(loader.order(), QStringList{"node2"});
    QVERIFY(loader.work->queueContains(busy));
    busy->imageMutex.unlock();
    QTRY_COMPARE(loader.order(), (QStringList{"node2", "node1"}));
}

void TestZqLoadThreadWork::unloadAfterLoadingSparesCurrentNode()
{
    VsrPanoramaProject project;
    project.loader()->cancel();
    const ZqPanoramaNodeSPtr current = project.addNode(QString());
    const ZqPanoramaNodeSPtr other = project.addNode(QString());
    project.setCurrentNode(current);
    RecordingLoader loader(&project);
    loader.work->addNode(current, false, true);
    loader.work->addNode(other, false, true);
    loader.work->addWorker();
    QTRY_COMPARE(loader.order().size(), 2);
    QTRY_VERIFY(!loader.work->unloadsAfterLoading(other));
    QVERIFY(!loader.work->unloadsAfterLoading(current));
}

void TestZqLoadThreadWork::projectWorkers()
{
    VsrPanoramaProject project;
    QCOMPARE(project.loader()->workerCount(), std::clamp(QThread::idealThreadCount(), 1, 8));
    QVERIFY(project.loadImages(ZqProgressPtr::create()));
}

void TestZqLoadThreadWork::loadAndWaitForAllImages()
{
    // Small equirectangular images on disk, loaded by the project's own workers.
    VsrPanoramaProject project;
    const QDir folder(QDir::tempPath());
    for (int i = 0; i < 4; ++i) {
        QImage image(256, 128, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 60, 200, 200));
        const QString file = folder.filePath(QStringLiteral("pano%1.png").arg(i));
        QVERIFY(image.save(file));
        project.addNode(QString())->input()->inputFile->rawName = file;
    }
    project.setCurrentNode(2);
    auto progress = ZqProgressPtr::create();
    QVERIFY(project.loadImages(progress));
    project.waitForImagesLoaded(progress);
    for (const ZqPanoramaNodeSPtr& node : project.allNodes())
        QVERIFY2(node->panorama()->isComplete(), qPrintable(node->id()));
    // A node that finished just as it was waited for may be queued once more;
    // the workers find it complete and the queue runs dry.
    QTRY_VERIFY(project.loader()->queuedNodes().isEmpty());
}

VISTREL_TEST_MAIN(TestZqLoadThreadWork)
#include "tst_zqloadthreadwork.moc"
