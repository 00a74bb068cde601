#include "vistreltest.h"

#include "zqimagereaderwriter.h"
#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"
#include "zqtiledlevelimage.h"

#include <cstring>

Q_DECLARE_METATYPE(ZqImageFormat)

namespace {
// Deterministic pattern that differs from pixel to pixel and tile to tile.
QImage pattern(int w, int h, int seed = 0)
{
    QImage q(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba((x * 7 + y * 3 + seed) & 255, (x ^ y) & 255, (x * y + seed * 5) & 255, (x + y * 11) & 255);
    }
    return q;
}

// Byte-exact comparison of two images' level-0 pixels, read through their own interface.
bool samePixels(ZqImage* a, ZqImage* b)
{
    if (a->width() != b->width() || a->height() != b->height() || a->format != b->format)
        return false;
    const size_t pixelBytes = 4u * size_t(a->format);
    for (int y = 0; y < a->height(); ++y) {
        a->lockRow(y);
        b->lockRow(y);
        for (int x = 0; x < a->width(); ++x) {
            const uchar* p = a->data(unsigned(x), unsigned(y), false);
            const uchar* q = b->data(unsigned(x), unsigned(y), false);
            if (!p || !q || std::memcmp(p, q, pixelBytes) != 0) {
                qWarning() << "pixel differs at" << x << y;
                a->unlockRow(y);
                b->unlockRow(y);
                return false;
            }
        }
        a->unlockRow(y);
        b->unlockRow(y);
    }
    return true;
}

QSharedPointer<ZqTiledImage> tiledFrom(const QImage& q, ZqImageFormat format)
{
    auto image = QSharedPointer<ZqTiledImage>::create();
    image->fromQImage(q, format);
    return image;
}

// Delivers whole tile rows of a pattern straight into the buffers, as a lazy
// file reader does; counts its reads.
class RowReader : public ZqImageReaderWriter
{
public:
    explicit RowReader(ZqImage* target) : ZqImageReaderWriter(target) {}
    bool readTileRow(unsigned y) override
    {
        ++rows;
        const QImage q = pattern(image->width(), image->height());
        for (int yy = int(y); yy < std::min(int(y) + 512, image->height()); ++yy)
            for (int x = 0; x < image->width(); ++x) {
                const QRgb c = q.pixel(x, yy);
                uchar* p = image->data(unsigned(x), unsigned(yy), false);
                p[0] = uchar(qRed(c));
                p[1] = uchar(qGreen(c));
                p[2] = uchar(qBlue(c));
                p[3] = uchar(qAlpha(c));
            }
        return true;
    }
    bool keep() override { return true; }
    int rows = 0;
};

int usesOfRow(ZqTiledImage* image, int ty)
{
    int uses = 0;
    for (int tx = 0; tx < image->widthTiles(); ++tx)
        uses += image->getTile(tx + ty * image->widthTiles())->useCount.load();
    return uses;
}
} // namespace

class TestZqTiledImage : public QObject
{
    Q_OBJECT

private slots:
    // Operations of the plain image that create an image of the caller's kind
    // must work when that kind is tiled.
    void plainOperationsOnTiledImages()
    {
        const QImage q = pattern(700, 600, 3);
        auto tiled = tiledFrom(q, ZqImageFormat8);
        auto plain = QSharedPointer<ZqImage>::create();
        plain->fromQImage(q, ZqImageFormat8);

        QSharedPointer<ZqImage> tiledSub = tiled->getSubImage(450, 500, 200, 80, ZqColor(0, 0, 0, 0));
        QSharedPointer<ZqImage> plainSub = plain->getSubImage(450, 500, 200, 80, ZqColor(0, 0, 0, 0));
        QVERIFY(samePixels(tiledSub.data(), plainSub.data()));
        QCOMPARE(tiledSub->pixelRgb(10, 10), q.pixel(460, 510));

        auto tiledHalf = QSharedPointer<ZqTiledImage>::create();
        auto plainHalf = QSharedPointer<ZqImage>::create();
        QVERIFY(tiledHalf->scaleImage(tiled, {}, 350, 300));
        QVERIFY(plainHalf->scaleImage(plain, {}, 350, 300));
        QVERIFY(samePixels(tiledHalf.data(), plainHalf.data()));
    }

    void levelLayout_data();
    void levelLayout();
    void levelLookups();
    void fillColour_data();
    void fillColour();
    void pixelAccessMatchesPlainImage_data();
    void pixelAccessMatchesPlainImage();
    void outsidePixelTouchesNoTile();
    void lockRectWrapsAndDiffMovesUses();
    void cropEstimate();
    void clampKeepsFileContent();
    void injectPreview();
    void lazyLoaderReadsRows();
    void floatMatIsRed();
    void levelToQImage();
    void tileConversions();
    void levelView();
    void rotateMatchesPlainImage_data();
    void rotateMatchesPlainImage();
    void rotateCorners();
};

void TestZqTiledImage::levelLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<QSize>>("levels");
    QTest::addColumn<int>("tiles");
    QTest::newRow("one tile") << 512 << 512 << QList<QSize>{{512, 512}} << 1;
    QTest::newRow("513 x 1") << 513 << 1 << QList<QSize>{{513, 1}, {257, 1}} << 3;
    QTest::newRow("1025 x 10") << 1025 << 10 << QList<QSize>{{1025, 10}, {513, 5}, {257, 3}} << 6;
    QTest::newRow("2000 x 1000") << 2000 << 1000 << QList<QSize>{{2000, 1000}, {1000, 500}, {500, 250}} << 11;
}

void TestZqTiledImage::levelLayout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<QSize>, levels);
    QFETCH(int, tiles);
    ZqTiledImage image;
    QVERIFY(image.init(width, height, ZqImageFormat8, ZqColor(0, 0, 0, 0)));
    QCOMPARE(image.levelCount(), levels.size());
    int first = 0;
    for (int i = 0; i < levels.size(); ++i) {
        QCOMPARE(QSize(int(image.level(i)->width), int(image.level(i)->height)), levels[i]);
        QCOMPARE(int(image.level(i)->firstTile), first);
        first += int(image.level(i)->widthTiles * image.level(i)->heightTiles);
    }
    QCOMPARE(image.totalTiles, tiles);
    QCOMPARE(image.debugTileStates(), QByteArray(tiles, '0'));
    QCOMPARE(tiledImageManager->memoryUsed.load(), 0); // nothing allocated before the first load
}

void TestZqTiledImage::levelLookups()
{
    ZqTiledImage image;
    image.init(2000, 1000, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    QCOMPARE(image.findLevelMaxSize(600, 0), 2);
    QCOMPARE(image.findLevelMaxSize(1000, 500), 1);
    QCOMPARE(image.findLevelMaxSize(100, 100), 2);
    int column = -5, row = -5, level = -5;
    QVERIFY(image.findTileLevel(9, &column, &row, &level));
    QCOMPARE(QList<int>({column, row, level}), QList<int>({1, 0, 1}));
    QVERIFY(!image.findTileLevel(11, &column, &row, &level));
    QCOMPARE(level, 1);
    ZqTiledImage empty;
    QCOMPARE(empty.findLevelMaxSize(100, 100), -1);
}

void TestZqTiledImage::fillColour_data()
{
    QTest::addColumn<ZqImageFormat>("format");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("alpha");
    QTest::addColumn<QList<int>>("stored");
    QTest::newRow("nearly transparent is zero") << ZqImageFormat8 << 0.5f << 0.003f << QList<int>{0, 0, 0, 0};
    QTest::newRow("just visible keeps colour") << ZqImageFormat8 << 0.5f << 0.004f << QList<int>{128, 128, 128, 1};
    QTest::newRow("16-bit full") << ZqImageFormat16 << 1.0f << 1.0f << QList<int>{65535, 65535, 65535, 65535};
    QTest::newRow("16-bit half") << ZqImageFormat16 << 0.5f << 1.0f << QList<int>{32896, 32896, 32896, 65535};
}

void TestZqTiledImage::fillColour()
{
    QFETCH(ZqImageFormat, format);
    QFETCH(float, value);
    QFETCH(float, alpha);
    QFETCH(QList<int>, stored);
    ZqTiledImage image;
    image.init(700, 600, format, ZqColor(0.2f, 0.4f, 0.6f, 1));
    image.setPixel(0, 0, 1, 1, 1, 1);
    image.profileData = "icc";
    // Filling starts the image again: old content and colour profile go.
    image.fill(ZqColor(value, value, value, alpha));
    QVERIFY(image.profileData.isEmpty());
    QCOMPARE(QSize(image.width(), image.height()), QSize(700, 600));
    for (const QPoint& p : {QPoint(0, 0), QPoint(699, 599), QPoint(600, 10)}) {
        image.lock(p.x(), p.y());
        const uchar* d = image.data(unsigned(p.x()), unsigned(p.y()), false);
        QList<int> got;
        for (int c = 0; c < 4; ++c)
            got << (format == ZqImageFormat8 ? int(d[c]) : int(reinterpret_cast<const quint16*>(d)[c]));
        image.unlock(p.x(), p.y());
        QCOMPARE(got, stored);
    }
}

void TestZqTiledImage::pixelAccessMatchesPlainImage_data()
{
    QTest::addColumn<ZqImageFormat>("format");
    QTest::newRow("8-bit") << ZqImageFormat8;
    QTest::newRow("16-bit") << ZqImageFormat16;
    QTest::newRow("float") << ZqImageFormatFloat;
}

void TestZqTiledImage::pixelAccessMatchesPlainImage()
{
    QFETCH(ZqImageFormat, format);
    const QImage q = pattern(1100, 700);
    auto tiled = tiledFrom(q, format);
    ZqImage plain;
    plain.fromQImage(q, format);
    QVERIFY(samePixels(tiled.data(), &plain));
    QVERIFY(tiled->hasPyramid());
    QCOMPARE(tiled->loadState, 3);

    const QList<QPoint> points = {{0, 0}, {511, 511}, {512, 0}, {1099, 699}, {600, 650}};
    for (const QPoint& p : points) {
        const ZqColor a = tiled->pixel(p.x(), p.y());
        const ZqColor b = plain.pixel(p.x(), p.y());
        QCOMPARE(QList<float>({a.r, a.g, a.b, a.a}), QList<float>({b.r, b.g, b.b, b.a}));
        const ZqColor ga = tiled->pixelGamma(p.x(), p.y());
        const ZqColor gb = plain.pixelGamma(p.x(), p.y());
        QCOMPARE(QList<float>({ga.r, ga.g, ga.b, ga.a}), QList<float>({gb.r, gb.g, gb.b, gb.a}));
        QCOMPARE(tiled->pixelRgb(p.x(), p.y()), plain.pixelRgb(p.x(), p.y()));
    }
    // Writes go through the tile lock and mark the tile changed.
    tiled->setPixel(600, 650, 0.25f, 0.5f, 0.75f, 1.0f);
    plain.setPixel(600, 650, 0.25f, 0.5f, 0.75f, 1.0f);
    tiled->setPixelGamma(1, 2, 0.2f, 0.4f, 0.6f, 0.8f);
    plain.setPixelGamma(1, 2, 0.2f, 0.4f, 0.6f, 0.8f);
    QVERIFY(samePixels(tiled.data(), &plain));
    QCOMPARE(int(tiled->getTile(600, 650)->state.load()), int(TileChanged));
    QCOMPARE(usesOfRow(tiled.data(), 0) + usesOfRow(tiled.data(), 1), 0);
    if (format == ZqImageFormat8)
        QCOMPARE(tiled->toQImage(), plain.toQImage());
}

void TestZqTiledImage::outsidePixelTouchesNoTile()
{
    ZqTiledImage image;
    image.init(600, 600, ZqImageFormat8, ZqColor(1, 1, 1, 1));
    const ZqColor c = image.pixel(-1, 0);
    QCOMPARE(QList<float>({c.r, c.g, c.b, c.a}), QList<float>({0, 0, 0, 0}));
    QCOMPARE(image.pixelGamma(600, 0).a, 0.0f);
    for (int i = 0; i < image.totalTiles; ++i)
        QVERIFY(!image.getTile(i)->buffer.load());
}

void TestZqTiledImage::lockRectWrapsAndDiffMovesUses()
{
    ZqTiledImage image;
    image.init(4096, 1024, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    image.lockRect(1000, 0, 10, 0);
    QCOMPARE(usesOfRow(&image, 0), 8);
    QCOMPARE(usesOfRow(&image, 1), 0);
    image.unlockRect(1000, 0, 10, 0);
    QCOMPARE(usesOfRow(&image, 0), 0);

    ZqRect none;
    ZqRect a;
    a.setCoords(100, 100, 700, 600); // tiles (0..1, 0..1)
    image.lockRectDiff(none, a);
    QCOMPARE(usesOfRow(&image, 0) + usesOfRow(&image, 1), 4);
    ZqRect sameTiles;
    sameTiles.setCoords(5, 5, 1000, 1000);
    image.lockRectDiff(a, sameTiles);
    QCOMPARE(image.getTile(0)->useCount.load(), 1);
    ZqRect moved;
    moved.setCoords(600, 100, 1100, 200); // tiles (1..2, 0)
    image.lockRectDiff(sameTiles, moved);
    QCOMPARE(QList<int>({image.getTile(0)->useCount.load(), image.getTile(1)->useCount.load(),
                         image.getTile(2)->useCount.load(), image.getTile(9)->useCount.load()}),
             QList<int>({0, 1, 1, 0}));
    image.lockRectDiff(moved, none);
    QCOMPARE(usesOfRow(&image, 0) + usesOfRow(&image, 1), 0);
}

void TestZqTiledImage::cropEstimate()
{
    ZqTiledImage image;
    image.init(2000, 1000, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    QCOMPARE(image.getCropEstimate(), QRect());
    image.setPixel(1000, 10, 1, 0, 0, 1);
    QCOMPARE(image.getCropEstimate(), QRect(QPoint(512, 0), QPoint(1023, 511)));
    image.setPixel(1999, 999, 1, 0, 0, 1);
    QCOMPARE(image.getCropEstimate(), QRect(QPoint(512, 0), QPoint(1999, 999)));
}

void TestZqTiledImage::clampKeepsFileContent()
{
    ZqTiledImage image;
    image.init(600, 600, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    ZqImageTile* tile = image.getTile(1);
    image.loadTile(tile, true, false, false);
    image.setPixel(600 - 1, 3, 0.5f, 0, 0, 1);
    tile->state = TileLoaded;
    tile->dirty = false;
    tile->clampFillHorizontal(87);
    QCOMPARE(int(tile->state.load()), int(TileLoaded));
    QVERIFY(!tile->dirty);
    QCOMPARE(int(tile->buffer.load()[(3 * 512 + 511) * 4]), 128); // column 87 repeated to the edge
    tile->state = TileEmpty;
    tile->clampFillVertical(511);
    QCOMPARE(int(tile->state.load()), int(TileChanged));
    tile->decRef();
}

void TestZqTiledImage::injectPreview()
{
    ZqTiledImage image;
    image.init(2000, 1000, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    const int top = image.totalTiles - 1;
    image.injectQImageBaseLevel(pattern(9, 100));
    image.injectQImageBaseLevel(pattern(2049, 100));
    QCOMPARE(int(image.getTile(top)->state.load()), int(TileEmpty));
    QVERIFY(!image.getTile(top)->buffer.load());

    QImage preview(500, 250, QImage::Format_ARGB32);
    preview.fill(qRgba(10, 20, 30, 255));
    image.setThumb(preview);
    QCOMPARE(int(image.getTile(top)->state.load()), int(TileChanged));
    QCOMPARE(image.toQImage(2).pixel(499, 249), qRgba(10, 20, 30, 255));
    ZqImageTile* tile = image.getTile(top);
    image.loadTile(tile, true, false, false);
    QCOMPARE(int(tile->buffer.load()[(511 * 512 + 511) * 4 + 1]), 20); // margins clamped
    tile->decRef();
}

void TestZqTiledImage::lazyLoaderReadsRows()
{
    ZqTiledImage image;
    image.init(1300, 1100, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    auto reader = QSharedPointer<RowReader>::create(&image);
    image.setLazyLoader(reader);
    image.setLevelTilesState(0, TileUnread);
    const QImage expected = pattern(1300, 1100);
    QCOMPARE(image.pixelRgb(700, 600), expected.pixel(700, 600));
    QCOMPARE(reader->rows, 1);
    QCOMPARE(image.debugTileStates().left(9), QByteArray("666111666"));
    QCOMPARE(image.pixelRgb(1299, 1023), expected.pixel(1299, 1023));
    QCOMPARE(reader->rows, 1); // the whole row came in one read

    // Tiles read from the file are dropped, not swapped; a changed tile of the
    // row keeps its content when the row is read again.
    image.setPixel(100, 600, 1, 0, 0, 1);
    tiledImageManager->swapOutAllForTest();
    QCOMPARE(image.debugTileStates().mid(3, 3), QByteArray("411"));
    QCOMPARE(image.pixelRgb(700, 600), expected.pixel(700, 600));
    QCOMPARE(reader->rows, 2);
    QCOMPARE(image.debugTileStates().mid(3, 3), QByteArray("411"));
    QCOMPARE(image.pixelRgb(100, 600), qRgba(255, 0, 0, 255));
    QCOMPARE(image.pixelRgb(101, 600), expected.pixel(101, 600));
    QCOMPARE(reader->rows, 2);
}

void TestZqTiledImage::floatMatIsRed()
{
    ZqTiledImage image;
    image.init(700, 300, ZqImageFormatFloat, ZqColor(0, 1, 0, 1));
    const cv::Mat mat = image.toMat(0);
    QCOMPARE(mat.cols, 700);
    QCOMPARE(mat.rows, 300);
    QCOMPARE(mat.type(), CV_8UC3);
    const cv::Vec3b c = mat.at<cv::Vec3b>(299, 699);
    QCOMPARE(QList<int>({c[0], c[1], c[2]}), QList<int>({0, 0, 255}));
    QVERIFY(image.toMat(2).empty());

    ZqTiledImage bytes;
    bytes.fromQImage(pattern(600, 10), ZqImageFormat8);
    const cv::Vec3b b = bytes.toMat(0).at<cv::Vec3b>(5, 550);
    const QRgb expected = pattern(600, 10).pixel(550, 5);
    QCOMPARE(QList<int>({b[0], b[1], b[2]}), QList<int>({qBlue(expected), qGreen(expected), qRed(expected)}));
}

void TestZqTiledImage::levelToQImage()
{
    ZqTiledImage bytes;
    bytes.init(600, 600, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    bytes.lock(0, 0);
    uchar* p = bytes.data(3, 4, true);
    p[0] = 10;
    p[1] = 20;
    p[2] = 30;
    p[3] = 40;
    bytes.unlock(0, 0);
    QCOMPARE(bytes.toQImage(0).pixel(3, 4), QRgb(0x280a141e));
    QVERIFY(bytes.toQImage(bytes.levelCount()).isNull());

    ZqTiledImage floats;
    floats.init(100, 100, ZqImageFormatFloat, ZqColor(1, 1, 1, 0.5f));
    QCOMPARE(floats.toQImage(0).pixel(50, 50), qRgba(255, 255, 255, 127));
}

void TestZqTiledImage::tileConversions()
{
    auto image = tiledFrom(pattern(700, 600), ZqImageFormat16);
    ZqImageTile* tile = image->getTile(1);
    {
        const QImage shared = image->tileToQImage(tile);
        QCOMPARE(shared.format(), QImage::Format_RGBA64);
        QCOMPARE(tile->useCount.load(), 1);
        const QImage copy = shared; // copies share the one use
        QCOMPARE(tile->useCount.load(), 1);
        const auto* row = reinterpret_cast<const quint16*>(copy.constScanLine(20));
        QCOMPARE(row[10 * 4] >> 8, qRed(pattern(700, 600).pixel(522, 20)));
    }
    QCOMPARE(tile->useCount.load(), 0);

    QByteArray rgba(512 * 512 * 4, 0);
    image->tileTo8bit(tile, rgba.data());
    const QRgb expected = pattern(700, 600).pixel(600, 30);
    const int at = (30 * 512 + 88) * 4;
    QCOMPARE(QList<int>({uchar(rgba[at]), uchar(rgba[at + 1]), uchar(rgba[at + 2]), uchar(rgba[at + 3])}),
             QList<int>({qRed(expected), qGreen(expected), qBlue(expected), qAlpha(expected)}));

    const QSharedPointer<ZqImage> copy = image->tileToZqImage(tile);
    QCOMPARE(copy->width(), 512);
    QCOMPARE(copy->pixelRgb(88, 30), image->pixelRgb(600, 30));
    QCOMPARE(tile->useCount.load(), 0);
}

void TestZqTiledImage::levelView()
{
    // 1200 x 800: level 1 is 600 x 400, level 2 300 x 200.
    auto parent = tiledFrom(pattern(1200, 800), ZqImageFormat8);
    parent->profileData = QByteArray("icc");
    ZqTiledLevelImage view(parent.data(), 2);
    QCOMPARE(view.width(), 300);
    QCOMPARE(view.height(), 200);
    QCOMPARE(view.tileCount(), 1);
    QCOMPARE(view.getTile(0), parent->getTile(int(parent->level(2)->firstTile)));
    QCOMPARE(view.profileData, QByteArray("icc"));
    QVERIFY(!view.init(10, 10, ZqImageFormat8, ZqColor()));
    QVERIFY(view.toQImage().isNull());

    // The ordinary interface of the view reads the parent's level.
    const QImage level = parent->toQImage(2);
    ZqImage viaView;
    viaView.init(300, 200, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    viaView.copyFrom(QSharedPointer<ZqImage>(&view, [](ZqImage*) {}), 0, 0, -1, -1, 0, 0);
    QCOMPARE(viaView.toQImage(), level);
    QCOMPARE(view.pixelRgb(299, 199), level.pixel(299, 199));
    QCOMPARE(parent->getTile(int(parent->level(2)->firstTile))->useCount.load(), 0);

    ZqTiledLevelImage view1(parent.data(), 1);
    view1.lockRow(0);
    QCOMPARE(view1.data(599, 399, false), parent->dataLevel(599, 399, 1, false));
    QCOMPARE(view1.dataLevel(299, 199, 1, false), parent->dataLevel(299, 199, 2, false));
    view1.unlockRow(0);
}

void TestZqTiledImage::rotateMatchesPlainImage_data()
{
    QTest::addColumn<ZqImageFormat>("format");
    QTest::addColumn<int>("turns");
    QTest::addColumn<QSize>("size");
    for (int turns = 0; turns < 4; ++turns) {
        QTest::addRow("8-bit, %d turns", turns) << ZqImageFormat8 << turns << QSize(1300, 700);
        QTest::addRow("16-bit, %d turns, one tile row", turns) << ZqImageFormat16 << turns << QSize(1025, 300);
    }
    QTest::newRow("float, 1 turn") << ZqImageFormatFloat << 1 << QSize(700, 1100);
    QTest::newRow("float, 3 turns") << ZqImageFormatFloat << 3 << QSize(700, 1100);
}

void TestZqTiledImage::rotateMatchesPlainImage()
{
    QFETCH(ZqImageFormat, format);
    QFETCH(int, turns);
    QFETCH(QSize, size);
    const QImage q = pattern(size.width(), size.height(), turns);
    auto tiled = tiledFrom(q, format);
    ZqImage plain;
    plain.fromQImage(q, format);
    auto progress = QSharedPointer<ZqProgress>::create();
    const QSharedPointer<ZqImage> turned = tiled->rotate(turns, progress);
    const QSharedPointer<ZqImage> expected = plain.rotate(turns, nullptr);
    QVERIFY(turned->inherits("ZqTiledImage"));
    QVERIFY(samePixels(turned.data(), expected.data()));
    QVERIFY(turned->hasPyramid());
    auto* result = static_cast<ZqTiledImage*>(turned.data());
    for (int i = 0; i < result->totalTiles; ++i)
        QCOMPARE(result->getTile(i)->useCount.load(), 0);
}

void TestZqTiledImage::rotateCorners()
{
    auto tiled = tiledFrom(pattern(1000, 600), ZqImageFormat8);
    const QSharedPointer<ZqImage> once = tiled->rotate(1, nullptr);
    QCOMPARE(QSize(once->width(), once->height()), QSize(600, 1000));
    QCOMPARE(once->pixelRgb(0, 0), tiled->pixelRgb(0, 599));
    QCOMPARE(once->pixelRgb(599, 999), tiled->pixelRgb(999, 0));
    const QSharedPointer<ZqImage> back = tiled->rotate(3, nullptr);
    QCOMPARE(back->pixelRgb(0, 0), tiled->pixelRgb(999, 0));
    const QSharedPointer<ZqImage> half = tiled->rotate(2, nullptr);
    QCOMPARE(half->pixelRgb(0, 0), tiled->pixelRgb(999, 599));

    // A cancelled rotation still returns an image, without a pyramid.
    auto progress = QSharedPointer<ZqProgress>::create();
    progress->setCanceled(true);
    const QSharedPointer<ZqImage> cancelled = tiled->rotate(1, progress);
    QCOMPARE(cancelled->width(), 600);
    QVERIFY(!cancelled->hasPyramid());
}

VISTREL_TEST_MAIN(TestZqTiledImage)
#include "tst_zqtiledimage.moc"
