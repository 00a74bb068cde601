#include "vistreltest.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <zlib.h>

#include "codecmemory.h"
#include "failingdevice.h"
#include "peerimages.h"
#include "zqimageimagetools.h"
#include "zqimagemeta.h"
#include "zqimagepng.h"

namespace {
QByteArray encode(ZqImage* image, QString* error = nullptr)
{
    return CodecMemory::encode<ZqImageReaderWriterPng>(image, error);
}

bool decode(const QByteArray& bytes, ZqImage* image, QString* error = nullptr)
{
    return CodecMemory::decode<ZqImageReaderWriterPng>(bytes, image, error);
}

QByteArray bigEndian32(quint32 v)
{
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// A chunk with its length and CRC.
QByteArray chunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray body = type + data;
    return bigEndian32(quint32(data.size())) + body
        + bigEndian32(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
}

// The file with a chunk put right after the header chunk.
QByteArray withChunk(const QByteArray& png, const QByteArray& type, const QByteArray& data)
{
    return png.left(33) + chunk(type, data) + png.mid(33);
}

// The file with the header chunk's width, height and colour type replaced (CRC kept valid).
QByteArray withSize(const QByteArray& png, quint32 w, quint32 h, int colourType = 6)
{
    const QByteArray ihdr = bigEndian32(w) + bigEndian32(h) + png.mid(24, 1) + char(colourType) + png.mid(26, 3);
    return png.left(8) + chunk("IHDR", ihdr) + png.mid(33);
}
} // namespace

class TestZqImagePng : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void roundTripKeepsPixelsAndMetadata_data();
    void roundTripKeepsPixelsAndMetadata();
    void floatIsWrittenGammaEncoded();
    void colourSpaceChunks();
    void textKeysAreExact();
    void metadataOnlyRead();
    void peerFilesOfEveryKind_data();
    void peerFilesOfEveryKind();
    void peersReadOurs_data();
    void peersReadOurs();
    void damagedFilesFail_data();
    void damagedFilesFail();
    void presizedImageMustMatch();
    void failedWritesReturnFalse();
    void encodingHelpers();
};

void TestZqImagePng::roundTripKeepsPixelsAndMetadata_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("8-bit") << int(ZqImageFormat8);
    QTest::newRow("16-bit") << int(ZqImageFormat16);
}

void TestZqImagePng::roundTripKeepsPixelsAndMetadata()
{
    QFETCH(int, format);
    auto source = Peer::gradient(300, 200, ZqImageFormat(format), true);
    source->profileData = ZqImage::getIccProfile(ProfileAdobeRGB);
    QVERIFY(!source->profileData.isEmpty());
    ZqImageMetadata* m = source->metadata.data();
    m->setTitle("Harbour");
    m->setDescription(QString::fromUtf8("Quai de l’Île, 3 km"));
    m->setAuthor("Alice");
    m->setCopyright("(c) 2026 Alice");
    m->setDateTime("2026:05:01 10:00:00");
    m->setSource("Drone");
    m->rawExif = QByteArray("MM\0*\0\0\0\x08\0\0\0\0\0\0", 14);
    m->rawXmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'/></x:xmpmeta>";

    QString error;
    const QByteArray png = encode(source.data(), &error);
    QVERIFY2(!png.isEmpty(), qPrintable(error));
    ZqImage back;
    QVERIFY2(decode(png, &back, &error), qPrintable(error));
    QCOMPARE(back.format, ZqImageFormat(format));
    QCOMPARE(Peer::samples(&back, 4), Peer::samples(source.data(), 4));
    QCOMPARE(back.profileData, source->profileData);
    ZqImageMetadata* b = back.metadata.data();
    QCOMPARE(b->title, m->title);
    QCOMPARE(b->description, m->description);
    QCOMPARE(b->author, m->author);
    QCOMPARE(b->copyright, m->copyright);
    QCOMPARE(b->dateTime, m->dateTime);
    QCOMPARE(b->source, m->source);
    // The file carries the blocks the metadata encoders make, unchanged.
    const QByteArray exif = source->encodeExif(), xmp = source->encodeXmp(true);
    QVERIFY(!exif.isEmpty() && !xmp.isEmpty());
    QCOMPARE(b->rawExif, exif);
    QCOMPARE(Peer::xmpWithoutStamps(b->rawXmp), Peer::xmpWithoutStamps(xmp));
}

void TestZqImagePng::floatIsWrittenGammaEncoded()
{
    ZqImage image(2, 1, ZqImageFormatFloat, ZqColor(1.0f, 0.0f, 0.25f, 0.5f));
    ZqImage back;
    QVERIFY(decode(encode(&image), &back));
    QCOMPARE(back.format, ZqImageFormat16);
    const auto* p = reinterpret_cast<const quint16*>(back.data(1, 0, false));
    QCOMPARE(p[0], quint16(65535));
    QCOMPARE(p[1], quint16(0));
    QCOMPARE(p[2], quint16(34899));
    QCOMPARE(p[3], quint16(47824));
}

void TestZqImagePng::colourSpaceChunks()
{
    ZqImage image(4, 4, ZqImageFormat8, ZqColor(0.5, 0.5, 0.5, 1));
    QByteArray png = encode(&image);
    QVERIFY(!png.contains("sRGB") && !png.contains("iCCP"));
    image.profileData = ZqImage::getIccProfile(ProfileSRGB);
    QVERIFY(image.iccProfileDescription().startsWith("sRGB"));
    png = encode(&image);
    QVERIFY(png.contains("sRGB") && !png.contains("iCCP"));
    image.profileData = ZqImage::getIccProfile(ProfileDisplayP3);
    png = encode(&image);
    QVERIFY(!png.contains("sRGB") && png.contains("iCCP"));
}

void TestZqImagePng::textKeysAreExact()
{
    ZqImage image(4, 4, ZqImageFormat8, ZqColor(0.5, 0.5, 0.5, 1));
    const QByteArray plain = encode(&image);
    ZqImage back;
    QVERIFY(decode(withChunk(plain, "tEXt", QByteArray("Title\0  Pier\0 ", 14)), &back));
    QCOMPARE(back.metadata->title, QString("Pier"));
    ZqImage other;
    QVERIFY(decode(withChunk(plain, "tEXt", QByteArray("title\0Pier", 10)), &other));
    QCOMPARE(other.metadata->title, QString());
}

void TestZqImagePng::metadataOnlyRead()
{
    auto source = Peer::gradient(64, 32, ZqImageFormat16, true);
    source->metadata->setTitle("Only the size");
    QByteArray png = encode(source.data());
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    ZqImage image;
    ZqImageReaderWriterPng reader(&image);
    QVERIFY(reader.loadMeta(&buffer));
    QCOMPARE(image.loadState, 1);
    QCOMPARE(image.width(), 64);
    QCOMPARE(image.format, ZqImageFormat16);
    QCOMPARE(image.metadata->title, QString("Only the size"));
    QCOMPARE(reinterpret_cast<const quint16*>(image.data(10, 10, false))[3], quint16(0));
    ZqImageMeta meta;
    QVERIFY(decode(png, &meta));
    QCOMPARE(meta.height(), 32);
}

void TestZqImagePng::peerFilesOfEveryKind_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("sixteen");
    QTest::newRow("RGBA 8-bit") << QStringList{"PNG32:"} << false;
    QTest::newRow("RGBA 16-bit") << QStringList{"PNG64:"} << true;
    QTest::newRow("RGB 16-bit") << QStringList{"-alpha", "off", "PNG48:"} << true;
    QTest::newRow("RGB 8-bit interlaced") << QStringList{"-alpha", "off", "-interlace", "PNG", "PNG24:"} << false;
    QTest::newRow("RGBA 16-bit interlaced") << QStringList{"-interlace", "PNG", "PNG64:"} << true;
    QTest::newRow("palette with transparency") << QStringList{"-colors", "200", "PNG8:"} << false;
    QTest::newRow("grey 8-bit") << QStringList{"-alpha", "off", "-colorspace", "Gray", "-depth", "8", "-define",
                                               "png:color-type=0", "PNG:"}
                                << false;
    QTest::newRow("grey 1-bit") << QStringList{"-alpha", "off", "-threshold", "50%", "-type", "bilevel", "-define",
                                               "png:bit-depth=1", "-define", "png:color-type=0", "PNG:"}
                                << false;
    QTest::newRow("grey with a transparent colour")
        << QStringList{"-alpha", "off", "-colorspace", "Gray", "-depth", "8", "-transparent", "black", "-define",
                       "png:color-type=0", "PNG:"}
        << false;
}

// Files written by ImageMagick in every colour type we read, against its own decoding.
void TestZqImagePng::peerFilesOfEveryKind()
{
    QFETCH(QStringList, options);
    QFETCH(bool, sixteen);
    if (VistrelTest::findTool("convert").isEmpty())
        QSKIP("ImageMagick is not installed");
    const int w = 129, h = 77;
    auto source = Peer::gradient(w, h, ZqImageFormat16, true);
    QVERIFY(Peer::writeRaw(path("src.rgba"), Peer::samples(source.data(), 4), true));
    QStringList arguments{"-size", QString("%1x%2").arg(w).arg(h), "-depth", "16", "rgba:" + path("src.rgba")};
    const QString target = options.takeLast() + path("peer.png");
    QVERIFY(Peer::run("convert", arguments + options + QStringList{target}));
    const QString depth = sixteen ? "16" : "8";
    QVERIFY(Peer::run("convert", {path("peer.png"), "-depth", depth, "-endian", "MSB", "rgba:" + path("ref.rgba")}));

    ZqImage ours;
    QVERIFY(ours.load(path("peer.png"), nullptr));
    QCOMPARE(ours.format, sixteen ? ZqImageFormat16 : ZqImageFormat8);
    QCOMPARE(Peer::samples(&ours, 4), Peer::rawSamples(path("ref.rgba"), sixteen, true));
}

void TestZqImagePng::peersReadOurs_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("8-bit") << int(ZqImageFormat8);
    QTest::newRow("16-bit") << int(ZqImageFormat16);
}

void TestZqImagePng::peersReadOurs()
{
    QFETCH(int, format);
    if (VistrelTest::findTool("convert").isEmpty() || VistrelTest::findTool("vips").isEmpty())
        QSKIP("ImageMagick or libvips is not installed");
    const bool sixteen = format == ZqImageFormat16;
    auto source = Peer::gradient(211, 97, ZqImageFormat(format), true);
    const QVector<int> expected = Peer::samples(source.data(), 4);
    QVERIFY(source->save(path("ours.png"), nullptr));
    const QString depth = sixteen ? "16" : "8";
    QVERIFY(Peer::run("convert", {path("ours.png"), "-depth", depth, "-endian", "MSB", "rgba:" + path("im.rgba")}));
    QCOMPARE(Peer::rawSamples(path("im.rgba"), sixteen, true), expected);
    QVERIFY(Peer::run("vips", {"rawsave", path("ours.png"), path("vips.raw")}));
    QCOMPARE(Peer::rawSamples(path("vips.raw"), sixteen, false), expected);

    // And a file libvips writes from ours reads back the same.
    QVERIFY(Peer::run("vips", {"copy", path("ours.png"), path("vips.png")}));
    ZqImage back;
    QVERIFY(back.load(path("vips.png"), nullptr));
    QCOMPARE(Peer::samples(&back, 4), expected);
}

void TestZqImagePng::damagedFilesFail_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    auto image = Peer::gradient(64, 48, ZqImageFormat8, true);
    const QByteArray good = encode(image.data());
    const qsizetype idat = good.indexOf("IDAT");
    QByteArray badCrc = good;
    badCrc[20] = char(badCrc[20] ^ 1);
    QTest::newRow("empty") << QByteArray() << "Read Error";
    QTest::newRow("signature only") << good.left(8) << "Read Error";
    QTest::newRow("not a PNG") << QByteArray("GIF89a").append(40, '\0') << "Not a PNG file";
    QTest::newRow("cut in the header") << good.left(20) << "Read Error";
    QTest::newRow("cut in the data") << good.left(idat + 100) << "Read Error";
    QTest::newRow("end chunk missing") << good.left(good.size() - 12) << "Read Error";
    QTest::newRow("header checksum wrong") << badCrc << "CRC";
    QTest::newRow("width 0") << withSize(good, 0, 48) << "width";
    QTest::newRow("more rows than data") << withSize(good, 64, 48000) << "cannot be read";
    QTest::newRow("beyond the PNG limit") << withSize(good, 2000000, 10) << "width";
    QTest::newRow("larger than any image") << withSize(good, 1000000, 1000000) << "too large";
    QTest::newRow("grey with alpha") << withSize(good, 64, 48, 4) << "alpha";
}

void TestZqImagePng::damagedFilesFail()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    ZqImage image;
    QString error;
    QVERIFY(!decode(data, &image, &error));
    QVERIFY2(!error.isEmpty() && error.contains(message), qPrintable(error));

    QFile file(path("damaged.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    ZqImage loaded;
    QVERIFY(!loaded.load(path("damaged.png"), nullptr));
}

void TestZqImagePng::presizedImageMustMatch()
{
    auto sixteen = Peer::gradient(20, 10, ZqImageFormat16, false);
    const QByteArray png = encode(sixteen.data());
    for (ZqImageFormat format : {ZqImageFormat8, ZqImageFormatFloat}) {
        ZqImage image(20, 10, format, ZqColor(0, 0, 0, 0));
        QString error;
        QVERIFY(!decode(png, &image, &error));
        QVERIFY(!image.isActive());
        QVERIFY2(error.contains("another size"), qPrintable(error));
    }
    ZqImage wrongSize(21, 10, ZqImageFormat16, ZqColor(0, 0, 0, 0));
    QVERIFY(!decode(png, &wrongSize));
    ZqImage same(20, 10, ZqImageFormat16, ZqColor(0, 0, 0, 0));
    QVERIFY(decode(png, &same));
}

void TestZqImagePng::failedWritesReturnFalse()
{
    auto image = Peer::gradient(300, 200, ZqImageFormat16, true);
    image->metadata->setTitle("Lost");
    verifyFailedWrites<ZqImageReaderWriterPng>(image.data(), {0, 40, 30000});
}

void TestZqImagePng::encodingHelpers()
{
    QCOMPARE(getImagePNG(QImage()), QByteArray());
    QCOMPARE(getImagePNG(QSharedPointer<ZqImage>::create()), QByteArray());
    auto image = Peer::gradient(40, 20, ZqImageFormat8, true);
    for (const QByteArray& png : {getImagePNG(image), getImagePNG(image->toQImage())}) {
        ZqImage back;
        QVERIFY(decode(png, &back));
        QCOMPARE(Peer::samples(&back, 4), Peer::samples(image.data(), 4));
    }
}

VISTREL_TEST_MAIN(TestZqImagePng)
#include "tst_zqimagepng.moc"
