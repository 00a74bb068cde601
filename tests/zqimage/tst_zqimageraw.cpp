#include "vistreltest.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "failingdevice.h"
#include "zqimage.h"
#include "zqimagekro.h"
#include "zqimagemeta.h"
#include "zqimageraw.h"
#include "zqtiledimage.h"

namespace {
void paint(ZqImage& image, int w, int h, ZqImageFormat format)
{
    image.init(w, h, format, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, float(x % 251) / 250.0f, float(y % 199) / 198.0f, float((x + y) % 13) / 12.0f,
                           x % 3 == 0 ? 1.0f : float(x % 8) / 8.0f);
}

QByteArray samples(ZqImage& image, int x, int y)
{
    return QByteArray(reinterpret_cast<const char*>(image.data(unsigned(x), unsigned(y), false)), 4 * image.format);
}

QByteArray maxAlpha(ZqImageFormat format)
{
    return format == ZqImageFormat8 ? QByteArray("\xFF") : format == ZqImageFormat16 ? QByteArray("\xFF\xFF")
                                                                                     : QByteArray("\x00\x00\x80\x3F", 4);
}

// Whether two images hold the same colour samples, and the same alpha (or full alpha in `read`).
bool sameSamples(ZqImage& source, ZqImage& read, bool alpha)
{
    if (source.width() != read.width() || source.height() != read.height() || source.format != read.format)
        return false;
    const int c = 3 * source.format;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QByteArray s = samples(source, x, y), r = samples(read, x, y);
            if (s.left(c) != r.left(c) || r.mid(c) != (alpha ? s.mid(c) : maxAlpha(source.format))) {
                qWarning() << "pixel" << x << y << s.toHex() << r.toHex();
                return false;
            }
        }
    return true;
}

template <typename W>
bool loadFrom(ZqImage& image, QByteArray bytes, QString* error = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    W reader(&image);
    const bool ok = reader.load(&buffer, nullptr);
    if (error)
        *error = reader.errorString();
    return ok;
}

template <typename W>
QByteArray saveTo(ZqImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    W writer(&image);
    return writer.save(&buffer, nullptr) ? bytes : QByteArray();
}

ZqImage rawTarget(int w, int h)
{
    ZqImage image;
    image.saveProperties.map["width"] = w;
    image.saveProperties.map["height"] = h;
    return image;
}

QByteArray kroHeader(quint32 w, quint32 h, int bits, int channels)
{
    return QByteArray("KRO\x01", 4) + baInt32(int(w)) + baInt32(int(h)) + QByteArray(3, 0) + char(bits)
        + QByteArray(3, 0) + char(channels);
}
} // namespace

class TestZqImageRaw : public QObject
{
    Q_OBJECT
private slots:
    void rawSampleFormat_data();
    void rawSampleFormat();
    void roundTrip_data();
    void roundTrip();
    void rawSwap();
    void kroLoadMeta();
    void intoTiledImage_data();
    void intoTiledImage();
    void damaged_data();
    void damaged();
    void failedWrite();
    void peers();
};

void TestZqImageRaw::rawSampleFormat_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("firstPixel"); // as stored in the image
    // The file's first pixel is 01 02 03 04 05 06 07 08 ... in every case.
    QTest::newRow("3 bytes: 8-bit RGB") << 15000 << 1 << QByteArray("\x01\x02\x03\xFF", 4);
    QTest::newRow("4 bytes: 8-bit RGBA, transparency 4") << 20000 << 1 << QByteArray("\x01\x02\x03\xFB", 4);
    QTest::newRow("5 bytes: 8-bit RGBA") << 25000 << 1 << QByteArray("\x01\x02\x03\xFB", 4);
    QTest::newRow("6 bytes: 16-bit RGB") << 30000 << 2 << QByteArray("\x01\x02\x03\x04\x05\x06\xFF\xFF", 8);
    QTest::newRow("8 bytes: 16-bit RGBA") << 40000 << 2 << QByteArray("\x01\x02\x03\x04\x05\x06\xF8\xF7", 8);
    QTest::newRow("12 bytes: float RGB")
        << 60000 << 4 << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x00\x00\x80\x3F", 16);
}

void TestZqImageRaw::rawSampleFormat()
{
    QFETCH(int, size);
    QFETCH(int, format);
    QFETCH(QByteArray, firstPixel);
    QByteArray file(size, 0);
    for (int i = 0; i < 16; ++i)
        file[i] = char(i + 1);
    ZqImage image = rawTarget(100, 50);
    QString error;
    QVERIFY2(loadFrom<ZqImageReaderWriterRaw>(image, file, &error), qPrintable(error));
    QCOMPARE(int(image.format), format);
    QCOMPARE(samples(image, 0, 0), firstPixel);
    // A stored transparency of 0 is full alpha.
    QCOMPARE(samples(image, 99, 49).right(format), maxAlpha(ZqImageFormat(format)));
}

void TestZqImageRaw::roundTrip_data()
{
    QTest::addColumn<bool>("kro");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("alpha");
    for (bool kro : {false, true})
        for (int format : {1, 2, 4})
            for (bool alpha : {false, true})
                QTest::addRow("%s %d-bit%s", kro ? "kro" : "raw", format * 8, alpha ? " with alpha" : "")
                    << kro << format << alpha;
}

void TestZqImageRaw::roundTrip()
{
    QFETCH(bool, kro);
    QFETCH(int, format);
    QFETCH(bool, alpha);
    // 1030 columns: rows go in a full, a full and a short tile piece.
    ZqImage source;
    paint(source, 1030, kro ? 40 : 30, ZqImageFormat(format));
    source.saveProperties.map["alpha"] = alpha;
    const QByteArray bytes = kro ? saveTo<ZqImageReaderWriterKro>(source) : saveTo<ZqImageReaderWriterRaw>(source);
    const qint64 data = qint64(source.width()) * source.height() * (alpha ? 4 : 3) * format;
    QCOMPARE(qint64(bytes.size()), data + (kro ? ZqImageReaderWriterKro::headerSize : 0));
    ZqImage read = rawTarget(source.width(), source.height());
    QString error;
    QVERIFY2(kro ? loadFrom<ZqImageReaderWriterKro>(read, bytes, &error)
                 : loadFrom<ZqImageReaderWriterRaw>(read, bytes, &error),
             qPrintable(error));
    QVERIFY(sameSamples(source, read, alpha));
    if (kro) {
        // Samples are big-endian and the header says bits and channels.
        QCOMPARE(bytes.left(4), QByteArray("KRO\x01", 4));
        QCOMPARE(int(bytes[15]), 8 * format);
        QCOMPARE(int(bytes[19]), alpha ? 4 : 3);
        if (format == 2) {
            const auto* first = reinterpret_cast<const quint16*>(source.data(1, 0, false));
            QCOMPARE(uchar(bytes[20 + (alpha ? 8 : 6)]), uchar(first[0] >> 8));
        }
        QCOMPARE(read.loadState, 2);
    }
}

void TestZqImageRaw::rawSwap()
{
    ZqImage source;
    paint(source, 20, 10, ZqImageFormat16);
    source.saveProperties.map["swap"] = true;
    const QByteArray bytes = saveTo<ZqImageReaderWriterRaw>(source);
    const auto* first = reinterpret_cast<const quint16*>(source.data(1, 0, false));
    QCOMPARE(uchar(bytes[6]), uchar(first[0] >> 8)); // high byte first
    ZqImage read = rawTarget(20, 10);
    QVERIFY(loadFrom<ZqImageReaderWriterRaw>(read, bytes));
    const auto* back = reinterpret_cast<const quint16*>(read.data(1, 0, false));
    QCOMPARE(back[0], qbswap(first[0]));
}

void TestZqImageRaw::kroLoadMeta()
{
    ZqImage source;
    paint(source, 30, 20, ZqImageFormatFloat);
    QByteArray bytes = saveTo<ZqImageReaderWriterKro>(source);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ZqImageMeta meta;
    ZqImageReaderWriterKro reader(&meta);
    QVERIFY(reader.loadMeta(&buffer));
    QCOMPARE(meta.width(), 30);
    QCOMPARE(meta.format, ZqImageFormatFloat);
    QCOMPARE(meta.loadState, 1);

    // Through a file, by extension, into a tiled image of two bands.
    ZqImage tall;
    paint(tall, 600, 700, ZqImageFormat8);
    tall.saveProperties.map["alpha"] = true;
    QTemporaryDir dir;
    QVERIFY(tall.save(dir.filePath("tall.kro"), nullptr));
    ZqTiledImage read;
    QVERIFY(read.load(dir.filePath("tall.kro"), nullptr));
    for (int y : {0, 511, 512, 699})
        for (int x : {0, 511, 512, 599})
            QCOMPARE(read.pixelRgb(x, y), tall.pixelRgb(x, y));
}

void TestZqImageRaw::intoTiledImage_data()
{
    QTest::addColumn<bool>("kro");
    QTest::newRow("raw") << false;
    QTest::newRow("kro") << true;
}

void TestZqImageRaw::intoTiledImage()
{
    QFETCH(bool, kro);
    // Two bands of rows and two tile columns, the second of each short.
    ZqImage source;
    paint(source, 600, 700, ZqImageFormat16);
    source.saveProperties.map["alpha"] = true;
    const QByteArray bytes = kro ? saveTo<ZqImageReaderWriterKro>(source) : saveTo<ZqImageReaderWriterRaw>(source);
    ZqTiledImage read;
    read.saveProperties.map["width"] = 600;
    read.saveProperties.map["height"] = 700;
    QString error;
    QVERIFY2(kro ? loadFrom<ZqImageReaderWriterKro>(read, bytes, &error)
                 : loadFrom<ZqImageReaderWriterRaw>(read, bytes, &error),
             qPrintable(error));
    for (int y : {0, 511, 512, 699})
        for (int x : {0, 511, 512, 599})
            QCOMPARE(read.pixelRgb(x, y), source.pixelRgb(x, y));
    // Every band was given back.
    for (int i = 0; i < read.totalTiles; ++i)
        QCOMPARE(read.getTile(i)->useCount.load(), 0);
}

void TestZqImageRaw::damaged_data()
{
    QTest::addColumn<bool>("kro");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray rows(6 * 4 * 3, 7);
    QTest::newRow("kro: fourth byte 2") << true << QByteArray("KRO\x02", 4) + kroHeader(6, 4, 8, 3).mid(4) + rows
                                        << "no Rodir Raw";
    QTest::newRow("kro: short header") << true << kroHeader(6, 4, 8, 3).left(12) << "no Rodir Raw";
    QTest::newRow("kro: zero width") << true << kroHeader(0, 4, 8, 3) + rows << "impossible size";
    QTest::newRow("kro: five channels") << true << kroHeader(6, 4, 8, 5) + rows << "5 channels";
    QTest::newRow("kro: two channels") << true << kroHeader(6, 4, 8, 2) + rows << "2 channels";
    QTest::newRow("kro: truncated") << true << kroHeader(6, 4, 8, 3) + rows.left(50) << "truncated";
    QTest::newRow("kro: impossible dimensions") << true << kroHeader(0xFFFFFFF0u, 4, 32, 4) + rows
                                                << "impossible size";
    QTest::newRow("kro: giant dimensions") << true << kroHeader(2000000000, 2000000000, 32, 4) + rows << "truncated";
    QTest::newRow("kro: huge but not impossible") << true << kroHeader(100000, 100000, 32, 4) + rows << "truncated";
    QTest::newRow("raw: too short") << false << QByteArray(100, 1) << "too short";
}

void TestZqImageRaw::damaged()
{
    QFETCH(bool, kro);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ZqImage read = rawTarget(6, 20);
    QString error;
    QVERIFY(!(kro ? loadFrom<ZqImageReaderWriterKro>(read, bytes, &error)
                  : loadFrom<ZqImageReaderWriterRaw>(read, bytes, &error)));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(read.width(), 0);

    // The raw container needs its size from the image.
    ZqImage unsized;
    QVERIFY(!loadFrom<ZqImageReaderWriterRaw>(unsized, QByteArray(300, 1), &error));
    QVERIFY(error.contains("width and height"));
}

void TestZqImageRaw::failedWrite()
{
    ZqImage source;
    paint(source, 80, 40, ZqImageFormat16);
    verifyFailedWrites<ZqImageReaderWriterRaw>(&source, {0, 1000});
    verifyFailedWrites<ZqImageReaderWriterKro>(&source, {0, 10, 1000});
}

void TestZqImageRaw::peers()
{
    const QString convert = VistrelTest::findTool("convert");
    if (convert.isEmpty())
        QSKIP("ImageMagick is not installed");
    QTemporaryDir dir;
    QImage picture(61, 33, QImage::Format_RGBX64);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 61; ++x)
            picture.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 1000), quint16(y * 1900), quint16(x * y * 31)));
    const QString png = dir.filePath("in.png");
    QVERIFY(picture.save(png));

    // ImageMagick writes 16-bit little-endian RGB samples, we read them.
    const QString peer = dir.filePath("peer.bin");
    QCOMPARE(VistrelTest::runTool(convert, {png, "-depth", "16", "-endian", "LSB", "rgb:" + peer}), 0);
    ZqImage read = rawTarget(61, 33);
    QVERIFY(read.load(peer, nullptr));
    QCOMPARE(read.format, ZqImageFormat16);
    const QImage expected = picture.convertToFormat(QImage::Format_RGBA64);
    for (int y = 0; y < 33; ++y)
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(read.data(0, unsigned(y), false)), 61 * 8),
                 QByteArray(reinterpret_cast<const char*>(expected.constScanLine(y)), 61 * 8));

    // We write, ImageMagick reads.
    const QString ours = dir.filePath("ours.bin");
    QVERIFY(read.save(ours, nullptr));
    const QString back = dir.filePath("back.png");
    QCOMPARE(VistrelTest::runTool(convert, {"-size", "61x33", "-depth", "16", "-endian", "LSB", "rgb:" + ours, back}),
             0);
    const QImage backImage = QImage(back).convertToFormat(QImage::Format_RGBA64);
    for (int y = 0; y < 33; ++y)
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(backImage.constScanLine(y)), 61 * 8),
                 QByteArray(reinterpret_cast<const char*>(expected.constScanLine(y)), 61 * 8));
}

VISTREL_TEST_MAIN(TestZqImageRaw)
#include "tst_zqimageraw.moc"
