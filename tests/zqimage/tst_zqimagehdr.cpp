#include "vistreltest.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <cmath>

#include "codecmemory.h"
#include "failingdevice.h"
#include "zqimage.h"
#include "zqimagehdr.h"
#include "zqtiledimage.h"

namespace {
void paint(ZqImage& image, int w, int h, ZqImageFormat format)
{
    image.init(w, h, format, ZqColor(0, 0, 0, 1));
    const float scale = format == ZqImageFormatFloat ? 40.0f : 1.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelGamma(x, y, float(x % 101) / 100.0f * scale, float(y % 37) / 36.0f,
                                (x / 16 + y / 16) % 2 ? 0.25f : 0.0f, 1.0f);
}

// RGBE keeps 8 bits of mantissa against the largest component of a pixel.
bool closeEnough(const ZqColor& a, const ZqColor& b, float tolerance = 1.0f / 128.0f)
{
    const float limit = std::max({a.r, a.g, a.b}) * tolerance + 1e-6f;
    return std::fabs(a.r - b.r) <= limit && std::fabs(a.g - b.g) <= limit && std::fabs(a.b - b.b) <= limit;
}

bool sameImage(ZqImage& a, ZqImage& b, float tolerance = 1.0f / 128.0f)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!closeEnough(a.pixelGamma(x, y), b.pixelGamma(x, y), tolerance)) {
                qWarning() << "pixel" << x << y << a.pixelGamma(x, y).toString() << b.pixelGamma(x, y).toString();
                return false;
            }
    return true;
}

QByteArray saveHdr(ZqImage& image)
{
    return CodecMemory::encode<ZqImageReaderWriterHdr>(&image, nullptr);
}

bool loadHdr(ZqImage& image, const QByteArray& bytes, QString* error = nullptr)
{
    return CodecMemory::decode<ZqImageReaderWriterHdr>(bytes, &image, error);
}

// One scanline whose red plane holds the given bytes (green and blue 0, exponent 128).
QByteArray codedScanline(const QList<int>& red)
{
    std::vector<float> rgb;
    for (int r : red)
        rgb.insert(rgb.end(), {(r + 0.5f) / 256.0f, 0.0f, 0.0f});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RGBE_WritePixels_RLE(&buffer, rgb.data(), int(red.size()), 1);
    return bytes;
}

QByteArray bytesOf(const QList<int>& values)
{
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}
} // namespace

class TestZqImageHdr : public QObject
{
    Q_OBJECT
private slots:
    void pixelEncoding();
    void planeCoding_data();
    void planeCoding();
    void flatWidths_data();
    void flatWidths();
    void roundTrip_data();
    void roundTrip();
    void headers_data();
    void headers();
    void damaged_data();
    void damaged();
    void failedWrite();
    void peers_data();
    void peers();
};

void TestZqImageHdr::pixelEncoding()
{
    float in[6] = {1.0f, 0.5f, 0.25f, 1e-33f, 0.0f, 1e-34f};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QCOMPARE(RGBE_WritePixels_RLE(&buffer, in, 2, 1), 0);
    QCOMPARE(bytes, bytesOf({128, 64, 32, 129, 0, 0, 0, 0}));
    buffer.seek(0);
    float out[6] = {-1, -1, -1, -1, -1, -1};
    QCOMPARE(RGBE_ReadPixels_RLE(&buffer, out, 2, 1), 0);
    QCOMPARE(out[0], 1.0f);
    QCOMPARE(out[1], 0.5f);
    QCOMPARE(out[2], 0.25f);
    QCOMPARE(out[3], 0.0f);
    QCOMPARE(out[5], 0.0f);
}

void TestZqImageHdr::planeCoding_data()
{
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<QByteArray>("coded");
    QTest::newRow("run then literals") << QList<int>{200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 130, 131, 132}
                                       << bytesOf({138, 200, 3, 130, 131, 132});
    QTest::newRow("short run before a run") << QList<int>{150, 150, 160, 160, 160, 160, 160, 170}
                                            << bytesOf({130, 150, 133, 160, 1, 170});
    QList<int> alternating;
    QByteArray literals;
    for (int i = 0; i < 300; ++i)
        alternating << 200 + i % 2;
    for (int n : {128, 128, 44}) {
        literals += char(n);
        for (int i = 0; i < n; ++i)
            literals += char(200 + i % 2);
    }
    QTest::newRow("300 literals") << alternating << literals;
    QTest::newRow("long run split at 127") << QList<int>(300, 180) << bytesOf({255, 180, 255, 180, 128 + 46, 180});
}

void TestZqImageHdr::planeCoding()
{
    QFETCH(QList<int>, red);
    QFETCH(QByteArray, coded);
    const QByteArray line = codedScanline(red);
    const int w = int(red.size());
    QCOMPARE(line.left(4), bytesOf({2, 2, w >> 8, w & 0xff}));
    QCOMPARE(line.mid(4, coded.size()), coded);
    // And it reads back to the same pixels.
    QByteArray copy = line;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    std::vector<float> rgb(size_t(w) * 3);
    QCOMPARE(RGBE_ReadPixels_RLE(&buffer, rgb.data(), w, 1), 0);
    QVERIFY(buffer.atEnd());
    for (int i = 0; i < w; ++i)
        QCOMPARE(rgb[size_t(i) * 3], red[i] / 256.0f);
}

void TestZqImageHdr::flatWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("7") << 7;
    QTest::newRow("40000") << 40000;
}

void TestZqImageHdr::flatWidths()
{
    QFETCH(int, width);
    ZqImage source;
    paint(source, width, 2, ZqImageFormatFloat);
    const QByteArray bytes = saveHdr(source);
    const QByteArray header = "-Y 2 +X " + QByteArray::number(width) + "\n";
    const int data = int(bytes.indexOf(header)) + int(header.size());
    QCOMPARE(bytes.size() - data, 4 * width * 2);
    QVERIFY(bytes.at(data) != 2 || bytes.at(data + 1) != 2);
    ZqImage read;
    QVERIFY(loadHdr(read, bytes));
    QVERIFY(sameImage(source, read));
}

void TestZqImageHdr::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("tiled");
    QTest::newRow("8-bit") << int(ZqImageFormat8) << false;
    QTest::newRow("16-bit") << int(ZqImageFormat16) << false;
    QTest::newRow("float") << int(ZqImageFormatFloat) << false;
    QTest::newRow("float, tiled, two bands") << int(ZqImageFormatFloat) << true;
}

void TestZqImageHdr::roundTrip()
{
    QFETCH(int, format);
    QFETCH(bool, tiled);
    ZqImage source;
    paint(source, 530, tiled ? 700 : 90, ZqImageFormat(format));
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.hdr");
    QVERIFY(source.save(path, nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("#?RADIANCE\nGAMMA=1\nEXPOSURE=1\nFORMAT=32-bit_rle_rgbe\n\n-Y "));
    QSharedPointer<ZqImage> read = tiled ? QSharedPointer<ZqImage>(new ZqTiledImage) : QSharedPointer<ZqImage>::create();
    QVERIFY(read->load(path, nullptr));
    QCOMPARE(read->format, ZqImageFormatFloat);
    QVERIFY(sameImage(source, *read));
    QCOMPARE(read->pixel(3, 3).a, 1.0f);
}

void TestZqImageHdr::headers_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("valid");
    QTest::newRow("without #? line") << QByteArray("FORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 3\n") << true;
    QTest::newRow("with gamma and exposure")
        << QByteArray("#?RGBE\nGAMMA=2.2\nEXPOSURE=0.5\nSOFTWARE=x\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 3\n") << true;
    QTest::newRow("rows counted upwards") << QByteArray("#?RGBE\nFORMAT=32-bit_rle_rgbe\n\n+Y 2 +X 3\n") << false;
    QTest::newRow("columns leftwards") << QByteArray("#?RGBE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 -X 3\n") << false;
    QTest::newRow("other format") << QByteArray("#?RGBE\nFORMAT=32-bit_rle_xyze\n\n-Y 2 +X 3\n") << false;
    QTest::newRow("blank line before format") << QByteArray("#?RGBE\n\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 3\n")
                                              << false;
}

void TestZqImageHdr::headers()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, valid);
    QByteArray bytes = header + QByteArray(4 * 6, char(0x80));
    ZqImage read;
    QString error;
    QCOMPARE(loadHdr(read, bytes, &error), valid);
    if (valid) {
        QCOMPARE(read.width(), 3);
        QCOMPARE(read.height(), 2);
        QCOMPARE(read.pixel(2, 1).r, 0.5f);
    } else {
        QVERIFY(!error.isEmpty());
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    rgbe_header_info info;
    int w = 0, h = 0;
    QCOMPARE(RGBE_ReadHeader(&buffer, &w, &h, &info) == 0, valid);
    if (header.contains("GAMMA")) {
        QCOMPARE(info.flags, RGBE_VALID_PROGRAMTYPE | RGBE_VALID_GAMMA | RGBE_VALID_EXPOSURE);
        QCOMPARE(QByteArray(info.programType), QByteArray("RGBE"));
        QCOMPARE(info.gamma, 2.2f);
        QCOMPARE(info.exposure, 0.5f);
    }
}

void TestZqImageHdr::damaged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated in the pixels") << "half";
    QTest::newRow("truncated by one byte") << "byte";
    QTest::newRow("truncated header") << "header";
    QTest::newRow("wrong scanline width") << "width";
    QTest::newRow("zero count in a plane") << "count";
    QTest::newRow("run past the plane") << "run";
    QTest::newRow("impossible dimensions") << "huge";
    QTest::newRow("zero height") << "zero";
}

void TestZqImageHdr::damaged()
{
    QFETCH(QString, damage);
    ZqImage source;
    paint(source, 1024, 20, ZqImageFormatFloat);
    QByteArray bytes = saveHdr(source);
    const QByteArray resolution = "-Y 20 +X 1024\n";
    const int data = int(bytes.indexOf(resolution)) + int(resolution.size());
    if (damage == "half")
        bytes.truncate(bytes.size() / 2);
    else if (damage == "byte")
        bytes.chop(1);
    else if (damage == "header")
        bytes.truncate(20);
    else if (damage == "width")
        bytes.replace(data, 4, bytesOf({2, 2, 1000 >> 8, 1000 & 0xff}));
    else if (damage == "count")
        bytes[data + 4] = 0;
    else if (damage == "run")
        bytes = "#?RGBE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 8\n" + bytesOf({2, 2, 0, 8, 200, 1}) + QByteArray(40, 1);
    else if (damage == "huge")
        bytes.replace(resolution, "-Y 200000 +X 30000\n");
    else if (damage == "zero")
        bytes.replace(resolution, "-Y 0 +X 1024\n");
    ZqImage read;
    QString error;
    QVERIFY(!loadHdr(read, bytes, &error));
    QVERIFY2(!error.isEmpty(), qPrintable(damage));
    qInfo() << damage << error;
    if (damage == "huge")
        QCOMPARE(read.width(), 0); // refused before allocating
}

void TestZqImageHdr::failedWrite()
{
    ZqImage source;
    paint(source, 100, 60, ZqImageFormatFloat);
    verifyFailedWrites<ZqImageReaderWriterHdr>(&source, {0, 100, 2000});
}

void TestZqImageHdr::peers_data()
{
    QTest::addColumn<QString>("peer");
    QTest::newRow("libvips") << QStringLiteral("vips");
    QTest::newRow("ImageMagick") << QStringLiteral("convert");
}

void TestZqImageHdr::peers()
{
    QFETCH(QString, peer);
    VISTREL_REQUIRE_TOOL(tool, peer);
    QTemporaryDir dir;
    // Linear float RGB in [0, 1] as raw samples, which both peers take.
    const int w = 64, h = 24;
    ZqImage expected(w, h, ZqImageFormatFloat, ZqColor(0, 0, 0, 1));
    QByteArray raw;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float rgb[3] = {x / 63.0f, y / 23.0f, 0.4f};
            expected.setPixel(x, y, rgb[0], rgb[1], rgb[2], 1.0f);
            raw.append(reinterpret_cast<const char*>(rgb), sizeof(rgb));
        }
    const QString rawPath = dir.filePath("in.raw");
    QFile rawFile(rawPath);
    QVERIFY(rawFile.open(QIODevice::WriteOnly));
    rawFile.write(raw);
    rawFile.close();

    const QString peerFile = dir.filePath("peer.hdr");
    if (peer == "vips") {
        const QString v = dir.filePath("in.v");
        QCOMPARE(VistrelTest::runTool(tool, {"rawload", rawPath, v, QString::number(w), QString::number(h), "3",
                                             "--format", "float"}),
                 0);
        QCOMPARE(VistrelTest::runTool(tool, {"copy", v, peerFile}), 0);
    } else {
        QCOMPARE(VistrelTest::runTool(tool, {"-size", QStringLiteral("%1x%2").arg(w).arg(h), "-depth", "32",
                                             "-define", "quantum:format=floating-point", "rgb:" + rawPath, peerFile}),
                 0);
    }
    ZqImage read;
    QVERIFY(read.load(peerFile, nullptr));
    // The peers round their mantissas differently: one step of 1/128 of the largest channel.
    QVERIFY(sameImage(expected, read, 1.0f / 64.0f));

    // The peer reads what we write.
    const QString ours = dir.filePath("ours.hdr");
    QVERIFY(expected.save(ours, nullptr));
    if (peer == "vips") {
        for (const QPoint& at : {QPoint(0, 0), QPoint(63, 23), QPoint(20, 11)}) {
            QByteArray out;
            QCOMPARE(VistrelTest::runTool(tool, {"getpoint", ours, QString::number(at.x()), QString::number(at.y())},
                                          &out),
                     0);
            const QStringList v = QString::fromLatin1(out).simplified().split(' ');
            QCOMPARE(v.size(), 3);
            QVERIFY(closeEnough(expected.pixel(at.x(), at.y()), ZqColor(v[0].toFloat(), v[1].toFloat(), v[2].toFloat(), 1),
                                1.0f / 64.0f));
        }
    } else {
        QByteArray out;
        // ImageMagick takes the file as linear light; relabelling keeps it from converting to sRGB.
        QCOMPARE(VistrelTest::runTool(tool, {ours, "-set", "colorspace", "sRGB", "-crop", "1x1+63+23", "-depth", "32",
                                             "-define", "quantum:format=floating-point", "rgb:-"},
                                      &out),
                 0);
        QCOMPARE(out.size(), 12);
        float rgb[3];
        memcpy(rgb, out.constData(), 12);
        QVERIFY(closeEnough(expected.pixel(63, 23), ZqColor(rgb[0], rgb[1], rgb[2], 1), 1.0f / 64.0f));
    }
}

VISTREL_TEST_MAIN(TestZqImageHdr)
#include "tst_zqimagehdr.moc"
