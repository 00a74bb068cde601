#pragma once

#include <QList>
#include <QSharedPointer>

#include <atomic>

#include "zqprogress.h"

class ZqTiledImage;
class ZqBuildPyramidThread;

// Hands out the tiles of one pyramid level to the workers by an atomic counter;
// buildPyramid runs one level after the other with it.
class ZqBuildPyramidTask
{
public:
    explicit ZqBuildPyramidTask(ZqTiledImage* image);
    ZqBuildPyramidTask(const ZqBuildPyramidTask&) = delete;
    ZqBuildPyramidTask& operator=(const ZqBuildPyramidTask&) = delete;

    // Pre: none; any worker thread. Post: the next tile of the current level, false past the end.
    virtual bool getNextTile(int& level, unsigned& x, unsigned& y);
    // Pre: every thread of `threads` has ended.
    virtual ~ZqBuildPyramidTask();
    virtual bool addTile(int index);
    virtual bool addTile(int level, int x, int y);
    virtual void clear();
    virtual void createThreads(int count);
    virtual int progressValue();
    virtual int progressMaximum();
    virtual bool finishedTile(int index);
    // Pre: threads made by createThreads. Post: all of them ended; a cancel made the image inactive.
    virtual void waitForThreads(QSharedPointer<ZqProgress> progress);

    void setMaxTXY(unsigned maxTX, unsigned maxTY);

    std::atomic<int> tileCounter{0};
    unsigned maxTX = 0;
    unsigned maxTY = 0;
    int level = 0;
    int maximum = 0;
    ZqTiledImage* image = nullptr;
    QList<ZqBuildPyramidThread*> threads;
};
