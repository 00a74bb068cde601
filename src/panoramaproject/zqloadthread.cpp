#include "zqloadthread.h"

#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "panoremap/vsrpanorama.h"
#include "zqloadthreadwork.h"
#include "zqsettings.h"

#include <QCoreApplication>

namespace {

constexpr int idleSleepMs = 10;
constexpr int busySleepMs = 100;
constexpr int probeLockMs = 10;

} // namespace

ZqLoadThread::ZqLoadThread(QSharedPointer<ZqLoadThreadWork> work_)
    : work(work_.data())
    , keepWork(work_)
{
    autoReload = settings.value(QStringLiteral("general/%1").arg(QStringLiteral("autoreload")), true).toBool();
}

void ZqLoadThread::run()
{
    while (!work->stopped) {
        bool giveBack = false;
        {
            QMutexLocker lock(&work->mutex);
            currentNode.clear();
            while (!work->queue.isEmpty() && !currentNode && !giveBack) {
                const QSharedPointer<ZqPanoramaNode> node = work->queue.takeFirst().toStrongRef();
                if (!node)
                    continue; // the node is gone
                // The node's own lock is only probed: held means busy.
                bool busy = !node->imageMutex.tryLock(probeLockMs);
                if (!busy) {
                    // A node queued again just as its load finished (a waiter's
                    // stale look) is complete: reading it again would only take
                    // its images away for a while. A reload request still loads.
                    const VsrPanorama& set = *node->panorama();
                    const bool loaded = set.isComplete() && set.imageLoaded && !set.loading && !set.unloaded;
                    node->imageMutex.unlock();
                    if (loaded && !work->unloadAfterLoading.contains(node.data()))
                        continue;
                    busy = work->loadingByWorker(node.data(), this);
                }
                if (busy) {
                    if (!work->queue.contains(node.toWeakRef()))
                        work->queue.append(node);
                    giveBack = true;
                } else {
                    currentNode = node;
                }
            }
        }
        if (giveBack)
            QThread::msleep(busySleepMs);
        if (QCoreApplication::closingDown())
            break;

        if (currentNode) {
            if (work->loadFunction)
                work->loadFunction(currentNode);
            else
                currentNode->loadImage(currentNode->loadProgress());
            QMutexLocker lock(&work->mutex);
            if (work->unloadAfterLoading.remove(currentNode.data()) && !currentNode->isCurrentNode())
                currentNode->unloadImages();
        } else {
            QThread::msleep(idleSleepMs);
            if (changeWatcher && autoReload)
                work->checkChangedFiles();
        }
    }
    QMutexLocker lock(&work->mutex);
    currentNode.clear();
}
