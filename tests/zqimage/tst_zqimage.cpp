#include "vistreltest.h"

#include <QFile>

#include "zqimage.h"
#include "zqimagemeta.h"

#include <cmath>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(ZqImageFormat)

namespace {
// Reads the raw stored channel values of a pixel whatever the channel width.
QList<double> stored(ZqImage& image, int x, int y)
{
    const uchar* p = image.data(unsigned(x), unsigned(y), false);
    QList<double> v;
    for (int c = 0; c < 4; ++c) {
        if (image.format == ZqImageFormat8)
            v << p[c];
        else if (image.format == ZqImageFormat16)
            v << reinterpret_cast<const quint16*>(p)[c];
        else
            v << reinterpret_cast<const float*>(p)[c];
    }
    return v;
}
} // namespace

class TestImage : public QObject
{
    Q_OBJECT
private slots:
    // The two value scales of each channel width: what a write stores and what a read returns.
    void pixelScales_data()
    {
        QTest::addColumn<ZqImageFormat>("format");
        QTest::addColumn<bool>("gamma");
        QTest::addColumn<float>("in");
        QTest::addColumn<double>("storedColour");
        QTest::addColumn<double>("storedAlpha");
        QTest::addColumn<float>("readColour");
        QTest::addColumn<float>("readAlpha");

        QTest::newRow("8 plain 0.5") << ZqImageFormat8 << false << 0.5f << 128.0 << 128.0 << 0.5f << 0.5f;
        QTest::newRow("8 plain 1.0 saturates") << ZqImageFormat8 << false << 1.0f << 255.0 << 255.0 << 0.99609375f << 0.99609375f;
        QTest::newRow("8 plain 255/256 exact") << ZqImageFormat8 << false << 0.99609375f << 255.0 << 255.0 << 0.99609375f << 0.99609375f;
        QTest::newRow("8 plain negative") << ZqImageFormat8 << false << -0.5f << 0.0 << 0.0 << 0.0f << 0.0f;
        QTest::newRow("16 plain 0.5") << ZqImageFormat16 << false << 0.5f << 32768.0 << 32768.0 << 0.5f << 0.5f;
        QTest::newRow("16 plain 1.0") << ZqImageFormat16 << false << 1.0f << 65535.0 << 65535.0 << float(65535.0 / 65536.0) << float(65535.0 / 65536.0);
        QTest::newRow("float plain 2.5 kept") << ZqImageFormatFloat << false << 2.5f << 2.5 << 2.5 << 2.5f << 2.5f;
        QTest::newRow("float plain negative") << ZqImageFormatFloat << false << -1.0f << 0.0 << 0.0 << 0.0f << 0.0f;
        // Linear light: colour is gamma-coded, alpha stays on the plain scale.
        QTest::newRow("8 gamma 1.0") << ZqImageFormat8 << true << 1.0f << 255.0 << 255.0 << 1.0f << 0.99609375f;
        QTest::newRow("8 gamma 0.5") << ZqImageFormat8 << true << 0.5f << 186.0 << 128.0 << float(std::pow(186 / 255.0, 2.2)) << 0.5f;
        QTest::newRow("8 gamma 0.0") << ZqImageFormat8 << true << 0.0f << 0.0 << 0.0 << 0.0f << 0.0f;
        QTest::newRow("16 gamma 1.0") << ZqImageFormat16 << true << 1.0f << 65535.0 << 65535.0 << 1.0f << float(65535.0 / 65536.0);
        QTest::newRow("16 gamma 0.5") << ZqImageFormat16 << true << 0.5f << 47824.0 << 32768.0 << float(std::pow(47824 / 65535.0, 2.2)) << 0.5f;
        QTest::newRow("float gamma linear") << ZqImageFormatFloat << true << 0.25f << 0.25 << 0.25 << 0.25f << 0.25f;
    }

    void pixelScales()
    {
        QFETCH(ZqImageFormat, format);
        QFETCH(bool, gamma);
        QFETCH(float, in);
        QFETCH(double, storedColour);
        QFETCH(double, storedAlpha);
        QFETCH(float, readColour);
        QFETCH(float, readAlpha);

        ZqImage image(3, 2, format, ZqColor(0, 0, 0, 0));
        if (gamma)
            image.setPixelGamma(2, 1, in, in, in, in);
        else
            image.setPixel(2, 1, in, in, in, in);
        const QList<double> v = stored(image, 2, 1);
        QCOMPARE(v[0], storedColour);
        QCOMPARE(v[2], storedColour);
        QCOMPARE(v[3], storedAlpha);
        const ZqColor c = gamma ? image.pixelGamma(2, 1) : image.pixel(2, 1);
        QVERIFY2(std::fabs(c.r - readColour) < 1e-6f, qPrintable(QString::number(c.r)));
        QVERIFY2(std::fabs(c.a - readAlpha) < 1e-6f, qPrintable(QString::number(c.a)));
        // A neighbouring pixel is untouched.
        QCOMPARE(stored(image, 1, 1)[0], 0.0);
    }

    void plainReadWriteIsExactInverse()
    {
        ZqImage image8(256, 1, ZqImageFormat8, ZqColor(0, 0, 0, 0));
        for (int k = 0; k < 256; ++k)
            image8.data(unsigned(k), 0, true)[0] = uchar(k);
        for (int k = 0; k < 256; ++k) {
            const ZqColor c = image8.pixel(k, 0);
            image8.setPixelPreLocked(k, 0, c);
            QCOMPARE(int(image8.data(unsigned(k), 0, false)[0]), k);
        }
        ZqImage image16(1, 1, ZqImageFormat16, ZqColor(0, 0, 0, 0));
        for (int k : {0, 1, 255, 32767, 65534, 65535}) {
            auto* q = reinterpret_cast<quint16*>(image16.data(0, 0, true));
            q[1] = quint16(k);
            const ZqColor c = image16.pixel(0, 0);
            image16.setPixelPreLocked(0, 0, c.r, c.g, c.b, c.a);
            QCOMPARE(int(reinterpret_cast<quint16*>(image16.data(0, 0, false))[1]), k);
        }
    }

    // Gamma-coded writes give the codes of v^(1/2.2) scaled and rounded half
    // up, on a dense sweep and at every boundary between two codes and on
    // either side of it.
    void gammaWritesMatchPow_data()
    {
        QTest::addColumn<ZqImageFormat>("format");
        QTest::newRow("8-bit") << ZqImageFormat8;
        QTest::newRow("16-bit") << ZqImageFormat16;
    }

    void gammaWritesMatchPow()
    {
        QFETCH(ZqImageFormat, format);
        const int max = format == ZqImageFormat8 ? 255 : 65535;
        ZqImage image(1, 1, format, ZqColor(0, 0, 0, 0));
        auto expected = [max](float v) {
            if (!(v > 0.0f))
                return 0;
            const float s = std::pow(v, 0.45454544f) * float(max);
            return s > float(max) ? max : int(std::floor(s + 0.5f));
        };
        auto written = [&](float v) {
            image.setPixelGamma(0, 0, v, v, v, 1.0f);
            const uchar* p = image.data(0, 0, false);
            return format == ZqImageFormat8 ? int(p[0]) : int(reinterpret_cast<const quint16*>(p)[0]);
        };
        std::vector<float> values = {0.0f, -0.0f, -1.0f, 1e-30f, 1.0f, 1.0000001f, 7.5f,
                                     std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
        for (int k = 0; k <= 200000; ++k) // a dense sweep of [0, 1]
            values.push_back(float(k) / 200000.0f);
        for (int k = 1; k <= max; ++k) {
            // Where code k begins: ((k - 0.5) / max)^2.2, and eight floats either side of it.
            float v = float(std::pow((k - 0.5) / max, 2.2));
            for (int i = 0; i < 8; ++i)
                v = std::nextafter(v, 0.0f);
            for (int i = 0; i < 17; ++i, v = std::nextafter(v, 2.0f))
                values.push_back(v);
        }
        for (float v : values) {
            // The message is built only for a mismatch: over a million values pass here.
            const int got = written(v), want = expected(v);
            if (got != want)
                QFAIL(qPrintable(QString("%1: %2 against %3").arg(double(v), 0, 'g', 10).arg(got).arg(want)));
        }
    }

    void outsideReadsTransparent()
    {
        ZqImage image(4, 3, ZqImageFormat8, ZqColor(1, 1, 1, 1));
        for (QPoint p : {QPoint(-1, 0), QPoint(4, 0), QPoint(0, 3), QPoint(0, -1)}) {
            QCOMPARE(image.pixel(p.x(), p.y()).a, 0.0f);
            QCOMPARE(image.pixelGamma(p.x(), p.y()).r, 0.0f);
        }
        QCOMPARE(image.pixelRgb(3, 2), qRgba(255, 255, 255, 255));
    }

    void fill_data()
    {
        QTest::addColumn<ZqImageFormat>("format");
        QTest::addColumn<float>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("8 one") << ZqImageFormat8 << 1.0f << 255.0;
        QTest::newRow("8 half") << ZqImageFormat8 << 0.5f << 128.0;
        QTest::newRow("8 two") << ZqImageFormat8 << 2.0f << 255.0;
        QTest::newRow("8 negative") << ZqImageFormat8 << -1.0f << 0.0;
        QTest::newRow("8 rounds down") << ZqImageFormat8 << 0.499f << 127.0;
        QTest::newRow("16 half") << ZqImageFormat16 << 0.5f << 32768.0;
        QTest::newRow("16 one") << ZqImageFormat16 << 1.0f << 65535.0;
        QTest::newRow("float") << ZqImageFormatFloat << 3.0f << 3.0;
    }

    void fill()
    {
        QFETCH(ZqImageFormat, format);
        QFETCH(float, value);
        QFETCH(double, expected);
        // Through fill itself: init reads a negative alpha as "do not fill".
        ZqImage image(5, 4, format, ZqColor(0, 0, 0, -1));
        image.fill(ZqColor(value, value, value, value));
        QCOMPARE(stored(image, 0, 0)[0], expected);
        QCOMPARE(stored(image, 4, 3)[3], expected);
    }

    void initStatesAndLimits()
    {
        ZqImage image;
        image.loadState = 3;
        QVERIFY(!image.init(0, 0, ZqImageFormat8, ZqColor(0, 0, 0, 0)));
        QCOMPARE(image.loadState, 0);
        QVERIFY(!image.data(0, 0, false));

        // Negative alpha: no fill, the buffer stays as allocated.
        QVERIFY(image.init(2, 2, ZqImageFormat16, ZqColor(1, 1, 1, -1)));
        QCOMPARE(image.width(), 2);
        QVERIFY(image.gammaTable);
        QCOMPARE(image.gammaTable[65535], 1.0f);

        // Transparent black takes zeroed memory instead of a fill: still every byte zero,
        // also where an opaque image of the same size was just freed.
        for (ZqImageFormat format : {ZqImageFormat8, ZqImageFormat16, ZqImageFormatFloat}) {
            QVERIFY(image.init(64, 64, format, ZqColor(1, 1, 1, 1)));
            QVERIFY(image.init(64, 64, format, ZqColor(0, 0, 0, 0)));
            const QByteArray bytes(reinterpret_cast<const char*>(image.data(0, 0, false)), 64 * 64 * 4 * format);
            QCOMPARE(bytes.count('\0'), bytes.size());
        }

        // Beyond the plain image's limits: refused before allocating, size 0 x 0.
        image.fileName = "keep.png";
        QVERIFY(!image.init(70000, 70000, ZqImageFormat8, ZqColor(0, 0, 0, 0)));
        QCOMPARE(image.width(), 0);
        QCOMPARE(image.height(), 0);
        QCOMPARE(image.fileName, QString("keep.png"));
        QVERIFY(!image.init(40000, 30000, ZqImageFormat16, ZqColor(0, 0, 0, 0))); // 9.6 GB
        QVERIFY(!image.init(50000, 50000, ZqImageFormat8, ZqColor(0, 0, 0, 0)));  // 2^31 pixels and more

        QCOMPARE(ZqImage(1025, 513, ZqImageFormat8, ZqColor()).widthTiles(), 3);
        QCOMPARE(ZqImage(1025, 513, ZqImageFormat8, ZqColor()).tileCount(), 6);
    }

    void cloneSharesPixels()
    {
        auto a = QSharedPointer<ZqImage>::create(4, 4, ZqImageFormat8, ZqColor(0, 0, 0, 1));
        a->profileData = "icc";
        ZqImage b;
        b.clone(*a);
        QVERIFY(b.profileData.isEmpty());
        QCOMPARE(a->imageData->refCount, 2);
        b.setPixel(1, 1, 1, 0, 0, 1);
        QCOMPARE(a->pixelRgb(1, 1), qRgba(255, 0, 0, 255));
        {
            ZqImage c(b);
            QCOMPARE(a->imageData->refCount, 3);
        }
        a.reset();
        QCOMPARE(b.pixelRgb(1, 1), qRgba(255, 0, 0, 255));
        QCOMPARE(b.imageData->refCount, 1);

        ZqImage d;
        auto e = QSharedPointer<ZqImage>::create(2, 2, ZqImageFormat8, ZqColor());
        e->profileData = "icc";
        d.clone(e);
        QCOMPARE(d.profileData, QByteArray("icc"));
    }

    void blend()
    {
        ZqImage image(1, 1, ZqImageFormat8, ZqColor(0, 0, 0, 0.5f));
        image.blendPixel(0, 0, 1, 1, 1, 0.5f);
        QCOMPARE(image.pixelRgb(0, 0), qRgba(128, 128, 128, 128));
        image.blendPixelPreLocked(0, 0, 0, 0, 0, 1.0f);
        QCOMPARE(image.pixelRgb(0, 0), qRgba(0, 0, 0, 128));
    }

    void filterCoverageAndTransparency()
    {
        ZqImage image(4, 4, ZqImageFormat8, ZqColor(0.5f, 0.5f, 0.5f, 1));
        float w[4] = {1, 1, 1, 1};
        const float linear = image.pixelGamma(0, 0).r;
        // Half the block lies left of the image: alpha is the share inside, colour unchanged.
        ZqColor c = image.filter(-2, 0, 4, 4, w, w, true, nullptr);
        QCOMPARE(c.a, 0.5f);
        QVERIFY(std::fabs(c.r - linear) < 1e-6f);
        c = image.filter(-2, 0, 4, 4, w, w, false, nullptr);
        QCOMPARE(c.a, 1.0f);

        ZqImage clear(4, 4, ZqImageFormat16, ZqColor(0.5f, 0.5f, 0.5f, 0));
        c = clear.filter(0, 0, 4, 4, w, w, true, nullptr);
        QCOMPARE(c.r, 0.0f);
        QCOMPARE(c.a, 0.0f);
        QCOMPARE(image.filter(4, 0, 2, 2, w, w, true, nullptr).a, 0.0f);

        // Colour is alpha-weighted: a transparent red neighbour does not tint.
        ZqImage mixed(2, 1, ZqImageFormat8, ZqColor(0, 0, 1, 1));
        mixed.setPixel(1, 0, 1, 0, 0, 0);
        c = mixed.filter(0, 0, 2, 1, w, w, false, nullptr);
        QCOMPARE(c.r, 0.0f);
        QCOMPARE(c.b, 1.0f);
        QCOMPARE(c.a, 0.5f);

        float weights[4] = {1, 0, 0, 1};
        c = mixed.filterXYPreLocked(0, 0, 2, 2, weights);
        QCOMPARE(c.b, 1.0f);
    }

    void pixelFilteredAtPixelCentres()
    {
        ZqImage image(8, 8, ZqImageFormatFloat, ZqColor(0, 0, 0, 1));
        image.setDefaultFilter(FilterTriangle);
        image.setPixel(3, 4, 1, 0.5f, 0.25f, 1);
        ZqColor c = image.pixelFiltered(3, 4, true);
        QCOMPARE(c.r, 1.0f);
        QCOMPARE(c.g, 0.5f);
        c = image.pixelFiltered(3.5f, 4, true);
        QCOMPARE(c.r, 0.5f);
    }

    void partialEquirect()
    {
        ZqImage image(400, 100, ZqImageFormat8, ZqColor());
        QVERIFY(!image.isPartialEquirect());
        image.metadata->setEquirectangular(true, QSize(800, 400));
        QVERIFY(!image.isPartialEquirect());
        image.metadata->croppedAreaSize = QSize(800, 200);
        QVERIFY(image.isPartialEquirect());
        image.metadata->croppedAreaSize = QSize(800, 300);
        QVERIFY(!image.isPartialEquirect());
        image.metadata->croppedAreaSize = QSize(400, 100);
        QVERIFY(image.isPartialEquirect());
    }

    void fileModified()
    {
        ZqImage image;
        QVERIFY(!image.isFileModified());
        const QString path = QDir::temp().filePath("mod.bin");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        image.fileName = path;
        image.fileTime = QFileInfo(path).lastModified().addSecs(-10);
        QVERIFY(image.isFileModified());
        image.fileTime = QFileInfo(path).lastModified();
        QVERIFY(!image.isFileModified());
    }

    void metaImageHasNoPixels()
    {
        ZqImageMeta meta;
        meta.metadata->setTitle("kept");
        QVERIFY(meta.init(6000, 3000, ZqImageFormat16, ZqColor(0, 0, 0, 1)));
        QCOMPARE(meta.width(), 6000);
        QCOMPARE(meta.format, ZqImageFormat16);
        QVERIFY(!meta.data(0, 0, false));
        QCOMPARE(meta.metadata->title, QString("kept"));
        meta.fromQImage(QImage(10, 10, QImage::Format_ARGB32), ZqImageFormat8);
        QVERIFY(!meta.data(0, 0, false));
    }
};

VISTREL_TEST_MAIN(TestImage)
#include "tst_zqimage.moc"
