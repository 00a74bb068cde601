#include "zqimagethread.h"

#include <QDeadlineTimer>

#include "zqimage.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

QThreadPool zqImageThreadPool;

ZqImageThread::ZqImageThread()
{
    setAutoDelete(false);
    setupFilter(settings.value(QStringLiteral("image/filter"), 12).toInt(), filterFunction, filterSupport);
}

ZqImageThread::~ZqImageThread() = default;

void ZqImageThread::cleanCache()
{
    if (source)
        source->cleanCache();
    if (destination)
        destination->cleanCache();
}

int WaitForRenderThreads(QList<ZqImageThread*>& workers, QSharedPointer<ZqProgress> progress)
{
    bool canceled = false;
    for (;;) {
        int sum = 0;
        for (ZqImageThread* worker : workers) {
            sum += worker->progressCount.load();
            worker->cleanCache();
        }
        if (progress) {
            progress->setValue(sum);
            canceled = progress->canceled();
        }
        zqCoffeinShot();
        if (canceled)
            break;
        if (zqImageThreadPool.waitForDone(10))
            break;
    }
    if (progress && !canceled) {
        // The workers finished after the last poll: report their final count.
        int sum = 0;
        for (ZqImageThread* worker : workers)
            sum += worker->progressCount.load();
        progress->setValue(sum);
    }
    if (canceled) {
        for (ZqImageThread* worker : workers)
            worker->abort = true;
        // A worker checks abort before every row; it must not be deleted while it
        // still runs, so the wait goes on past the deadline in that case.
        while (!zqImageThreadPool.waitForDone(30000)) {
        }
    }
    qDeleteAll(workers);
    workers.clear();
    return canceled ? -1 : 0;
}

int runImageThreads(QList<ZqImageThread*>& workers, int rows, QSharedPointer<ZqProgress> progress)
{
    const int n = int(workers.size());
    for (int k = 0; k < n; ++k) {
        workers[k]->startRow = k;
        workers[k]->rowStep = n;
        workers[k]->endRow = rows - 1;
    }
    for (ZqImageThread* worker : workers)
        zqImageThreadPool.start(worker, 2);
    return WaitForRenderThreads(workers, progress);
}
