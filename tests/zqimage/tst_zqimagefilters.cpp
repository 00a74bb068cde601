#include "vistreltest.h"

#include "zqimage.h"

#include <cmath>

namespace {
QSharedPointer<ZqImage> gray(int w, int h, int value)
{
    auto image = QSharedPointer<ZqImage>::create(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar* p = image->data(unsigned(x), unsigned(y), true);
            p[0] = p[1] = p[2] = uchar(value);
        }
    return image;
}

QSharedPointer<ZqImage> ramp(int w, int h)
{
    auto image = QSharedPointer<ZqImage>::create(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar* p = image->data(unsigned(x), unsigned(y), true);
            p[0] = uchar(x * 255 / std::max(1, w - 1));
            p[1] = uchar(y * 255 / std::max(1, h - 1));
            p[2] = uchar((x + y) * 7 % 256);
        }
    return image;
}

double lin(int v) { return std::pow(v / 255.0, 2.2); }
int enc(double c) { return std::min(255, int(std::floor(std::pow(std::max(c, 0.0), 1 / 2.2) * 255 + 0.5))); }
} // namespace

class TestImageFilters : public QObject
{
    Q_OBJECT
private slots:
    void levels()
    {
        auto source = ramp(256, 2);
        auto target = QSharedPointer<ZqImage>::create(256, 2, ZqImageFormat8, ZqColor());
        source->applyLevels(target, 0, 1.0f, 256, ZqColor(1, 1, 1, 1));
        QCOMPARE(target->toQImage(), source->toQImage());

        source->applyLevels(target, 64, 1.0f, 256, ZqColor(0, 0, 0, 0));
        for (int x = 0; x <= 64; ++x)
            QCOMPARE(int(target->data(unsigned(x), 0, false)[0]), 0);
        QCOMPARE(int(target->data(128, 0, false)[0]), 85); // (128/256 - 0.25) * 256/192 * 256
        QCOMPARE(int(target->data(255, 0, false)[3]), 255);

        // Balance (1, 0.5, 0.5): red x 2/3, green and blue x 4/3.
        auto mid = gray(2, 2, 96);
        mid->applyLevels(target, 0, 1.0f, 256, ZqColor(1, 0.5f, 0.5f, 1));
        QCOMPARE(int(target->data(1, 1, false)[0]), 64);
        QCOMPARE(int(target->data(1, 1, false)[1]), 128);

        auto deep = QSharedPointer<ZqImage>::create(2, 1, ZqImageFormat16, ZqColor(0.3f, 0.6f, 0.9f, 1));
        auto deepOut = QSharedPointer<ZqImage>::create(2, 1, ZqImageFormat16, ZqColor());
        deep->applyLevels(deepOut, 0, 1.0f, 256, ZqColor(1, 1, 1, 1));
        QCOMPARE(deepOut->pixel(1, 0).g, deep->pixel(1, 0).g);
        // A curve that would divide by zero leaves the target alone.
        deepOut->fill(ZqColor(0, 0, 0, 0));
        deep->applyLevels(deepOut, 0, 0.0f, 256, ZqColor(1, 1, 1, 1));
        QCOMPARE(deepOut->pixel(0, 0).a, 0.0f);
    }

    void sharpening()
    {
        auto source = ramp(6, 5);
        auto target = QSharedPointer<ZqImage>::create(6, 5, ZqImageFormat8, ZqColor());
        source->applySharpening(target, 0);
        QCOMPARE(target->toQImage(), source->toQImage());

        // A step edge in linear light: the bright side overshoots by the kernel's negative taps.
        auto edge = gray(4, 3, 64);
        for (int y = 0; y < 3; ++y)
            for (int x = 2; x < 4; ++x)
                edge->setPixel(x, y, 200 / 256.0f, 200 / 256.0f, 200 / 256.0f, 1);
        edge->applySharpening(target, 1);
        // Bright taps: centre 2, four of -1/6 and -1/12 around it on the bright side; dark: one column.
        const double expected = 4.0 / 3 * lin(200) - 1.0 / 3 * lin(64);
        QCOMPARE(int(target->data(2, 1, false)[0]), enc(expected));
    }

    void gaussianBlur()
    {
        // Radius 1: 3 x 3 taps, sigma 0.5, centred at 1.5, window starting one pixel up-left.
        auto dot = gray(5, 5, 0);
        dot->setPixel(2, 2, 1, 1, 1, 1);
        auto target = QSharedPointer<ZqImage>::create(5, 5, ZqImageFormat8, ZqColor());
        auto progress = QSharedPointer<ZqProgress>::create();
        dot->applyGaussianBlur(target, 1, progress);
        QCOMPARE(progress->value(), 5);
        double w[3][3], sum = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                sum += w[i][j] = std::exp(-0.5 * (std::pow((j - 1.5) / 0.5, 2) + std::pow((i - 1.5) / 0.5, 2)));
        // Output (2, 2) sees the dot at window tap (1, 1); output (1, 1) at tap (2, 2).
        QCOMPARE(int(target->data(2, 2, false)[0]), enc(w[1][1] / sum * lin(255)));
        QCOMPARE(int(target->data(1, 1, false)[0]), enc(w[2][2] / sum * lin(255)));
        QCOMPARE(int(target->data(3, 3, false)[0]), enc(w[0][0] / sum * lin(255)));
        QCOMPARE(int(target->data(4, 4, false)[0]), 0);

        auto uniform = gray(7, 7, 120);
        uniform->applyGaussianBlur(target = QSharedPointer<ZqImage>::create(7, 7, ZqImageFormat8, ZqColor()), 3, nullptr);
        QCOMPARE(int(target->data(3, 3, false)[0]), 120);
    }

    void boxBlur()
    {
        // Two equal rows, so the vertical pass changes nothing.
        auto row = QSharedPointer<ZqImage>::create(3, 2, ZqImageFormat8, ZqColor(0, 0, 0, 0.5f));
        row->setPixel(1, 0, 1, 1, 1, 0.5f);
        row->setPixel(1, 1, 1, 1, 1, 0.5f);
        row->boxBlur(1, nullptr);
        // Each pixel averaged with its left neighbour in linear light, the first with itself; opaque.
        QCOMPARE(row->pixelRgb(0, 0), qRgba(0, 0, 0, 255));
        QCOMPARE(qRed(row->pixelRgb(1, 0)), enc(0.5));
        QCOMPARE(qRed(row->pixelRgb(2, 0)), enc(0.5));
        QCOMPARE(qAlpha(row->pixelRgb(2, 0)), 255);
        QCOMPARE(row->pixelRgb(2, 1), row->pixelRgb(2, 0));

        // Radius 2 (window of two) in both directions on a 2 x 2 checker: all the mean.
        auto checker = gray(2, 2, 0);
        checker->setPixel(1, 0, 1, 1, 1, 1);
        checker->setPixel(0, 1, 1, 1, 1, 1);
        checker->boxBlur(2, nullptr);
        QCOMPARE(qRed(checker->pixelRgb(1, 1)), enc(0.5));
        auto untouched = gray(2, 2, 10);
        untouched->boxBlur(0, nullptr);
        QCOMPARE(qRed(untouched->pixelRgb(0, 0)), 10);
    }

    void unsharpMask()
    {
        auto source = ramp(40, 30);
        auto target = QSharedPointer<ZqImage>::create(40, 30, ZqImageFormat8, ZqColor());
        // A threshold beyond any possible difference keeps every input colour.
        source->applyUnsharpMask(target, 1.0f, 2.0f, 10.0f);
        QCOMPARE(target->toQImage(), source->toQImage());
        source->applyUnsharpMask_nothread(target, 1.0f, 2.0f, 10.0f);
        QCOMPARE(target->toQImage(), source->toQImage());

        // An edge gets steeper on both sides, in both variants.
        auto edge = gray(20, 20, 60);
        for (int y = 0; y < 20; ++y)
            for (int x = 10; x < 20; ++x)
                edge->setPixel(x, y, 180 / 256.0f, 180 / 256.0f, 180 / 256.0f, 1);
        edge->applyUnsharpMask(target, 1.0f, 1.0f, 0.0f);
        QVERIFY(qRed(target->pixelRgb(10, 10)) > 180);
        QVERIFY(qRed(target->pixelRgb(9, 10)) < 60);
        QCOMPARE(qRed(target->pixelRgb(0, 10)), 60);
        edge->applyUnsharpMask_nothread(target, 1.0f, 1.0f, 0.0f);
        QVERIFY(qRed(target->pixelRgb(10, 10)) > 180);
    }

    void histogramAndCrop()
    {
        unsigned counts[4][256];
        auto image = gray(10, 5, 77);
        image->getHistogram(counts);
        QCOMPARE(counts[0][77], 50u);
        QCOMPARE(counts[3][255], 50u);
        QCOMPARE(counts[1][76], 0u);

        ZqImage floats(2, 1, ZqImageFormatFloat, ZqColor(0.5f, -1, 4, 0.5f));
        floats.getHistogram(counts);
        QCOMPARE(counts[0][186], 2u);
        QCOMPARE(counts[1][0], 2u);
        QCOMPARE(counts[2][255], 2u);
        QCOMPARE(counts[3][186], 2u);

        QCOMPARE(ZqImage(100, 50, ZqImageFormat8, ZqColor()).getCropEstimate(), QRect(QPoint(0, 0), QPoint(99, 49)));
    }

    void transformNearest()
    {
        auto source = ramp(30, 20);
        source->profileData = "icc";
        ZqImage copy(30, 20, ZqImageFormat8, ZqColor());
        QVERIFY(copy.transform(source, ZqMatrix3d<float>(), nullptr, false));
        QCOMPARE(copy.toQImage(), source->toQImage());
        QCOMPARE(copy.profileData, QByteArray("icc"));

        // Shift by (3, -2): destination (x, y) shows source (x + 3, y - 2); the rest is transparent.
        ZqMatrix3d<float> shift;
        shift.m6 = 3;
        shift.m7 = -2;
        shift.m2 = 5; // the perspective entries are not used
        shift.m8 = 9;
        ZqImage moved(30, 20, ZqImageFormat8, ZqColor(1, 1, 1, 1));
        QVERIFY(moved.transform(source, shift, nullptr, false));
        QCOMPARE(moved.pixelRgb(0, 2), source->pixelRgb(3, 0));
        QCOMPARE(moved.pixelRgb(26, 19), source->pixelRgb(29, 17));
        QCOMPARE(moved.pixelRgb(27, 5), 0u);
        QCOMPARE(moved.pixelRgb(5, 1), 0u);
    }

    void transformFiltered()
    {
        // Halving a uniform image keeps it uniform, edges included (taps outside are left out).
        auto uniform = gray(40, 40, 150);
        ZqImage half(20, 20, ZqImageFormat8, ZqColor());
        ZqMatrix3d<float> scale;
        scale.m0 = 2;
        scale.m4 = 2;
        auto progress = QSharedPointer<ZqProgress>::create();
        QVERIFY(half.transform(uniform, scale, progress, true));
        QCOMPARE(qRed(half.pixelRgb(0, 0)), 150);
        QCOMPARE(qRed(half.pixelRgb(19, 19)), 150);
        QCOMPARE(qAlpha(half.pixelRgb(10, 10)), 255);

        // A vertical edge, reference from the kernel written out here.
        auto edge = gray(16, 4, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 8; x < 16; ++x)
                edge->setPixel(x, y, 1, 1, 1, 1);
        ZqImage out(16, 4, ZqImageFormat8, ZqColor());
        QVERIFY(out.transform(edge, ZqMatrix3d<float>(), nullptr, true));
        auto mitchell = [](double x) {
            x = std::fabs(x);
            if (x < 1)
                return (7 * x * x * x - 12 * x * x + 16.0 / 3) / 6;
            if (x < 2)
                return (-7.0 / 3 * x * x * x + 12 * x * x - 20 * x + 32.0 / 3) / 6;
            return 0.0;
        };
        for (int x : {6, 7, 8}) {
            double lit = 0, all = 0;
            for (int j = x - 2; j <= x + 3; ++j) {
                const double w = mitchell(j - x - 0.5);
                all += w;
                if (j >= 8)
                    lit += w;
            }
            QVERIFY2(std::abs(qRed(out.pixelRgb(x, 1)) - enc(lit / all)) <= 1, qPrintable(QString::number(x)));
        }

        auto cancelled = QSharedPointer<ZqProgress>::create();
        cancelled->setCanceled(true);
        QVERIFY(!out.transform(edge, ZqMatrix3d<float>(), cancelled, true));
    }
};

VISTREL_TEST_MAIN(TestImageFilters)
#include "tst_zqimagefilters.moc"
