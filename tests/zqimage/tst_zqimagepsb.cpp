#include "vistreltest.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "failingdevice.h"
#include "zqimage.h"
#include "zqimagecodecs.h"
#include "zqimagemeta.h"
#include "zqimagepsb.h"
#include "zqtiledimage.h"

namespace {
QByteArray be(quint64 value, int bytes)
{
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i)
        b += char((value >> (8 * i)) & 0xff);
    return b;
}

// PackBits with literal runs only: valid, and as long as packing gets.
QByteArray packLiterals(const QByteArray& row)
{
    QByteArray out;
    for (int i = 0; i < row.size(); i += 128) {
        const int n = qMin(128, int(row.size()) - i);
        out += char(n - 1);
        out += row.mid(i, n);
    }
    return out;
}

// A document with the given planes (each w x h samples, big-endian, depth / 8 bytes a sample).
QByteArray buildPsd(int version, int depth, int w, int h, const QList<QByteArray>& planes, int compression = 0,
                    const QByteArray& resources = QByteArray())
{
    QByteArray f("8BPS");
    f += be(quint64(version), 2) + QByteArray(6, 0) + be(quint64(planes.size()), 2) + be(quint64(h), 4)
        + be(quint64(w), 4) + be(quint64(depth), 2) + be(3, 2);
    f += be(0, 4) + be(quint64(resources.size()), 4) + resources;
    f += be(0, version == 2 ? 8 : 4);
    f += be(quint64(compression), 2);
    const int rowBytes = w * depth / 8;
    if (compression == 1) {
        QByteArray counts, data;
        for (const QByteArray& plane : planes)
            for (int y = 0; y < h; ++y) {
                const QByteArray packed = packLiterals(plane.mid(y * rowBytes, rowBytes));
                counts += be(quint64(packed.size()), version == 2 ? 4 : 2);
                data += packed;
            }
        f += counts + data;
    } else {
        for (const QByteArray& plane : planes)
            f += plane;
    }
    return f;
}

QByteArray plane8(int w, int h, const std::function<int(int, int)>& value)
{
    QByteArray p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p += char(value(x, y));
    return p;
}

bool loadPsd(ZqImage& image, QByteArray bytes, QString* error = nullptr, bool* truncated = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ZqImageReaderWriterPsb reader(&image, 1);
    const bool ok = reader.load(&buffer, nullptr);
    if (error)
        *error = reader.errorString();
    if (truncated)
        *truncated = reader.isTruncated();
    return ok;
}

QByteArray savePsd(ZqImage& image, int version)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    ZqImageReaderWriterPsb writer(&image, version);
    return writer.save(&buffer, nullptr) ? bytes : QByteArray();
}

void paint(ZqImage& image, int w, int h, ZqImageFormat format)
{
    image.init(w, h, format, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, float(x % 200) / 199.0f, float(y % 150) / 149.0f, float((x * y) % 97) / 96.0f,
                           x % 5 == 0 ? 0.5f : 1.0f);
}

QByteArray pixelBytes(ZqImage& image, int x, int y)
{
    return QByteArray(reinterpret_cast<const char*>(image.data(unsigned(x), unsigned(y), false)), 4 * image.format);
}
} // namespace

class TestZqImagePsb : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void channels_data();
    void channels();
    void packedRows();
    void psbNamedPsd();
    void tiledBands();
    void loadMeta();
    void unpackBits_data();
    void unpackBits();
    void truncated_data();
    void truncated();
    void rowCountsPastTheEnd_data();
    void rowCountsPastTheEnd();
    void damaged_data();
    void damaged();
    void failedWrite();
    void peers();
};

void TestZqImagePsb::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("version");
    QTest::newRow("8-bit psd") << int(ZqImageFormat8) << 1;
    QTest::newRow("16-bit psd") << int(ZqImageFormat16) << 1;
    QTest::newRow("float psd") << int(ZqImageFormatFloat) << 1;
    QTest::newRow("8-bit psb") << int(ZqImageFormat8) << 2;
    QTest::newRow("16-bit psb") << int(ZqImageFormat16) << 2;
}

void TestZqImagePsb::roundTrip()
{
    QFETCH(int, format);
    QFETCH(int, version);
    ZqImage source;
    paint(source, 530, 140, ZqImageFormat(format));
    source.profileData = ZqImage::getIccProfile(QStringLiteral("AdobeRGB1998"));
    source.metadata->rawXmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                              "xmlns:t=\"http://example.com/t/\" t:marker=\"psd-round-trip\"/></rdf:RDF></x:xmpmeta>";
    const QByteArray bytes = savePsd(source, version);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(bytes.mid(4, 2), be(quint64(version), 2));
    const int resources = readBaInt32(bytes, 30);
    const int layerBytes = version == 2 ? 8 : 4;
    const qint64 dataSize = qint64(530) * 140 * 3 * format;
    QCOMPARE(qint64(bytes.size()), 26 + 4 + 4 + resources + layerBytes + 2 + dataSize);

    ZqImage read;
    QString error;
    QVERIFY2(loadPsd(read, bytes, &error), qPrintable(error));
    QCOMPARE(read.format, ZqImageFormat(format));
    QCOMPARE(read.profileData, source.profileData);
    QVERIFY(read.metadata->rawXmp.contains("psd-round-trip"));
    // Written over black: colour times alpha, alpha full on reading.
    ZqImage expected(source);
    expected.RGBAtoRGBAmul(expected.data(0, 0, true), 530 * 140);
    const QByteArray opaque = format == 1 ? QByteArray("\xFF") : format == 2 ? QByteArray("\xFF\xFF") : QByteArray("\x00\x00\x80\x3F", 4);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 530; ++x) {
            const QByteArray e = pixelBytes(expected, x, y), r = pixelBytes(read, x, y);
            if (e.left(3 * format) != r.left(3 * format) || r.mid(3 * format) != opaque)
                QFAIL(qPrintable(QStringLiteral("%1,%2: %3 %4").arg(x).arg(y).arg(e.toHex(), r.toHex())));
        }
}

void TestZqImagePsb::channels_data()
{
    QTest::addColumn<int>("channelCount");
    QTest::addColumn<int>("compression");
    QTest::addColumn<QByteArray>("expected"); // pixel (1, 0) as stored
    QTest::newRow("three channels, alpha full") << 3 << 0 << QByteArray("\xC8\x64\x32\xFF", 4);
    QTest::newRow("transparency 128 un-mats") << 4 << 0 << QByteArray("\x91\x00\x00\x80", 4);
    QTest::newRow("one channel fills the rest") << 1 << 0 << QByteArray("\xC8\xFF\xFF\xFF", 4);
    QTest::newRow("two channels") << 2 << 0 << QByteArray("\xC8\x64\xFF\xFF", 4);
    QTest::newRow("fifth channel ignored") << 5 << 0 << QByteArray("\x91\x00\x00\x80", 4);
    // Packed rows: the row counts of the fifth channel are skipped, not read, and the
    // packed rows still start after the whole table.
    QTest::newRow("packed, transparency") << 4 << 1 << QByteArray("\x91\x00\x00\x80", 4);
    QTest::newRow("packed, fifth channel ignored") << 5 << 1 << QByteArray("\x91\x00\x00\x80", 4);
}

void TestZqImagePsb::channels()
{
    QFETCH(int, channelCount);
    QFETCH(int, compression);
    QFETCH(QByteArray, expected);
    const int w = 3, h = 2;
    // Pixel 0 transparent, pixel 1 half transparent, pixel 2 opaque.
    QList<QByteArray> planes{plane8(w, h, [](int, int) { return 200; }), plane8(w, h, [](int, int) { return 100; }),
                             plane8(w, h, [](int, int) { return 50; }),
                             plane8(w, h, [](int x, int) { return x == 0 ? 0 : x == 1 ? 128 : 255; }),
                             plane8(w, h, [](int, int) { return 7; })};
    planes = planes.mid(0, channelCount);
    ZqImage read;
    bool isTruncated = true;
    QVERIFY(loadPsd(read, buildPsd(1, 8, w, h, planes, compression), nullptr, &isTruncated));
    QVERIFY(!isTruncated);
    if (channelCount >= 4) {
        // (200 - 127) * 255 / 128 = 145; green and blue fall below the matte and clamp to 0.
        QCOMPARE(pixelBytes(read, 1, 1), expected);
        QCOMPARE(pixelBytes(read, 0, 0), QByteArray("\xC8\x64\x32\x00", 4)); // transparency 0 keeps the colour
        QCOMPARE(pixelBytes(read, 2, 0), QByteArray("\xC8\x64\x32\xFF", 4));
    } else {
        QCOMPARE(pixelBytes(read, 1, 1), expected);
    }
}

void TestZqImagePsb::packedRows()
{
    // 16-bit rows of 40000 bytes pack to more than 32767 bytes: the counts are unsigned.
    const int w = 20000, h = 3;
    QList<QByteArray> planes;
    for (int c = 0; c < 3; ++c) {
        QByteArray p;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p += be(quint64((x * 7919 + y * 31 + c * 1000) % 65536), 2);
        planes << p;
    }
    ZqImage read;
    QString error;
    QVERIFY2(loadPsd(read, buildPsd(1, 16, w, h, planes, 1), &error), qPrintable(error));
    QCOMPARE(read.format, ZqImageFormat16);
    for (int y = 0; y < h; ++y)
        for (int x : {0, 511, 512, 16383, 19999}) {
            const auto* p = reinterpret_cast<const quint16*>(read.data(unsigned(x), unsigned(y), false));
            for (int c = 0; c < 3; ++c)
                QCOMPARE(int(p[c]), (x * 7919 + y * 31 + c * 1000) % 65536);
            QCOMPARE(int(p[3]), 65535);
        }
}

void TestZqImagePsb::psbNamedPsd()
{
    // The version field decides the widths, not the name.
    const QByteArray psb = buildPsd(2, 8, 4, 3, {plane8(4, 3, [](int x, int) { return x * 10; }),
                                                 plane8(4, 3, [](int, int y) { return y * 10; }),
                                                 plane8(4, 3, [](int, int) { return 9; })},
                                    1);
    QTemporaryDir dir;
    QFile file(dir.filePath("large.psd"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(psb);
    file.close();
    ZqImage read;
    QVERIFY(read.load(file.fileName(), nullptr));
    QCOMPARE(pixelBytes(read, 3, 2), QByteArray("\x1E\x14\x09\xFF", 4));
}

void TestZqImagePsb::tiledBands()
{
    // 700 rows: eleven bands of 64 rows (the last of 60) over two tile rows.
    const int w = 600, h = 700;
    auto value = [](int x, int y, int c) { return (x * 3 + y * 5 + c * 70) % 256; };
    QList<QByteArray> planes;
    for (int c = 0; c < 3; ++c)
        planes << plane8(w, h, [&](int x, int y) { return value(x, y, c); });
    ZqTiledImage read;
    QVERIFY(loadPsd(read, buildPsd(1, 8, w, h, planes, 1)));
    QCOMPARE(read.loadState, 2);
    for (int y : {0, 63, 64, 511, 512, 639, 640, 699})
        for (int x : {0, 511, 512, 599}) {
            const QColor c = QColor::fromRgba(read.pixelRgb(x, y));
            QVERIFY2(c.red() == value(x, y, 0) && c.green() == value(x, y, 1) && c.blue() == value(x, y, 2),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
}

void TestZqImagePsb::loadMeta()
{
    ZqImage source;
    paint(source, 40, 30, ZqImageFormat16);
    source.profileData = ZqImage::getIccProfile(QStringLiteral("AdobeRGB1998"));
    QByteArray bytes = savePsd(source, 1);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ZqImageMeta meta;
    ZqImageReaderWriterPsb reader(&meta, 1);
    QVERIFY(reader.loadMeta(&buffer));
    QCOMPARE(meta.width(), 40);
    QCOMPARE(meta.height(), 30);
    QCOMPARE(meta.format, ZqImageFormat16);
    QCOMPARE(meta.loadState, 1);
    QCOMPARE(meta.profileData, source.profileData);
    QVERIFY(!reader.keep());
}

void TestZqImagePsb::unpackBits_data()
{
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<int>("room");
    QTest::addColumn<QByteArray>("unpacked");
    QTest::newRow("run of three") << QByteArray("\xFE\x07", 2) << 8 << QByteArray("\x07\x07\x07", 3);
    QTest::newRow("no-op header") << QByteArray("\x80\x01\x41", 3) << 8 << QByteArray("A");
    QTest::newRow("literal cut by the source") << QByteArray("\x02\x41", 2) << 8 << QByteArray("A");
    QTest::newRow("run cut by the room") << QByteArray("\x81\x09", 2) << 5 << QByteArray(5, 9);
    QTest::newRow("literal cut by the room") << QByteArray("\x03" "ABCD", 5) << 2 << QByteArray("AB");
    QTest::newRow("run without value") << QByteArray("\x00Z\xFD", 3) << 8 << QByteArray("Z");
}

void TestZqImagePsb::unpackBits()
{
    QFETCH(QByteArray, packed);
    QFETCH(int, room);
    QFETCH(QByteArray, unpacked);
    QByteArray out(16, '\xEE');
    unpack(reinterpret_cast<uchar*>(packed.data()), reinterpret_cast<uchar*>(out.data()), int(packed.size()), room);
    QCOMPARE(out.left(unpacked.size()), unpacked);
    QVERIFY(out.mid(room).count('\xEE') == out.size() - room); // nothing past the room
}

void TestZqImagePsb::rowCountsPastTheEnd_data()
{
    QTest::addColumn<int>("countAt"); // byte offset of the count to damage, from the table start
    QTest::addColumn<quint64>("count");
    QTest::addColumn<int>("channels"); // channel count written into the header
    QTest::newRow("first row count claims 2 GB") << 0 << quint64(0x7FFFFFF0u) << 3;
    // A damaged channel count makes a table of millions of entries that the file does
    // not hold; only the counts of the channels read are kept.
    QTest::newRow("thirty thousand channels") << 0 << quint64(40) << 30000;
}

void TestZqImagePsb::rowCountsPastTheEnd()
{
    // A document whose row counts reach far past the end of a file of a few hundred bytes:
    // the reader takes what is there, zero-fills the rest and reports the file truncated,
    // and never asks for the claimed size.
    QFETCH(int, countAt);
    QFETCH(quint64, count);
    QFETCH(int, channels);
    const int w = 16, h = 16;
    QList<QByteArray> planes;
    for (int c = 0; c < 3; ++c)
        planes << plane8(w, h, [&](int x, int y) { return 1 + (x * y + c) % 200; });
    QByteArray bytes = buildPsd(2, 8, w, h, planes, 1);
    const int table = 26 + 4 + 4 + 8 + 2;
    bytes.replace(table + countAt, 4, be(count, 4));
    bytes.replace(12, 2, be(quint64(channels), 2));
    ZqImage read;
    bool isTruncated = false;
    QString error;
    QVERIFY(loadPsd(read, bytes, &error, &isTruncated));
    QVERIFY(isTruncated);
    QCOMPARE(read.width(), w);
}

void TestZqImagePsb::truncated_data()
{
    QTest::addColumn<int>("compression");
    QTest::addColumn<bool>("tableCut");
    QTest::newRow("raw") << 0 << false;
    QTest::newRow("packbits") << 1 << false;
    QTest::newRow("packbits, count table cut") << 1 << true;
}

void TestZqImagePsb::truncated()
{
    QFETCH(int, compression);
    QFETCH(bool, tableCut);
    // Every band holds non-zero pixels, so a stale pooled buffer would show.
    const int w = 300, h = 256;
    QList<QByteArray> planes;
    for (int c = 0; c < 3; ++c)
        planes << plane8(w, h, [&](int x, int y) { return 1 + (x + y + c) % 250; });
    QByteArray bytes = buildPsd(1, 8, w, h, planes, compression);
    const int header = 26 + 4 + 4 + 4 + 2;
    if (tableCut)
        bytes.truncate(header + 100);
    else // the first channel's first 100 rows and a part of the 101st
        bytes.truncate(header + (compression == 1 ? 3 * h * 2 + 100 * (w + 3) + 50 : 100 * w + 50));
    ZqImage read;
    QString error;
    bool isTruncated = false;
    auto progress = QSharedPointer<ZqProgress>::create();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ZqImageReaderWriterPsb reader(&read, 1);
    QVERIFY(reader.load(&buffer, progress));
    error = reader.errorString();
    isTruncated = reader.isTruncated();
    QVERIFY(isTruncated);
    QVERIFY2(error.contains("truncated"), qPrintable(error));
    QCOMPARE(progress->lastError(), error);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uchar* p = read.data(unsigned(x), unsigned(y), false);
            const bool present = !tableCut && (y < 100 || (y == 100 && x < (compression == 1 ? 49 : 50)));
            const int red = present ? 1 + (x + y) % 250 : 0;
            if (p[0] != red || p[1] != 0 || p[2] != 0 || p[3] != 255)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3 %4 %5").arg(x).arg(y).arg(p[0]).arg(p[1]).arg(p[2])));
        }
}

void TestZqImagePsb::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QList<QByteArray> planes{plane8(8, 4, [](int, int) { return 1; }), plane8(8, 4, [](int, int) { return 2; }),
                                   plane8(8, 4, [](int, int) { return 3; })};
    const QByteArray good = buildPsd(1, 8, 8, 4, planes);
    QTest::newRow("header cut") << good.left(12) << "header";
    QTest::newRow("no composite image") << good.left(26 + 4 + 4 + 4) << "Maximize Compatibility";
    QTest::newRow("resources longer than the file")
        << QByteArray(good).replace(30, 4, be(5000, 4)) << "image resources";
    QTest::newRow("layers longer than the file") << QByteArray(good).replace(34, 4, be(5000, 4)) << "layers";
    QTest::newRow("zero width") << QByteArray(good).replace(18, 4, be(0, 4)) << "impossible size";
    QTest::newRow("width beyond the format") << QByteArray(good).replace(18, 4, be(30001, 4)) << "impossible size";
    QTest::newRow("impossible height") << QByteArray(good).replace(14, 4, be(0xFFFFFFF0u, 4)) << "impossible size";
    QTest::newRow("no channels") << QByteArray(good).replace(12, 2, be(0, 2)) << "no channels";
    QTest::newRow("empty") << QByteArray() << "header";
}

void TestZqImagePsb::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ZqImage read;
    QString error;
    QVERIFY(!loadPsd(read, bytes, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(read.width() == 0 || read.width() == 8);

    // A target of another size is refused too.
    ZqImage other(9, 4, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    const QList<QByteArray> planes{plane8(8, 4, [](int, int) { return 1; })};
    QVERIFY(!loadPsd(other, buildPsd(1, 8, 8, 4, planes)));
}

void TestZqImagePsb::failedWrite()
{
    ZqImage source;
    paint(source, 50, 40, ZqImageFormat8);
    verifyFailedWrites<ZqImageReaderWriterPsb>(&source, {0, 100, 3000}, 1);
}

void TestZqImagePsb::peers()
{
    const QString convert = VistrelTest::findTool("convert");
    if (convert.isEmpty())
        QSKIP("ImageMagick is not installed");
    QTemporaryDir dir;
    for (int depth : {8, 16}) {
        QImage picture(77, 45, depth == 16 ? QImage::Format_RGBX64 : QImage::Format_RGBX8888);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 851), quint16(y * 1456), quint16(x * y * 19)));
        const QString png = dir.filePath(QStringLiteral("in%1.png").arg(depth));
        QVERIFY(picture.save(png));
        const ZqImageFormat format = depth == 16 ? ZqImageFormat16 : ZqImageFormat8;
        const QImage samples = picture.convertToFormat(depth == 16 ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
        ZqImage expected(77, 45, format, ZqColor(0, 0, 0, 1));
        for (int y = 0; y < 45; ++y)
            memcpy(expected.data(0, unsigned(y), true), samples.constScanLine(y), size_t(77 * 4 * depth / 8));

        // ImageMagick writes (PackBits rows), we read.
        const QString peer = dir.filePath(QStringLiteral("peer%1.psd").arg(depth));
        QCOMPARE(VistrelTest::runTool(convert, {png, "-depth", QString::number(depth), peer}), 0);
        ZqImage read;
        QVERIFY(read.load(peer, nullptr));
        QCOMPARE(read.format, format);
        for (int y = 0; y < 45; ++y)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(read.data(0, unsigned(y), false)), 77 * 4 * depth / 8),
                     QByteArray(reinterpret_cast<const char*>(expected.data(0, unsigned(y), false)), 77 * 4 * depth / 8));

        // We write, ImageMagick reads.
        const QString ours = dir.filePath(QStringLiteral("ours%1.psd").arg(depth));
        QVERIFY(expected.save(ours, nullptr));
        QByteArray out;
        QCOMPARE(VistrelTest::runTool(convert, {ours, "-depth", "16", "-endian", "MSB", "rgb:-"}, &out), 0);
        QCOMPARE(out.size(), 77 * 45 * 6);
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 77; ++x) {
                const QRgba64 c = picture.pixelColor(x, y).rgba64();
                const auto* p = reinterpret_cast<const uchar*>(out.constData()) + (y * 77 + x) * 6;
                const int r = (p[0] << 8) | p[1], g = (p[2] << 8) | p[3], b = (p[4] << 8) | p[5];
                const int tolerance = depth == 8 ? 257 : 0;
                QVERIFY2(qAbs(r - c.red()) <= tolerance && qAbs(g - c.green()) <= tolerance && qAbs(b - c.blue()) <= tolerance,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }
}

VISTREL_TEST_MAIN(TestZqImagePsb)
#include "tst_zqimagepsb.moc"
