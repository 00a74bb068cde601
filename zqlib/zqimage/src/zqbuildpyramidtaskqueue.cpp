#include "zqbuildpyramidtaskqueue.h"

#include <QDebug>

#include "zqtiledimage.h"

ZqBuildPyramidTaskQueue::ZqBuildPyramidTaskQueue(ZqTiledImage* target) : ZqBuildPyramidTask(target)
{
    const int levels = image->levelCount();
    if (levels > 0)
        baseTiles = int(image->level(0)->widthTiles * image->level(0)->heightTiles);
    const int upper = image->totalTiles - baseTiles;
    waitCounts.reset(new std::atomic<int>[size_t(std::max(upper, 0))]);
    for (int i = 0; i < upper; ++i)
        waitCounts[size_t(i)] = 0;
    for (int l = 0; l + 1 < levels; ++l) {
        const ZqImageTileLevel* from = image->level(l);
        const ZqImageTileLevel* to = image->level(l + 1);
        for (unsigned row = 0; row < from->heightTiles; ++row)
            for (unsigned col = 0; col < from->widthTiles; ++col)
                ++waitCounts[to->firstTile + (row / 2) * to->widthTiles + col / 2 - unsigned(baseTiles)];
    }
}

ZqBuildPyramidTaskQueue::~ZqBuildPyramidTaskQueue() = default;

bool ZqBuildPyramidTaskQueue::addTile(int index)
{
    QMutexLocker locker(&mutex);
    if (tileQueue.removeOne(index)) {
        tileQueue.append(index);
        return true;
    }
    tileQueue.append(index);
    semaphore.release();
    return true;
}

bool ZqBuildPyramidTaskQueue::addPreviewTile(int index)
{
    QMutexLocker locker(&mutex);
    previewTiles.removeOne(index);
    previewTiles.append(index);
    semaphore.release();
    return true;
}

bool ZqBuildPyramidTaskQueue::addBaseTile(int index)
{
    if (image->levelCount() < 2)
        return false;
    return finishedTile(index);
}

bool ZqBuildPyramidTaskQueue::addBaseTileXY(int x, int y)
{
    return addBaseTile(x / 512 + (y / 512) * int(image->level(0)->widthTiles));
}

bool ZqBuildPyramidTaskQueue::addBaseTileRow(int y)
{
    if (image->levelCount() < 1)
        return false;
    bool any = false;
    const int w = int(image->level(0)->widthTiles);
    for (int x = 0; x < w; ++x)
        any = addBaseTile(x + (y / 512) * w) || any;
    return any;
}

bool ZqBuildPyramidTaskQueue::finishedTile(int index)
{
    if (image->levelCount() < 2) {
        qDebug() << "uhh?";
        return false;
    }
    if (index == image->totalTiles - 1) {
        semaphore.release();
        return true;
    }
    int column = 0;
    int row = 0;
    int l = 0;
    if (!image->findTileLevel(index, &column, &row, &l) || l + 1 >= image->levelCount())
        return false;
    const ZqImageTileLevel* parent = image->level(l + 1);
    const int p = int(parent->firstTile) + (row / 2) * int(parent->widthTiles) + column / 2;
    if (waitCounts[size_t(p - baseTiles)].fetch_sub(1) - 1 == 0)
        return addTile(p);
    return false;
}

bool ZqBuildPyramidTaskQueue::getNextTile(int& levelNumber, unsigned& x, unsigned& y)
{
    semaphore.acquire();
    QMutexLocker locker(&mutex);
    int index = -1;
    if (!tileQueue.isEmpty())
        index = tileQueue.takeFirst();
    else if (!previewTiles.isEmpty())
        index = previewTiles.takeFirst();
    if (index < 0) {
        // Pass the wake-up on, so that every worker ends.
        semaphore.release();
        levelNumber = -1;
        x = 0;
        y = 0;
        return false;
    }
    locker.unlock();
    int column = 0;
    int row = 0;
    image->findTileLevel(index, &column, &row, &levelNumber);
    x = unsigned(column);
    y = unsigned(row);
    return true;
}

void ZqBuildPyramidTaskQueue::clear()
{
    QMutexLocker locker(&mutex);
    tileQueue.clear();
    previewTiles.clear();
    semaphore.release();
}

int ZqBuildPyramidTaskQueue::progressValue()
{
    QMutexLocker locker(&mutex);
    return maximum - int(tileQueue.size());
}
