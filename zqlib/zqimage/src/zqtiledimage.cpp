#include "zqtiledimage.h"

#include <QDebug>
#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "zqimagereaderwriter.h"
#include "zqsystemtools.h"
#include "zqtiledimagemanager.h"

namespace {
// Tiled images are what ZqImage::createTiledImage makes.
const bool factoryRegistered = [] {
    ZqImage::setTiledImageFactory([] { return QSharedPointer<ZqImage>(QSharedPointer<ZqTiledImage>::create()); });
    return true;
}();

inline size_t pixelOffset(unsigned x, unsigned y, int format)
{
    return ((size_t(y & 511) << 9) + size_t(x & 511)) * 4u * size_t(format);
}
} // namespace

ZqTiledImage::ZqTiledImage()
{
    (void)factoryRegistered;
    tiledImageManager->addImage(this);
}

ZqTiledImage::~ZqTiledImage()
{
    inactive = true;
    tiledImageManager->removeImage(this);
    clearTiles();
    lazyLoader.reset();
    qDeleteAll(levels);
    levels.clear();
}

void ZqTiledImage::clearData()
{
    ZqImage::clearData();
    clearTiles();
}

void ZqTiledImage::clearTiles()
{
    QMutexLocker locker(&tilesMutex);
    pyramidReady = false;
    swapReadFailed = false;
    baseWidthTiles = 0;
    baseHeightTiles = 0;
    qint64 loads = 0;
    qint64 uses = 0;
    for (ZqImageTile* tile : std::as_const(tiles)) {
        tile->state = TileEmpty;
        tile->image = nullptr;
        loads += tile->loadCount;
        uses += tile->useCount.load();
    }
    if (!tiles.isEmpty() && (loads != 0 || uses != 0))
        qDebug() << "Loaded: " << loads << " - " << double(loads) / double(tiles.size()) << " ref: " << uses;
    totalTiles = 0;
    tiles.clear();
    tileRefs.clear();
}

bool ZqTiledImage::init(int width, int height, ZqImageFormat fmt, ZqColor color)
{
    initFields(width, height, fmt);
    clearTiles();
    {
        QMutexLocker locker(&tilesMutex);
        baseWidthTiles = (width + 511) / 512;
        baseHeightTiles = (height + 511) / 512;
        tileBytes = int(fmt) * 1048576;
        qDeleteAll(levels);
        levels.clear();
        if (width > 0 && height > 0) {
            unsigned w = unsigned(width);
            unsigned h = unsigned(height);
            levels.append(new ZqImageTileLevel(w, h));
            while (w >= 513 || h >= 513) {
                w = (w + 1) >> 1;
                h = (h + 1) >> 1;
                levels.append(new ZqImageTileLevel(w, h));
            }
        }
        int count = 0;
        for (ZqImageTileLevel* level : std::as_const(levels)) {
            level->firstTile = unsigned(count);
            count += int(level->widthTiles * level->heightTiles);
        }
        totalTiles = count;
        tiles.reserve(count + 10);
        tileRefs.reserve(count + 10);
        for (int i = 0; i < count; ++i) {
            auto tile = QSharedPointer<ZqImageTile>::create(this);
            tile->index = i;
            tileRefs.append(tile);
            tiles.append(tile.data());
        }
    }
    fillGamma();
    fillColor = color;
    return true;
}

void ZqTiledImage::fill(ZqColor color)
{
    init(width(), height(), format, color);
}

int ZqTiledImage::widthTiles()
{
    return baseWidthTiles;
}

int ZqTiledImage::heightTiles()
{
    return baseHeightTiles;
}

int ZqTiledImage::tileCount()
{
    return widthTiles() * heightTiles();
}

bool ZqTiledImage::hasPyramid()
{
    return pyramidReady;
}

QString ZqTiledImage::pixelError()
{
    if (!swapReadFailed)
        return QString();
    return tr("Part of the image could not be read back from the swap file '%1'; those pixels are lost.")
        .arg(QDir::toNativeSeparators(tiledImageManager->tempFile()->fileName()));
}

int ZqTiledImage::getTileIndex(int x, int y)
{
    return (x >> 9) + (y >> 9) * widthTiles();
}

ZqImageTile* ZqTiledImage::getTile(int index)
{
    return tiles.at(index);
}

ZqImageTile* ZqTiledImage::getTile(int x, int y)
{
    return getTile(getTileIndex(x, y));
}

QSharedPointer<ZqImageTile> ZqTiledImage::getTileSPtr(int index)
{
    return tileRefs.at(index);
}

QSharedPointer<ZqImageTile> ZqTiledImage::getTileSPtr(int x, int y)
{
    return getTileSPtr(getTileIndex(x, y));
}

int ZqTiledImage::indexOfTile(ZqImageTile* tile)
{
    return tile ? tile->index : -1;
}

ZqImageTileLevel* ZqTiledImage::findTileLevel(int index, int* column, int* row, int* levelNumber)
{
    for (int i = 0; i < levels.size(); ++i) {
        ZqImageTileLevel* l = levels.at(i);
        const int first = int(l->firstTile);
        if (index >= first && index < first + int(l->widthTiles * l->heightTiles)) {
            if (column)
                *column = (index - first) % int(l->widthTiles);
            if (row)
                *row = (index - first) / int(l->widthTiles);
            if (levelNumber)
                *levelNumber = i;
            return l;
        }
    }
    return nullptr;
}

int ZqTiledImage::findLevelMaxSize(int maxWidth, int maxHeight)
{
    if (levels.isEmpty())
        return -1;
    if (maxHeight == 0)
        maxHeight = maxWidth;
    for (int i = 0; i < levels.size(); ++i)
        if (int(levels.at(i)->width) <= maxWidth && int(levels.at(i)->height) <= maxHeight)
            return i;
    return int(levels.size()) - 1;
}

namespace {
inline uchar* pixelIn(ZqImageTile* tile, unsigned x, unsigned y, int format, bool forWriting)
{
    uchar* p = tile->buffer;
    if (!p)
        return nullptr;
    if (forWriting)
        tile->markChanged();
    return p + pixelOffset(x, y, format);
}
} // namespace

uchar* ZqTiledImage::data(unsigned x, unsigned y, bool forWriting)
{
    return pixelIn(tiles.at(int(x >> 9) + int(y >> 9) * baseWidthTiles), x, y, format, forWriting);
}

uchar* ZqTiledImage::dataLevel(unsigned x, unsigned y, int levelNumber, bool forWriting)
{
    const ZqImageTileLevel* l = levels.at(levelNumber);
    return pixelIn(tiles.at(int(l->firstTile + (x >> 9) + (y >> 9) * l->widthTiles)), x, y, format, forWriting);
}

void ZqTiledImage::setLazyLoader(QSharedPointer<ZqImageReaderWriter> loader)
{
    lazyLoader = loader;
}

void ZqTiledImage::loadTile(ZqImageTile* tile, bool addUse, bool keepLocked, bool alreadyLocked)
{
    if (!tile)
        return;
    // The tile's mutex itself: copying its shared pointer would count references on every pixel.
    if (!tile->mutex)
        tile->tileMutex();
    QMutex* mutex = tile->mutex.data();
    if (!alreadyLocked)
        mutex->lock();
    tile->useStamp = zqNextImageStamp();
    if (addUse)
        tile->incRef();
    if (tile->buffer.load()) {
        if (tile->state == TileUnread && lazyLoader)
            lazyLoader->readTile(tile);
    } else {
        switch (tile->state.load()) {
        case TileEmpty:
            allocTile(tile);
            fillNewTile(tile);
            break;
        case TileLoaded:
        case TileUnread:
            if (lazyLoader && !lazyLoader->readTile(tile))
                loadLazyTile(tile);
            break;
        case TileSwapped:
            allocTile(tile);
            restoreTile(tile);
            break;
        default:
            break;
        }
    }
    if (!keepLocked)
        mutex->unlock();
}

void ZqTiledImage::fillNewTile(ZqImageTile* tile)
{
    if (!tile->buffer.load())
        return;
    if (std::floor(fillColor.a * 256.0f) < 1.0f)
        tile->clearData();
    else
        tile->fillData(fillColor);
}

void ZqTiledImage::restoreTile(ZqImageTile* tile)
{
    // Without memory the content stays in its slot for a later attempt.
    if (!tile->buffer.load())
        return;
    // A failed read leaves no stale or partial pixels: the tile comes back
    // transparent and the image remembers the loss for the work that reads it.
    // Its slot is kept, so the next load tries the swap file again.
    if (!tiledImageManager->readTile(tile)) {
        tile->clearData();
        swapReadFailed = true;
    }
    tile->state = TileRestored;
    ++tile->loadCount;
}

void ZqTiledImage::allocTile(ZqImageTile* tile)
{
    ZqTiledImageManager* manager = tiledImageManager;
    tile->allocData();
    if (tile->buffer.load())
        return;
    cleanCache();
    tile->allocData();
    if (tile->buffer.load())
        return;
    zqSleep(100);
    cleanCache();
    tile->allocData();
    for (int attempt = 0; attempt < 4 && !tile->buffer.load(); ++attempt) {
        zqSleep(1000);
        manager->memoryHint = manager->memoryHint / 2;
        qDebug() << "reducing memory hint to " << manager->memoryHint.load() << " tiles";
        cleanCache();
        tile->allocData();
    }
    if (!tile->buffer.load())
        qDebug() << "Can not allocate memory!!!";
}

void ZqTiledImage::saveTile(ZqImageTile* tile)
{
    if (!tile || !tile->buffer.load())
        return;
    const QSharedPointer<QMutex> mutex = tile->tileMutex();
    // A tile whose mutex is held is being loaded or stored by another thread:
    // skipping it is right, and waiting could deadlock with an allocation.
    if (!mutex->tryLock())
        return;
    if (tile->useCount.load() == 0 && tile->buffer.load()) {
        switch (tile->state.load()) {
        case TileRestored:
            tile->state = TileSwapped;
            tile->freeData();
            break;
        case TileEmpty:
        case TileLoaded:
        case TileUnread:
            tile->freeData();
            break;
        case TileChanged:
            // A tile the swap file did not take keeps its buffer: over budget beats lost pixels.
            if (tiledImageManager->writeTile(tile)) {
                tile->dirty = false;
                tile->state = TileSwapped;
                tile->freeData();
            }
            break;
        default:
            break;
        }
    }
    mutex->unlock();
}

namespace {
// Tile rectangle clamped to a grid of w x h tiles.
inline bool clampTiles(int& tx1, int& ty1, int& tx2, int& ty2, int w, int h)
{
    tx1 = std::max(tx1, 0);
    ty1 = std::max(ty1, 0);
    tx2 = std::min(tx2, w - 1);
    ty2 = std::min(ty2, h - 1);
    return tx1 <= tx2 && ty1 <= ty2;
}
} // namespace

// Level 0 goes through the virtual lookups, so that a level view reaches its parent's tiles.
ZqImageTile* ZqTiledImage::tileOfLevel(int levelNumber, int tx, int ty)
{
    if (levelNumber == 0)
        return getTile(tx + ty * widthTiles());
    const ZqImageTileLevel* l = levels.at(levelNumber);
    return tiles.at(int(l->firstTile) + ty * int(l->widthTiles) + tx);
}

bool ZqTiledImage::levelGrid(int levelNumber, int& w, int& h)
{
    if (levelNumber == 0) {
        w = widthTiles();
        h = heightTiles();
        return true;
    }
    const ZqImageTileLevel* l = levels.value(levelNumber);
    if (!l)
        return false;
    w = int(l->widthTiles);
    h = int(l->heightTiles);
    return true;
}

void ZqTiledImage::lockTiles(int levelNumber, int tx1, int ty1, int tx2, int ty2)
{
    useTiles(levelNumber, tx1, ty1, tx2, ty2, true);
}

void ZqTiledImage::unlockTiles(int levelNumber, int tx1, int ty1, int tx2, int ty2)
{
    useTiles(levelNumber, tx1, ty1, tx2, ty2, false);
}

void ZqTiledImage::useTiles(int levelNumber, int tx1, int ty1, int tx2, int ty2, bool take)
{
    int w = 0;
    int h = 0;
    if (!levelGrid(levelNumber, w, h) || !clampTiles(tx1, ty1, tx2, ty2, w, h))
        return;
    for (int ty = ty1; ty <= ty2; ++ty) {
        for (int tx = tx1; tx <= tx2; ++tx) {
            ZqImageTile* tile = tileOfLevel(levelNumber, tx, ty);
            if (take)
                loadTile(tile, true, false, false);
            else
                tile->decRef();
        }
    }
}

void ZqTiledImage::lock(int x, int y)
{
    loadTile(getTile(x, y), true, false, false);
}

void ZqTiledImage::unlock(int x, int y)
{
    getTile(x, y)->decRef();
}

void ZqTiledImage::lockRow(int y)
{
    lockTiles(0, 0, y >> 9, widthTiles() - 1, y >> 9);
}

void ZqTiledImage::unlockRow(int y)
{
    unlockTiles(0, 0, y >> 9, widthTiles() - 1, y >> 9);
}

void ZqTiledImage::lockColumn(int x)
{
    lockTiles(0, x >> 9, 0, x >> 9, heightTiles() - 1);
}

void ZqTiledImage::unlockColumn(int x)
{
    unlockTiles(0, x >> 9, 0, x >> 9, heightTiles() - 1);
}

void ZqTiledImage::lockLevelRow(int levelNumber, int y)
{
    lockTiles(levelNumber, 0, y >> 9, INT_MAX, y >> 9);
}

void ZqTiledImage::unlockLevelRow(int levelNumber, int y)
{
    unlockTiles(levelNumber, 0, y >> 9, INT_MAX, y >> 9);
}

void ZqTiledImage::lockRect(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        lockTiles(0, 0, y1 >> 9, widthTiles() - 1, y2 >> 9);
    else
        lockTiles(0, x1 >> 9, y1 >> 9, x2 >> 9, y2 >> 9);
}

void ZqTiledImage::unlockRect(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        unlockTiles(0, 0, y1 >> 9, widthTiles() - 1, y2 >> 9);
    else
        unlockTiles(0, x1 >> 9, y1 >> 9, x2 >> 9, y2 >> 9);
}

void ZqTiledImage::lockRawRect(int tx1, int ty1, int tx2, int ty2)
{
    lockTiles(0, tx1, ty1, tx2, ty2);
}

void ZqTiledImage::unlockRawRect(int tx1, int ty1, int tx2, int ty2)
{
    unlockTiles(0, tx1, ty1, tx2, ty2);
}

void ZqTiledImage::lockRectDiff(ZqRect held, ZqRect wanted)
{
    auto toTiles = [this](const ZqRect& r) {
        ZqRect t;
        if (r.isEmpty())
            return t;
        if (r.x2 < r.x1)
            t.setCoords(0, r.y1 >> 9, widthTiles() - 1, r.y2 >> 9);
        else
            t.setCoords(r.x1 >> 9, r.y1 >> 9, r.x2 >> 9, r.y2 >> 9);
        return t;
    };
    const ZqRect oldTiles = toTiles(held);
    const ZqRect newTiles = toTiles(wanted);
    if (oldTiles == newTiles)
        return;
    lockRawRectDiff(oldTiles, newTiles);
}

void ZqTiledImage::lockRawRectDiff(ZqRect oldTiles, ZqRect newTiles)
{
    if (oldTiles.isEmpty() && newTiles.isEmpty())
        return;
    ZqRect walk = oldTiles;
    if (!newTiles.isEmpty())
        walk.united(newTiles);
    for (int ty = walk.y1; ty <= walk.y2; ++ty) {
        for (int tx = walk.x1; tx <= walk.x2; ++tx) {
            const bool inOld = oldTiles.contains(tx, ty);
            const bool inNew = newTiles.contains(tx, ty);
            if (inOld == inNew)
                continue;
            ZqImageTile* tile = getTile(tx + ty * widthTiles());
            if (inOld)
                tile->decRef();
            else
                loadTile(tile, true, false, false);
        }
    }
}

void ZqTiledImage::markUpdateRow(int y)
{
    markUpdateLevelRow(0, y);
}

void ZqTiledImage::markUpdateLevelRow(int levelNumber, int y)
{
    int w = 0;
    int h = 0;
    if (!levelGrid(levelNumber, w, h) || (y >> 9) >= h)
        return;
    for (int tx = 0; tx < w; ++tx)
        tileOfLevel(levelNumber, tx, y >> 9)->stamp();
}

void ZqTiledImage::setAllTilesState(ZqTileState state)
{
    for (ZqImageTile* tile : std::as_const(tiles))
        tile->state = state;
}

void ZqTiledImage::setLevelTilesState(int levelNumber, ZqTileState state)
{
    const ZqImageTileLevel* l = levels.value(levelNumber);
    if (!l)
        return;
    const int count = int(l->widthTiles * l->heightTiles);
    for (int i = 0; i < count; ++i)
        tiles.at(int(l->firstTile) + i)->state = state;
}

void ZqTiledImage::setRowTilesState(int y, ZqTileState state)
{
    for (int tx = 0; tx < widthTiles(); ++tx)
        tileOfLevel(0, tx, y >> 9)->state = state;
}

QByteArray ZqTiledImage::debugTileStates()
{
    QByteArray states;
    states.reserve(tiles.size());
    for (ZqImageTile* tile : std::as_const(tiles))
        states.append(char('0' + int(tile->state.load())));
    return states;
}

void ZqTiledImage::showRefCount()
{
    if (tiles.isEmpty())
        return;
    qint64 loads = 0;
    qint64 uses = 0;
    for (ZqImageTile* tile : std::as_const(tiles)) {
        loads += tile->loadCount;
        uses += tile->useCount.load();
    }
    qDebug() << "Loaded: " << double(loads) / double(tiles.size()) << " ref: " << uses;
}

void ZqTiledImage::cleanCache()
{
    tiledImageManager->cleanCache();
}

namespace {
// Reads one pixel under a use of its tile; positions outside the image read zeros.
template <typename Read>
auto readLocked(ZqTiledImage* image, int x, int y, Read read) -> decltype(read())
{
    if (x < 0 || y < 0 || x >= image->width() || y >= image->height())
        return decltype(read())();
    image->lock(x, y);
    const auto value = read();
    image->unlock(x, y);
    return value;
}
} // namespace

ZqColor ZqTiledImage::pixel(int x, int y)
{
    return readLocked(this, x, y, [&] { return loadPixel(data(unsigned(x), unsigned(y), false)); });
}

ZqColor ZqTiledImage::pixelGamma(int x, int y)
{
    return readLocked(this, x, y, [&] { return loadPixelGamma(data(unsigned(x), unsigned(y), false)); });
}

QRgb ZqTiledImage::pixelRgb(int x, int y)
{
    return readLocked(this, x, y, [&] { return ZqImage::pixelRgb(x, y); });
}

void ZqTiledImage::setPixel(int x, int y, float r, float g, float b, float a)
{
    storeLockedPixel(x, y, ZqColor(r, g, b, a), false);
}

void ZqTiledImage::setPixelGamma(int x, int y, float r, float g, float b, float a)
{
    storeLockedPixel(x, y, ZqColor(r, g, b, a), true);
}

void ZqTiledImage::storeLockedPixel(int x, int y, ZqColor c, bool gamma)
{
    ZqImageTile* tile = getTile(x, y);
    loadTile(tile, true, true, false);
    storePixel(data(unsigned(x), unsigned(y), true), c.r, c.g, c.b, c.a, gamma);
    tile->stamp();
    tile->mutex->unlock();
    tile->decRef();
}

QRect ZqTiledImage::getCropEstimate()
{
    ZqRect box;
    for (int ty = 0; ty < heightTiles(); ++ty)
        for (int tx = 0; tx < widthTiles(); ++tx)
            if (getTile(tx + ty * widthTiles())->state != TileEmpty)
                box.include(tx, ty);
    if (box.isEmpty())
        return QRect();
    return QRect(QPoint(box.x1 * 512, box.y1 * 512),
                 QPoint(std::min((box.x2 + 1) * 512, width()) - 1, std::min((box.y2 + 1) * 512, height()) - 1));
}

bool ZqTiledImage::load(const QString& path, QSharedPointer<ZqProgress> progress)
{
    if (!ZqImage::load(path, progress))
        return false;
    if (progress && progress->canceled())
        return false;
    if (!hasPyramid())
        buildPyramid(progress);
    return true;
}
