#include "vistreltest.h"

#include <QPainter>
#include <QPicture>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>

#include "zqimagefake.h"
#include "zqimagepainter.h"
#include "zqimagetile.h"
#include "zqtiledimage.h"

namespace {
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// A white canvas of w x h with one call of the painter on it.
QImage paintedCanvas(ZqImagePainter& zq, int w, int h, const QSharedPointer<ZqImage>& image, const QRect& sourceRect,
                     const QRect& targetRect, double scale)
{
    QImage picture = canvas(w, h);
    QPainter painter(&picture);
    zq.paint(&painter, image, sourceRect, targetRect, scale);
    painter.end();
    return picture;
}

QRgb purple()
{
    return qRgb(128, 0, 128);
}

QRgb grey()
{
    return qRgb(128, 128, 128);
}

// Level 2 of a generated image: the base colour with a third of its saturation.
QRgb level2Colour()
{
    QColor c(128, 0, 128);
    c.setHsv(c.hue(), c.saturation() / 3, c.value());
    return c.rgb();
}
} // namespace

class TestZqImagePainter : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QSharedPointer<ZqTiledImage> image;

    // A 4096 x 2048 image whose levels have colours of their own (generated test
    // image), every tile in memory.
    QSharedPointer<ZqTiledImage> levelledImage()
    {
        const QString path = dir.filePath("levels.fakeimg");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(R"({"width": 4096, "height": 2048})");
        f.close();
        auto tiled = QSharedPointer<ZqTiledImage>::create();
        if (!tiled->load(path, nullptr))
            return {};
        ZqImageReaderWriterFake reader(tiled.data());
        for (int i = int(tiled->level(1)->firstTile); i < tiled->totalTiles; ++i) {
            ZqImageTile* tile = tiled->getTile(i);
            tiled->loadTile(tile, true, false, false);
            reader.readTile(tile);
            // Changed in memory: kept or swapped out, never dropped for a reread.
            tile->setDirty(true);
            tile->decRef();
        }
        return tiled;
    }

private slots:
    void initTestCase();
    void plainImageInOneCall();
    void emptyTargetDrawsNothing();
    void levelBySourceAndScale_data();
    void levelBySourceAndScale();
    void missingTilesLoadInTheBackground();
};

void TestZqImagePainter::initTestCase()
{
    image = levelledImage();
    QVERIFY(image);
    QVERIFY(image->levelCount() >= 4);
}

void TestZqImagePainter::plainImageInOneCall()
{
    auto plain = QSharedPointer<ZqImage>::create(2, 2, ZqImageFormat8, ZqColor(0, 0, 1, 1));
    plain->setPixel(1, 0, 1, 0, 0, 1);
    ZqImagePainter zq;
    const QImage target = paintedCanvas(zq, 20, 20, plain, QRect(1, 0, 1, 2), QRect(10, 0, 10, 20), 1.0);
    QCOMPARE(target.pixel(15, 5), qRgb(255, 0, 0));
    QCOMPARE(target.pixel(15, 15), qRgb(0, 0, 255));
    QCOMPARE(target.pixel(5, 5), qRgb(255, 255, 255));
}

void TestZqImagePainter::emptyTargetDrawsNothing()
{
    auto plain = QSharedPointer<ZqImage>::create(4, 4, ZqImageFormat8, ZqColor(1, 0, 0, 1));
    for (QSharedPointer<ZqImage> source : {plain, image.staticCast<ZqImage>()}) {
        ZqImagePainter zq;
        const QImage target = paintedCanvas(zq, 16, 16, source, QRect(0, 0, 4, 4), QRect(0, 0, 0, 16), 1.0);
        QCOMPARE(target.pixel(0, 8), qRgb(255, 255, 255));
        QCOMPARE(zq.loadsInFlight(), 0);
    }
}

void TestZqImagePainter::levelBySourceAndScale_data()
{
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("4096 into 1024 at scale 1: level 2")
        << QRect(0, 0, 4096, 2048) << QRect(0, 0, 1024, 512) << 1.0 << QPoint(10, 10) << level2Colour();
    QTest::newRow("4096 into 1024 at scale 2: level 1")
        << QRect(0, 0, 4096, 2048) << QRect(0, 0, 1024, 512) << 2.0 << QPoint(10, 10) << grey();
    QTest::newRow("target as large as the source: level 0")
        << QRect(0, 0, 1024, 1024) << QRect(0, 0, 1024, 1024) << 1.0 << QPoint(10, 10) << purple();
    // Level 1 would show its second tile column here; the coarsest level is one grey tile.
    QTest::newRow("beyond the pyramid: the coarsest level")
        << QRect(0, 0, 4096, 2048) << QRect(0, 0, 64, 32) << 1.0 << QPoint(60, 10) << grey();
    QTest::newRow("source offset by one tile")
        << QRect(512, 0, 512, 512) << QRect(0, 0, 512, 512) << 1.0 << QPoint(10, 10) << qRgb(128, 0, 0);
}

void TestZqImagePainter::levelBySourceAndScale()
{
    QFETCH(QRect, source);
    QFETCH(QRect, target);
    QFETCH(double, scale);
    QFETCH(QPoint, probe);
    QFETCH(QRgb, colour);
    ZqImagePainter zq;
    const QImage picture = paintedCanvas(zq, target.width(), target.height(), image, source, target, scale);
    QCOMPARE(QColor(picture.pixel(probe)).name(), QColor(colour).name());
    QCOMPARE(zq.loadsInFlight(), 0);
}

void TestZqImagePainter::missingTilesLoadInTheBackground()
{
    auto tiled = levelledImage();
    for (int i = 0; i < int(tiled->level(1)->firstTile); ++i)
        tiled->getTile(i)->setState(TileEmpty);

    // One pool thread, held: the loads queue up behind it.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore hold;
    pool->start([&hold]() { hold.acquire(); });
    auto release = qScopeGuard([&]() {
        hold.release();
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
    });

    ZqImagePainter zq;
    std::atomic<int> updates{0};
    connect(&zq, &ZqImagePainter::update, &zq, [&updates]() { ++updates; }, Qt::DirectConnection);
    // Recorded, not rasterised: Qt's raster engine would need the held pool itself.
    QPicture picture;
    QPainter painter(&picture);
    zq.paint(&painter, tiled, QRect(0, 0, 1024, 512), QRect(0, 0, 1024, 512), 1.0);
    // The tile rectangle reaches one tile past the source on each axis: 3 x 2 tiles.
    QCOMPARE(zq.loadsInFlight(), 6);
    // A view of all 32 base tiles asks for 4 more, 10 at the most.
    zq.paint(&painter, tiled, QRect(0, 0, 4096, 2048), QRect(0, 0, 4096, 2048), 1.0);
    QCOMPARE(zq.loadsInFlight(), 10);
    zq.paint(&painter, tiled, QRect(0, 0, 4096, 2048), QRect(0, 0, 4096, 2048), 1.0);
    QCOMPARE(zq.loadsInFlight(), 10);
    painter.end();

    release.dismiss();
    hold.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    QCOMPARE(zq.loadsInFlight(), 0);
    QCOMPARE(updates.load(), 10);

    // Base tiles still not ready: the level above shows through.
    QImage raster = canvas(1024, 512);
    QPainter rasterPainter(&raster);
    zq.paint(&rasterPainter, tiled, QRect(0, 0, 1024, 512), QRect(0, 0, 1024, 512), 1.0);
    rasterPainter.end();
    QCOMPARE(QColor(raster.pixel(10, 10)).name(), QColor(grey()).name());
    pool->waitForDone();
}

VISTREL_TEST_MAIN(TestZqImagePainter)
#include "tst_zqimagepainter.moc"
