#include "vistreltest.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

#include "codecmemory.h"
#include "failingdevice.h"
#include "zqimage.h"
#include "zqimagejxl.h"
#include "zqimagemeta.h"
#include "zqtiledimage.h"

namespace {
// Noise over gradients, so that files are large enough to need several input refills.
void paint(ZqImage& image, int w, int h, ZqImageFormat format, bool noisy = true)
{
    image.init(w, h, format, ZqColor(0, 0, 0, 1));
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const float noise = noisy ? float(seed >> 24) / 255.0f * 0.3f : 0.0f;
            image.setPixel(x, y, float(x) / float(w) * 0.7f + noise, float(y) / float(h) * 0.7f, 0.5f - noise,
                           (x + y) % 9 == 0 ? 0.4f : 1.0f);
        }
}

// Largest and mean difference of the stored channel values (0 to 1 scale).
void compare(ZqImage& a, ZqImage& b, float& worst, float& mean, bool alpha = true)
{
    worst = 0.0f;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const ZqColor p = a.pixel(x, y), q = b.pixel(x, y);
            const float d[4] = {p.r - q.r, p.g - q.g, p.b - q.b, alpha ? p.a - q.a : 0.0f};
            for (float v : d) {
                worst = qMax(worst, std::fabs(v));
                sum += std::fabs(v);
            }
        }
    mean = float(sum / (4.0 * a.width() * a.height()));
}

// Whether the stored samples equal those of an RGBA8888 or RGBA64 picture (straight
// alpha); alpha may differ by alphaTolerance steps.
bool sameSamples(ZqImage& image, const QImage& picture, int alphaTolerance = 0)
{
    if (image.width() != picture.width() || image.height() != picture.height())
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() * 4; ++x) {
            const int limit = x % 4 == 3 ? alphaTolerance : 0;
            const int ours = image.format == ZqImageFormat16
                ? reinterpret_cast<const quint16*>(image.data(0, unsigned(y), false))[x]
                : image.data(0, unsigned(y), false)[x];
            const int theirs = image.format == ZqImageFormat16
                ? reinterpret_cast<const quint16*>(picture.constScanLine(y))[x]
                : picture.constScanLine(y)[x];
            if (qAbs(ours - theirs) > limit) {
                qWarning() << "sample" << x << "of row" << y << "is" << ours << "instead of" << theirs;
                return false;
            }
        }
    return true;
}

QByteArray saveJxl(ZqImage& image, QString* error = nullptr)
{
    return CodecMemory::encode<ZqImageReaderWriterJxl>(&image, error);
}

bool loadJxl(ZqImage& image, const QByteArray& bytes, QString* error = nullptr)
{
    return CodecMemory::decode<ZqImageReaderWriterJxl>(bytes, &image, error);
}
} // namespace

class TestZqImageJxl : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void iccProfile();
    void tiledTarget();
    void loadMeta();
    void targetMismatch();
    void damaged_data();
    void damaged();
    void failedWrite();
    void peers_data();
    void peers();
    void writtenForPeers_data();
    void writtenForPeers();
};

void TestZqImageJxl::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("useHalf");
    QTest::addColumn<bool>("noAlpha");
    QTest::addColumn<float>("maxError");
    QTest::addColumn<float>("meanError");
    QTest::newRow("8-bit lossless") << int(ZqImageFormat8) << 100 << false << false << 0.0f << 0.0f;
    QTest::newRow("16-bit lossless") << int(ZqImageFormat16) << 100 << false << false << 0.0f << 0.0f;
    QTest::newRow("float lossless") << int(ZqImageFormatFloat) << 100 << false << false << 0.0f << 0.0f;
    // Half floats keep 11 significant bits.
    QTest::newRow("float as half") << int(ZqImageFormatFloat) << 100 << true << false << 1e-3f << 2e-4f;
    QTest::newRow("8-bit lossy 90") << int(ZqImageFormat8) << 90 << false << false << 0.35f << 0.03f;
    QTest::newRow("16-bit lossy 90") << int(ZqImageFormat16) << 90 << false << false << 0.35f << 0.03f;
    QTest::newRow("8-bit without alpha") << int(ZqImageFormat8) << 100 << false << true << 0.0f << 0.0f;
}

void TestZqImageJxl::roundTrip()
{
    QFETCH(int, format);
    QFETCH(int, quality);
    QFETCH(bool, useHalf);
    QFETCH(bool, noAlpha);
    QFETCH(float, maxError);
    QFETCH(float, meanError);
    ZqImage source;
    paint(source, 300, 260, ZqImageFormat(format), quality == 100);
    source.saveProperties.map["quality"] = quality;
    source.saveProperties.map["usehalf"] = useHalf;
    source.saveProperties.map["noalpha"] = noAlpha;
    source.saveProperties.map["effort"] = 3;
    QString error;
    const QByteArray bytes = saveJxl(source, &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));
    QVERIFY(bytes.size() > 65536 || quality < 100); // several input refills on reading
    ZqImage read;
    QVERIFY2(loadJxl(read, bytes, &error), qPrintable(error));
    QCOMPARE(read.format, ZqImageFormat(format));
    QCOMPARE(read.width(), 300);
    QCOMPARE(read.height(), 260);
    float worst = 0, mean = 0;
    compare(source, read, worst, mean, !noAlpha);
    QVERIFY2(worst <= maxError && mean <= meanError, qPrintable(QStringLiteral("max %1 mean %2").arg(worst).arg(mean)));
    if (noAlpha) // stored alpha at its maximum
        QCOMPARE(read.data(0, 0, false)[3], uchar(255));
}

void TestZqImageJxl::iccProfile()
{
    const QByteArray adobe = ZqImage::getIccProfile(QStringLiteral("AdobeRGB1998"));
    if (adobe.isEmpty())
        QSKIP("no built-in Adobe RGB profile");
    ZqImage source;
    paint(source, 40, 30, ZqImageFormat16, false);
    source.profileData = adobe;
    source.saveProperties.map["quality"] = 100;
    ZqImage read;
    QVERIFY(loadJxl(read, saveJxl(source)));
    QCOMPARE(read.profileData, adobe);

    // Without a profile: sRGB for integer images, linear sRGB for float ones.
    for (ZqImageFormat format : {ZqImageFormat8, ZqImageFormatFloat}) {
        ZqImage plain;
        paint(plain, 20, 20, format, false);
        plain.saveProperties.map["quality"] = 100;
        ZqImage back;
        QVERIFY(loadJxl(back, saveJxl(plain)));
        QVERIFY(!back.profileData.isEmpty());
        const QString description = ZqImage::iccProfileDescription(back.profileData);
        QVERIFY2(description.contains("sRGB") || description.contains("RGB"), qPrintable(description));
        QCOMPARE(description.contains("Lin", Qt::CaseInsensitive) || description.contains("linear", Qt::CaseInsensitive)
                     || description.contains("g1", Qt::CaseInsensitive),
                 format == ZqImageFormatFloat);
    }
}

void TestZqImageJxl::tiledTarget()
{
    // Runs of decoded pixels cross the tile columns at 512 and 1024.
    ZqImage source;
    paint(source, 1100, 600, ZqImageFormat8);
    source.saveProperties.map["quality"] = 100;
    source.saveProperties.map["effort"] = 1;
    ZqTiledImage read;
    QVERIFY(loadJxl(read, saveJxl(source)));
    for (int y : {0, 511, 512, 599})
        for (int x : {0, 511, 512, 1023, 1024, 1099}) {
            const ZqColor p = source.pixel(x, y), q = read.pixel(x, y);
            QVERIFY2(p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
}

void TestZqImageJxl::loadMeta()
{
    ZqImageMeta meta;
    ZqImageReaderWriterJxl reader(&meta);
    QVERIFY(!reader.loadMeta(static_cast<QIODevice*>(nullptr)));

    ZqImage source;
    paint(source, 64, 48, ZqImageFormat16);
    QByteArray bytes = saveJxl(source);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(reader.loadMeta(&buffer));
    QCOMPARE(meta.width(), 64);
    QCOMPARE(meta.height(), 48);
    QCOMPARE(meta.format, ZqImageFormat16);
    QCOMPARE(meta.loadState, 1);
    QVERIFY(!meta.profileData.isEmpty());

    // Pixels cannot be decoded into an image without pixels.
    ZqImageMeta other;
    ZqImageReaderWriterJxl pixelReader(&other);
    buffer.seek(0);
    QVERIFY(!pixelReader.load(&buffer, nullptr));
}

void TestZqImageJxl::targetMismatch()
{
    ZqImage source;
    paint(source, 30, 20, ZqImageFormat8);
    const QByteArray bytes = saveJxl(source);
    ZqImage otherSize(31, 20, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    QString error;
    QVERIFY(!loadJxl(otherSize, bytes, &error));
    QVERIFY(!error.isEmpty());
    ZqImage otherWidth(30, 20, ZqImageFormat16, ZqColor(0, 0, 0, 0));
    QVERIFY(!loadJxl(otherWidth, bytes));
}

void TestZqImageJxl::damaged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("truncated half") << "half"
                                    << "Error, already provided all input";
    QTest::newRow("truncated by 10 bytes") << "tail"
                                           << "Error, already provided all input";
    QTest::newRow("signature only") << "signature"
                                    << "Error, already provided all input";
    QTest::newRow("garbage after signature") << "garbage"
                                             << "";
    QTest::newRow("empty") << "empty"
                           << "";
}

void TestZqImageJxl::damaged()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    ZqImage source;
    paint(source, 200, 150, ZqImageFormat8);
    source.saveProperties.map["quality"] = 100;
    QByteArray bytes = saveJxl(source);
    if (damage == "half")
        bytes.truncate(bytes.size() / 2);
    else if (damage == "tail")
        bytes.chop(10);
    else if (damage == "signature")
        bytes.truncate(2);
    else if (damage == "garbage")
        for (int i = 2; i < bytes.size(); ++i)
            bytes[i] = char((i * 37) & 0xff);
    else if (damage == "empty")
        bytes.clear();
    ZqImage read;
    QString error;
    QVERIFY(!loadJxl(read, bytes, &error));
    QVERIFY2(!error.isEmpty(), qPrintable(damage));
    if (!message.isEmpty())
        QCOMPARE(error, message);
}

void TestZqImageJxl::failedWrite()
{
    ZqImage source;
    paint(source, 120, 90, ZqImageFormat8);
    verifyFailedWrites<ZqImageReaderWriterJxl>(&source, {0, 50});
}

void TestZqImageJxl::peers_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<float>("maxError");
    QTest::newRow("8-bit lossless") << 8 << "0" << 0.0f;
    QTest::newRow("16-bit lossless") << 16 << "0" << 0.0f;
    QTest::newRow("8-bit lossy") << 8 << "1" << 0.12f;
    QTest::newRow("8-bit grey lossless") << -8 << "0" << 0.0f;
}

void TestZqImageJxl::peers()
{
    QFETCH(int, depth);
    QFETCH(QString, distance);
    QFETCH(float, maxError);
    VISTREL_REQUIRE_TOOL(cjxl, "cjxl");
    QTemporaryDir dir;
    const bool grey = depth < 0;
    depth = qAbs(depth);
    QImage picture(97, 61, grey ? QImage::Format_Grayscale8 : depth == 16 ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 673), quint16(grey ? x * 673 : y * 1070),
                                                            quint16(grey ? x * 673 : (x * y) % 65536),
                                                            x % 7 == 0 && !grey ? 30000 : 65535));
    const QString png = dir.filePath("in.png");
    QVERIFY(picture.save(png));
    const QString jxl = dir.filePath("peer.jxl");
    QByteArray err;
    QVERIFY2(VistrelTest::runTool(cjxl, {png, jxl, "-d", distance, "-e", "3"}, nullptr, &err) == 0, err.constData());
    ZqImage read;
    QVERIFY(read.load(jxl, nullptr));
    QCOMPARE(read.format, depth == 16 ? ZqImageFormat16 : ZqImageFormat8);
    QCOMPARE(read.profileData.isEmpty(), grey);
    if (maxError == 0.0f) {
        // What the PNG holds (Qt stores its alpha in 8 bits), as cjxl saw it.
        const QImage png16 = QImage(png).convertToFormat(QImage::Format_RGBA64);
        // cjxl 0.7 keeps the alpha of a 16-bit PNG in 8 bits (libvips reads the file the same way).
        QVERIFY(sameSamples(read, depth == 16 ? png16 : png16.convertToFormat(QImage::Format_RGBA8888),
                            depth == 16 ? 257 : 0));
    } else {
        ZqImage expected;
        expected.fromQImage(picture, ZqImageFormat8);
        float worst = 0, mean = 0;
        compare(expected, read, worst, mean);
        QVERIFY2(worst <= maxError, qPrintable(QString::number(worst)));
    }
}

void TestZqImageJxl::writtenForPeers_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QStringList>("arguments"); // before the file we write and the PNG it makes
    QTest::newRow("libjxl") << QStringLiteral("djxl") << QStringList();
    QTest::newRow("libvips") << QStringLiteral("vips") << QStringList{"copy"};
}

void TestZqImageJxl::writtenForPeers()
{
    QFETCH(QString, peer);
    QFETCH(QStringList, arguments);
    VISTREL_REQUIRE_TOOL(tool, peer);
    QTemporaryDir dir;
    ZqImage source;
    paint(source, 150, 90, ZqImageFormat8);
    source.saveProperties.map["quality"] = 100;
    const QString ours = dir.filePath("ours.jxl");
    QVERIFY(source.save(ours, nullptr));
    const QString png = dir.filePath("peer.png");
    QCOMPARE(VistrelTest::runTool(tool, arguments + QStringList{ours, png}), 0);
    QVERIFY(sameSamples(source, QImage(png).convertToFormat(QImage::Format_RGBA8888)));
}

VISTREL_TEST_MAIN(TestZqImageJxl)
#include "tst_zqimagejxl.moc"
