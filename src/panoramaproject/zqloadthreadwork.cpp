#include "zqloadthreadwork.h"

#include "panoramanode/zqpanoramanode.h"
#include "panoremap/vsrpanorama.h"
#include "config/vsrconfigpanorama.h"
#include "vsrpanoramaproject.h"
#include "zqloadthread.h"

#include <QDeadlineTimer>
#include <QDebug>

namespace {

constexpr qint64 currentCheckInterval = 2000;
constexpr qint64 checkListInterval = 30000;
constexpr int stopWaitMs = 10000;

qsizetype indexOfNode(const QList<QWeakPointer<ZqPanoramaNode>>& queue, const QSharedPointer<ZqPanoramaNode>& node)
{
    for (qsizetype i = 0; i < queue.size(); ++i) {
        if (queue.at(i) == node)
            return i;
    }
    return -1;
}

} // namespace

ZqLoadThreadWork::ZqLoadThreadWork(QPointer<VsrPanoramaProject> project_)
    : project(project_)
{
    currentCheckTimer.start();
    checkListTimer.start();
}

ZqLoadThreadWork::~ZqLoadThreadWork()
{
    stop();
}

void ZqLoadThreadWork::addWorker()
{
    auto* worker = new ZqLoadThread(sharedFromThis());
    {
        QMutexLocker lock(&mutex);
        worker->changeWatcher = workers.isEmpty();
        workers.append(worker);
    }
    worker->start(QThread::InheritPriority);
    worker->setPriority(QThread::IdlePriority);
}

void ZqLoadThreadWork::addNode(QSharedPointer<ZqPanoramaNode> node, bool toFront, bool unload)
{
    if (!node)
        return;
    QMutexLocker lock(&mutex);
    const qsizetype at = indexOfNode(queue, node);
    if (at >= 0) {
        qDebug() << "already queued";
        if (at > 0 && toFront) {
            queue.move(at, 0);
            qDebug() << "move to first";
        }
        // A request to keep a node loaded wins over one to unload it.
        if (!unload)
            unloadAfterLoading.remove(node.data());
        return;
    }
    if (toFront)
        queue.prepend(node);
    else
        queue.append(node);
    if (unload)
        unloadAfterLoading.insert(node.data());
    else
        unloadAfterLoading.remove(node.data());
}

bool ZqLoadThreadWork::removeNode(QSharedPointer<ZqPanoramaNode> node)
{
    QMutexLocker lock(&mutex);
    const qsizetype at = indexOfNode(queue, node);
    if (at < 0)
        return false;
    queue.removeAt(at);
    return true;
}

void ZqLoadThreadWork::removeAllNodes()
{
    QMutexLocker lock(&mutex);
    queue.clear();
}

bool ZqLoadThreadWork::jumpQueue(QSharedPointer<ZqPanoramaNode> node, bool force)
{
    if (!node)
        return false;
    QMutexLocker lock(&mutex);
    if (force)
        unloadAfterLoading.remove(node.data());
    const qsizetype at = indexOfNode(queue, node);
    if (at > 0) {
        queue.move(at, 0);
        return true;
    }
    if (at < 0 && force && !loadingByWorker(node.data(), nullptr))
        queue.prepend(node);
    return at == 0;
}

bool ZqLoadThreadWork::queueContains(QSharedPointer<ZqPanoramaNode> node)
{
    QMutexLocker lock(&mutex);
    return indexOfNode(queue, node) >= 0;
}

bool ZqLoadThreadWork::isLoading(QSharedPointer<ZqPanoramaNode> node)
{
    QMutexLocker lock(&mutex);
    return node && loadingByWorker(node.data(), nullptr);
}

bool ZqLoadThreadWork::unloadsAfterLoading(QSharedPointer<ZqPanoramaNode> node)
{
    QMutexLocker lock(&mutex);
    return unloadAfterLoading.contains(node.data());
}

QList<QSharedPointer<ZqPanoramaNode>> ZqLoadThreadWork::queuedNodes()
{
    QMutexLocker lock(&mutex);
    QList<QSharedPointer<ZqPanoramaNode>> result;
    for (const QWeakPointer<ZqPanoramaNode>& entry : std::as_const(queue)) {
        if (QSharedPointer<ZqPanoramaNode> node = entry.toStrongRef())
            result.append(node);
    }
    return result;
}

bool ZqLoadThreadWork::loadingByWorker(ZqPanoramaNode* node, const ZqLoadThread* except) const
{
    for (const ZqLoadThread* worker : workers) {
        if (worker != except && worker->currentNode.data() == node)
            return true;
    }
    return false;
}

void ZqLoadThreadWork::stopNodeLoading()
{
    QMutexLocker lock(&mutex);
    queue.clear();
    unloadAfterLoading.clear();
    for (const ZqLoadThread* worker : std::as_const(workers)) {
        if (worker->currentNode && worker->currentNode->loadProgress())
            worker->currentNode->loadProgress()->setCanceled(true);
    }
}

void ZqLoadThreadWork::cancel()
{
    stopped = true;
    stopNodeLoading();
}

void ZqLoadThreadWork::stop()
{
    QList<ZqLoadThread*> all;
    {
        QMutexLocker lock(&mutex);
        queue.clear();
        all = workers;
    }
    stopped = true;
    stopNodeLoading();
    for (ZqLoadThread* worker : std::as_const(all)) {
        worker->wait(QDeadlineTimer(stopWaitMs, Qt::CoarseTimer));
        // A worker still running is released once it ends; deleting a running
        // thread would abort the program.
        if (worker->isFinished())
            worker->deleteLater();
        else
            QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    }
    QMutexLocker lock(&mutex);
    workers.clear();
}

void ZqLoadThreadWork::checkChangedFiles()
{
    const QPointer<VsrPanoramaProject> owner = project;
    if (!owner || owner->imageLoadingDisabled)
        return;

    if (currentCheckTimer.elapsed() > currentCheckInterval) {
        if (const QSharedPointer<ZqPanoramaNode> node = owner->currentNode()) {
            const bool changed = node->filesModified();
            if (changed)
                node->panorama()->loading = true; // asks the next load to read the files again
            bool loading;
            {
                QMutexLocker lock(&mutex);
                loading = loadingByWorker(node.data(), nullptr);
            }
            if (changed && !loading)
                addNode(node, true, false);
        }
        currentCheckTimer.restart();
    }

    if (!changeCheckList.isEmpty()) {
        if (const QSharedPointer<ZqPanoramaNode> node = changeCheckList.takeFirst().toStrongRef()) {
            bool loading;
            {
                QMutexLocker lock(&mutex);
                loading = loadingByWorker(node.data(), nullptr);
            }
            if (!loading && node->filesModified()) {
                node->panorama()->loading = true;
                addNode(node, false, false);
            }
        }
    } else if (checkListTimer.elapsed() > checkListInterval) {
        changeCheckList = owner->weakNodes();
        checkListTimer.restart();
    }
}
