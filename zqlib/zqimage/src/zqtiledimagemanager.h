#pragma once

#include <QMutex>
#include <QSet>
#include <QStack>
#include <QString>

#include <atomic>

class QTemporaryFile;
class ZqImageTile;
class ZqTiledImage;

// The one process-wide keeper of the tile-memory budget and the swap file.
// Lock order: cleanLock -> imagesMutex -> allocMutex -> image cleanMutex ->
// image tilesMutex -> tile mutex -> swapMutex; memoryMutex is innermost.
class ZqTiledImageManager
{
public:
    ZqTiledImageManager();
    ZqTiledImageManager(const ZqTiledImageManager&) = delete;
    ZqTiledImageManager& operator=(const ZqTiledImageManager&) = delete;
    ~ZqTiledImageManager();

    // Pre: none (takes imagesMutex). Post: image is (not) in `images`.
    void addImage(ZqTiledImage* image);
    void removeImage(ZqTiledImage* image);

    // Pre: caller holds the tile's mutex, tile has no buffer. Post: buffer set or
    // null; memoryUsed and loadedTiles updated. Never refused for the budget.
    void requestTileMemory(ZqImageTile* tile, int channelWidth);
    // Pre: tile mutex held or tile unreachable. Post: no buffer, counters updated.
    void freeTileMemory(ZqImageTile* tile, int channelWidth);

    // Pre: none; any thread, also while holding one tile's mutex of a tile that
    // has no buffer. Post: tiles without uses stored as the budget requires.
    void cleanCache();
    void cleanCacheWithTiles();
    void cleanCacheWithImages();

    // Test hook: stores every tile without a use of every image now, whatever
    // the budget, so that tests reach the swap file deterministically.
    void swapOutAllForTest();

    // Half the physical memory in MiB, at least 400.
    static int defaultCacheSize();
    static int cacheSizeForMemory(quint64 bytes);
    // Budget in MiB for the general setting "memory" (300 means automatic).
    static int cacheSizeForSetting(int setting);
    // memoryHint from the general setting "memory"; the application calls it at
    // start and when the preferences change.
    void applyMemorySetting();

    // Pre: none. Post: the swap file object exists (maybe not open).
    QTemporaryFile* tempFile();
    void setGlobalTempFile(const QString& fileTemplate);
    bool testTempFile();
    void clearGlobalTempFile();

    // Swap slots: writing a tile's buffer and reading it back. Pre: tile mutex
    // held and the tile has a buffer. Post: true on success, swapError set otherwise.
    bool writeTile(ZqImageTile* tile);
    bool readTile(ZqImageTile* tile);
    // Pre: none. Post: the slot is free for the next tile of that width.
    void releaseSlot(qint64 offset, int channelWidth);

    bool fallbackSwapFile = false;
    std::atomic<int> memoryHint{4000};
    std::atomic<int> memoryUsed{0};
    std::atomic<bool> unloadImages{false};
    QTemporaryFile* swapFile = nullptr;
    QMutex cleanLock;
    QMutex imagesMutex;
    QMutex allocMutex;
    QMutex memoryMutex;
    QStack<qint64> freeSlots[5];
    QSet<ZqTiledImage*> images;
    QSet<ZqImageTile*> loadedTiles;
    QString swapFileName;
    std::atomic<int> cacheState{0};
    std::atomic<int> freeableMemory{0};
    std::atomic<int> tileMemory{0};
    std::atomic<bool> swapError{false};
    QMutex swapMutex;
    qint64 swapFileSize = 0;

private:
    // Pre: swapMutex held.
    QTemporaryFile* tempFileLocked();
    void openSwapFileLocked(const QString& fileTemplate);
    QString currentSwapFileName();
};

extern ZqTiledImageManager* const tiledImageManager;

// File name of the executable of a running process; empty when unknown.
QString zqProcessExecutable(int pid);
void zqClearGlobalTempFileAtExit();
