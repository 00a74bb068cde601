#pragma once

#include <QList>
#include <QMutex>
#include <QSharedPointer>

#include "zqimage.h"
#include "zqimagetile.h"
#include "zqimagetilelevel.h"

class ZqImageReaderWriter;

// Whole pixels of the three channel widths, moved as units by the quarter turn.
struct ZqPixelRgba8
{
    uchar v[4];
};
struct ZqPixelRgba16
{
    quint16 v[4];
};
struct ZqPixelRgbaFloat
{
    float v[4];
};

// Image held in 512 x 512 tiles on a pyramid of levels (level 0 the full size,
// each further level half of the one before, the last one tile). Tiles get
// memory at their first load, may go to the swap file under the process-wide
// budget and come back at the next load. Pixel pointers from data() are valid
// only while the caller holds a use of the tile (lock*, loadTile with addUse).
// Lock order: cleanMutex -> tilesMutex -> tile mutexes; lazyMutex is taken only
// after giving up the tile mutex held.
class ZqTiledImage : public ZqImage
{
    Q_OBJECT
public:
    ZqTiledImage();
    ~ZqTiledImage() override;

    // ZqImage interface.
    void clearData() override;
    bool init(int width, int height, ZqImageFormat format, ZqColor fill) override;
    uchar* data(unsigned x, unsigned y, bool forWriting) override;
    bool load(const QString& fileName, QSharedPointer<ZqProgress> progress) override;
    void setThumb(QImage image) override;
    void getHistogram(unsigned (&histogram)[4][256]) override;
    void fromQImage(QImage image, ZqImageFormat format) override;
    QImage toQImage() override;
    cv::Mat toMat(int level) override;
    void fill(ZqColor color) override;
    QRgb pixelRgb(int x, int y) override;
    ZqColor pixel(int x, int y) override;
    void setPixel(int x, int y, float r, float g, float b, float a) override;
    void setPixelGamma(int x, int y, float r, float g, float b, float a) override;
    ZqColor pixelGamma(int x, int y) override;
    // Pre: (x, y) inside level 0. Post: the tiles gained (lost) one use each.
    void lockRow(int y) override;
    void unlockRow(int y) override;
    void lockColumn(int x) override;
    void unlockColumn(int x) override;
    void lock(int x, int y) override;
    void unlock(int x, int y) override;
    using ZqImage::lockRect;
    using ZqImage::unlockRect;
    // Pre: corners inside level 0; x2 < x1 wraps round the right edge. Post:
    // every tile of the region gained (lost) one use.
    void lockRect(int x1, int y1, int x2, int y2) override;
    void unlockRect(int x1, int y1, int x2, int y2) override;
    // Pre: the caller holds `held`. Post: it holds `wanted` instead.
    void lockRectDiff(ZqRect held, ZqRect wanted) override;
    void markUpdateRow(int y) override;
    void markUpdateLevelRow(int level, int y) override;
    void setAllTilesState(ZqTileState state) override;
    void setRowTilesState(int y, ZqTileState state) override;
    void showRefCount() override;
    int widthTiles() override;
    int heightTiles() override;
    int tileCount() override;
    void cleanCache() override;
    QRect getCropEstimate() override;
    QSharedPointer<ZqImage> rotate(int quarterTurns, QSharedPointer<ZqProgress> progress) override;
    bool buildPyramid(QSharedPointer<ZqProgress> progress) override;
    bool hasPyramid() override;
    QString pixelError() override;

    // Operations of the tiled image.
    virtual int indexOfTile(ZqImageTile* tile);
    virtual void injectQImageBaseLevel(QImage image);
    virtual int getTileIndex(int x, int y);
    virtual ZqImageTile* getTile(int index);
    virtual ZqImageTile* getTile(int x, int y);
    virtual QSharedPointer<ZqImageTile> getTileSPtr(int index);
    virtual QSharedPointer<ZqImageTile> getTileSPtr(int x, int y);
    // Pre: alreadyLocked says whether the caller holds the tile's mutex. Post:
    // content in memory (unless allocation failed); one more use with addUse;
    // the mutex still held with keepLocked.
    virtual void loadTile(ZqImageTile* tile, bool addUse, bool keepLocked, bool alreadyLocked);
    // Pre: tile mutex held, no buffer. Post: buffer, after cleaning and retrying.
    virtual void allocTile(ZqImageTile* tile);
    // Pre: tile mutex not held by the caller. Post: a tile without uses has no
    // buffer, its changed content in its swap slot.
    virtual void saveTile(ZqImageTile* tile);

    ZqImageTileLevel* findTileLevel(int index, int* column, int* row, int* level);
    int findLevelMaxSize(int maxWidth, int maxHeight);
    int levelCount() const { return int(levels.size()); }
    ZqImageTileLevel* level(int number) const { return levels.value(number); }
    uchar* dataLevel(unsigned x, unsigned y, int level, bool forWriting);
    bool hasLazyLoader() const { return !lazyLoader.isNull(); }
    void setLazyLoader(QSharedPointer<ZqImageReaderWriter> loader);
    void lockLevelRow(int level, int y);
    void unlockLevelRow(int level, int y);
    void lockRawRect(int tx1, int ty1, int tx2, int ty2);
    void unlockRawRect(int tx1, int ty1, int tx2, int ty2);
    void lockRawRectDiff(ZqRect oldTiles, ZqRect newTiles);
    void setLevelTilesState(int level, ZqTileState state);
    QByteArray debugTileStates();
    void clearTiles();
    void fromQData(const uchar* bytes, int width, int height, int bytesPerLine);
    void generateThumb();
    void setPyramidReady(bool ready) { pyramidReady = ready; }

    // Tile conversions.
    QImage toQImage(int level);
    QImage tileToQImage(ZqImageTile* tile);
    QSharedPointer<ZqImage> tileToZqImage(ZqImageTile* tile);
    void tileTo8bit(ZqImageTile* tile, char* destination);
    template <typename T>
    void rotateSingleTile(T* out, QSize size, QPoint position, int rotation);

    // Cache operations (see the manager).
    void getTileStatus(quint64& oldestStamp, quint64& newestStamp, int& memory, int& freeable,
                       QList<ZqImageTile*>& freeTiles);
    int countCleanCacheTiles(quint64 stamp);
    void cleanCacheTiles(quint64 stamp);
    // Pre: called from a cleaning pass. Post: true and every buffer freed when no tile was in use.
    bool unloadTiles(int* count);

    static QString tempFileName();
    static QString tempFileTemplateWithPid(const QString& fileTemplate);
    static QString tempFileTemplateWithoutPid(const QString& fileTemplate);
    static void cleanTempFiles();
    static bool isStaleTempFile(const QString& path);

    ZqColor fillColor;
    int baseWidthTiles = 0;
    int baseHeightTiles = 0;
    bool pyramidReady = false;
    int totalTiles = 0;
    QMutex tilesMutex;
    QList<ZqImageTile*> tiles;
    QList<QSharedPointer<ZqImageTile>> tileRefs;
    QMutex lazyMutex;
    QMutex cleanMutex;
    int tileBytes = 1048576;
    QSharedPointer<ZqImageReaderWriter> lazyLoader;
    QList<ZqImageTileLevel*> levels;
    bool keepLoaded = false;
    // A tile failed to come back from the swap file; cleared with the tiles.
    std::atomic<bool> swapReadFailed{false};

protected:
    // Uses on the level-`level` tiles in tile rows ty1..ty2, columns tx1..tx2.
    void lockTiles(int level, int tx1, int ty1, int tx2, int ty2);
    void unlockTiles(int level, int tx1, int ty1, int tx2, int ty2);
    void useTiles(int level, int tx1, int ty1, int tx2, int ty2, bool take);
    ZqImageTile* tileOfLevel(int level, int tx, int ty);
    bool levelGrid(int level, int& widthTiles, int& heightTiles);
    void fillNewTile(ZqImageTile* tile);
    void storeLockedPixel(int x, int y, ZqColor color, bool gamma);
    void restoreTile(ZqImageTile* tile);
    void loadLazyTile(ZqImageTile* tile);
};

// Releases the use that tileToQImage took, when the last copy of the QImage goes.
void zqTilecleanupFunction(void* tile);
