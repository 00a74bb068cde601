// Reading tiles on demand through the reader that loaded the image, and the
// pyramid services the reader base asks of tiled images.
#include "zqtiledimage.h"

#include <QDebug>

#include <cstring>
#include <vector>

#include "zqbuildpyramidtaskqueue.h"
#include "zqimagereaderwriter.h"
#include "zqsystemtools.h"

namespace {
const bool pyramidSupportRegistered = [] {
    ZqImageReaderWriter::PyramidSupport support;
    support.createQueue = [](ZqImage* image) -> ZqBuildPyramidTaskQueue* {
        auto* tiled = qobject_cast<ZqTiledImage*>(image);
        if (!tiled || tiled->levelCount() < 2)
            return nullptr;
        auto* queue = new ZqBuildPyramidTaskQueue(tiled);
        queue->createThreads(std::clamp((getCpuCount() + 1) / 2, 1, 4));
        return queue;
    };
    support.finishQueue = [](ZqBuildPyramidTaskQueue* queue, QSharedPointer<ZqProgress> progress) {
        queue->waitForThreads(progress);
        delete queue;
    };
    support.pyramidFinished = [](ZqImage* image, bool queueFinished) {
        auto* tiled = qobject_cast<ZqTiledImage*>(image);
        if (!tiled || !tiled->isActive())
            return;
        if (queueFinished)
            tiled->pyramidReady = true;
        if (tiled->pyramidReady && tiled->levelCount() > 0)
            tiled->setThumb(tiled->toQImage(tiled->levelCount() - 1));
    };
    support.setLevelTileState = [](ZqImage* image, int level, ZqTileState state) {
        if (auto* tiled = qobject_cast<ZqTiledImage*>(image))
            tiled->setLevelTilesState(level, state);
    };
    ZqImageReaderWriter::setPyramidSupport(support);
    return true;
}();
} // namespace

void ZqTiledImage::loadLazyTile(ZqImageTile* tile)
{
    (void)pyramidSupportRegistered;
    const QSharedPointer<QMutex> mutex = tile->tileMutex();
    mutex->unlock();
    QMutexLocker lazy(&lazyMutex);
    mutex->lock();
    if (tile->buffer.load())
        return; // another thread read it meanwhile
    allocTile(tile);
    int column = 0;
    int row = 0;
    int levelNumber = 0;
    if (!findTileLevel(tile->index, &column, &row, &levelNumber) || levelNumber != 0 || !tile->buffer.load())
        return;

    // The reader writes the whole tile row. Tiles of the row whose content is not
    // the file's (changed, restored or swapped) keep it: their bytes are set
    // aside and put back, a swapped tile's borrowed buffer is freed again.
    struct Neighbour
    {
        ZqImageTile* tile;
        bool hadBuffer;
        ZqTileState state;
        bool dirty;
        std::vector<uchar> saved;
    };
    std::vector<Neighbour> others;
    const int w = widthTiles();
    for (int tx = 0; tx < w; ++tx) {
        ZqImageTile* other = getTile(tx + row * w);
        if (other == tile)
            continue;
        other->tileMutex()->lock();
        other->incRef();
        Neighbour n{other, other->buffer.load() != nullptr, other->state.load(), other->dirty.load(), {}};
        if (!n.hadBuffer)
            allocTile(other);
        const bool fromFile = n.state == TileLoaded || n.state == TileUnread || n.state == TileEmpty;
        if (!fromFile && n.hadBuffer)
            n.saved.assign(other->buffer.load(), other->buffer.load() + other->bufferBytes());
        others.push_back(std::move(n));
    }
    lazyLoader->readTileRow(unsigned(row * 512));
    tile->state = TileLoaded;
    ++tile->loadCount;
    for (Neighbour& n : others) {
        ZqImageTile* other = n.tile;
        const bool fromFile = n.state == TileLoaded || n.state == TileUnread || n.state == TileEmpty;
        if (fromFile) {
            other->state = TileLoaded;
            ++other->loadCount;
        } else {
            if (!n.saved.empty() && other->buffer.load())
                std::memcpy(other->buffer.load(), n.saved.data(), n.saved.size());
            else if (!n.hadBuffer)
                other->freeData();
            other->state = n.state;
            other->dirty = n.dirty;
        }
        other->tileMutex()->unlock();
        other->decRef();
    }
}
