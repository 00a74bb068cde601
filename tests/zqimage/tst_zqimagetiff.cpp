#include "vistreltest.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <memory>

#include "zqimage.h"
#include "zqimagecodecs.h"
#include "zqimagetiff.h"
#include "zqimagetile.h"
#include "zqsettings.h"
#include "zqtiledimage.h"

namespace {
QByteArray le16(quint16 v)
{
    return QByteArray(1, char(v & 0xff)) + char(v >> 8);
}
QByteArray le32(quint32 v)
{
    return le16(quint16(v & 0xffff)) + le16(quint16(v >> 16));
}

// A small EXIF block: capture date in the Exif directory, a position in the GPS one.
QByteArray exifBlock()
{
    // IFD 0 at 8: two pointers (2 + 24 + 4 bytes); Exif IFD at 38 with one
    // date (value at 56); GPS IFD at 76 with four entries (values at 130).
    QByteArray b = "II" + le16(42) + le32(8);
    b += le16(2) + le16(0x8769) + le16(4) + le32(1) + le32(38) + le16(0x8825) + le16(4) + le32(1) + le32(76)
        + le32(0);
    b += le16(1) + le16(36867) + le16(2) + le32(20) + le32(56) + le32(0);
    b += QByteArray("2021:06:07 08:09:10\0", 20);
    b += le16(4);
    b += le16(1) + le16(2) + le32(2) + QByteArray("N\0\0\0", 4);
    b += le16(2) + le16(5) + le32(3) + le32(130);
    b += le16(3) + le16(2) + le32(2) + QByteArray("W\0\0\0", 4);
    b += le16(4) + le16(5) + le32(3) + le32(154);
    b += le32(0);
    for (quint32 v : {47u, 1u, 30u, 1u, 0u, 1u, 8u, 1u, 15u, 1u, 0u, 1u})
        b += le32(v);
    return b;
}

const QByteArray xmpPacket = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                             "</x:xmpmeta><?xpacket end=\"w\"?>";

// Opaque pixels that use the whole range of each channel width.
void paint(ZqImage& image)
{
    for (int y = 0; y < image.height(); y += 512)
        for (int x = 0; x < image.width(); x += 512)
            image.lock(x, y);
    const int width = image.width();
    const int pixelBytes = 4 * int(image.format);
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = nullptr;
        for (int x = 0; x < width; ++x, p += pixelBytes) {
            // Pixels lie in one piece up to the next multiple of 512 across (a tile's edge).
            if ((x & 511) == 0)
                p = image.data(unsigned(x), unsigned(y), true);
            const quint32 v = quint32(x * 7919 + y * 104729);
            if (image.format == ZqImageFormat8) {
                p[0] = uchar(v);
                p[1] = uchar(x);
                p[2] = uchar(y);
                p[3] = 255;
            } else if (image.format == ZqImageFormat16) {
                auto* q = reinterpret_cast<quint16*>(p);
                q[0] = quint16(v);
                q[1] = quint16(x * 50);
                q[2] = quint16(y * 90);
                q[3] = 65535;
            } else {
                auto* q = reinterpret_cast<float*>(p);
                q[0] = float(v % 1000) / 250.0f;
                q[1] = float(x) / 100.0f;
                q[2] = -float(y) / 1000.0f;
                q[3] = 1.0f;
            }
        }
    }
    for (int y = 0; y < image.height(); y += 512)
        for (int x = 0; x < image.width(); x += 512)
            image.unlock(x, y);
}

// All pixel bytes, row by row.
QByteArray pixels(ZqImage& image)
{
    QByteArray bytes;
    const int pixelBytes = 4 * int(image.format);
    bytes.reserve(qsizetype(image.width()) * image.height() * pixelBytes);
    for (int y = 0; y < image.height(); ++y) {
        image.lockRow(y);
        for (int x = 0; x < image.width(); x += 512) {
            const int n = std::min(512, image.width() - x);
            const uchar* p = image.data(unsigned(x), unsigned(y), false);
            bytes += p ? QByteArray(reinterpret_cast<const char*>(p), n * pixelBytes) : QByteArray(n * pixelBytes, 0);
        }
        image.unlockRow(y);
    }
    return bytes;
}

QSharedPointer<ZqImage> makeImage(bool tiledImage, ZqImageFormat format, int width, int height)
{
    QSharedPointer<ZqImage> image = tiledImage ? QSharedPointer<ZqImage>(QSharedPointer<ZqTiledImage>::create())
                                               : QSharedPointer<ZqImage>::create();
    image->init(width, height, format, ZqColor(0, 0, 0, 1));
    paint(*image);
    if (tiledImage)
        image->buildPyramid(nullptr);
    return image;
}

QSharedPointer<ZqImage> loadFile(const QString& path, bool tiledImage, bool lazy = false)
{
    QSharedPointer<ZqImage> image = tiledImage ? QSharedPointer<ZqImage>(QSharedPointer<ZqTiledImage>::create())
                                               : QSharedPointer<ZqImage>::create();
    if (lazy)
        image->saveProperties.map.insert("lazyload", true);
    if (!image->load(path, nullptr))
        return {};
    return image;
}

// 8-bit RGBA pixels of an image file as a peer tool decodes it.
QImage peerDecode(const QString& tool, const QString& path, const QString& dir)
{
    const QString png = dir + "/peer.png";
    QFile::remove(png);
    if (tool == "convert")
        VistrelTest::runTool(VistrelTest::findTool("convert"), {path + "[0]", "-depth", "8", png});
    else
        VistrelTest::runTool(VistrelTest::findTool("vips"), {"copy", path, png + "[compression=1]"});
    QImage image(png);
    return image.convertToFormat(QImage::Format_RGBA8888);
}

// Samples of a file as libvips decodes it: band-interleaved, in the file's own sample type
// and native byte order; empty when libvips fails.
QByteArray vipsSamples(const QString& vips, const QString& path, const QString& dir)
{
    const QString raw = dir + "/vips.raw";
    QFile::remove(raw);
    if (VistrelTest::runTool(vips, {"rawsave", path, raw}) != 0)
        return {};
    QFile file(raw);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour samples of `pixels(image)`, without alpha.
QByteArray colourSamples(ZqImage& image)
{
    const QByteArray all = pixels(image);
    const int sample = int(image.format);
    QByteArray colour(all.size() / 4 * 3, Qt::Uninitialized);
    char* out = colour.data();
    for (const char *at = all.constData(), *end = at + all.size(); at < end; at += 4 * sample, out += 3 * sample)
        std::memcpy(out, at, size_t(3 * sample));
    return colour;
}

// The largest difference of any channel of two pictures of one size (255 when the sizes differ).
int maxDifference(const QImage& first, const QImage& second)
{
    const QImage a = first.convertToFormat(QImage::Format_RGBA8888);
    const QImage b = second.convertToFormat(QImage::Format_RGBA8888);
    if (a.size() != b.size())
        return 255;
    int worst = 0;
    const size_t rowBytes = size_t(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        if (std::memcmp(p, q, rowBytes) == 0)
            continue;
        for (size_t i = 0; i < rowBytes; ++i) {
            const int d = p[i] > q[i] ? p[i] - q[i] : q[i] - p[i];
            if (d > worst)
                worst = d;
        }
    }
    return worst;
}

// A device that takes `room` bytes, then refuses every write.
class FailingDevice : public QBuffer
{
public:
    explicit FailingDevice(qint64 room) : room(room) {}
    qint64 room;

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (pos() + length > room) {
            setErrorString("device is full");
            return -1;
        }
        return QBuffer::writeData(data, length);
    }
};

// Rewrites the value of a tag of the first directory of a little-endian classic TIFF.
bool patchTag(QByteArray& file, quint16 tag, quint32 value)
{
    const auto u16 = [&](qsizetype at) { return quint16(uchar(file[at]) | (uchar(file[at + 1]) << 8)); };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); };
    const quint32 ifd = u32(4);
    const int count = u16(ifd);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = ifd + 2 + i * 12;
        if (u16(at) != tag)
            continue;
        // A value too large for a SHORT turns the entry into a LONG.
        if (u16(at + 2) == 3 && value > 0xffff)
            file.replace(at + 2, 2, le16(4));
        const QByteArray bytes = u16(at + 2) == 3 ? le16(quint16(value)) + le16(0) : le32(value);
        file.replace(at + 8, 4, bytes);
        return true;
    }
    return false;
}
} // namespace

class TestImageTiff : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QMap<int, QPair<QString, QByteArray>> sources;
    QMap<bool, QByteArray> goodFiles;

    // The test picture written by us, as a source for peers.
    QString writeSource(const QString& name, ZqImageFormat format, int width = 700, int height = 600)
    {
        QSharedPointer<ZqImage> image = makeImage(false, format, width, height);
        image->saveProperties.map.insert("noalpha", true);
        const QString file = path(name);
        if (!image->save(file, nullptr))
            return QString();
        return file;
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("tiledImage");
        QTest::addColumn<QString>("compress");
        QTest::addColumn<bool>("strips");
        const QList<QPair<const char*, ZqImageFormat>> formats = {
            {"8", ZqImageFormat8}, {"16", ZqImageFormat16}, {"float", ZqImageFormatFloat}};
        for (const auto& f : formats) {
            for (const char* compress : {"none", "lzw", "zip", "packbits"}) {
                QTest::addRow("%s plain strips %s", f.first, compress) << int(f.second) << false << compress << true;
                QTest::addRow("%s tiled tiles %s", f.first, compress) << int(f.second) << true << compress << false;
            }
            QTest::addRow("%s tiled as strips", f.first) << int(f.second) << true << "lzw" << true;
        }
    }

    // Pixels and metadata come back as written, with every path and compression.
    void roundTrip()
    {
        QFETCH(int, format);
        QFETCH(bool, tiledImage);
        QFETCH(QString, compress);
        QFETCH(bool, strips);
        QSharedPointer<ZqImage> image = makeImage(tiledImage, ZqImageFormat(format), 700, 530);
        image->profileData = ZqImage::getIccProfile(QStringLiteral("AdobeRGB1998"));
        if (image->profileData.isEmpty())
            image->profileData = QByteArray("not really a profile but kept as bytes");
        image->decodeExif(exifBlock());
        image->metadata->rawXmp = xmpPacket;
        image->metadata->setTitle("Title");
        image->metadata->setDescription("A description");
        image->metadata->setAuthor("An Author");
        image->metadata->setCopyright("(c) 2024");
        image->metadata->setDateTime("2024:01:02 03:04:05");
        image->saveProperties.map.insert("compress", compress);
        image->saveProperties.map.insert("saveasstrip", strips);
        const QString file = path("roundtrip.tif");
        QVERIFY(image->save(file, nullptr));

        const QByteArray written = pixels(*image);
        for (bool lazy : {false, tiledImage}) {
            QSharedPointer<ZqImage> back = loadFile(file, tiledImage, lazy);
            QVERIFY(back);
            QCOMPARE(back->width(), 700);
            QCOMPARE(back->height(), 530);
            QCOMPARE(int(back->format), format);
            QVERIFY(pixels(*back) == written);
            QCOMPARE(back->profileData, image->profileData);
            QVERIFY(back->metadata->rawXmp.contains("x:xmpmeta"));
            const ZqImageMetadata& m = *back->metadata;
            QCOMPARE(m.title, QString("Title"));
            QCOMPARE(m.description, QString("A description"));
            QCOMPARE(m.author, QString("An Author"));
            QCOMPARE(m.copyright, QString("(c) 2024"));
            QCOMPARE(m.dateTime, QString("2024:01:02 03:04:05"));
            QVERIFY(std::abs(m.latitude - 47.5) < 1e-9);
            QVERIFY(std::abs(m.longitude + 8.25) < 1e-9);
            QCOMPARE(m.captureDateTime.date(), QDate(2021, 6, 7));
            QCOMPARE(m.captureDateTime.time(), QTime(8, 9, 10));
        }
    }

    // A tiled image written as tiles keeps its pyramid; read lazily, every
    // level comes from the file and tiles are read only when asked for.
    void pyramidAndLazyTiles()
    {
        QSharedPointer<ZqImage> image = makeImage(true, ZqImageFormat16, 1500, 1100);
        image->saveProperties.map.insert("compress", "zip");
        const QString file = path("pyramid.tif");
        QVERIFY(image->save(file, nullptr));

        ZqTiledImage probe;
        ZqImageReaderWriterTiff reader(&probe);
        QFile device(file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QVERIFY(reader.openFileRead(&device, nullptr, false));
        QVERIFY(reader.lazyAccessPyramid);
        QCOMPARE(reader.compression, int(ZqImageReaderWriterTiff::CompressionDeflate));
        QCOMPARE(reader.levelSizes, QList<QSize>({QSize(1500, 1100), QSize(750, 550), QSize(375, 275)}));
        reader.closeFile();

        QSharedPointer<ZqImage> lazy = loadFile(file, true, true);
        QVERIFY(lazy);
        auto* tiled = qobject_cast<ZqTiledImage*>(lazy.data());
        QVERIFY(tiled->hasLazyLoader());
        QVERIFY(tiled->hasPyramid());
        QCOMPARE(tiled->getTile(0)->state.load(), TileUnread);
        QVERIFY(pixels(*lazy) == pixels(*image));
        auto* source = qobject_cast<ZqTiledImage*>(image.data());
        for (int level = 1; level < 3; ++level)
            QVERIFY(tiled->toQImage(level) == source->toQImage(level));
    }

    void pyramidSurvey_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("complete");
        QTest::addRow("one directory within a tile") << QSize(400, 300) << true;
        QTest::addRow("one directory wider than a tile") << QSize(513, 100) << false;
    }

    // A single tiled directory is a complete pyramid only when it fits one tile.
    void pyramidSurvey()
    {
        QFETCH(QSize, size);
        QFETCH(bool, complete);
        VISTREL_REQUIRE_TOOL(tiffcp, "tiffcp");
        const QString source = writeSource("survey.tif", ZqImageFormat8, size.width(), size.height());
        const QString file = path("surveytiles.tif");
        QFile::remove(file);
        QCOMPARE(VistrelTest::runTool(tiffcp, {"-t", source, file}), 0);
        ZqTiledImage probe;
        ZqImageReaderWriterTiff reader(&probe);
        QFile device(file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QVERIFY(reader.openFileRead(&device, nullptr, false));
        QCOMPARE(bool(reader.lazyAccessPyramid), complete);
        reader.closeFile();
        QSharedPointer<ZqImage> lazy = loadFile(file, true, true);
        QVERIFY(lazy);
        QSharedPointer<ZqImage> plain = loadFile(source, false);
        QVERIFY(pixels(*lazy) == pixels(*plain));
    }

    void peerReadsOurs_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("tiledImage");
        QTest::addColumn<QString>("compress");
        for (const char* tool : {"convert", "vips"}) {
            for (const char* compress : {"none", "lzw", "zip", "packbits"}) {
                QTest::addRow("%s strips %s", tool, compress) << tool << false << compress;
                QTest::addRow("%s tiles %s", tool, compress) << tool << true << compress;
            }
        }
    }

    // Files we write are read by ImageMagick and libvips with the same pixels.
    void peerReadsOurs()
    {
        QFETCH(QString, tool);
        QFETCH(bool, tiledImage);
        QFETCH(QString, compress);
        VISTREL_REQUIRE_TOOL(program, tool);
        QSharedPointer<ZqImage> image = makeImage(tiledImage, ZqImageFormat8, 900, 600);
        image->saveProperties.map.insert("compress", compress);
        const QString file = path("ours.tif");
        QVERIFY(image->save(file, nullptr));
        const QImage peer = peerDecode(tool, file, dir.path());
        QCOMPARE(peer.size(), QSize(900, 600));
        QCOMPARE(maxDifference(peer, image->toQImage()), 0);
    }

    // Deep channels survive the trip to a peer: libvips reads the stored values.
    void peerReadsDeepChannels()
    {
        VISTREL_REQUIRE_TOOL(vips, "vips");
        for (ZqImageFormat format : {ZqImageFormat16, ZqImageFormatFloat}) {
            QSharedPointer<ZqImage> image = makeImage(false, format, 600, 520);
            image->saveProperties.map.insert("compress", "lzw");
            image->saveProperties.map.insert("noalpha", true);
            const QString file = path("deep.tif");
            QVERIFY(image->save(file, nullptr));
            for (QPoint at : {QPoint(0, 0), QPoint(599, 519), QPoint(513, 300)}) {
                QByteArray out;
                QCOMPARE(VistrelTest::runTool(vips, {"getpoint", file, QString::number(at.x()), QString::number(at.y())},
                                              &out),
                         0);
                const QStringList values = QString::fromLatin1(out).simplified().split(' ');
                QCOMPARE(values.size(), 3);
                const uchar* p = image->data(unsigned(at.x()), unsigned(at.y()), false);
                for (int c = 0; c < 3; ++c) {
                    const double expected = format == ZqImageFormat16 ? reinterpret_cast<const quint16*>(p)[c]
                                                                      : reinterpret_cast<const float*>(p)[c];
                    QVERIFY2(std::abs(values[c].toDouble() - expected) < 1e-4 * std::max(1.0, std::abs(expected)),
                             qPrintable(QString("%1 != %2").arg(values[c]).arg(expected)));
                }
            }
        }
    }

    void weReadPeerFiles_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("tiledImage");
        QTest::addColumn<bool>("lazy");
        const QList<QPair<const char*, QStringList>> cases = {
            {"strips none", {"-c", "none"}},
            {"one strip", {"-c", "none", "-r", "600"}},
            {"strips lzw", {"-c", "lzw"}},
            {"strips lzw predictor", {"-c", "lzw:2"}},
            {"strips zip predictor", {"-c", "zip:2"}},
            {"strips packbits", {"-c", "packbits"}},
            {"strips big-endian lzw predictor", {"-B", "-c", "lzw:2"}},
            {"bigtiff strips", {"-8", "-c", "zip"}},
            {"tiles none", {"-t", "-c", "none"}},
            {"tiles lzw 256", {"-t", "-w", "256", "-l", "256", "-c", "lzw"}},
            {"tiles zip 1024", {"-t", "-w", "1024", "-l", "1024", "-c", "zip"}},
            {"tiles 512 zip predictor", {"-t", "-w", "512", "-l", "512", "-c", "zip:2"}},
            {"tiles 512 big-endian", {"-B", "-t", "-w", "512", "-l", "512", "-c", "lzw"}},
            {"bigtiff tiles", {"-8", "-t", "-c", "packbits"}}};
        for (const auto& f : {QPair<const char*, int>{"8", 1}, {"16", 2}, {"float", 4}}) {
            for (const auto& c : cases) {
                if (f.second == 4 && QString(c.first).contains("predictor"))
                    continue;
                QTest::addRow("%s %s", f.first, c.first) << f.second << c.second << false << false;
                if (QString(c.first).contains("tiles"))
                    QTest::addRow("%s %s lazy", f.first, c.first) << f.second << c.second << true << true;
            }
            if (f.second == 4) // the floating-point predictor is for float samples
                QTest::addRow("%s float predictor", f.first) << f.second << QStringList{"-c", "zip:3"} << true << false;
        }
    }

    // Files written by libtiff's tiffcp (strips, tiles, BigTIFF, compressions,
    // predictors, big-endian) read with the pixels libvips decodes, through every reader.
    void weReadPeerFiles()
    {
        QFETCH(int, format);
        QFETCH(QStringList, arguments);
        QFETCH(bool, tiledImage);
        QFETCH(bool, lazy);
        VISTREL_REQUIRE_TOOL(tiffcp, "tiffcp");
        VISTREL_REQUIRE_TOOL(vips, "vips");
        if (!sources.contains(format)) {
            const QString written = writeSource(QString("source%1.tif").arg(format), ZqImageFormat(format));
            QVERIFY(!written.isEmpty());
            const QByteArray expected = vipsSamples(vips, written, dir.path());
            QCOMPARE(expected.size(), qsizetype(700 * 600 * 3 * format));
            sources.insert(format, {written, expected});
        }
        const QString source = sources.value(format).first;
        const QString file = path("peer.tif");
        QFile::remove(file);
        QCOMPARE(VistrelTest::runTool(tiffcp, arguments + QStringList{source, file}), 0);
        QSharedPointer<ZqImage> image = loadFile(file, tiledImage, lazy);
        QVERIFY(image);
        QCOMPARE(int(image->format), format);
        QVERIFY(colourSamples(*image) == sources.value(format).second);
    }

    // ImageMagick's and libvips' own TIFF files (with unassociated alpha,
    // vips pyramids of small tiles) read with the same pixels as their PNGs.
    void weReadPeerWriters_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addRow("convert lzw") << "convert" << QStringList{"-compress", "lzw"};
        QTest::addRow("convert zip alpha") << "convert" << QStringList{"-alpha", "set", "-compress", "zip"};
        QTest::addRow("convert tiles") << "convert" << QStringList{"-define", "tiff:tile-geometry=256x256"};
        QTest::addRow("vips deflate") << "vips" << QStringList{"[compression=deflate]"};
        QTest::addRow("vips pyramid") << "vips" << QStringList{"[compression=lzw,tile,pyramid]"};
        QTest::addRow("vips jpeg tiles") << "vips" << QStringList{"[compression=jpeg,Q=100,tile]"};
    }

    void weReadPeerWriters()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        VISTREL_REQUIRE_TOOL(program, tool);
        QImage picture(1030, 700, QImage::Format_RGBA8888);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(x & 255, y & 255, (x * y) & 255, 255));
        const QString png = path("picture.png");
        QVERIFY(picture.save(png));
        const QString file = path("peerwriter.tif");
        QFile::remove(file);
        if (tool == "convert")
            QCOMPARE(VistrelTest::runTool(program, QStringList{png} + arguments + QStringList{file}), 0);
        else
            QCOMPARE(VistrelTest::runTool(program, {"copy", png, file + arguments.first()}), 0);
        const bool lossy = arguments.first().contains("jpeg");
        for (bool tiledImage : {false, true}) {
            QSharedPointer<ZqImage> image = loadFile(file, tiledImage, tiledImage);
            QVERIFY(image);
            const int worst = maxDifference(image->toQImage(), picture);
            QVERIFY2(worst <= (lossy ? 12 : 0), qPrintable(QString::number(worst)));
        }
    }

    // EXIF written by exiftool is read by us, and ours is read by exiftool.
    void exifWithExiftool()
    {
        VISTREL_REQUIRE_TOOL(exiftool, "exiftool");
        const QString file = writeSource("exif.tif", ZqImageFormat8, 300, 200);
        QCOMPARE(VistrelTest::runTool(exiftool, {"-overwrite_original", "-GPSLatitude=12.5", "-GPSLatitudeRef=S",
                                                 "-GPSLongitude=100.25", "-GPSLongitudeRef=E",
                                                 "-DateTimeOriginal=2020:01:02 03:04:05", "-Artist=Somebody", file}),
                 0);
        QSharedPointer<ZqImage> image = loadFile(file, false);
        QVERIFY(image);
        QVERIFY(std::abs(image->metadata->latitude + 12.5) < 1e-6);
        QVERIFY(std::abs(image->metadata->longitude - 100.25) < 1e-6);
        QCOMPARE(image->metadata->captureDateTime.date(), QDate(2020, 1, 2));
        QCOMPARE(image->metadata->author, QString("Somebody"));

        for (const char* compress : {"none", "zip"}) {
            QSharedPointer<ZqImage> ours = makeImage(QString(compress) == "zip", ZqImageFormat16, 600, 600);
            ours->decodeExif(exifBlock());
            ours->saveProperties.map.insert("compress", compress);
            const QString written = path("exifout.tif");
            QVERIFY(ours->save(written, nullptr));
            QByteArray out;
            QCOMPARE(VistrelTest::runTool(exiftool, {"-n", "-s3", "-GPSLatitude", "-GPSLongitude",
                                                     "-DateTimeOriginal", written},
                                          &out),
                     0);
            const QStringList lines = QString::fromLatin1(out).trimmed().split('\n');
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[0].toDouble(), 47.5);
            QCOMPARE(lines[1].toDouble(), -8.25);
            QCOMPARE(lines[2], QString("2021:06:07 08:09:10"));
        }
    }

    // Alpha is stored associated: without alpha the picture lies over black.
    void alphaIsPremultiplied()
    {
        for (bool noAlpha : {false, true}) {
            ZqImage image(4, 4, ZqImageFormat8, ZqColor(1, 0.5f, 0, 0.5f));
            image.saveProperties.map.insert("noalpha", noAlpha);
            const QString file = path("alpha.tif");
            QVERIFY(image.save(file, nullptr));
            ZqImage back;
            QVERIFY(back.load(file, nullptr));
            const uchar* p = back.data(1, 1, false);
            const uchar* q = image.data(1, 1, false);
            if (noAlpha) {
                QCOMPARE(int(p[3]), 255);
                QVERIFY(std::abs(int(p[0]) - int(q[0]) * int(q[3]) / 255) <= 1);
            } else {
                QCOMPARE(int(p[3]), int(q[3]));
                QVERIFY(std::abs(int(p[0]) - int(q[0])) <= 2);
                QVERIFY(std::abs(int(p[1]) - int(q[1])) <= 2);
            }
        }
    }

    void compressionChoice_data()
    {
        QTest::addColumn<QString>("compress");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("samples");
        QTest::addRow("none") << "none" << false << 0 << 4;
        QTest::addRow("none with the setting") << "none" << true << 1 << 4;
        QTest::addRow("ZIP") << "ZIP" << false << 1 << 4;
        QTest::addRow("lzw") << "lzw" << true << 2 << 4;
        QTest::addRow("packbits") << "packbits" << false << 3 << 4;
        QTest::addRow("webp") << "webp" << false << 5 << 4;
        QTest::addRow("jpeg") << "jpeg" << false << 4 << 3;
        QTest::addRow("jxl") << "jxl" << false << 6 << 4;
    }

    // The save option names the compression, the general setting gives Deflate.
    void compressionChoice()
    {
        QFETCH(QString, compress);
        QFETCH(bool, setting);
        QFETCH(int, code);
        QFETCH(int, samples);
        settings.setValue("general/compresstiff", setting);
        QSharedPointer<ZqImage> image = makeImage(true, ZqImageFormat8, 600, 300);
        image->saveProperties.map.insert("compress", compress);
        image->saveProperties.map.insert("quality", 100);
        const QString extension = compress == "jpeg" ? "jpg" : compress;
        if ((compress == "jpeg" || compress == "jxl")
            && !std::unique_ptr<ZqImageReaderWriter>(ZqImageReaderWriter::factory(image.data(), extension)))
            QSKIP("no writer for the tiles' format here");
        const QString file = path("choice.tif");
        const bool saved = image->save(file, nullptr);
        settings.setValue("general/compresstiff", false);
        QVERIFY(saved);
        ZqImage probe;
        ZqImageReaderWriterTiff reader(&probe);
        QFile device(file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QVERIFY(reader.openFileRead(&device, nullptr, false));
        QCOMPARE(reader.compression, code);
        QCOMPARE(int(reader.samplesPerPixel), samples);
        reader.closeFile();
        QSharedPointer<ZqImage> back = loadFile(file, true, true);
        QVERIFY(back);
        if (compress == "webp" || compress == "jpeg" || compress == "jxl") {
            QVERIFY(maxDifference(back->toQImage(), image->toQImage()) < 40);
        } else {
            QVERIFY(pixels(*back) == pixels(*image));
        }
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("tiledFile");
        for (bool tiledFile : {false, true}) {
            const char* kind = tiledFile ? "tiles" : "strips";
            for (const char* damage : {"truncated half", "truncated header", "truncated directory", "width huge",
                                       "width zero", "height huge", "width wrong", "tile size huge",
                                       "samples five", "bits wrong", "garbage data", "empty", "rows per strip short"}) {
                if ((!tiledFile && QString(damage).startsWith("tile")) || (tiledFile && QString(damage).startsWith("rows")))
                    continue;
                QTest::addRow("%s %s", kind, damage) << QString(damage) << tiledFile;
            }
        }
    }

    // Damaged files fail with a message; nothing crashes, hangs or is sized after their claims.
    void damagedFiles()
    {
        QFETCH(QString, damage);
        QFETCH(bool, tiledFile);
        // The sound file each row damages is written once for strips and once for tiles.
        if (!goodFiles.contains(tiledFile)) {
            QSharedPointer<ZqImage> image = makeImage(tiledFile, ZqImageFormat8, 1000, 800);
            image->saveProperties.map.insert("compress", "lzw");
            const QString good = path(tiledFile ? "goodtiles.tif" : "goodstrips.tif");
            QVERIFY(image->save(good, nullptr));
            QFile in(good);
            QVERIFY(in.open(QIODevice::ReadOnly));
            goodFiles.insert(tiledFile, in.readAll());
        }
        QByteArray bytes = goodFiles.value(tiledFile);
        const quint32 directory = quint32(uchar(bytes[4])) | (quint32(uchar(bytes[5])) << 8)
            | (quint32(uchar(bytes[6])) << 16) | (quint32(uchar(bytes[7])) << 24);
        if (damage == "truncated half")
            bytes.truncate(bytes.size() / 2);
        else if (damage == "truncated header")
            bytes.truncate(6);
        else if (damage == "truncated directory")
            bytes.truncate(directory + 40);
        else if (damage == "width huge")
            QVERIFY(patchTag(bytes, 256, 2000000000u));
        else if (damage == "width zero")
            QVERIFY(patchTag(bytes, 256, 0));
        else if (damage == "height huge")
            QVERIFY(patchTag(bytes, 257, 3000000000u));
        else if (damage == "width wrong")
            QVERIFY(patchTag(bytes, 256, 30000));
        else if (damage == "tile size huge")
            QVERIFY(patchTag(bytes, 322, 1u << 20) && patchTag(bytes, 323, 1u << 20));
        else if (damage == "samples five")
            QVERIFY(patchTag(bytes, 277, 5));
        else if (damage == "bits wrong")
            QVERIFY(patchTag(bytes, 258, 12));
        else if (damage == "garbage data")
            for (qsizetype i = 200; i < directory && i < bytes.size(); i += 3)
                bytes[i] = char(i * 31);
        else if (damage == "empty")
            bytes.clear();
        else if (damage == "rows per strip short")
            QVERIFY(patchTag(bytes, 278, 16));
        for (bool tiledImage : {false, true}) {
            QSharedPointer<ZqImage> target = tiledImage
                ? QSharedPointer<ZqImage>(QSharedPointer<ZqTiledImage>::create())
                : QSharedPointer<ZqImage>::create();
            ZqImageReaderWriterTiff reader(target.data());
            QBuffer device(&bytes);
            device.open(QIODevice::ReadOnly);
            auto progress = QSharedPointer<ZqProgress>::create();
            const bool ok = reader.load(&device, progress);
            QVERIFY2(!ok, qPrintable(damage));
            QVERIFY(!reader.errorString().isEmpty());
            QVERIFY(!progress->lastError().isEmpty());
            // Claims the data cannot back are refused before the image is sized after them.
            if (damage.contains("huge"))
                QCOMPARE(target->width(), 0);
        }
    }

    void failedWrite_data()
    {
        QTest::addColumn<bool>("tiledImage");
        QTest::addColumn<QString>("compress");
        QTest::addColumn<int>("room");
        for (int room : {0, 100, 300000}) {
            for (const char* compress : {"none", "zip"}) {
                QTest::addRow("strips %s room %d", compress, room) << false << compress << room;
                QTest::addRow("tiles %s room %d", compress, room) << true << compress << room;
            }
        }
    }

    // A write that the device refuses never reports success.
    void failedWrite()
    {
        QFETCH(bool, tiledImage);
        QFETCH(QString, compress);
        QFETCH(int, room);
        QSharedPointer<ZqImage> image = makeImage(tiledImage, ZqImageFormat8, 1200, 900);
        image->saveProperties.map.insert("compress", compress);
        FailingDevice device(room);
        device.open(QIODevice::ReadWrite);
        ZqImageReaderWriterTiff writer(image.data());
        auto progress = QSharedPointer<ZqProgress>::create();
        QVERIFY(!writer.save(&device, progress));
        QVERIFY(!writer.errorString().isEmpty());
        QVERIFY(!progress->lastError().isEmpty());
    }

    void fullDisk()
    {
        QFile full("/dev/full");
        if (!full.exists())
            QSKIP("no /dev/full here");
        for (bool tiledImage : {false, true}) {
            QSharedPointer<ZqImage> image = makeImage(tiledImage, ZqImageFormat16, 800, 700);
            QVERIFY(full.open(QIODevice::WriteOnly));
            ZqImageReaderWriterTiff writer(image.data());
            QVERIFY(!writer.save(&full, nullptr));
            full.close();
            QVERIFY2(!writer.errorString().isEmpty(), "no message");
        }
        QFile closed(path("closed.tif"));
        ZqImage image(10, 10, ZqImageFormat8, ZqColor(1, 1, 1, 1));
        ZqImageReaderWriterTiff writer(&image);
        QVERIFY(!writer.save(&closed, nullptr));
    }

    // The LZW decoder stops at a code it cannot know and never writes past its limit.
    void lzwDecoder()
    {
        // 9-bit codes, most significant bit first: Clear, 'A', 'B', 258 ("AB"), 300, 'C'.
        auto pack = [](const QList<int>& codes) {
            QByteArray bytes;
            quint32 acc = 0;
            int bits = 0;
            for (int code : codes) {
                acc = (acc << 9) | quint32(code);
                bits += 9;
                while (bits >= 8) {
                    bytes += char((acc >> (bits - 8)) & 0xff);
                    bits -= 8;
                }
            }
            bytes += char((acc << (8 - bits)) & 0xff);
            return bytes + QByteArray(2, 0);
        };
        uchar out[16] = {};
        QCOMPARE(decode_lzw(pack({256, 'A', 'B', 258, 257}), out, 16), 4);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 4), QByteArray("ABAB"));
        QCOMPARE(decode_lzw(pack({256, 'A', 'B', 300, 'C', 257}), out, 16), 2);
        QCOMPARE(decode_lzw(pack({256, 'A', 'B', 258, 257}), out, 3), 2);

        uchar packed[] = {0xFE, 'x', 0x01, 'a', 'b', 0x80, 0xFF};
        uchar unpacked[8] = {};
        QCOMPARE(unpack(packed, unpacked, int(sizeof(packed)), 4), 4);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(unpacked), 4), QByteArray("xxxa"));
        QCOMPARE(unpack(packed, unpacked, int(sizeof(packed)), 8), 5);
    }
};

VISTREL_TEST_MAIN(TestImageTiff)
#include "tst_zqimagetiff.moc"
