#include "vistreltest.h"

#include "cancelatprogress.h"

#include "zqimage.h"
#include "zqimagethread.h"
#include "zqtiledimage.h"

#include <cmath>
#include <functional>

Q_DECLARE_METATYPE(ZqImageFormat)

namespace {
// Mitchell-Netravali, B = C = 1/3, written out here independently of the library.
double mitchell(double x)
{
    x = std::fabs(x);
    if (x < 1)
        return (7 * x * x * x - 12 * x * x + 16.0 / 3) / 6;
    if (x < 2)
        return (-7.0 / 3 * x * x * x + 12 * x * x - 20 * x + 32.0 / 3) / 6;
    return 0;
}

double decode(int v) { return std::pow(v / 255.0, 2.2); }

int encode(double c)
{
    const double v = std::pow(std::max(c, 0.0), 1 / 2.2) * 255;
    return v > 255 ? 255 : int(std::floor(v + 0.5));
}

int encodeAlpha(double a)
{
    const double v = a * 256;
    return v > 255 ? 255 : int(std::floor(v + 0.5));
}

QSharedPointer<ZqImage> pattern(int w, int h, bool withAlpha)
{
    auto image = QSharedPointer<ZqImage>::create(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar* p = image->data(unsigned(x), unsigned(y), true);
            p[0] = uchar((x * 37 + y * 11) % 256);
            p[1] = uchar((x * 5 + y * 53) % 256);
            p[2] = uchar(((x ^ y) * 29) % 256);
            p[3] = withAlpha ? uchar(255 - (x * 7 + y * 3) % 200) : 255;
        }
    return image;
}

// Kernel block per destination pixel, alpha-weighted in linear light, normalised by the weights inside.
QImage referenceScaled(ZqImage& src, int dW, int dH)
{
    const int sW = src.width(), sH = src.height();
    const int rx = dW < sW ? int(std::floor(2.0 * sW / dW)) : 2;
    const int ry = dH < sH ? int(std::floor(2.0 * sH / dH)) : 2;
    const double sx = std::min(1.0, double(dW) / sW), sy = std::min(1.0, double(dH) / sH);
    QImage out(dW, dH, QImage::Format_ARGB32);
    for (int y = 0; y < dH; ++y)
        for (int i = 0; i < dW; ++i) {
            const double cx = double(i) * sW / dW, cy = double(y) * sH / dH;
            const int x0 = int(std::ceil(cx - rx)), y0 = int(std::ceil(cy - ry));
            double r = 0, g = 0, b = 0, a = 0, wsum = 0;
            for (int t = 0; t < 2 * ry + 2; ++t)
                for (int j = 0; j < 2 * rx + 2; ++j) {
                    const int px = x0 + j, py = y0 + t;
                    if (px < 0 || py < 0 || px >= sW || py >= sH)
                        continue;
                    const double w = mitchell((px - cx - 0.5) * sx) * mitchell((py - cy - 0.5) * sy);
                    const uchar* p = src.data(unsigned(px), unsigned(py), false);
                    const double wa = w * p[3] / 255.0;
                    r += decode(p[0]) * wa;
                    g += decode(p[1]) * wa;
                    b += decode(p[2]) * wa;
                    a += wa;
                    wsum += w;
                }
            out.setPixel(i, y, qRgba(encode(r / a), encode(g / a), encode(b / a), encodeAlpha(a / wsum)));
        }
    return out;
}

// Two separable passes: vertical into linear floats, then horizontal; taps normalised.
QImage referenceTwoPass(ZqImage& src, int dW, int dH)
{
    const int sW = src.width(), sH = src.height();
    auto taps = [](double centre, int r, double s, int limit, bool floorFirst) {
        QList<QPair<int, double>> list;
        const int first = std::max(0, int(floorFirst ? std::floor(centre - r) : std::ceil(centre - r)));
        const int last = std::min(int(std::ceil(centre + r)), limit - 1);
        double sum = 0;
        for (int l = first; l <= last; ++l) {
            list.append({l, mitchell((l - (centre - 0.5)) * s)});
            sum += list.last().second;
        }
        for (auto& t : list)
            t.second /= sum;
        return list;
    };
    const double ry = std::max(1.0, double(sH) / dH), rx = std::max(1.0, double(sW) / dW);
    QList<QList<double>> mid(dH, QList<double>(sW * 4, 0.0));
    for (int o = 0; o < dH; ++o)
        for (const auto& t : taps((o + 0.5) * sH / dH, int(std::floor(2 * ry)), 1 / ry, sH, false))
            for (int k = 0; k < sW; ++k) {
                const uchar* p = src.data(unsigned(k), unsigned(t.first), false);
                for (int c = 0; c < 3; ++c)
                    mid[o][k * 4 + c] += t.second * decode(p[c]);
                mid[o][k * 4 + 3] += t.second * p[3] / 256.0;
            }
    QImage out(dW, dH, QImage::Format_ARGB32);
    for (int i = 0; i < dW; ++i) {
        const auto list = taps((i + 0.5) * sW / dW, int(std::floor(2 * rx)), 1 / rx, sW, true);
        for (int y = 0; y < dH; ++y) {
            double v[4] = {0, 0, 0, 0};
            for (const auto& t : list)
                for (int c = 0; c < 4; ++c)
                    v[c] += t.second * mid[y][t.first * 4 + c];
            out.setPixel(i, y, qRgba(encode(v[0]), encode(v[1]), encode(v[2]), encodeAlpha(v[3])));
        }
    }
    return out;
}

int maxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

// The kernel block of `scaled` pixel by pixel through ZqImage::filter, as the scaling
// computed it before it became separable.
QSharedPointer<ZqImage> blockFiltered(ZqImage& src, int dW, int dH)
{
    const int sW = src.width(), sH = src.height();
    ZqFilterFunction kernel = nullptr;
    float support = 0;
    setupFilter(pDefaultFilterType, kernel, support);
    const int rx = dW < sW ? int(std::floor(support * float(sW) / float(dW))) : int(std::floor(support));
    const int ry = dH < sH ? int(std::floor(support * float(sH) / float(dH))) : int(std::floor(support));
    const float scaleX = std::min(1.0f, float(dW) / float(sW)), scaleY = std::min(1.0f, float(dH) / float(sH));
    const int nx = 2 * rx + 2, ny = 2 * ry + 2;
    auto out = QSharedPointer<ZqImage>::create(dW, dH, src.format, ZqColor(0, 0, 0, 0));
    std::vector<float> wx(static_cast<size_t>(nx));
    std::vector<float> wy(static_cast<size_t>(ny));
    src.ensureGamma();
    for (int y = 0; y < dH; ++y) {
        const float cy = float(y) * float(sH) / float(dH);
        const int y0 = int(std::ceil(cy - float(ry)));
        for (int t = 0; t < ny; ++t)
            wy[size_t(t)] = kernel((float(y0 + t) - cy - 0.5f) * scaleY, support);
        for (int i = 0; i < dW; ++i) {
            const float c = float(i) * float(sW) / float(dW);
            const int x0 = int(std::ceil(c - float(rx)));
            for (int j = 0; j < nx; ++j)
                wx[size_t(j)] = kernel((float(x0 + j) - c - 0.5f) * scaleX, support);
            const ZqColor p = src.filter(x0, y0, nx, ny, wx.data(), wy.data(), false, nullptr);
            out->setPixelGamma(i, y, std::max(p.r, 0.0f), std::max(p.g, 0.0f), std::max(p.b, 0.0f),
                               std::max(p.a, 0.0f));
        }
    }
    return out;
}

// Largest difference of two images' stored channel values, read through their own interface.
double maxChannelDifference(ZqImage& a, ZqImage& b)
{
    double worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        a.lockRow(y);
        b.lockRow(y);
        for (int x = 0; x < a.width(); ++x) {
            const uchar* p = a.data(unsigned(x), unsigned(y), false);
            const uchar* q = b.data(unsigned(x), unsigned(y), false);
            for (int c = 0; c < 4; ++c) {
                double d;
                if (a.format == ZqImageFormat8)
                    d = std::abs(p[c] - q[c]);
                else if (a.format == ZqImageFormat16)
                    d = std::abs(reinterpret_cast<const quint16*>(p)[c] - reinterpret_cast<const quint16*>(q)[c]);
                else
                    d = std::fabs(reinterpret_cast<const float*>(p)[c] - reinterpret_cast<const float*>(q)[c]);
                worst = std::max(worst, d);
            }
        }
        a.unlockRow(y);
        b.unlockRow(y);
    }
    return worst;
}

} // namespace

class TestImageScale : public QObject
{
    Q_OBJECT
private slots:
    void nearest()
    {
        auto source = pattern(37, 23, true);
        ZqImage same;
        QVERIFY(same.fastScaled(source, nullptr, 37, 23));
        QCOMPARE(same.toQImage(), source->toQImage());

        ZqImage half;
        QVERIFY(half.fastScaled(source, nullptr, 15, 9));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 15; ++x)
                QCOMPARE(half.pixelRgb(x, y), source->pixelRgb(x * 37 / 15, y * 23 / 9));

        // The destination keeps its own format: 8-bit values become 16-bit on the plain scale.
        ZqImage deep(1, 1, ZqImageFormat16, ZqColor());
        QVERIFY(deep.fastScaled(source, nullptr, 5, 5));
        QCOMPARE(deep.format, ZqImageFormat16);
        QCOMPARE(reinterpret_cast<quint16*>(deep.data(0, 0, false))[0],
                 quint16(source->data(0, 0, false)[0] << 8));
    }

    void kernelMatchesReference_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("half") << QSize(18, 11) << false;
        QTest::newRow("third with alpha") << QSize(12, 8) << true;
        QTest::newRow("enlarge") << QSize(80, 50) << true;
    }

    void kernelMatchesReference()
    {
        QFETCH(QSize, size);
        QFETCH(bool, alpha);
        auto source = pattern(37, 23, alpha);
        ZqImage out;
        auto progress = QSharedPointer<ZqProgress>::create();
        QVERIFY(out.scaled(source, progress, size));
        QCOMPARE(out.format, ZqImageFormat8);
        QCOMPARE(progress->value(), size.height());
        QVERIFY(maxDifference(out.toQImage(), referenceScaled(*source, size.width(), size.height())) <= 1);
    }

    // The separable block scaling gives the block filter's values; only the order of
    // the float additions differs, which may move a value by one step of 8 or 16 bits.
    void scaledMatchesBlockFilter_data()
    {
        QTest::addColumn<ZqImageFormat>("format");
        QTest::addColumn<bool>("tiled");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("8-bit half") << ZqImageFormat8 << false << QSize(301, 97) << QSize(150, 48) << 1.0;
        QTest::newRow("8-bit odd ratio") << ZqImageFormat8 << false << QSize(301, 97) << QSize(41, 60) << 1.0;
        QTest::newRow("8-bit enlarge") << ZqImageFormat8 << false << QSize(37, 23) << QSize(80, 50) << 1.0;
        QTest::newRow("8-bit tiled, across tiles") << ZqImageFormat8 << true << QSize(1100, 600) << QSize(550, 300)
                                                   << 1.0;
        QTest::newRow("16-bit third") << ZqImageFormat16 << false << QSize(301, 97) << QSize(100, 32) << 2.0;
        QTest::newRow("float half") << ZqImageFormatFloat << false << QSize(301, 97) << QSize(150, 48) << 1e-5;
    }

    void scaledMatchesBlockFilter()
    {
        QFETCH(ZqImageFormat, format);
        QFETCH(bool, tiled);
        QFETCH(QSize, source);
        QFETCH(QSize, size);
        QFETCH(double, tolerance);
        const QImage picture = pattern(source.width(), source.height(), true)->toQImage();
        QSharedPointer<ZqImage> src = tiled ? QSharedPointer<ZqImage>(QSharedPointer<ZqTiledImage>::create())
                                            : QSharedPointer<ZqImage>::create();
        src->fromQImage(picture, format);
        ZqImage out;
        QVERIFY(out.scaled(src, nullptr, size));
        QCOMPARE(out.format, format);
        auto plain = QSharedPointer<ZqImage>::create();
        plain->fromQImage(picture, format);
        const QSharedPointer<ZqImage> expected = blockFiltered(*plain, size.width(), size.height());
        const double difference = maxChannelDifference(out, *expected);
        QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));
    }

    void twoPassMatchesReference_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("half") << QSize(18, 11);
        QTest::newRow("odd ratio") << QSize(10, 17);
        QTest::newRow("enlarge") << QSize(61, 40);
    }

    void twoPassMatchesReference()
    {
        QFETCH(QSize, size);
        auto source = pattern(37, 23, true);
        ZqImage threaded(1, 1, ZqImageFormat8, ZqColor());
        QVERIFY(threaded.scaleImage(source, nullptr, unsigned(size.width()), unsigned(size.height())));
        ZqImage single(1, 1, ZqImageFormat8, ZqColor());
        QVERIFY(single.scaled_nothread(source, nullptr, unsigned(size.width()), unsigned(size.height())));
        QCOMPARE(threaded.toQImage(), single.toQImage());
        QVERIFY(maxDifference(threaded.toQImage(), referenceTwoPass(*source, size.width(), size.height())) <= 1);
    }

    void frameRules()
    {
        auto source = pattern(10, 10, false);
        source->profileData = "icc";
        // Width 0 keeps the destination's size and format.
        ZqImage keep(4, 3, ZqImageFormat16, ZqColor());
        QVERIFY(keep.scaled(source, nullptr, 0, 0));
        QCOMPARE(QSize(keep.width(), keep.height()), QSize(4, 3));
        QCOMPARE(keep.format, ZqImageFormat16);
        QCOMPARE(keep.profileData, QByteArray("icc"));
        // Into a sized destination: scaled takes the source's format, the others keep the destination's.
        ZqImage f1(1, 1, ZqImageFormatFloat, ZqColor());
        QVERIFY(f1.scaled(source, nullptr, 5, 5));
        QCOMPARE(f1.format, ZqImageFormat8);
        ZqImage f2(1, 1, ZqImageFormatFloat, ZqColor());
        QVERIFY(f2.scaleImage(source, nullptr, 5, 5));
        QCOMPARE(f2.format, ZqImageFormatFloat);

        ZqImage empty;
        QVERIFY(!empty.scaled(QSharedPointer<ZqImage>::create(), nullptr, 5, 5));
        QVERIFY(!empty.scaleImage(source, nullptr, 0, 0));

        // A single pixel becomes a uniform image.
        auto dot = QSharedPointer<ZqImage>::create(1, 1, ZqImageFormat8, ZqColor(0.5f, 0.25f, 0.75f, 1));
        for (auto op : {&ZqImage::scaleImage, &ZqImage::scaled_nothread, &ZqImage::fastScaled}) {
            ZqImage big;
            QVERIFY((big.*op)(dot, nullptr, 9, 7));
            QCOMPARE(big.pixelRgb(8, 6), dot->pixelRgb(0, 0));
            QCOMPARE(big.pixelRgb(0, 0), dot->pixelRgb(0, 0));
        }
        ZqImage big;
        QVERIFY(big.scaled(dot, nullptr, 9, 7));
        QCOMPARE(big.pixelRgb(4, 3), dot->pixelRgb(0, 0));
    }

    void floatStaysLinear()
    {
        auto source = QSharedPointer<ZqImage>::create(8, 8, ZqImageFormatFloat, ZqColor(0, 0, 0, 1));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                source->setPixel(x, y, (x % 2) ? 2.0f : 0.0f, 0.5f, 0.5f, 1);
        ZqImage out(1, 1, ZqImageFormatFloat, ZqColor());
        QVERIFY(out.scaleImage(source, nullptr, 4, 4));
        // Average of 0 and 2 in linear values (no gamma), above 1 allowed.
        QVERIFY(std::fabs(out.pixel(1, 1).r - 1.0f) < 0.05f);
        QVERIFY(std::fabs(out.pixel(1, 1).g - 0.5f) < 1e-5f);
    }

    void cancel()
    {
        auto source = pattern(64, 64, false);
        auto cancelled = QSharedPointer<ZqProgress>::create();
        cancelled->setCanceled(true);
        ZqImage out(3, 3, ZqImageFormat8, ZqColor(0, 0, 0, 0));
        QVERIFY(!out.scaleImage(source, cancelled, 32, 32));
        QCOMPARE(out.width(), 3); // refused before anything was touched
        QVERIFY(!out.scaled_nothread(source, cancelled, 32, 32));
        QVERIFY(!out.scaled(source, cancelled, 32, 32)); // starts anyway, reports the cancel
        QCOMPARE(out.width(), 32);

        ZqImage partial;
        QVERIFY(!partial.scaled_nothread(source, QSharedPointer<CancelAt>::create(5), 32, 32));
    }

    void waitReportsCancel()
    {
        struct Spin : ZqImageThread
        {
            void run() override
            {
                while (!abort)
                    QThread::msleep(1);
            }
        };
        QList<ZqImageThread*> workers{new Spin, new Spin};
        for (auto* w : workers)
            zqImageThreadPool.start(w, 2);
        auto progress = QSharedPointer<ZqProgress>::create();
        progress->setCanceled(true);
        QCOMPARE(WaitForRenderThreads(workers, progress), -1);
        QVERIFY(workers.isEmpty());
    }
};

VISTREL_TEST_MAIN(TestImageScale)
#include "tst_zqimagescale.moc"
