#include "vistreltest.h"

#include <QBuffer>
#include <QTemporaryDir>

#include "zqimagefake.h"
#include "zqimagetile.h"
#include "zqtiledimage.h"

Q_DECLARE_METATYPE(ZqImageFormat)

class TestZqImageFake : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString write(const QByteArray& json)
    {
        const QString path = dir.filePath(QString("image%1.fakeimg").arg(++files));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(json);
        return path;
    }
    int files = 0;

private slots:
    void checkerboardOfTiles();
    void depths_data();
    void depths();
    void invalidDescriptionsKeepTheImage_data();
    void invalidDescriptionsKeepTheImage();
    void metadataAndTags();
    void coarserLevelsAreLighter();
    void cancelStopsAfterTheCurrentTileRow();
    void cannotWriteOrFillPlainImages();
};

void TestZqImageFake::checkerboardOfTiles()
{
    ZqTiledImage image;
    QVERIFY(image.load(write(R"({"width": 1000, "height": 600})"), nullptr));
    QCOMPARE(image.width(), 1000);
    QCOMPARE(image.height(), 600);
    QCOMPARE(image.format, ZqImageFormat8);
    QCOMPARE(image.widthTiles(), 2);
    QCOMPARE(image.heightTiles(), 2);
    const QRgb even = qRgba(128, 0, 128, 255), odd = qRgba(128, 0, 0, 255);
    QCOMPARE(image.pixelRgb(10, 10), even);
    QCOMPARE(image.pixelRgb(999, 599), even);
    QCOMPARE(image.pixelRgb(600, 10), odd);
    QCOMPARE(image.pixelRgb(10, 599), odd);
    QVERIFY(image.metadata->description.startsWith("Fake Image"));
    QVERIFY(image.metadata->description.endsWith(",8"));
}

void TestZqImageFake::depths_data()
{
    QTest::addColumn<QByteArray>("depth");
    QTest::addColumn<ZqImageFormat>("format");
    QTest::addColumn<double>("red");
    QTest::newRow("no depth") << QByteArray() << ZqImageFormat8 << 128.0;
    QTest::newRow("12") << QByteArray(R"(, "depth": 12)") << ZqImageFormat8 << 128.0;
    QTest::newRow("16") << QByteArray(R"(, "depth": 16)") << ZqImageFormat16 << 32768.0;
    QTest::newRow("32") << QByteArray(R"(, "depth": 32)") << ZqImageFormatFloat << 128.0 / 255.0;
    QTest::newRow("text is no depth") << QByteArray(R"(, "depth": "16")") << ZqImageFormat8 << 128.0;
}

void TestZqImageFake::depths()
{
    QFETCH(QByteArray, depth);
    QFETCH(ZqImageFormat, format);
    QFETCH(double, red);
    ZqTiledImage image;
    QVERIFY(image.load(write(R"({"width": 700, "height": 300)" + depth + "}"), nullptr));
    QCOMPARE(image.format, format);
    image.lock(5, 5);
    const uchar* p = image.data(5, 5, false);
    const double value = format == ZqImageFormat8 ? p[0]
        : format == ZqImageFormat16                ? reinterpret_cast<const quint16*>(p)[0]
                                                   : reinterpret_cast<const float*>(p)[0];
    image.unlock(5, 5);
    QCOMPARE(value, format == ZqImageFormatFloat ? double(float(red)) : red);
}

void TestZqImageFake::invalidDescriptionsKeepTheImage_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("width 0") << QByteArray(R"({"width": 0, "height": 100})");
    QTest::newRow("height missing") << QByteArray(R"({"width": 100})");
    QTest::newRow("negative") << QByteArray(R"({"width": -5, "height": 100})");
    QTest::newRow("array") << QByteArray(R"([1000, 600])");
    QTest::newRow("broken JSON") << QByteArray(R"({"width": 1000, "height": )");
    QTest::newRow("empty") << QByteArray();
}

void TestZqImageFake::invalidDescriptionsKeepTheImage()
{
    QFETCH(QByteArray, json);
    ZqTiledImage image;
    QVERIFY(image.load(write(R"({"width": 520, "height": 100})"), nullptr));
    image.metadata->setTitle("kept");
    QVERIFY(!image.load(write(json), nullptr));
    QCOMPARE(image.width(), 520);
    QCOMPARE(image.height(), 100);
    QCOMPARE(image.metadata->title, QString("kept"));
}

void TestZqImageFake::metadataAndTags()
{
    ZqTiledImage image;
    image.metadata->tags = {"b"};
    const QString path = write(R"({"width": 100, "height": 50, "metadata": {
        "tags": ["a", "a", "", 7], "title": "  Pier ", "author": "Alice", "copyright": "CC",
        "source": "Drone", "information": "info", "latitude": 47.5, "longitude": -3.25,
        "heading": 90, "altitude": 12.5}})");
    QVERIFY(image.load(path, nullptr));
    ZqImageMetadata* m = image.metadata.data();
    QCOMPARE(m->tags, QStringList({"b", "a"}));
    QCOMPARE(m->title, QString("Pier"));
    QCOMPARE(m->author, QString("Alice"));
    QCOMPARE(m->copyright, QString("CC"));
    QCOMPARE(m->source, QString("Drone"));
    QCOMPARE(m->information, QString("info"));
    QCOMPARE(m->latitude, 47.5);
    QCOMPARE(m->longitude, -3.25);
    QCOMPARE(m->heading, 90.0);
    QCOMPARE(m->altitude, 12.5);
    QVERIFY(m->description.startsWith("Fake Image"));

    // Same size and depth again: the image is not reinitialised, its description stays
    // unless the metadata gives one.
    m->setDescription("mine");
    QVERIFY(image.load(write(R"({"width": 100, "height": 50})"), nullptr));
    QCOMPARE(image.metadata->description, QString("mine"));
    QVERIFY(image.load(write(R"({"width": 100, "height": 50, "metadata": {"description": "given"}})"), nullptr));
    QCOMPARE(image.metadata->description, QString("given"));

    // Metadata only: size and fields without tiles.
    ZqTiledImage meta;
    ZqImageReaderWriterFake reader(&meta);
    QVERIFY(reader.loadMeta(path));
    QCOMPARE(meta.loadState, 1);
    QCOMPARE(meta.width(), 100);
    QCOMPARE(meta.metadata->title, QString("Pier"));
}

void TestZqImageFake::coarserLevelsAreLighter()
{
    ZqTiledImage image;
    QVERIFY(image.load(write(R"({"width": 2048, "height": 1024})"), nullptr));
    QVERIFY(image.levelCount() >= 3);
    ZqImageReaderWriterFake reader(&image);
    // Level 1, tile (0, 0): red, green and blue 128 (odd level, even tile) is grey already.
    ZqImageTile* tile = image.getTile(int(image.level(1)->firstTile));
    image.loadTile(tile, true, false, false);
    QVERIFY(reader.readTile(tile));
    QCOMPARE(tile->state.load(), TileLoaded);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(tile->buffer.load()), 4), QByteArray("\x80\x80\x80\xFF", 4));
    tile->decRef();
    // Level 2, tile (0, 0): the base colour with a third of its saturation.
    tile = image.getTile(int(image.level(2)->firstTile));
    image.loadTile(tile, true, false, false);
    QVERIFY(reader.readTile(tile));
    QColor expected(128, 0, 128);
    expected.setHsv(expected.hue(), expected.saturation() / 3, expected.value());
    const uchar* p = tile->buffer.load();
    QCOMPARE(qRgb(p[0], p[1], p[2]), expected.rgb());
    tile->decRef();
}

void TestZqImageFake::cancelStopsAfterTheCurrentTileRow()
{
    ZqTiledImage image;
    auto progress = QSharedPointer<ZqProgress>::create();
    progress->setCanceled(true);
    QFile file(write(R"({"width": 1024, "height": 1024})"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    ZqImageReaderWriterFake reader(&image);
    QVERIFY(reader.load(&file, progress));
    QVERIFY(!image.isActive());
    QCOMPARE(image.getTile(0, 0)->state.load(), TileChanged);
    QCOMPARE(image.getTile(512, 0)->state.load(), TileChanged);
    QVERIFY(image.getTile(0, 512)->state.load() != TileChanged);
}

void TestZqImageFake::cannotWriteOrFillPlainImages()
{
    ZqImage plain;
    QFile file(write(R"({"width": 64, "height": 64})"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    ZqImageReaderWriterFake reader(&plain);
    QVERIFY(!reader.load(&file, nullptr));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(!reader.save(&out, nullptr));
    QCOMPARE(reader.formatName(), QString("Fake Image"));
}

VISTREL_TEST_MAIN(TestZqImageFake)
#include "tst_zqimagefake.moc"
