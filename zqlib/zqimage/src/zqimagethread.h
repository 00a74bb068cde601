#pragma once

#include <QList>
#include <QRunnable>
#include <QSharedPointer>
#include <QThreadPool>

#include <atomic>

#include "zqprogress.h"
#include "zqresample.h"

class ZqImage;

// The image library's one pool for its parallel workers (one thread per processor thread).
extern QThreadPool zqImageThreadPool;

// One unit of parallel image work: rows startRow, startRow + rowStep, ... up to
// endRow of the destination. The waiting code (WaitForRenderThreads) owns and
// deletes the workers; the pool never does.
class ZqImageThread : public QRunnable
{
public:
    ZqImageThread();
    void run() override = 0;
    ~ZqImageThread() override;
    virtual void cleanCache();

    ZqFilterFunction filterFunction = nullptr;
    float filterSupport = 2.0f;
    std::atomic<int> progressCount{0};
    int startRow = 0;
    int endRow = 0;
    int rowStep = 1;
    std::atomic<bool> abort{false};
    ZqImage* source = nullptr;
    ZqImage* destination = nullptr;
};

// Polls the workers until the pool is idle or the progress object reports a
// cancel (then the workers are told to stop). Deletes the workers in both
// cases; 0 when they finished, -1 after a cancel.
int WaitForRenderThreads(QList<ZqImageThread*>& workers, QSharedPointer<ZqProgress> progress);

// Starts the workers on zqImageThreadPool, each with its share of the rows, then waits for them.
int runImageThreads(QList<ZqImageThread*>& workers, int rows, QSharedPointer<ZqProgress> progress);
