// Tonal filters, sharpening, blurs, unsharp masking and the histogram.
#include "zqimage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <cmath>
#include <numbers>
#include <cstring>
#include <vector>

#include "zqimagethread.h"
#include "zqsystemtools.h"

namespace {
using std::numbers::pi;

inline void writeGamma(ZqImage* target, int x, int y, const ZqColor& c)
{
    target->setPixelGammaPreLocked(x, y, std::max(c.r, 0.0f), std::max(c.g, 0.0f), std::max(c.b, 0.0f),
                                   std::max(c.a, 0.0f));
}

// Two-dimensional Gaussian of the blur: n x n taps, sigma = radius / 2,
// centred at n / 2 (a half-integer), normalised.
std::vector<float> gaussianKernel(float radius, int& n)
{
    n = int(std::ceil(2.0f * radius)) + 1;
    if (n < 1)
        n = 1;
    n |= 1;
    // A zero or negative radius gives the identity kernel instead of a division by zero.
    const double sigma = radius > 0.0f ? radius / 2.0 : 0.0;
    const double m = n / 2.0;
    std::vector<float> weights(size_t(n) * size_t(n));
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double w;
            if (sigma > 0.0) {
                const double dx = (j - m) / sigma, dy = (i - m) / sigma;
                w = std::exp(-0.5 * (dx * dx + dy * dy)) / (2.0 * pi * sigma * sigma);
            } else {
                w = (i == n / 2 && j == n / 2) ? 1.0 : 0.0;
            }
            weights[size_t(i) * size_t(n) + size_t(j)] = float(w);
            sum += w;
        }
    }
    if (sum > 0.0)
        for (float& w : weights)
            w = float(w / sum);
    return weights;
}

// Unsharp result of one pixel from its input and blurred colours.
inline ZqColor unsharp(const ZqColor& input, const ZqColor& blurred, float amount, float threshold)
{
    const float d = (std::fabs(blurred.r - input.r) + std::fabs(blurred.g - input.g) + std::fabs(blurred.b - input.b))
        / 3.0f;
    ZqColor out = input;
    if (amount * d > threshold) {
        out.r = input.r + amount * (input.r - blurred.r);
        out.g = input.g + amount * (input.g - blurred.g);
        out.b = input.b + amount * (input.b - blurred.b);
    }
    return out;
}

// Locks a 512-row band in both images at its first row, unlocks at its last.
class BandLocks
{
public:
    BandLocks(ZqImage* a, ZqImage* b) : a(a), b(b) {}
    ~BandLocks() { release(); }
    void enter(int y)
    {
        if (held >= 0 && (held >> 9) == (y >> 9))
            return;
        release();
        a->lockRow(y);
        if (b)
            b->lockRow(y);
        held = y;
    }
    void release()
    {
        if (held < 0)
            return;
        a->unlockRow(held);
        if (b)
            b->unlockRow(held);
        a->cleanCache();
        held = -1;
    }

private:
    ZqImage* a;
    ZqImage* b;
    int held = -1;
};

class UnsharpMaskThread : public ZqImageThread
{
public:
    void run() override
    {
        if (!source || !destination || !kernel || kernelSize <= 0)
            return;
        const int w = source->width();
        const int half = kernelSize / 2;
        ZqImage row(w, 1, ZqImageFormatFloat, ZqColor(0, 0, 0, 0));
        BandLocks locks(source, destination);
        for (int y = startRow; y <= endRow; y += rowStep) {
            locks.enter(y);
            for (int x = 0; x < w; ++x) {
                ZqColor c = source->filterXYPreLocked(x, y - half, 1, kernelSize, kernel);
                row.setPixelPreLocked(x, 0, std::max(c.r, 0.0f), std::max(c.g, 0.0f), std::max(c.b, 0.0f),
                                      std::max(c.a, 0.0f));
            }
            for (int x = 0; x < w && x < destination->width(); ++x) {
                const ZqColor blurred = row.filterXYPreLocked(x - half, 0, kernelSize, 1, kernel);
                const ZqColor input = source->pixelGammaPreLocked(x, y);
                writeGamma(destination, x, y, unsharp(input, blurred, amount, threshold));
            }
            if (y % 16 == 0)
                cleanCache();
        }
    }

    int kernelSize = 0;
    float* kernel = nullptr;
    float amount = 0.0f;
    float threshold = 0.0f;
};

template <typename T>
void levelsTables(std::vector<T> (&tables)[3], int entries, double scaleIn, const float factor[3], double blackLevel,
                  double scale, double exponent)
{
    const double max = double(entries - 1);
    for (int c = 0; c < 3; ++c) {
        tables[c].resize(size_t(entries));
        for (int i = 0; i < entries; ++i) {
            const double x = (i / scaleIn - blackLevel) * scale;
            const double y = x > 0.0 ? std::pow(x, exponent) : 0.0;
            double v = std::floor(y * factor[c] * scaleIn + 0.5);
            if (!(v > 0.0))
                v = 0.0;
            tables[c][size_t(i)] = T(std::min(v, max));
        }
    }
}
} // namespace

QRect ZqImage::getCropEstimate()
{
    return QRect(0, 0, width(), height());
}

void ZqImage::applyLevels(QSharedPointer<ZqImage> target, int black, float gamma, int white, ZqColor balance)
{
    if (!target || format == ZqImageFormatFloat || target->format != format)
        return;
    // The curve divides by these; values that would do so by zero or less leave the image as it is.
    if (white <= 0 || black >= 256 || !(gamma > 0.0f))
        return;
    float factor[3] = {1, 1, 1};
    const float s = balance.r + balance.g + balance.b;
    if (s > 0.0f) {
        const float comp[3] = {balance.r, balance.g, balance.b};
        for (int c = 0; c < 3; ++c)
            factor[c] = comp[c] != 0.0f ? s / (3.0f * comp[c]) : 0.0f;
    }
    const double blackLevel = black / 256.0;
    const double scale = 256.0 / (256.0 - black) * 256.0 / white;
    const double exponent = 1.0 / gamma;
    const int w = std::min(width(), target->width());
    const int h = std::min(height(), target->height());
    if (format == ZqImageFormat8) {
        std::vector<uchar> tables[3];
        levelsTables(tables, 256, 256.0, factor, blackLevel, scale, exponent);
        BandLocks locks(this, target.data());
        for (int y = 0; y < h; ++y) {
            locks.enter(y);
            const uchar* in = data(0, unsigned(y), false);
            uchar* out = target->data(0, unsigned(y), true);
            for (int x = 0; x < w; ++x, in += 4, out += 4) {
                if ((x & 511) == 0 && x > 0) {
                    in = data(unsigned(x), unsigned(y), false);
                    out = target->data(unsigned(x), unsigned(y), true);
                }
                out[0] = tables[0][in[0]];
                out[1] = tables[1][in[1]];
                out[2] = tables[2][in[2]];
                out[3] = in[3];
            }
        }
    } else {
        std::vector<quint16> tables[3];
        levelsTables(tables, 65536, 65536.0, factor, blackLevel, scale, exponent);
        BandLocks locks(this, target.data());
        for (int y = 0; y < h; ++y) {
            locks.enter(y);
            const auto* in = reinterpret_cast<const quint16*>(data(0, unsigned(y), false));
            auto* out = reinterpret_cast<quint16*>(target->data(0, unsigned(y), true));
            for (int x = 0; x < w; ++x, in += 4, out += 4) {
                if ((x & 511) == 0 && x > 0) {
                    in = reinterpret_cast<const quint16*>(data(unsigned(x), unsigned(y), false));
                    out = reinterpret_cast<quint16*>(target->data(unsigned(x), unsigned(y), true));
                }
                out[0] = tables[0][in[0]];
                out[1] = tables[1][in[1]];
                out[2] = tables[2][in[2]];
                out[3] = in[3];
            }
        }
    }
}

void ZqImage::applySharpening(QSharedPointer<ZqImage> target, float amount)
{
    if (!target)
        return;
    const float a = amount;
    float kernel[9] = {-a / 12, -a / 6, -a / 12, -a / 6, 1 + a, -a / 6, -a / 12, -a / 6, -a / 12};
    float sum = 0.0f;
    for (float k : kernel)
        sum += k;
    if (sum > 0.0f)
        for (float& k : kernel)
            k /= sum;
    ensureGamma();
    BandLocks locks(this, target.data());
    for (int y = 0; y < height(); ++y) {
        locks.enter(y);
        for (int x = 0; x < width(); ++x)
            writeGamma(target.data(), x, y, filterXYPreLocked(x - 1, y - 1, 3, 3, kernel));
    }
}

void ZqImage::applyGaussianBlur(QSharedPointer<ZqImage> target, float radius, QSharedPointer<ZqProgress> progress)
{
    if (!target)
        return;
    QElapsedTimer timer;
    timer.start();
    int n = 1;
    std::vector<float> weights = gaussianKernel(radius, n);
    const int half = n / 2;
    if (progress) {
        progress->setLabel(QCoreApplication::translate("ZqImage", "Apply gaussian blur"));
        progress->setValue(0);
        progress->setMaximum(height());
        progress->start();
    }
    ensureGamma();
    ZqRect held;
    {
        BandLocks locks(target.data(), nullptr);
        for (int y = 0; y < height(); ++y) {
            locks.enter(y);
            for (int x = 0; x < width(); ++x) {
                ZqRect wanted;
                wanted.setCoords(std::max(0, x - half), std::max(0, y - half), std::min(width() - 1, x - half + n - 1),
                                 std::min(height() - 1, y - half + n - 1));
                if (!(wanted == held)) {
                    lockRectDiff(held, wanted);
                    held = wanted;
                }
                writeGamma(target.data(), x, y, filterXYPreLocked(x - half, y - half, n, n, weights.data()));
            }
            if (progress) {
                progress->step();
                if (progress->canceled())
                    break;
            }
        }
    }
    lockRectDiff(held, ZqRect());
    if (progress)
        progress->stop();
    qDebug() << QStringLiteral("Time to GaussianBlur: %1 ms").arg(timer.elapsed());
}

void ZqImage::boxBlur(int radius, QSharedPointer<ZqProgress> progress)
{
    if (radius <= 0)
        return;
    int m = radius + 1;
    if ((m & ~1) > width())
        m = width();
    if ((m & ~1) > height())
        m = height();
    if (m < 2)
        return;
    QElapsedTimer timer;
    timer.start();
    const int length = m & ~1;
    const int half = m / 2;
    const float opaque = format == ZqImageFormat8 ? 255.0f / 256.0f
        : format == ZqImageFormat16               ? 65535.0f / 65536.0f
                                                  : 1.0f;
    if (progress) {
        progress->setLabel(QCoreApplication::translate("ZqImage", "Apply box blur"));
        progress->setValue(0);
        progress->setMaximum(height() + width());
        progress->start();
    }
    ensureGamma();
    // One line (row or column) blurred in place: pixel i becomes the mean of the
    // inputs i - half ... i + half - 1 inside the line, read before they are overwritten.
    auto blurLine = [&](int count, auto at) {
        std::vector<ZqColor> ring(static_cast<size_t>(length));
        double r = 0, g = 0, b = 0;
        int inside = 0;
        int next = 0; // next input index to take into the window
        int ringStart = 0;
        auto take = [&](int index) {
            const QPoint p = at(index);
            const ZqColor c = pixelGammaPreLocked(p.x(), p.y());
            ring[size_t(index % length)] = c;
            r += c.r;
            g += c.g;
            b += c.b;
            ++inside;
        };
        for (int i = 0; i < count; ++i) {
            // Leaving inputs go before new ones take their ring slots.
            const int lo = i - half;
            while (ringStart < lo) {
                const ZqColor& c = ring[size_t(ringStart % length)];
                r -= c.r;
                g -= c.g;
                b -= c.b;
                --inside;
                ++ringStart;
            }
            const int hi = i + half - 1;
            while (next <= hi && next < count)
                take(next++);
            if (inside > 0) {
                const QPoint p = at(i);
                setPixelGammaPreLocked(p.x(), p.y(), float(std::max(0.0, r / inside)),
                                       float(std::max(0.0, g / inside)), float(std::max(0.0, b / inside)), opaque);
            }
        }
    };
    bool canceled = false;
    // One pass over all rows (horizontal) or all columns (vertical), locking per 512-line band.
    auto pass = [&](int lines, int length, bool rows) {
        int held = -1;
        for (int k = 0; k < lines && !canceled; ++k) {
            if (held < 0 || (held >> 9) != (k >> 9)) {
                if (held >= 0)
                    rows ? unlockRow(held) : unlockColumn(held);
                rows ? lockRow(k) : lockColumn(k);
                held = k;
            }
            if (rows)
                blurLine(length, [k](int i) { return QPoint(i, k); });
            else
                blurLine(length, [k](int i) { return QPoint(k, i); });
            if (progress) {
                progress->step();
                canceled = progress->canceled();
            }
        }
        if (held >= 0)
            rows ? unlockRow(held) : unlockColumn(held);
    };
    pass(height(), width(), true);
    pass(width(), height(), false);
    if (progress)
        progress->stop();
    qDebug() << QStringLiteral("Time to Box Blur: %1 ms").arg(timer.elapsed());
}

void ZqImage::applyUnsharpMask(QSharedPointer<ZqImage> target, float amount, float radius, float threshold)
{
    if (!target)
        return;
    const float r = radius + 1.0f;
    int n = int(std::ceil(2.0f * r)) + 1;
    if (n < 1)
        n = 1;
    n |= 1;
    std::vector<float> kernel(static_cast<size_t>(n));
    const int centre = n / 2;
    float sum = 0.0f;
    for (int i = 0; i <= centre; ++i) {
        const float w = i == 0 ? 1.0f : std::exp(-0.5f * (3.0f * float(i) / r) * (3.0f * float(i) / r));
        kernel[size_t(centre + i)] = w;
        kernel[size_t(centre - i)] = w;
        sum += i == 0 ? w : 2.0f * w;
    }
    if (sum > 0.0f)
        for (float& w : kernel)
            w /= sum;
    ensureGamma();
    const int workerCount = getCpuCount();
    qDebug() << "start UnsharpMask, threads " << workerCount;
    QElapsedTimer timer;
    timer.start();
    QList<ZqImageThread*> workers;
    for (int k = 0; k < workerCount; ++k) {
        auto* worker = new UnsharpMaskThread;
        worker->source = this;
        worker->destination = target.data();
        worker->kernelSize = n;
        worker->kernel = kernel.data();
        worker->amount = amount;
        worker->threshold = threshold;
        workers.append(worker);
    }
    runImageThreads(workers, target->height(), nullptr);
    qDebug() << "UnsharpMask time " << timer.elapsed() << " ms";
}

void ZqImage::applyUnsharpMask_nothread(QSharedPointer<ZqImage> target, float amount, float radius, float threshold)
{
    if (!target)
        return;
    QElapsedTimer timer;
    timer.start();
    int n = 1;
    std::vector<float> weights = gaussianKernel(radius, n);
    const int half = n / 2;
    ensureGamma();
    BandLocks locks(this, target.data());
    for (int y = 0; y < height(); ++y) {
        locks.enter(y);
        for (int x = 0; x < width(); ++x) {
            const ZqColor blurred = filterXYPreLocked(x - half, y - half, n, n, weights.data());
            writeGamma(target.data(), x, y, unsharp(pixelGammaPreLocked(x, y), blurred, amount, threshold));
        }
    }
    qDebug() << QStringLiteral("Time to UnsharpMask: %1 ms").arg(timer.elapsed());
}

void ZqImage::getHistogram(unsigned (&histogram)[4][256])
{
    std::memset(histogram, 0, sizeof(histogram));
    const size_t count = size_t(width()) * size_t(height());
    const uchar* p = data(0, 0, false);
    if (!p)
        return;
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            int bin;
            if (format == ZqImageFormat8) {
                bin = p[i * 4 + size_t(c)];
            } else if (format == ZqImageFormat16) {
                bin = reinterpret_cast<const quint16*>(p)[i * 4 + size_t(c)] >> 8;
            } else {
                const float v = reinterpret_cast<const float*>(p)[i * 4 + size_t(c)];
                const float s = v > 0.0f ? std::pow(v, 0.45454544f) * 255.0f : 0.0f;
                bin = s >= 255.0f ? 255 : (s > 0.0f ? int(std::floor(s + 0.5f)) : 0);
            }
            ++histogram[c][bin];
        }
    }
}
