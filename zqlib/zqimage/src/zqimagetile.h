#pragma once

#include <QMutex>
#include <QSharedPointer>

#include <atomic>

#include "zqcolor.h"
#include "zqtilestate.h"

class ZqTiledImage;

// Stamp counter of all tiles; a stamp only orders tiles by recency.
extern std::atomic<quint64> zqImageAccessCnt;
inline quint64 zqNextImageStamp()
{
    return zqImageAccessCnt.fetch_add(1, std::memory_order_relaxed);
}

// One 512 x 512 tile of a tiled image. A use (useCount) keeps the buffer in
// memory; the mutex serialises loading, storing and unloading of the tile.
// State, dirty flag and stamps change only under the mutex or a use.
class ZqImageTile
{
public:
    explicit ZqImageTile(ZqTiledImage* image);
    ZqImageTile(const ZqImageTile&) = delete;
    ZqImageTile& operator=(const ZqImageTile&) = delete;
    // Frees the buffer and gives the swap slot back; works after the image is gone.
    ~ZqImageTile();

    // Pre: none. Post: one more use; nothing is loaded.
    void incRef();
    // Pre: the caller holds a use. Post: a dirty tile with a buffer is TileChanged
    // and freshly stamped; the use is gone.
    void decRef();
    void setDirty(bool dirty);
    void setState(ZqTileState state);
    QSharedPointer<QMutex> tileMutex();

    // Pre: tile mutex held, no buffer. Post: buffer allocated (null on failure).
    void allocData();
    // Pre: tile mutex held or the tile unreachable by other threads.
    void freeData();
    void clearData();
    void fillData(ZqColor color);
    // Pre: a use. Repeat the last valid column (row) of the tile across its margin.
    void clampFillHorizontal(int lastColumn);
    void clampFillVertical(int lastRow);

    // State TileChanged unless a writer holds it, dirty set.
    void markChanged();
    // Fresh stamp in both stamps.
    void stamp();
    int channelWidth() const { return bytesPerChannel; }
    int bufferBytes() const { return bytesPerChannel * 1048576; }

    std::atomic<ZqTileState> state{TileEmpty};
    std::atomic<bool> dirty{false};
    QSharedPointer<QMutex> mutex;
    std::atomic<int> useCount{0};
    std::atomic<uchar*> buffer{nullptr};
    int index = -1;
    int loadCount = 0;
    qint64 swapOffset = -1;
    std::atomic<quint64> useStamp{0};
    std::atomic<quint64> changeStamp{0};
    // Null once the image has let go of the tile.
    std::atomic<ZqTiledImage*> image{nullptr};
    // The image's channel width, kept so that a tile outliving its image can still free itself.
    int bytesPerChannel = 1;

private:
    void afterClamp();
};
