#include "vistreltest.h"

#include "zqsettings.h"
#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

Q_DECLARE_METATYPE(ZqImageFormat)

namespace {
// Channel value of pixel (x, y), channel c, of a pattern that differs per image seed.
inline quint32 patternValue(int x, int y, int c, int seed)
{
    return quint32(x * 7 + y * 13 + c * 61 + seed * 101) * 2654435761u;
}

template <typename T>
void patternRunOf(uchar* out, int x, int y, int count, int seed)
{
    for (int c = 0; c < 4; ++c) {
        quint32 v = patternValue(x, y, c, seed);
        T* q = reinterpret_cast<T*>(out) + c;
        // One pixel across adds 7 before the multiplication: patternValue(x + 1, y, c, seed).
        for (int i = 0; i < count; ++i, q += 4, v += 7u * 2654435761u) {
            if constexpr (std::is_same_v<T, uchar>)
                *q = uchar(v >> 24);
            else if constexpr (std::is_same_v<T, quint16>)
                *q = quint16(v >> 16);
            else
                *q = float(v >> 8) / 16777216.0f;
        }
    }
}

// The pattern's samples of `count` pixels from (x, y) on, as an image of `format` stores them.
void patternRun(uchar* out, int format, int x, int y, int count, int seed)
{
    if (format == ZqImageFormat8)
        patternRunOf<uchar>(out, x, y, count, seed);
    else if (format == ZqImageFormat16)
        patternRunOf<quint16>(out, x, y, count, seed);
    else
        patternRunOf<float>(out, x, y, count, seed);
}

// Where `count` stored pixels from (x, y) on first differ from the pattern, bit for
// bit, as a byte offset; -1 when they hold it.
qsizetype patternDifference(const uchar* p, int format, int x, int y, int count, int seed)
{
    uchar expected[512 * 4 * sizeof(float)];
    const size_t bytes = 4u * size_t(format) * size_t(count);
    patternRun(expected, format, x, y, count, seed);
    if (!p)
        return 0;
    if (std::memcmp(p, expected, bytes) == 0)
        return -1;
    return std::mismatch(p, p + bytes, expected).first - p;
}

// Writes the pattern band by band, cleaning the cache after each band; returns
// the largest tile memory seen after a cleaning.
int writeBands(ZqTiledImage* image, int seed)
{
    int most = 0;
    const int w = image->width();
    for (int y = 0; y < image->height(); ++y) {
        if ((y & 511) == 0)
            image->lockRow(y);
        // A tile's row is one piece: a run of up to 512 pixels at a time.
        for (int x = 0; x < w; x += 512)
            patternRun(image->data(unsigned(x), unsigned(y), true), image->format, x, y, std::min(512, w - x), seed);
        if ((y & 511) == 511 || y == image->height() - 1) {
            image->unlockRow(y);
            image->cleanCache();
            most = std::max(most, tiledImageManager->memoryUsed.load());
        }
    }
    return most;
}

// Reads every pixel back band by band; false at the first difference.
bool verifyBands(ZqTiledImage* image, int seed, int* most = nullptr)
{
    const int w = image->width();
    for (int y = 0; y < image->height(); ++y) {
        if ((y & 511) == 0)
            image->lockRow(y);
        for (int x = 0; x < w; x += 512) {
            const uchar* p = image->data(unsigned(x), unsigned(y), false);
            const qsizetype at = patternDifference(p, image->format, x, y, std::min(512, w - x), seed);
            if (at >= 0) {
                const int pixelBytes = 4 * int(image->format);
                qWarning() << "differs at" << x + int(at / pixelBytes) << y << int(at % pixelBytes / int(image->format));
                image->unlockRow(y);
                return false;
            }
        }
        if ((y & 511) == 511 || y == image->height() - 1) {
            image->unlockRow(y);
            image->cleanCache();
            if (most)
                *most = std::max(*most, tiledImageManager->memoryUsed.load());
        }
    }
    return true;
}

int buffersOf(ZqTiledImage* image)
{
    int n = 0;
    for (int i = 0; i < image->totalTiles; ++i)
        n += image->getTile(i)->buffer.load() ? 1 : 0;
    return n;
}

void touchTiles(ZqTiledImage* image)
{
    for (int y = 0; y < image->height(); y += 512) {
        image->lockRow(y);
        image->unlockRow(y);
    }
}
} // namespace

class TestZqTileManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void swapRoundTrip_data();
    void swapRoundTrip();
    void staysWithinBudget();
    void slotsAreReused();
    void failedSwapWriteKeepsTile();
    void failedSwapReadIsReported();
    void imagePassUnloadsOldestUnusedImage();
    void unloadTiles();
    void cacheSizes();
    void templateNames_data();
    void templateNames();
    void staleSwapFiles();
    void producersAndConsumers();
};

void TestZqTileManager::init()
{
    tiledImageManager->memoryHint = 4000;
    tiledImageManager->unloadImages = false;
    QCOMPARE(tiledImageManager->memoryUsed.load(), 0); // every test cleans up its images
}

void TestZqTileManager::swapRoundTrip_data()
{
    QTest::addColumn<ZqImageFormat>("format");
    QTest::newRow("8-bit") << ZqImageFormat8;
    QTest::newRow("16-bit") << ZqImageFormat16;
    QTest::newRow("float") << ZqImageFormatFloat;
}

void TestZqTileManager::swapRoundTrip()
{
    QFETCH(ZqImageFormat, format);
    ZqTiledImage image;
    image.init(1500, 1100, format, ZqColor(0, 0, 0, 0)); // 3 x 3 tiles on level 0
    writeBands(&image, 1);
    tiledImageManager->swapOutAllForTest();
    QCOMPARE(buffersOf(&image), 0);
    QCOMPARE(image.debugTileStates().left(9), QByteArray(9, '0' + TileSwapped));
    const qint64 size = tiledImageManager->swapFileSize;
    QVERIFY(QFileInfo(tiledImageManager->swapFileName).size() >= 9LL * image.tileBytes);

    QVERIFY(verifyBands(&image, 1));
    QCOMPARE(image.debugTileStates().left(9), QByteArray(9, '0' + TileRestored));
    QCOMPARE(image.getTile(4)->loadCount, 1);

    // Unchanged restored tiles go out without a new slot; a changed one goes back into its own slot.
    const qint64 slot = image.getTile(4)->swapOffset;
    tiledImageManager->swapOutAllForTest();
    QCOMPARE(tiledImageManager->swapFileSize, size);
    image.setPixel(700, 700, 0.5f, 0.25f, 0.125f, 1.0f);
    const ZqColor written = image.pixel(700, 700);
    tiledImageManager->swapOutAllForTest();
    QCOMPARE(tiledImageManager->swapFileSize, size);
    QCOMPARE(image.getTile(4)->swapOffset, slot);
    const ZqColor back = image.pixel(700, 700);
    QCOMPARE(QList<float>({back.r, back.g, back.b}), QList<float>({written.r, written.g, written.b}));
    QVERIFY(!tiledImageManager->swapError);
}

void TestZqTileManager::staysWithinBudget()
{
    tiledImageManager->memoryHint = 12;
    ZqTiledImage image;
    image.init(4096, 3072, ZqImageFormat8, ZqColor(0, 0, 0, 0)); // 48 MiB on level 0
    const int written = writeBands(&image, 2);
    QVERIFY2(written <= 12, qPrintable(QString::number(written)));
    QVERIFY(tiledImageManager->cacheState >= 1);
    int read = 0;
    QVERIFY(verifyBands(&image, 2, &read));
    QVERIFY2(read <= 12, qPrintable(QString::number(read)));
    QVERIFY(!tiledImageManager->swapError);
}

void TestZqTileManager::slotsAreReused()
{
    auto first = std::make_unique<ZqTiledImage>();
    first->init(1024, 1024, ZqImageFormat16, ZqColor(0, 0, 0, 0));
    writeBands(first.get(), 3);
    tiledImageManager->swapOutAllForTest();
    const qint64 size = tiledImageManager->swapFileSize;
    first.reset();
    ZqTiledImage second;
    second.init(1024, 1024, ZqImageFormat16, ZqColor(0, 0, 0, 0));
    writeBands(&second, 4);
    tiledImageManager->swapOutAllForTest();
    QCOMPARE(tiledImageManager->swapFileSize, size);
    QVERIFY(verifyBands(&second, 4));
}

void TestZqTileManager::failedSwapWriteKeepsTile()
{
    ZqTiledImage image;
    image.init(1024, 512, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    writeBands(&image, 5);
    tiledImageManager->tempFile();
    const QString swapName = tiledImageManager->swapFileName;
    tiledImageManager->swapFileName = QStringLiteral("/nonexistent-folder/swap");
    tiledImageManager->swapOutAllForTest();
    tiledImageManager->swapFileName = swapName;
    QVERIFY(tiledImageManager->swapError);
    QCOMPARE(image.debugTileStates().left(2), QByteArray("55"));
    QCOMPARE(buffersOf(&image), 2);
    QVERIFY(verifyBands(&image, 5));
    tiledImageManager->swapError = false;
}

// A swap file that lost its content (cut short here) gives no tile back: the
// swap error is set, the tiles come back transparent instead of stale memory,
// and a save of the image fails with the reason, keeping the file it would replace.
void TestZqTileManager::failedSwapReadIsReported()
{
    ZqTiledImage image;
    image.init(1024, 512, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    writeBands(&image, 6);
    tiledImageManager->swapOutAllForTest();
    QCOMPARE(buffersOf(&image), 0);
    QVERIFY(image.pixelError().isEmpty());
    const QString swapName = tiledImageManager->swapFileName;
    const qint64 swapSize = QFileInfo(swapName).size();
    QVERIFY(QFile::resize(swapName, 0));

    image.lockRow(0);
    const uchar* p = image.data(700, 100, false);
    QVERIFY(p);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(p), 4), QByteArray(4, 0));
    image.unlockRow(0);
    QVERIFY(tiledImageManager->swapError);
    QVERIFY(image.pixelError().contains(QDir::toNativeSeparators(swapName)));

    QTemporaryDir dir;
    const QString path = dir.filePath("out.png");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous output");
    old.close();
    auto progress = QSharedPointer<ZqProgress>::create();
    QVERIFY(!image.save(path, progress));
    QCOMPARE(progress->lastError(), image.pixelError());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("previous output"));

    // New content is trusted again.
    image.init(512, 512, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    QVERIFY(image.pixelError().isEmpty());
    QVERIFY(QFile::resize(swapName, swapSize));
    tiledImageManager->swapError = false;
}

void TestZqTileManager::imagePassUnloadsOldestUnusedImage()
{
    ZqTiledImage oldest, newer, busy;
    oldest.init(2048, 512, ZqImageFormat8, ZqColor(0, 0, 0, 1)); // 4 tiles
    newer.init(512, 512, ZqImageFormat8, ZqColor(0, 0, 0, 1));   // 1 tile
    busy.init(1024, 512, ZqImageFormat8, ZqColor(0, 0, 0, 1));   // 2 tiles, one kept in use
    for (ZqTiledImage* image : {&oldest, &newer, &busy}) {
        touchTiles(image);
        image->loadState = 3;
    }
    busy.lock(0, 0);
    tiledImageManager->memoryHint = 8; // 7 MiB used: above five sixths, unload down to half
    tiledImageManager->cleanCacheWithImages();
    QCOMPARE(oldest.loadState, 1);
    QCOMPARE(buffersOf(&oldest), 0);
    QCOMPARE(newer.loadState, 3);
    QCOMPARE(buffersOf(&newer), 1);
    QCOMPARE(busy.loadState, 3);
    QCOMPARE(buffersOf(&busy), 2);
    busy.unlock(0, 0);
}

void TestZqTileManager::unloadTiles()
{
    ZqTiledImage image;
    image.init(1024, 512, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    touchTiles(&image);
    image.loadState = 3;
    image.lock(600, 0);
    int count = 0;
    QVERIFY(!image.unloadTiles(&count));
    QCOMPARE(buffersOf(&image), 2);
    image.unlock(600, 0);
    image.keepLoaded = true;
    QVERIFY(!image.unloadTiles(&count));
    image.keepLoaded = false;
    QVERIFY(image.unloadTiles(&count));
    QCOMPARE(count, 2);
    QCOMPARE(image.loadState, 1);
    QCOMPARE(image.debugTileStates(), QByteArray("000"));

    ZqTiledImage empty;
    QVERIFY(empty.unloadTiles(nullptr));
    QCOMPARE(empty.loadState, 1);
}

void TestZqTileManager::cacheSizes()
{
    QCOMPARE(ZqTiledImageManager::cacheSizeForMemory(512ULL << 20), 400);
    QCOMPARE(ZqTiledImageManager::cacheSizeForMemory(16ULL << 30), 8192);
    QCOMPARE(ZqTiledImageManager::cacheSizeForSetting(300), ZqTiledImageManager::defaultCacheSize());
    QCOMPARE(ZqTiledImageManager::cacheSizeForSetting(1000), 1000);
    settings.setValue(QStringLiteral("general/memory"), 2000);
    tiledImageManager->applyMemorySetting();
    QCOMPARE(tiledImageManager->memoryHint.load(), 2000);
    settings.remove(QStringLiteral("general/memory"));
    tiledImageManager->applyMemorySetting();
    QCOMPARE(tiledImageManager->memoryHint.load(), ZqTiledImageManager::defaultCacheSize());
}

void TestZqTileManager::templateNames_data()
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("withPid");
    QTest::addColumn<QString>("withoutPid");
    QTest::newRow("default") << "/tmp/zqimage_temp.XXXXXXXXX" << "/tmp/zqimage_temp." + pid + "_XXXXXXXXX"
                             << "/tmp/zqimage_temp.XXXXXXXXX";
    QTest::newRow("dotted folder") << "/data.d/zqimage_temp.XXXXXXXXX"
                                   << "/data.d/zqimage_temp." + pid + "_XXXXXXXXX" << "/data.d/zqimage_temp.XXXXXXXXX";
    QTest::newRow("other process") << "/tmp/zqimage_temp.4711_XXXXXXXXX" << "/tmp/zqimage_temp." + pid + "_XXXXXXXXX"
                                   << "/tmp/zqimage_temp.XXXXXXXXX";
    QTest::newRow("no dot") << "/data.d/swapXXXXXX" << "/data.d/swapXXXXXX" << "/data.d/swapXXXXXX";
    QTest::newRow("backslashes") << "C:\\a.b\\zq.XXXX" << "C:\\a.b\\zq." + pid + "_XXXX" << "C:\\a.b\\zq.XXXX";
}

void TestZqTileManager::templateNames()
{
    QFETCH(QString, stored);
    QFETCH(QString, withPid);
    QFETCH(QString, withoutPid);
    QCOMPARE(ZqTiledImage::tempFileTemplateWithPid(stored), withPid);
    QCOMPARE(ZqTiledImage::tempFileTemplateWithoutPid(stored), withoutPid);
    QCOMPARE(ZqTiledImage::tempFileTemplateWithoutPid(withPid), withoutPid);
}

void TestZqTileManager::staleSwapFiles()
{
    QTemporaryDir folder;
    QTemporaryDir binaries;
    QVERIFY(folder.isValid() && binaries.isValid());
    settings.setValue(QStringLiteral("tempfiles"), folder.filePath(QStringLiteral("zqimage_temp.XXXXXXXXX")));

    // A process of "the same program": a sleeper carrying our executable's name.
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString sleep = VistrelTest::findTool(QStringLiteral("sleep"));
    QVERIFY(!sleep.isEmpty());
    const QString twin = binaries.filePath(ownName);
    QVERIFY(QFile::copy(sleep, twin));
    QProcess same, other, gone;
    same.start(twin, {QStringLiteral("60")});
    other.start(sleep, {QStringLiteral("60")});
    gone.start(sleep, {QStringLiteral("0")});
    QVERIFY(same.waitForStarted() && other.waitForStarted() && gone.waitForStarted());
    const qint64 gonePid = gone.processId();
    QVERIFY(gone.waitForFinished());

    auto make = [&](const QString& name, int ageDaysModified = 0, int ageDaysRead = 0) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("tile");
        f.flush();
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(f.setFileTime(now.addDays(-ageDaysModified), QFileDevice::FileModificationTime));
        QVERIFY(f.setFileTime(now.addDays(-ageDaysRead), QFileDevice::FileAccessTime));
    };
    const QString own = QString::number(QCoreApplication::applicationPid());
    make("zqimage_temp." + own + "_aaaaaaaaa");
    make("zqimage_temp." + QString::number(gonePid) + "_bbbbbbbbb");
    make("zqimage_temp." + QString::number(same.processId()) + "_ccccccccc", 30, 30);
    make("zqimage_temp." + QString::number(other.processId()) + "_ddddddddd");
    make("zqimage_temp.old", 8, 8);
    make("zqimage_temp.recent");
    make("zqimage_temp.readlately", 8, 0);
    make("unrelated.old", 8, 8);

    ZqTiledImage::cleanTempFiles();
    const QStringList left = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(left, QStringList({"unrelated.old", "zqimage_temp." + QString::number(same.processId()) + "_ccccccccc",
                                "zqimage_temp.readlately", "zqimage_temp.recent"}));
    same.kill();
    other.kill();
    same.waitForFinished();
    other.waitForFinished();
    settings.remove(QStringLiteral("tempfiles"));
}

void TestZqTileManager::producersAndConsumers()
{
    // Four producers write disjoint tiles while four consumers check finished ones
    // and a swapper pushes everything out, all under a budget far below the image.
    tiledImageManager->memoryHint = 6;
    ZqTiledImage image;
    image.init(4096, 2048, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    const int count = image.tileCount();
    const size_t tileTotal = size_t(count);
    std::vector<std::atomic<bool>> finished(tileTotal);
    std::atomic<int> producersLeft{4};
    std::atomic<int> failures{0};
    std::atomic<int> checks{0};

    auto fillTile = [&](int t, bool check) {
        const int px = (t % image.widthTiles()) * 512;
        const int py = (t / image.widthTiles()) * 512;
        image.lock(px, py);
        bool ok = true;
        for (int y = py; y < py + 512; ++y) {
            uchar* p = image.data(unsigned(px), unsigned(y), !check);
            if (!check)
                patternRun(p, ZqImageFormat8, px, y, 512, t);
            else if (patternDifference(p, ZqImageFormat8, px, y, 512, t) >= 0)
                ok = false;
        }
        image.unlock(px, py);
        image.cleanCache();
        return ok;
    };

    QList<QThread*> threads;
    for (int id = 0; id < 4; ++id) {
        threads << QThread::create([&, id] {
            for (int t = id; t < count; t += 4) {
                fillTile(t, false);
                finished[size_t(t)] = true;
            }
            --producersLeft;
        });
        threads << QThread::create([&, id] {
            QRandomGenerator random(quint32(id + 1));
            while (producersLeft > 0 || checks < 200) {
                const int t = int(random.bounded(count));
                if (!finished[size_t(t)])
                    continue;
                if (!fillTile(t, true))
                    ++failures;
                ++checks;
            }
        });
    }
    std::atomic<bool> stop{false};
    threads << QThread::create([&] {
        while (!stop) {
            tiledImageManager->swapOutAllForTest();
            QThread::msleep(2);
        }
    });
    for (QThread* thread : threads)
        thread->start();
    for (int i = 0; i < threads.size() - 1; ++i)
        threads[i]->wait();
    stop = true;
    threads.last()->wait();
    qDeleteAll(threads);

    QCOMPARE(failures.load(), 0);
    int restored = 0;
    for (int t = 0; t < count; ++t) {
        QCOMPARE(image.getTile(t)->useCount.load(), 0);
        restored += image.getTile(t)->loadCount;
        QVERIFY(fillTile(t, true));
    }
    QVERIFY(restored > 0); // the swapper really took tiles out while they were shared
    QVERIFY(!tiledImageManager->swapError);
}

VISTREL_TEST_MAIN(TestZqTileManager)
#include "tst_zqtilemanager.moc"
