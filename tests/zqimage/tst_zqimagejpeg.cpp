#include "vistreltest.h"

#include "cancelatprogress.h"

#include <QBuffer>
#include <QTemporaryDir>

#include "codecmemory.h"
#include "failingdevice.h"
#include "peerimages.h"
#include "zqimageimagetools.h"
#include "zqimagejpeg.h"
#include "zqimagemeta.h"
#include "zqimagereaderwriter.h"
#include "zqtiledimage.h"

namespace {
QByteArray encode(ZqImage* image, QString* error = nullptr)
{
    return CodecMemory::encode<ZqImageReaderWriterJpeg>(image, error, 90, true);
}

bool decode(const QByteArray& bytes, ZqImage* image, QString* error = nullptr)
{
    return CodecMemory::decode<ZqImageReaderWriterJpeg>(bytes, image, error, 90, true);
}

// Sampling byte (H << 4 | V) of the first component in the frame header.
int lumaSampling(const QByteArray& jpeg)
{
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2)) >= 0 ? jpeg.indexOf(QByteArray("\xFF\xC0", 2))
                                                                          : jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    return sof < 0 ? -1 : uchar(jpeg[sof + 11]);
}

// Payloads of all markers of one code, in file order, up to the start of scan.
QList<QByteArray> markers(const QByteArray& jpeg, int code)
{
    QList<QByteArray> found;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF && uchar(jpeg[at + 1]) != 0xDA) {
        const int length = uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]);
        if (uchar(jpeg[at + 1]) == code)
            found << jpeg.mid(at + 4, length - 2);
        at += 2 + length;
    }
    return found;
}
// A picture with detail in every block (gradients, a fine wave and a hash), so that a
// changed coefficient anywhere shows in the decoded pixels.
QSharedPointer<ZqImage> textured(int w, int h)
{
    auto image = Peer::gradient(w, h, ZqImageFormat8, false);
    for (int y = 0; y < h; ++y) {
        uchar* p = image->data(0, unsigned(y), true);
        for (int x = 0; x < w; ++x, p += 4)
            for (int c = 0; c < 3; ++c)
                p[c] = uchar((p[c] * 3 + ((x * 2654435761u ^ y * 40503u ^ c * 977u) >> 7 & 63)) / 4);
    }
    return image;
}

// The 8-bit RGB of an 8-bit image as a PPM file for the peer tools.
bool writePpm(ZqImage* image, const QString& path)
{
    if (image->format != ZqImageFormat8)
        return false;
    const int w = image->width();
    const int h = image->height();
    QByteArray bytes = QStringLiteral("P6\n%1 %2\n255\n").arg(w).arg(h).toLatin1();
    const qsizetype header = bytes.size();
    bytes.resize(header + qsizetype(w) * h * 3);
    char* out = bytes.data() + header;
    for (int y = 0; y < h; ++y) {
        image->lockRow(y);
        // Pixels lie in one piece up to the next multiple of 512 across (a tile's edge).
        for (int start = 0; start < w; start += 512) {
            const uchar* p = image->data(unsigned(start), unsigned(y), false);
            if (!p) {
                image->unlockRow(y);
                return false;
            }
            for (const uchar* end = p + 4 * (std::min(w, start + 512) - start); p < end; p += 4) {
                *out++ = char(p[0]);
                *out++ = char(p[1]);
                *out++ = char(p[2]);
            }
        }
        image->unlockRow(y);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestZqImageJpeg : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void roundTripKeepsPixelsAndMetadata_data();
    void roundTripKeepsPixelsAndMetadata();
    void markerLayout();
    void qualityAndSampling_data();
    void qualityAndSampling();
    void alphaIsLaidOverBlack();
    void tiledImageMatchesPlain();
    void metadataOnlyRead();
    void deviceEndsAfterJpegData();
    void peersReadAndWrite();
    void exiftoolMetadata();
    void damagedFilesFail_data();
    void damagedFilesFail();
    void failedWritesReturnFalse();
    void encodingHelpers();
    void qtImagesFollowJpegRules_data();
    void qtImagesFollowJpegRules();
    void largeImagesCodeAsOnePiece_data();
    void largeImagesCodeAsOnePiece();
    void stripCodingCancels();
};

void TestZqImageJpeg::roundTripKeepsPixelsAndMetadata_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("8-bit") << int(ZqImageFormat8);
    QTest::newRow("16-bit") << int(ZqImageFormat16);
    QTest::newRow("float") << int(ZqImageFormatFloat);
}

void TestZqImageJpeg::roundTripKeepsPixelsAndMetadata()
{
    QFETCH(int, format);
    auto source = Peer::gradient(200, 120, ZqImageFormat(format), false);
    // Two ICC chunks; the JPEG layer carries the bytes whatever they are.
    QByteArray icc(70000, 0);
    for (int i = 0; i < icc.size(); ++i)
        icc[i] = char(i * 7);
    source->profileData = icc;
    source->textEntries = {{"b", "2"}, {"a", "1"}, {"name", QString::fromUtf8("Zürich")}};
    source->metadata->rawExif = QByteArray("MM\0*\0\0\0\x08\0\0\0\0\0\0", 14);
    source->metadata->rawXmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
    source->saveProperties.map.insert("quality", 100);

    QString error;
    const QByteArray jpeg = encode(source.data(), &error);
    QVERIFY2(!jpeg.isEmpty(), qPrintable(error));
    ZqImage back;
    QVERIFY2(decode(jpeg, &back, &error), qPrintable(error));
    QCOMPARE(back.width(), 200);
    QCOMPARE(back.height(), 120);
    QCOMPARE(back.format, ZqImageFormat8);
    QCOMPARE(back.profileData, icc);
    QCOMPARE(back.textEntries, source->textEntries);
    // The file carries the blocks the metadata encoders make, unchanged.
    const QByteArray exif = source->encodeExif(), xmp = source->encodeXmp(true);
    QVERIFY(!exif.isEmpty() && !xmp.isEmpty());
    QCOMPARE(back.metadata->rawExif, exif);
    QCOMPARE(Peer::xmpWithoutStamps(back.metadata->rawXmp), Peer::xmpWithoutStamps(xmp));

    // Quality 100 without chroma subsampling: within 6 of the 8-bit picture (float
    // channels are linear and go out gamma-encoded).
    QVector<int> expected = Peer::samples(Peer::gradient(200, 120, ZqImageFormat8, false).data(), 4);
    if (format == ZqImageFormatFloat) {
        expected.clear();
        for (int y = 0; y < 120; ++y) {
            const auto* f = reinterpret_cast<const float*>(source->data(0, unsigned(y), false));
            for (int i = 0; i < 200 * 4; ++i)
                expected << (i % 4 == 3 ? 255 : int(std::lround(std::pow(f[i], 1 / 2.2) * 255)));
        }
    }
    const int worst = Peer::maxDifference(Peer::samples(&back, 4), expected);
    QVERIFY2(worst >= 0 && worst <= 6, qPrintable(QString::number(worst)));
}

void TestZqImageJpeg::markerLayout()
{
    ZqImage image(16, 16, ZqImageFormat8, ZqColor(0.5, 0.5, 0.5, 1));
    image.textEntries = {{"b", "2"}, {"a", "1"}};
    for (int size : {65519, 65520}) {
        image.profileData = QByteArray(size, 'p');
        const QByteArray jpeg = encode(&image);
        const QList<QByteArray> icc = markers(jpeg, 0xE2);
        QCOMPARE(icc.size(), size == 65519 ? 1 : 2);
        for (int i = 0; i < icc.size(); ++i) {
            QVERIFY(icc[i].startsWith(QByteArray("ICC_PROFILE\0", 12)));
            QCOMPARE(int(icc[i][12]), i + 1);
            QCOMPARE(int(icc[i][13]), int(icc.size()));
        }
    }
    const QList<QByteArray> attributes = markers(encode(&image), 0xEA);
    QCOMPARE(attributes.size(), 1);
    QCOMPARE(attributes[0], QByteArray("ZQImage\0a=1,b=2", 15));

    // Values are not escaped: a comma splits the value and the rest is dropped.
    image.textEntries = {{"k", "x,y"}};
    ZqImage back;
    QVERIFY(decode(encode(&image), &back));
    QCOMPARE(back.textEntries, (QMap<QString, QString>{{"k", "x"}}));

    // "nometadata" drops EXIF and XMP only.
    image.metadata->rawExif = QByteArray("MM\0*\0\0\0\x08\0\0\0\0\0\0", 14);
    image.metadata->rawXmp = "<x/>";
    image.saveProperties.map.insert("nometadata", true);
    const QByteArray bare = encode(&image);
    QCOMPARE(markers(bare, 0xE1).size(), 0);
    QCOMPARE(markers(bare, 0xE2).size(), 2);
    QCOMPARE(markers(bare, 0xEA).size(), 1);
    // An EXIF block over 63999 bytes is left out.
    image.saveProperties.map.remove("nometadata");
    image.metadata->rawExif = QByteArray(64000, 'e');
    image.metadata->rawXmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
    const QList<QByteArray> app1 = markers(encode(&image), 0xE1);
    QCOMPARE(app1.size(), image.encodeXmp(true).isEmpty() ? 0 : 1);
    for (const QByteArray& payload : app1)
        QVERIFY(payload.startsWith("http://ns.adobe.com/xap/1.0/"));
}

void TestZqImageJpeg::qualityAndSampling_data()
{
    QTest::addColumn<QVariant>("quality");
    QTest::addColumn<QVariant>("subsampling");
    QTest::addColumn<int>("sampling");
    QTest::addColumn<int>("sameAsQuality");
    QTest::newRow("95 allows subsampling") << QVariant(95) << QVariant(true) << 0x11 << 95;
    QTest::newRow("80 subsampled") << QVariant(80) << QVariant(true) << 0x22 << 80;
    QTest::newRow("80 not subsampled") << QVariant(80) << QVariant(false) << 0x11 << 80;
    QTest::newRow("-5 is 75") << QVariant(-5) << QVariant(true) << 0x22 << 75;
    QTest::newRow("150 is 100") << QVariant(150) << QVariant(true) << 0x11 << 100;
    QTest::newRow("defaults 90") << QVariant() << QVariant() << 0x11 << 90;
}

void TestZqImageJpeg::qualityAndSampling()
{
    QFETCH(QVariant, quality);
    QFETCH(QVariant, subsampling);
    QFETCH(int, sampling);
    QFETCH(int, sameAsQuality);
    auto image = Peer::gradient(64, 64, ZqImageFormat8, false);
    if (quality.isValid())
        image->saveProperties.map.insert("quality", quality);
    if (subsampling.isValid())
        image->saveProperties.map.insert("subsampling", subsampling);
    // Without metadata: the XMP packet carries the time of writing.
    image->saveProperties.map.insert("nometadata", 1);
    const QByteArray jpeg = encode(image.data());
    QCOMPARE(lumaSampling(jpeg), sampling);
    image->saveProperties.map.insert("quality", sameAsQuality);
    image->saveProperties.map.insert("subsampling", sampling == 0x22);
    QCOMPARE(encode(image.data()), jpeg);
}

void TestZqImageJpeg::alphaIsLaidOverBlack()
{
    ZqImage eight(8, 8, ZqImageFormat8, ZqColor(1, 0, 0, 128.0f / 255.0f));
    ZqImage sixteen(8, 8, ZqImageFormat16, ZqColor(1, 0, 0, 32768.0f / 65535.0f));
    for (ZqImage* image : {&eight, &sixteen}) {
        image->saveProperties.map.insert("quality", 100);
        ZqImage back;
        QVERIFY(decode(encode(image), &back));
        const uchar* p = back.data(4, 4, false);
        QVERIFY2(std::abs(p[0] - 128) <= 1 && p[1] <= 1 && p[2] <= 1 && p[3] == 255,
                 qPrintable(QString("%1 %2 %3 %4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3])));
    }
}

void TestZqImageJpeg::tiledImageMatchesPlain()
{
    // Rows of a tiled image are not contiguous past one tile: they are decoded into a
    // buffer and placed a tile at a time, across the band boundary at row 512 too.
    auto image = Peer::gradient(1100, 700, ZqImageFormat8, false);
    const QByteArray jpeg = encode(image.data());
    ZqImage plain;
    ZqTiledImage tiled;
    QVERIFY(decode(jpeg, &plain));
    QVERIFY(decode(jpeg, &tiled));
    QCOMPARE(tiled.width(), 1100);
    for (int y : {0, 15, 16, 511, 512, 699})
        for (int x : {0, 511, 512, 1023, 1024, 1099})
            QVERIFY2(tiled.pixelRgb(x, y) == plain.pixelRgb(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestZqImageJpeg::metadataOnlyRead()
{
    auto source = Peer::gradient(300, 200, ZqImageFormat8, false);
    source->textEntries = {{"a", "1"}};
    QByteArray jpeg = encode(source.data());
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::ReadOnly);
    ZqImage image;
    ZqImageReaderWriterJpeg reader(&image, 90, true);
    QVERIFY(reader.loadMeta(&buffer));
    QCOMPARE(image.loadState, 1);
    QCOMPARE(image.width(), 300);
    QCOMPARE(image.textEntries.value("a"), QString("1"));
    // The rows were not decoded: the image keeps its transparent fill.
    QCOMPARE(image.data(150, 100, false)[3], uchar(0));

    ZqImageMeta meta;
    QVERIFY(decode(jpeg, &meta));
    QCOMPARE(meta.width(), 300);
    QCOMPARE(meta.height(), 200);
}

void TestZqImageJpeg::deviceEndsAfterJpegData()
{
    ZqImage image(40, 30, ZqImageFormat8, ZqColor(0.2f, 0.4f, 0.6f, 1));
    const QByteArray jpeg = encode(&image);
    QByteArray data = jpeg + QByteArray(10000, 'x');
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ZqImage back;
    ZqImageReaderWriterJpeg reader(&back, 90, true);
    QVERIFY(reader.load(&buffer, nullptr));
    QCOMPARE(buffer.pos(), qint64(jpeg.size()));
}

void TestZqImageJpeg::peersReadAndWrite()
{
    if (VistrelTest::findTool("convert").isEmpty() || VistrelTest::findTool("vips").isEmpty())
        QSKIP("ImageMagick or libvips is not installed");
    const int w = 257, h = 131;
    auto source = Peer::gradient(w, h, ZqImageFormat8, false);
    QVERIFY(Peer::writeRaw(path("src.rgb"), Peer::samples(source.data(), 3), false));
    const QString size = QString("%1x%2").arg(w).arg(h);
    QVERIFY(Peer::run("convert", {"-size", size, "-depth", "8", "rgb:" + path("src.rgb"), "-quality", "92",
                                  path("im.jpg")}));
    QVERIFY(Peer::run("convert", {"-size", size, "-depth", "8", "rgb:" + path("src.rgb"), "-colorspace", "Gray",
                                  "-quality", "92", path("grey.jpg")}));
    QVERIFY(Peer::run("vips", {"copy", path("im.jpg"), path("vips.jpg") + "[Q=90,strip]"}));

    // Files of the peers: our pixels against libjpeg's as ImageMagick decodes them (both
    // libjpeg-turbo with the same defaults; up to 1 apart for rounding in colour conversion).
    for (const QString& name : {QString("im.jpg"), QString("vips.jpg"), QString("grey.jpg")}) {
        QVERIFY(Peer::run("convert", {path(name), "-depth", "8", "rgb:" + path(name + ".rgb")}));
        ZqImage ours;
        QVERIFY2(ours.load(path(name), nullptr), qPrintable(name));
        QCOMPARE(ours.width(), w);
        const QVector<int> reference = Peer::rawSamples(path(name + ".rgb"), false, true);
        const int worst = Peer::maxDifference(Peer::samples(&ours, 3), reference);
        QVERIFY2(worst >= 0 && worst <= 1, qPrintable(name + ": " + QString::number(worst)));
        if (name == "grey.jpg") {
            const QVector<int> grey = Peer::samples(&ours, 4);
            for (qsizetype i = 0; i < grey.size(); i += 4)
                QVERIFY(grey[i] == grey[i + 1] && grey[i] == grey[i + 2] && grey[i + 3] == 255);
        }
    }

    // Ours read by the peers: the same as our own decoding (within 1), close to the source.
    source->saveProperties.map.insert("quality", 95);
    QVERIFY(source->save(path("ours.jpg"), nullptr));
    ZqImage ours;
    QVERIFY(ours.load(path("ours.jpg"), nullptr));
    QVERIFY(Peer::run("convert", {path("ours.jpg"), "-depth", "8", "rgb:" + path("ours.im.rgb")}));
    QVERIFY(Peer::run("vips", {"rawsave", path("ours.jpg"), path("ours.vips.raw")}));
    for (const QString& raw : {QString("ours.im.rgb"), QString("ours.vips.raw")}) {
        const QVector<int> theirs = Peer::rawSamples(path(raw), false, true);
        const int worst = Peer::maxDifference(Peer::samples(&ours, 3), theirs);
        QVERIFY2(worst >= 0 && worst <= 1, qPrintable(raw + ": " + QString::number(worst)));
        QVERIFY(Peer::meanDifference(theirs, Peer::samples(source.data(), 3)) < 1.5);
    }
}

void TestZqImageJpeg::exiftoolMetadata()
{
    if (VistrelTest::findTool("exiftool").isEmpty() || VistrelTest::findTool("convert").isEmpty())
        QSKIP("exiftool or ImageMagick is not installed");
    QVERIFY(Peer::run("convert", {"-size", "64x48", "gradient:red-blue", path("tagged.jpg")}));
    QVERIFY(Peer::run("exiftool", {"-overwrite_original", "-Artist=Alice Example", "-XMP-dc:Title=Harbour View",
                                   path("tagged.jpg")}));
    ZqImage image;
    QVERIFY(image.load(path("tagged.jpg"), nullptr));
    QVERIFY(image.metadata->rawExif.startsWith("MM") || image.metadata->rawExif.startsWith("II"));
    QVERIFY(image.metadata->rawXmp.contains("Harbour View"));

    QVERIFY(image.save(path("tagged-ours.jpg"), nullptr));
    QByteArray out;
    QCOMPARE(VistrelTest::runTool(VistrelTest::findTool("exiftool"),
                                  {"-s3", "-Artist", "-XMP-dc:Title", path("tagged-ours.jpg")}, &out),
             0);
    QCOMPARE(out.trimmed(), QByteArray("Alice Example\nHarbour View"));
}

void TestZqImageJpeg::damagedFilesFail_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    auto image = Peer::gradient(64, 48, ZqImageFormat8, false);
    image->saveProperties.map.insert("quality", 80);
    const QByteArray good = encode(image.data());
    const qsizetype sof = good.indexOf(QByteArray("\xFF\xC0", 2));
    auto withSize = [&](int w, int h) {
        QByteArray b = good;
        b[sof + 5] = char(h >> 8);
        b[sof + 6] = char(h);
        b[sof + 7] = char(w >> 8);
        b[sof + 8] = char(w);
        return b;
    };
    QTest::newRow("empty") << QByteArray() << "cannot be read";
    QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1A\n0000000000000", 21) << "cannot be read";
    QTest::newRow("only the start marker") << good.left(2) << "cannot be read";
    QTest::newRow("cut in the header") << good.left(sof + 4) << "cannot be read";
    const qsizetype sos = good.indexOf(QByteArray("\xFF\xDA", 2));
    QTest::newRow("cut in the data") << good.left(sos + (good.size() - sos) / 2) << "ends before";
    QTest::newRow("end marker and last rows missing") << good.left(good.size() - 40) << "ends before";
    QTest::newRow("width 0") << withSize(0, 48) << "cannot be read";
    QTest::newRow("larger than the data") << withSize(64, 4800) << "ends before";
    QTest::newRow("larger than any image") << withSize(65500, 65500) << "too large";
}

void TestZqImageJpeg::damagedFilesFail()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    ZqImage image;
    QString error;
    QVERIFY(!decode(data, &image, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // A failed read marks the image unusable, so that nothing takes its pixels.
    QVERIFY(!image.isActive());

    // The same through the file path of the image.
    QFile file(path("damaged.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    ZqImage loaded;
    QVERIFY(loaded.isActive());
    QVERIFY(!loaded.load(path("damaged.jpg"), nullptr));
    QVERIFY(!loaded.isActive());
}

void TestZqImageJpeg::failedWritesReturnFalse()
{
    auto image = Peer::gradient(400, 300, ZqImageFormat8, false);
    image->profileData = QByteArray(3000, 'p');
    // Nothing written, a failure in the header and one in the rows.
    verifyFailedWrites<ZqImageReaderWriterJpeg>(image.data(), {0, 100, 20000}, 100, false);
}

void TestZqImageJpeg::encodingHelpers()
{
    QCOMPARE(getImageJpeg(QImage(), 90), QByteArray());
    QCOMPARE(getImageJpeg(QSharedPointer<ZqImage>::create(), 90), QByteArray());
    QImage picture(32, 16, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 0, 0, 128));
    auto image = QSharedPointer<ZqImage>::create(picture);
    // Both forms lay transparency over black.
    for (const QByteArray& jpeg : {getImageJpeg(picture, 95), getImageJpeg(image, 95)}) {
        ZqImage back;
        QVERIFY(decode(jpeg, &back));
        QCOMPARE(back.width(), 32);
        const uchar* p = back.data(8, 8, false);
        QVERIFY2(std::abs(p[0] - 128) <= 2 && p[1] <= 2 && p[2] <= 2, qPrintable(QString::number(p[0])));
    }
}

void TestZqImageJpeg::qtImagesFollowJpegRules_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<QByteArray>("sampling");
    QTest::newRow("90 keeps all colour") << 90 << QByteArray("1x1,1x1,1x1");
    QTest::newRow("80 subsampled") << 80 << QByteArray("2x2,1x1,1x1");
}

// A Qt image is encoded by our writer too: no chroma subsampling from quality 90 on, 96 dpi.
void TestZqImageJpeg::qtImagesFollowJpegRules()
{
    QFETCH(int, quality);
    QFETCH(QByteArray, sampling);
    VISTREL_REQUIRE_TOOL(identify, "identify");
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(qRgb(30, 160, 90));
    picture.setDotsPerMeterX(1000);
    picture.setDotsPerMeterY(1000);
    QFile file(path(QStringLiteral("qt%1.jpg").arg(quality)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(getImageJpeg(picture, quality));
    file.close();
    QByteArray out;
    QCOMPARE(VistrelTest::runTool(identify, {"-verbose", file.fileName()}, &out), 0);
    QVERIFY2(out.contains("sampling-factor: " + sampling), out.constData());
    QVERIFY2(out.contains("Resolution: 96x96") && out.contains("Units: PixelsPerInch"), out.constData());
}

void TestZqImageJpeg::largeImagesCodeAsOnePiece_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<QStringList>("peerSampling");
    QTest::addColumn<bool>("tiled");
    QTest::newRow("4:4:4") << 90 << QStringList{"-sample", "1x1"} << false;
    QTest::newRow("4:2:0") << 80 << QStringList{} << false;
    QTest::newRow("tiled image") << 92 << QStringList{"-sample", "1x1"} << true;
}

void TestZqImageJpeg::largeImagesCodeAsOnePiece()
{
    // Large images are coded in strips on several threads and joined with restart
    // markers. Decoded, the file must be the very pixels libjpeg's own encoder gives
    // for the same picture and settings (sides that are not whole blocks or strips).
    QFETCH(int, quality);
    QFETCH(QStringList, peerSampling);
    QFETCH(bool, tiled);
    if (VistrelTest::findTool("cjpeg").isEmpty() || VistrelTest::findTool("djpeg").isEmpty())
        QSKIP("libjpeg-turbo's tools are not installed");
    QSharedPointer<ZqImage> image = textured(2100, 2003);
    // The picture's samples as generated, taken before anything codes it.
    const QVector<int> generated = Peer::samples(image.data(), 3);
    if (tiled) {
        auto t = QSharedPointer<ZqTiledImage>::create();
        QVERIFY(decode(encode(image.data()), t.get()));
        image = t;
    }
    QVERIFY(writePpm(image.data(), path("in.ppm")));
    image->saveProperties.map.insert("quality", quality);
    QVERIFY(image->save(path("ours.jpg"), nullptr));
    QVERIFY(Peer::run("cjpeg", QStringList{"-quality", QString::number(quality)} + peerSampling +
                                   QStringList{"-outfile", path("peer.jpg"), path("in.ppm")}));
    const QByteArray ours = fileBytes(path("ours.jpg"));
    QVERIFY2(ours.contains(QByteArray("\xFF\xDD", 2)), "coded in one piece: no restart interval");
    QCOMPARE(lumaSampling(ours), lumaSampling(fileBytes(path("peer.jpg"))));
    QVERIFY(Peer::run("djpeg", {"-outfile", path("ours.ppm"), path("ours.jpg")}));
    QVERIFY(Peer::run("djpeg", {"-outfile", path("peer.ppm"), path("peer.jpg")}));
    const QByteArray decoded = fileBytes(path("ours.ppm"));
    QVERIFY(decoded.size() > 2100 * 2003 * 3);
    QVERIFY(decoded == fileBytes(path("peer.ppm")));
    // Our own reader takes it too, with what was written (within JPEG's loss).
    ZqImage back;
    QVERIFY(back.load(path("ours.jpg"), nullptr));
    QCOMPARE(back.height(), 2003);
    QVERIFY(Peer::meanDifference(Peer::samples(&back, 3), generated) < 6);
}

void TestZqImageJpeg::stripCodingCancels()
{
    auto image = textured(2048, 2048);
    auto progress = QSharedPointer<CancelAt>::create(1000);
    QFile file(path("canceled.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    ZqImageReaderWriterJpeg writer(image.data(), 90, true);
    QVERIFY(!writer.save(&file, progress));
    QVERIFY(writer.errorString().contains("canceled"));
    QVERIFY(file.size() < 2048 * 2048 / 4);

    auto done = QSharedPointer<ZqProgress>::create();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(writer.save(&buffer, done));
    QCOMPARE(done->value(), 2047);
}

VISTREL_TEST_MAIN(TestZqImageJpeg)
#include "tst_zqimagejpeg.moc"
