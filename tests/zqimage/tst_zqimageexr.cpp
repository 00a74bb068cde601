#include "vistreltest.h"

#include <QBuffer>
#include <QtEndian>
#include <QTemporaryDir>

#include <cmath>

#include "codecmemory.h"
#include "failingdevice.h"
#include "zqimage.h"
#include "zqimageexr.h"
#include "zqimagemeta.h"
#include "zqtiledimage.h"

namespace {
// Straight float RGBA test picture with partial transparency and values above 1.
void paint(ZqImage& image, int w, int h, ZqImageFormat format)
{
    image.init(w, h, format, ZqColor(0, 0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelGamma(x, y, float(x % 97) / 96.0f * (format == ZqImageFormatFloat ? 3.0f : 1.0f),
                                float(y % 53) / 52.0f, float((x + y) % 7) / 6.0f,
                                (x + 3 * y) % 5 == 0 ? 0.5f : 1.0f);
}

QByteArray saveExr(ZqImage& image)
{
    return CodecMemory::encode<ZqImageReaderWriterExr>(&image, nullptr);
}

bool loadExr(ZqImage& image, const QByteArray& bytes, QString* error = nullptr)
{
    return CodecMemory::decode<ZqImageReaderWriterExr>(bytes, &image, error);
}

// Largest difference between the linear colours of two images of one size.
float maxDifference(ZqImage& a, ZqImage& b, bool relative)
{
    float worst = 0.0f;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const ZqColor p = a.pixelGamma(x, y), q = b.pixelGamma(x, y);
            const float d[4] = {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
            const float m[4] = {p.r, p.g, p.b, p.a};
            for (int i = 0; i < 4; ++i)
                worst = qMax(worst, std::fabs(d[i]) / (relative ? qMax(std::fabs(m[i]), 1.0f) : 1.0f));
        }
    return worst;
}

// Position of the line offset table: behind the header's attribute list.
int headerEnd(const QByteArray& exr)
{
    int pos = 8;
    while (pos < exr.size() && exr[pos] != 0) {
        pos = int(exr.indexOf('\0', pos)) + 1;   // name
        pos = int(exr.indexOf('\0', pos)) + 1;   // type
        qint32 size;
        memcpy(&size, exr.constData() + pos, 4);
        pos += 4 + size;
    }
    return pos + 1;
}

// Moves the data window of a scanline file by (dx, dy), keeping the chunks consistent.
QByteArray shiftDataWindow(QByteArray exr, qint32 dx, qint32 dy, int chunks)
{
    const int at = int(exr.indexOf(QByteArray("dataWindow\0box2i\0", 17))) + 17 + 4;
    qint32 box[4];
    memcpy(box, exr.constData() + at, 16);
    box[0] += dx, box[1] += dy, box[2] += dx, box[3] += dy;
    memcpy(exr.data() + at, box, 16);
    const int table = headerEnd(exr);
    for (int i = 0; i < chunks; ++i) {
        const qint64 offset = qFromLittleEndian<qint64>(exr.mid(table + 8 * i, 8).constData());
        const qint32 y = qFromLittleEndian<qint32>(exr.mid(int(offset), 4).constData()) + dy;
        qToLittleEndian<qint32>(y, exr.data() + offset);
    }
    return exr;
}

QByteArray setDataWindow(QByteArray exr, qint32 x0, qint32 y0, qint32 x1, qint32 y1)
{
    const int at = int(exr.indexOf(QByteArray("dataWindow\0box2i\0", 17))) + 17 + 4;
    const qint32 box[4] = {x0, y0, x1, y1};
    memcpy(exr.data() + at, box, 16);
    return exr;
}
} // namespace

class TestZqImageExr : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void halfLimits();
    void dataWindowOffset();
    void tiledBands();
    void loadMeta();
    void targetMismatch();
    void fromMemory();
    void damaged_data();
    void damaged();
    void failedWrite_data();
    void failedWrite();
    void peers_data();
    void peers();
};

void TestZqImageExr::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("8-bit") << int(ZqImageFormat8);
    QTest::newRow("16-bit") << int(ZqImageFormat16);
    QTest::newRow("float") << int(ZqImageFormatFloat);
}

void TestZqImageExr::roundTrip()
{
    QFETCH(int, format);
    ZqImage source;
    paint(source, 131, 77, ZqImageFormat(format));
    const QByteArray bytes = saveExr(source);
    QVERIFY(!bytes.isEmpty());
    ZqImage read;
    QVERIFY(loadExr(read, bytes));
    QCOMPARE(read.format, ZqImageFormatFloat);
    QCOMPARE(read.width(), 131);
    QCOMPARE(read.height(), 77);
    // Half floats keep 11 significant bits; premultiplying and dividing by 0.5 is exact.
    QVERIFY2(maxDifference(source, read, true) < 2e-3f, qPrintable(QString::number(maxDifference(source, read, true))));
}

void TestZqImageExr::halfLimits()
{
    ZqImage source(3, 1, ZqImageFormatFloat, ZqColor(0, 0, 0, 1));
    source.setPixel(0, 0, 70000.0f, 1e-8f, 0.25f, 1.0f);
    source.setPixel(1, 0, 0.25f, 0.5f, 0.125f, 0.5f);
    source.setPixel(2, 0, 0.7f, 0.2f, 0.1f, 0.0f);
    ZqImage read;
    QVERIFY(loadExr(read, saveExr(source)));
    const ZqColor big = read.pixel(0, 0);
    QVERIFY(std::isinf(big.r));
    QCOMPARE(big.g, 0.0f);
    QCOMPARE(big.b, 0.25f);
    const ZqColor half = read.pixel(1, 0);
    QCOMPARE(half.r, 0.25f);
    QCOMPARE(half.g, 0.5f);
    QCOMPARE(half.b, 0.125f);
    QCOMPARE(half.a, 0.5f);
    // Fully transparent colour is stored premultiplied, so it reads as black.
    const ZqColor clear = read.pixel(2, 0);
    QCOMPARE(clear.a, 0.0f);
    QCOMPARE(clear.r, 0.0f);
}

void TestZqImageExr::dataWindowOffset()
{
    ZqImage source;
    paint(source, 100, 100, ZqImageFormatFloat);
    // ZIP keeps 16 rows per chunk: 7 chunks for 100 rows.
    const QByteArray moved = shiftDataWindow(saveExr(source), -10, 5, 7);
    ZqImage read;
    QString error;
    QVERIFY2(loadExr(read, moved, &error), qPrintable(error));
    QCOMPARE(read.width(), 100);
    QCOMPARE(read.height(), 100);
    QVERIFY(maxDifference(source, read, true) < 2e-3f);
}

void TestZqImageExr::tiledBands()
{
    // Three bands of 512 rows, the last one short, into a tiled image.
    ZqImage source;
    paint(source, 600, 1100, ZqImageFormatFloat);
    const QByteArray bytes = saveExr(source);
    ZqTiledImage read;
    QVERIFY(loadExr(read, bytes));
    QCOMPARE(read.height(), 1100);
    for (int y : {0, 511, 512, 1023, 1024, 1099})
        for (int x : {0, 511, 512, 599}) {
            const ZqColor p = source.pixel(x, y), q = read.pixel(x, y);
            QVERIFY2(std::fabs(p.r - q.r) < 4e-3f && std::fabs(p.g - q.g) < 2e-3f && p.a == q.a,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
}

void TestZqImageExr::loadMeta()
{
    ZqImage source;
    paint(source, 40, 30, ZqImageFormatFloat);
    QByteArray bytes = saveExr(source);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ZqImageMeta meta;
    ZqImageReaderWriterExr reader(&meta);
    QVERIFY(reader.loadMeta(&buffer));
    QCOMPARE(meta.width(), 40);
    QCOMPARE(meta.height(), 30);
    QCOMPARE(meta.loadState, 1);

    buffer.seek(0);
    ZqImage other(41, 30, ZqImageFormatFloat, ZqColor(0, 0, 0, 0));
    ZqImageReaderWriterExr otherReader(&other);
    QVERIFY(!otherReader.loadMeta(&buffer));
    QVERIFY(!other.isActive());
}

void TestZqImageExr::targetMismatch()
{
    ZqImage source;
    paint(source, 20, 10, ZqImageFormatFloat);
    ZqImage eightBit(20, 10, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    QString error;
    QVERIFY(!loadExr(eightBit, saveExr(source), &error));
    QVERIFY(!eightBit.isActive());
    QVERIFY(!error.isEmpty());
}

void TestZqImageExr::fromMemory()
{
    ZqImage source;
    paint(source, 33, 17, ZqImageFormatFloat);
    QByteArray bytes = saveExr(source);
    ZqImage read;
    QVERIFY(read.fromData(&bytes, nullptr));
    QCOMPARE(read.width(), 33);
    QVERIFY(maxDifference(source, read, true) < 2e-3f);

    // Through a file and the registry, by extension.
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.exr");
    QVERIFY(source.save(path, nullptr));
    ZqImage loaded;
    QVERIFY(loaded.load(path, nullptr));
    QVERIFY(maxDifference(source, loaded, true) < 2e-3f);
}

void TestZqImageExr::damaged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated half") << "half";
    QTest::newRow("truncated header") << "header";
    QTest::newRow("truncated last chunk") << "tail";
    QTest::newRow("empty") << "empty";
    QTest::newRow("inverted data window") << "inverted";
    QTest::newRow("impossible dimensions") << "huge";
    QTest::newRow("garbage chunks") << "garbage";
}

void TestZqImageExr::damaged()
{
    QFETCH(QString, damage);
    ZqImage source;
    paint(source, 64, 64, ZqImageFormatFloat);
    QByteArray bytes = saveExr(source);
    if (damage == "half")
        bytes.truncate(bytes.size() / 2);
    else if (damage == "header")
        bytes.truncate(30);
    else if (damage == "tail")
        bytes.chop(10);
    else if (damage == "empty")
        bytes.clear();
    else if (damage == "inverted")
        bytes = setDataWindow(bytes, 10, 10, 0, 0);
    else if (damage == "huge")
        bytes = setDataWindow(bytes, 0, 0, 2000000000, 2000000000);
    else if (damage == "garbage")
        for (int i = headerEnd(bytes) + 40; i < bytes.size(); i += 3)
            bytes[i] = char(0xA5);
    ZqImage read;
    QString error;
    QVERIFY(!loadExr(read, bytes, &error));
    QVERIFY2(!error.isEmpty(), qPrintable(damage));
    qInfo() << damage << error;
}

void TestZqImageExr::failedWrite_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("nothing written") << qint64(0);
    QTest::newRow("header only") << qint64(300);
    QTest::newRow("all but the end") << qint64(-200);
}

void TestZqImageExr::failedWrite()
{
    QFETCH(qint64, limit);
    ZqImage source;
    paint(source, 200, 150, ZqImageFormatFloat);
    if (limit < 0)
        limit += saveExr(source).size();
    verifyFailedWrites<ZqImageReaderWriterExr>(&source, {limit});
}

void TestZqImageExr::peers_data()
{
    QTest::addColumn<QString>("peer");
    QTest::newRow("libvips") << QStringLiteral("vips");
    QTest::newRow("OpenEXR") << QStringLiteral("exrmaketiled");
}

void TestZqImageExr::peers()
{
    QFETCH(QString, peer);
    VISTREL_REQUIRE_TOOL(tool, peer);
    QTemporaryDir dir;
    ZqImage source(90, 70, ZqImageFormatFloat, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x)
            source.setPixel(x, y, x / 30.0f, y / 35.0f, 0.5f, 1.0f);
    const QString ours = dir.filePath("ours.exr");
    QVERIFY(source.save(ours, nullptr));

    if (peer == "vips") {
        // libvips reads the half floats we wrote.
        for (const QPoint& at : {QPoint(0, 0), QPoint(89, 69), QPoint(45, 20)}) {
            QByteArray out;
            QCOMPARE(VistrelTest::runTool(tool, {"getpoint", ours, QString::number(at.x()), QString::number(at.y())},
                                          &out),
                     0);
            const QStringList values = QString::fromLatin1(out).simplified().split(' ');
            QCOMPARE(values.size(), 4);
            const ZqColor c = source.pixel(at.x(), at.y());
            QVERIFY(std::fabs(values[0].toFloat() - c.r) < 2e-3f);
            QVERIFY(std::fabs(values[1].toFloat() - c.g) < 2e-3f);
            QVERIFY(std::fabs(values[2].toFloat() - c.b) < 2e-3f);
            QVERIFY(values[3].toFloat() == 1.0f || values[3].toFloat() == 255.0f); // libvips may scale alpha
        }
    } else {
        // A tiled, PIZ-compressed file written by the library's own tool.
        const QString tiled = dir.filePath("tiled.exr");
        QCOMPARE(VistrelTest::runTool(tool, {"-z", "piz", "-t", "32", "32", ours, tiled}), 0);
        ZqImage ourRead, peerRead;
        QVERIFY(ourRead.load(ours, nullptr));
        QVERIFY(peerRead.load(tiled, nullptr));
        QCOMPARE(maxDifference(ourRead, peerRead, false), 0.0f);
    }
}

VISTREL_TEST_MAIN(TestZqImageExr)
#include "tst_zqimageexr.moc"
