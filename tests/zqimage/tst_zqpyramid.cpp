#include "vistreltest.h"

#include "zqbuildpyramidtaskqueue.h"
#include "zqimagereaderwriter.h"
#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

Q_DECLARE_METATYPE(ZqImageFormat)

namespace {
inline quint32 noise(int x, int y, int c)
{
    quint32 v = quint32(x) * 73856093u ^ quint32(y) * 19349663u ^ quint32(c) * 83492791u;
    v ^= v >> 13;
    return v * 2654435761u;
}

// One level as whole tiles, margins included: the reference the builder must match.
template <typename T>
struct Plane
{
    int w = 0; // pixels across, a multiple of 512
    int h = 0;
    std::vector<T> v;
    T* at(int x, int y) { return v.data() + (size_t(y) * size_t(w) + size_t(x)) * 4u; }
};

template <typename T>
T channel(quint32 v)
{
    if constexpr (std::is_same_v<T, float>)
        return float(v >> 8) / 16777216.0f;
    else
        return T(v >> (32 - 8 * sizeof(T)));
}

// Writes level 0 of the image and returns it as a plane with the edge pixels
// repeated across the margins, as the builder clamps them.
template <typename T>
Plane<T> writeLevel0(ZqTiledImage* image)
{
    const int w = image->width();
    const int h = image->height();
    Plane<T> plane;
    plane.w = image->widthTiles() * 512;
    plane.h = image->heightTiles() * 512;
    plane.v.resize(size_t(plane.w) * size_t(plane.h) * 4u);
    for (int y = 0; y < h; ++y) {
        if ((y & 511) == 0)
            image->lockRow(y);
        T* row = plane.at(0, y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                row[4 * x + c] = channel<T>(noise(x, y, c));
        // A tile's row is one piece: the plane's row goes in 512 pixels at a time.
        for (int x = 0; x < w; x += 512)
            std::memcpy(image->data(unsigned(x), unsigned(y), true), row + 4 * x,
                        size_t(std::min(512, w - x)) * 4 * sizeof(T));
        for (int x = w; x < plane.w; ++x)
            std::memcpy(plane.at(x, y), plane.at(w - 1, y), 4 * sizeof(T));
        if ((y & 511) == 511 || y == h - 1) {
            image->unlockRow(y);
            image->cleanCache();
        }
    }
    for (int y = h; y < plane.h; ++y)
        std::memcpy(plane.at(0, y), plane.at(0, h - 1), size_t(plane.w) * 4u * sizeof(T));
    return plane;
}

template <typename T>
Plane<T> reduce(Plane<T>& src, const ZqImageTileLevel& level)
{
    const int srcTilesX = src.w / 512;
    const int srcTilesY = src.h / 512;
    Plane<T> dst;
    dst.w = int(level.widthTiles) * 512;
    dst.h = int(level.heightTiles) * 512;
    dst.v.resize(size_t(dst.w) * size_t(dst.h) * 4u);
    for (int ty = 0; ty < int(level.heightTiles); ++ty) {
        for (int tx = 0; tx < int(level.widthTiles); ++tx) {
            const int ox = tx * 512;
            const int oy = ty * 512;
            const bool right = 2 * tx + 1 < srcTilesX;
            const bool below = 2 * ty + 1 < srcTilesY;
            for (int q = 0; q < 4; ++q) {
                const int qx = q & 1;
                const int qy = q >> 1;
                const bool present = (qx == 0 || right) && (qy == 0 || below);
                for (int i = 0; i < 256; ++i) {
                    for (int j = 0; j < 256; ++j) {
                        const int dx = ox + 256 * qx + j;
                        const int dy = oy + 256 * qy + i;
                        T* out = dst.at(dx, dy);
                        if (present) {
                            const int sx = (2 * tx + qx) * 512 + 2 * j;
                            const int sy = (2 * ty + qy) * 512 + 2 * i;
                            const T* upper = src.at(sx, sy); // the pixel right of it follows
                            const T* lower = src.at(sx, sy + 1);
                            for (int c = 0; c < 4; ++c) {
                                const T a = upper[c], b = upper[4 + c];
                                const T d = lower[c], e = lower[4 + c];
                                if constexpr (std::is_same_v<T, float>)
                                    out[c] = ((a + b) + d + e) * 0.25f;
                                else
                                    out[c] = T((unsigned(a) + b + d + e) >> 2);
                            }
                        } else if (q == 1 || (q == 3 && !right)) {
                            std::memcpy(out, dst.at(ox + 255, dy), 4 * sizeof(T));
                        } else {
                            std::memcpy(out, dst.at(dx, oy + 255), 4 * sizeof(T));
                        }
                    }
                }
            }
        }
    }
    return dst;
}

// Compares every tile of every level, margins included, with the reference.
template <typename T>
bool matchesReference(ZqTiledImage* image, Plane<T> plane)
{
    for (int l = 0; l < image->levelCount(); ++l) {
        const ZqImageTileLevel* level = image->level(l);
        if (l > 0)
            plane = reduce(plane, *level);
        for (unsigned ty = 0; ty < level->heightTiles; ++ty) {
            image->lockLevelRow(l, int(ty * 512));
            for (unsigned tx = 0; tx < level->widthTiles; ++tx) {
                const T* tile = reinterpret_cast<const T*>(image->dataLevel(tx * 512, ty * 512, l, false));
                for (int y = 0; y < 512; ++y) {
                    if (std::memcmp(tile + y * 2048, plane.at(int(tx) * 512, int(ty) * 512 + y), 2048 * sizeof(T))) {
                        qWarning() << "level" << l << "tile" << tx << ty << "row" << y << "differs";
                        image->unlockLevelRow(l, int(ty * 512));
                        return false;
                    }
                }
            }
            image->unlockLevelRow(l, int(ty * 512));
        }
    }
    return true;
}

template <typename T>
bool buildAndCompare(ZqTiledImage* image, bool withQueue)
{
    Plane<T> plane;
    if (withQueue) {
        // Through the reader base, as a file reader does: the queue's threads wait
        // for each finished tile row and build meanwhile.
        ZqImageReaderWriter reader(image);
        reader.createPyramidTask();
        if (!reader.pyramidTaskQueue)
            return false;
        const int h = image->height();
        plane = writeLevel0<T>(image);
        for (int y = 511; y < h + 511; y += 512)
            reader.pyramidTaskQueue->addBaseTileRow(std::min(y, h - 1));
        reader.removePyramidTask(QSharedPointer<ZqProgress>::create());
        if (image->thumb().size() != QSize(int(image->level(image->levelCount() - 1)->width),
                                           int(image->level(image->levelCount() - 1)->height)))
            return false;
    } else {
        plane = writeLevel0<T>(image);
        if (!image->buildPyramid(nullptr))
            return false;
    }
    return matchesReference(image, std::move(plane));
}
} // namespace

class TestZqPyramid : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { tiledImageManager->memoryHint = 4000; }
    void levelsMatchReference_data();
    void levelsMatchReference();
    void averagingTruncates();
    void singleLevelImage();
    void rebuildKeepsValues();
    void cancelLeavesNoPyramid();
    void queueOrder();
};

void TestZqPyramid::levelsMatchReference_data()
{
    QTest::addColumn<ZqImageFormat>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("budget");
    QTest::addColumn<bool>("queue");
    QTest::newRow("8-bit") << ZqImageFormat8 << QSize(1300, 900) << 4000 << false;
    QTest::newRow("16-bit, one column beyond a tile") << ZqImageFormat16 << QSize(1025, 600) << 4000 << false;
    QTest::newRow("float, four levels") << ZqImageFormatFloat << QSize(2100, 1100) << 4000 << false;
    QTest::newRow("8-bit, swapping") << ZqImageFormat8 << QSize(3000, 1700) << 4 << false;
    QTest::newRow("8-bit, queue while reading") << ZqImageFormat8 << QSize(3000, 1700) << 4000 << true;
    QTest::newRow("16-bit, queue and swapping") << ZqImageFormat16 << QSize(1500, 2600) << 6 << true;
}

void TestZqPyramid::levelsMatchReference()
{
    QFETCH(ZqImageFormat, format);
    QFETCH(QSize, size);
    QFETCH(int, budget);
    QFETCH(bool, queue);
    tiledImageManager->memoryHint = budget;
    ZqTiledImage image;
    image.init(size.width(), size.height(), format, ZqColor(0, 0, 0, 0));
    bool ok = false;
    if (format == ZqImageFormat8)
        ok = buildAndCompare<uchar>(&image, queue);
    else if (format == ZqImageFormat16)
        ok = buildAndCompare<quint16>(&image, queue);
    else
        ok = buildAndCompare<float>(&image, queue);
    QVERIFY(ok);
    QVERIFY(image.hasPyramid());
    for (int i = 0; i < image.totalTiles; ++i)
        QCOMPARE(image.getTile(i)->useCount.load(), 0);
    image.cleanCache();
    if (budget < 100)
        QVERIFY(tiledImageManager->memoryUsed <= budget);
}

void TestZqPyramid::averagingTruncates()
{
    ZqTiledImage image;
    image.init(1024, 1024, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    image.lockRow(0);
    for (int x = 0; x < 1024; x += 2) {
        const uchar block[4][4] = {{10, 255, 0, 1}, {10, 255, 0, 1}, {10, 255, 0, 1}, {11, 254, 3, 2}};
        std::memcpy(image.data(unsigned(x), 0, true), block[0], 4);
        std::memcpy(image.data(unsigned(x + 1), 0, true), block[1], 4);
        std::memcpy(image.data(unsigned(x), 1, true), block[2], 4);
        std::memcpy(image.data(unsigned(x + 1), 1, true), block[3], 4);
    }
    image.unlockRow(0);
    QVERIFY(image.buildPyramid(nullptr));
    QCOMPARE(image.toQImage(1).pixel(100, 0), qRgba(10, 254, 0, 1));
}

void TestZqPyramid::singleLevelImage()
{
    ZqTiledImage image;
    image.init(300, 200, ZqImageFormat8, ZqColor(1, 0, 0, 1));
    QVERIFY(image.buildPyramid(nullptr));
    QVERIFY(image.hasPyramid());
    QCOMPARE(image.thumb().size(), QSize(300, 200));
    QCOMPARE(image.thumb().pixel(299, 199), qRgba(255, 0, 0, 255));
    ZqBuildPyramidTaskQueue queue(&image);
    QVERIFY(!queue.addBaseTile(0));
    QCOMPARE(queue.semaphore.available(), 0);
}

void TestZqPyramid::rebuildKeepsValues()
{
    ZqTiledImage image;
    image.init(2100, 1300, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    writeLevel0<uchar>(&image);
    QVERIFY(image.buildPyramid(nullptr));
    const QImage one = image.toQImage(1);
    const QImage two = image.toQImage(2);
    const quint64 level1Stamp = image.getTile(int(image.level(1)->firstTile))->changeStamp;
    QVERIFY(image.buildPyramid(nullptr));
    QCOMPARE(image.toQImage(1), one);
    QCOMPARE(image.toQImage(2), two);
    // Level-1 tiles were up to date: visited (stamped) but not rebuilt from level 0.
    QVERIFY(image.getTile(int(image.level(1)->firstTile))->changeStamp > level1Stamp);
    QCOMPARE(image.thumb(), image.toQImage(image.levelCount() - 1));
}

void TestZqPyramid::cancelLeavesNoPyramid()
{
    ZqTiledImage image;
    image.init(3000, 3000, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    writeLevel0<uchar>(&image);
    auto progress = QSharedPointer<ZqProgress>::create();
    progress->setCanceled(true);
    QVERIFY(!image.buildPyramid(progress));
    QVERIFY(!image.hasPyramid());
    QVERIFY(image.thumb().isNull());
}

void TestZqPyramid::queueOrder()
{
    ZqTiledImage image;
    image.init(2000, 1000, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    ZqBuildPyramidTaskQueue queue(&image);
    QCOMPARE(queue.waitCounts[0].load(), 4); // level-1 tile 0 waits for four level-0 tiles
    QCOMPARE(queue.waitCounts[2].load(), 2); // the top tile waits for two level-1 tiles
    queue.addTile(8);
    queue.addTile(9);
    queue.addTile(8);
    QCOMPARE(queue.tileQueue, QList<int>({9, 8}));
    QCOMPARE(queue.semaphore.available(), 2);
    // A parent is queued when its last source is reported.
    QVERIFY(!queue.addBaseTile(0));
    QVERIFY(!queue.addBaseTileXY(600, 0));
    QVERIFY(!queue.addBaseTileXY(0, 600));
    queue.tileQueue.clear();
    QVERIFY(queue.addBaseTile(5));
    QCOMPARE(queue.tileQueue, QList<int>({8}));
    queue.clear();
    int level = 0;
    unsigned x = 0, y = 0;
    QVERIFY(!queue.getNextTile(level, x, y));
    QCOMPARE(level, -1);
}

VISTREL_TEST_MAIN(TestZqPyramid)
#include "tst_zqpyramid.moc"
