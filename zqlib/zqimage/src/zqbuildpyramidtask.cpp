#include "zqbuildpyramidtask.h"

#include <QCoreApplication>

#include "zqbuildpyramidthread.h"
#include "zqtiledimage.h"

ZqBuildPyramidTask::ZqBuildPyramidTask(ZqTiledImage* target) : image(target)
{
    for (int i = 1; i < image->levelCount(); ++i)
        maximum += int(image->level(i)->widthTiles * image->level(i)->heightTiles);
}

ZqBuildPyramidTask::~ZqBuildPyramidTask()
{
    for (ZqBuildPyramidThread* thread : std::as_const(threads)) {
        thread->quit();
        thread->wait();
        delete thread;
    }
    threads.clear();
}

bool ZqBuildPyramidTask::getNextTile(int& levelNumber, unsigned& x, unsigned& y)
{
    const unsigned n = unsigned(tileCounter.fetch_add(1));
    x = n % (maxTX + 1);
    y = n / (maxTX + 1);
    levelNumber = level;
    return y <= maxTY;
}

void ZqBuildPyramidTask::setMaxTXY(unsigned tx, unsigned ty)
{
    maxTX = tx;
    maxTY = ty;
    tileCounter = 0;
}

void ZqBuildPyramidTask::clear()
{
    tileCounter = int((maxTX + 1) * (maxTY + 1));
}

int ZqBuildPyramidTask::progressValue()
{
    return tileCounter;
}

int ZqBuildPyramidTask::progressMaximum()
{
    return maximum;
}

bool ZqBuildPyramidTask::addTile(int)
{
    return false;
}

bool ZqBuildPyramidTask::addTile(int levelNumber, int x, int y)
{
    if (levelNumber >= image->levelCount())
        return false;
    const ZqImageTileLevel* l = image->level(levelNumber);
    return addTile(int(l->firstTile) + y * int(l->widthTiles) + x);
}

bool ZqBuildPyramidTask::finishedTile(int)
{
    return false;
}

void ZqBuildPyramidTask::createThreads(int count)
{
    for (int i = 0; i < count; ++i) {
        auto* thread = new ZqBuildPyramidThread(image, this);
        threads.append(thread);
        thread->start(QThread::InheritPriority);
    }
}

void ZqBuildPyramidTask::waitForThreads(QSharedPointer<ZqProgress> progress)
{
    if (progress) {
        progress->setMaximum(progressMaximum());
        progress->setLabel(QCoreApplication::translate("ZqImageReader", "Calculating image pyramid"));
    }
    bool running = true;
    while (running) {
        if (progress) {
            progress->setValue(progressValue());
            if (progress->canceled())
                image->inactive = true;
        }
        if (!image->isActive())
            clear();
        running = false;
        for (ZqBuildPyramidThread* thread : std::as_const(threads))
            if (!thread->wait(1))
                running = true;
        image->cleanCache();
    }
}
