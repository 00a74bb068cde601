#pragma once

#include <QList>
#include <QMutex>
#include <QSemaphore>

#include <atomic>
#include <memory>

#include "zqbuildpyramidtask.h"

// Builds the pyramid while a reader decodes level 0: a pyramid tile is queued
// the moment the last of its source tiles is finished.
class ZqBuildPyramidTaskQueue : public ZqBuildPyramidTask
{
public:
    explicit ZqBuildPyramidTaskQueue(ZqTiledImage* image);

    // Pre: none. Post: blocks until a tile is queued or the work has ended (false).
    bool getNextTile(int& level, unsigned& x, unsigned& y) override;
    ~ZqBuildPyramidTaskQueue() override;
    bool addTile(int index) override;
    using ZqBuildPyramidTask::addTile;
    void clear() override;
    int progressValue() override;
    bool finishedTile(int index) override;

    virtual bool addPreviewTile(int index);
    // Pre: the level-0 tile's pixels and state are final; each tile reported once.
    virtual bool addBaseTile(int index);
    virtual bool addBaseTileXY(int x, int y);
    virtual bool addBaseTileRow(int y);

    QList<int> previewTiles;
    // Sources not yet finished, per tile above level 0 (index minus the level-0 tiles).
    std::unique_ptr<std::atomic<int>[]> waitCounts;
    QList<int> tileQueue;
    QMutex mutex;
    QSemaphore semaphore;

private:
    int baseTiles = 0;
};
