#include "zqtiledimagemanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdlib>

#include <sys/mman.h>

#include "zqimagetile.h"
#include "zqsettings.h"
#include "zqsystemtools.h"
#include "zqtiledimage.h"

ZqTiledImageManager* const tiledImageManager = new ZqTiledImageManager;

namespace {
// Tile buffers come straight from the system, so that a freed buffer leaves the
// resident memory at once: heap arenas of several threads would keep the memory
// of tiles freed by another thread. Sanitizer builds use malloc so that the
// buffers stay checked.
#if defined(__SANITIZE_ADDRESS__)
uchar* allocBuffer(size_t bytes)
{
    return static_cast<uchar*>(std::malloc(bytes));
}

void freeBuffer(uchar* p, size_t)
{
    std::free(p);
}
#else
uchar* allocBuffer(size_t bytes)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<uchar*>(p);
}

void freeBuffer(uchar* p, size_t bytes)
{
    munmap(p, bytes);
}
#endif
} // namespace

ZqTiledImageManager::ZqTiledImageManager() = default;

ZqTiledImageManager::~ZqTiledImageManager()
{
    clearGlobalTempFile();
}

void ZqTiledImageManager::addImage(ZqTiledImage* image)
{
    QMutexLocker locker(&imagesMutex);
    images.insert(image);
}

void ZqTiledImageManager::removeImage(ZqTiledImage* image)
{
    QMutexLocker locker(&imagesMutex);
    images.remove(image);
}

void ZqTiledImageManager::requestTileMemory(ZqImageTile* tile, int channelWidth)
{
    QMutexLocker alloc(&allocMutex);
    uchar* p = allocBuffer(size_t(channelWidth) * 1048576u);
    QMutexLocker memory(&memoryMutex);
    if (p) {
        memoryUsed += channelWidth;
        loadedTiles.insert(tile);
    }
    tile->buffer = p;
}

void ZqTiledImageManager::freeTileMemory(ZqImageTile* tile, int channelWidth)
{
    QMutexLocker memory(&memoryMutex);
    uchar* p = tile->buffer.exchange(nullptr);
    if (!p)
        return;
    freeBuffer(p, size_t(channelWidth) * 1048576u);
    memoryUsed -= channelWidth;
    loadedTiles.remove(tile);
}

void ZqTiledImageManager::cleanCache()
{
    if (unloadImages)
        cleanCacheWithImages();
    cleanCacheWithTiles();
}

void ZqTiledImageManager::cleanCacheWithTiles()
{
    if (!cleanLock.tryLock())
        return;
    QMutexLocker imagesLocker(&imagesMutex);
    const int hint = memoryHint;
    if (memoryUsed * 3 <= hint * 2) {
        cacheState = 0;
        cleanLock.unlock();
        return;
    }

    int total = 0;
    int freeable = 0;
    QList<quint64> stamps;
    QSet<ZqTiledImage*> toClean;
    quint64 oldest = zqImageAccessCnt.load();
    quint64 newest = 0;
    {
        QMutexLocker memory(&memoryMutex);
        for (ZqImageTile* tile : std::as_const(loadedTiles)) {
            ZqTiledImage* image = tile->image;
            if (!image || !images.contains(image))
                continue;
            total += tile->channelWidth();
            if (tile->useCount.load() == 0) {
                freeable += tile->channelWidth();
                const quint64 s = tile->useStamp;
                stamps.append(s);
                toClean.insert(image);
                newest = std::max(newest, s);
                oldest = std::min(oldest, s);
            }
        }
    }

    const bool over = total > hint;
    cacheState = over ? 2 : 1;
    freeableMemory = freeable;
    tileMemory = total;
    if (over)
        allocMutex.lock();

    // Store every unused tile up to T; lower T while what stays still fits the budget.
    quint64 threshold = newest;
    if (total - freeable < hint && newest >= oldest && newest - oldest >= 202) {
        quint64 range = newest - oldest;
        for (int step = 0; step < 4; ++step) {
            const quint64 half = range / 2;
            const quint64 candidate = threshold - half;
            const qint64 count = std::count_if(stamps.cbegin(), stamps.cend(),
                                               [candidate](quint64 s) { return s < candidate; });
            if (total - count < hint)
                threshold = candidate;
            if (range < 404)
                break;
            range = half;
        }
    }

    for (ZqTiledImage* image : std::as_const(toClean)) {
        if (!over)
            allocMutex.lock();
        image->cleanCacheTiles(threshold);
        if (!over)
            allocMutex.unlock();
    }
    if (over)
        allocMutex.unlock();
    imagesLocker.unlock();
    cleanLock.unlock();
}

void ZqTiledImageManager::cleanCacheWithImages()
{
    if (!cleanLock.tryLock())
        return;
    QMutexLocker imagesLocker(&imagesMutex);
    const int hint = memoryHint;
    if (memoryUsed * 12 > hint * 10) {
        const bool over = memoryUsed > hint;
        if (over)
            allocMutex.lock();
        QMultiMap<quint64, ZqTiledImage*> candidates;
        for (ZqTiledImage* image : std::as_const(images)) {
            if (image->loadState != 3 || image->keepLoaded)
                continue;
            quint64 oldest = zqImageAccessCnt.load();
            quint64 newest = 0;
            int memory = 0;
            int freeable = 0;
            QList<ZqImageTile*> freeTiles;
            image->getTileStatus(oldest, newest, memory, freeable, freeTiles);
            if (memory > 0 && memory == freeable)
                candidates.insert(newest, image);
        }
        for (auto it = candidates.cbegin(); it != candidates.cend() && memoryUsed * 2 > memoryHint; ++it)
            it.value()->unloadTiles(nullptr);
        if (over)
            allocMutex.unlock();
    }
    imagesLocker.unlock();
    cleanLock.unlock();
}

void ZqTiledImageManager::swapOutAllForTest()
{
    QMutexLocker cleanLocker(&cleanLock);
    QMutexLocker imagesLocker(&imagesMutex);
    QMutexLocker alloc(&allocMutex);
    for (ZqTiledImage* image : std::as_const(images))
        image->cleanCacheTiles(~quint64(0));
}

int ZqTiledImageManager::cacheSizeForMemory(quint64 bytes)
{
    return std::max(400, int(std::min<quint64>(bytes >> 21, quint64(INT_MAX))));
}

int ZqTiledImageManager::defaultCacheSize()
{
    return cacheSizeForMemory(getTotalSystemMemory());
}

int ZqTiledImageManager::cacheSizeForSetting(int setting)
{
    return setting == 300 ? defaultCacheSize() : setting;
}

void ZqTiledImageManager::applyMemorySetting()
{
    memoryHint = cacheSizeForSetting(settings.value(QStringLiteral("general/memory"), 300).toInt());
}

QTemporaryFile* ZqTiledImageManager::tempFile()
{
    QMutexLocker locker(&swapMutex);
    return tempFileLocked();
}

QTemporaryFile* ZqTiledImageManager::tempFileLocked()
{
    if (!swapFile)
        openSwapFileLocked(ZqTiledImage::tempFileName());
    return swapFile;
}

void ZqTiledImageManager::setGlobalTempFile(const QString& fileTemplate)
{
    QMutexLocker locker(&swapMutex);
    openSwapFileLocked(fileTemplate);
}

void ZqTiledImageManager::openSwapFileLocked(const QString& fileTemplate)
{
    if (swapFile)
        return;
    qDebug() << "Global temp file template: " << fileTemplate;
    swapFile = new QTemporaryFile(fileTemplate);
    if (swapFile->open()) {
        swapFileName = swapFile->fileName();
        qDebug() << "Global Temp File: " << swapFileName;
    } else {
        qDebug() << "error open tempfile: " << swapFile->errorString();
        delete swapFile;
        swapFile = new QTemporaryFile();
        if (swapFile->open()) {
            fallbackSwapFile = true;
            swapFileName = swapFile->fileName();
        } else {
            qDebug() << "error open default tempfile: " << swapFile->errorString();
        }
    }
    static bool exitCleanupRegistered = false;
    if (!exitCleanupRegistered) {
        exitCleanupRegistered = true;
        qAddPostRoutine(zqClearGlobalTempFileAtExit);
    }
}

bool ZqTiledImageManager::testTempFile()
{
    QMutexLocker locker(&swapMutex);
    QTemporaryFile* file = tempFileLocked();
    if (file->isOpen())
        return true;
    if (!file->open())
        return false;
    swapFileName = file->fileName();
    qDebug() << "Global temp file: " << swapFileName;
    return true;
}

void ZqTiledImageManager::clearGlobalTempFile()
{
    QMutexLocker locker(&swapMutex);
    delete swapFile;
    swapFile = nullptr;
    swapFileName.clear();
}

QString ZqTiledImageManager::currentSwapFileName()
{
    QMutexLocker locker(&swapMutex);
    tempFileLocked();
    return swapFileName;
}

bool ZqTiledImageManager::writeTile(ZqImageTile* tile)
{
    const int width = tile->channelWidth();
    const qint64 bytes = tile->bufferBytes();
    QFile file(currentSwapFileName());
    bool ok = file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!ok)
        qDebug() << "error open...: " << file.errorString();
    if (ok && tile->swapOffset < 0) {
        QMutexLocker locker(&swapMutex);
        if (!freeSlots[width].isEmpty()) {
            tile->swapOffset = freeSlots[width].pop();
        } else {
            tile->swapOffset = swapFileSize;
            swapFileSize += bytes;
            if (!file.resize(swapFileSize))
                qDebug() << "error resize...: " << file.errorString();
        }
    }
    if (ok && file.pos() != tile->swapOffset && !file.seek(tile->swapOffset)) {
        qDebug() << "error seek...: " << file.errorString();
        ok = false;
    }
    if (ok)
        ok = file.write(reinterpret_cast<const char*>(tile->buffer.load()), bytes) == bytes;
    file.close();
    if (!ok)
        swapError.exchange(true);
    return ok;
}

bool ZqTiledImageManager::readTile(ZqImageTile* tile)
{
    const qint64 bytes = tile->bufferBytes();
    QFile file(currentSwapFileName());
    bool ok = file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!ok)
        qDebug() << "error open! " << file.errorString();
    if (ok && tile->state == TileSwapped) {
        if (!file.seek(tile->swapOffset)) {
            qDebug() << "error seek...: " << file.errorString();
            ok = false;
        } else {
            const qint64 got = file.read(reinterpret_cast<char*>(tile->buffer.load()), bytes);
            if (got != bytes) {
                qDebug() << "error read: " << got << "," << bytes << "," << tile->swapOffset << " ... "
                         << file.errorString();
                ok = false;
            }
        }
    }
    file.close();
    if (!ok) {
        qCritical() << "Failed to restore image tile" << tile->index << "from the tile cache";
        swapError.exchange(true);
    }
    return ok;
}

void ZqTiledImageManager::releaseSlot(qint64 offset, int channelWidth)
{
    if (channelWidth < 1 || channelWidth > 4)
        return;
    QMutexLocker locker(&swapMutex);
    freeSlots[channelWidth].push(offset);
}

void zqClearGlobalTempFileAtExit()
{
    tiledImageManager->clearGlobalTempFile();
}

QString zqProcessExecutable(int pid)
{
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (target.isEmpty())
        return QString();
    if (target.endsWith(QLatin1String(" (deleted)")))
        target.chop(10);
    return QFileInfo(target).fileName();
}
