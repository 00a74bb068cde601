// Scaling: nearest pixel, kernel block per pixel, and two separable passes.
#include "zqimage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <cmath>
#include <vector>

#include "zqimagethread.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

namespace {
constexpr int band = 512;

inline bool sameBand(int a, int b)
{
    return (a >> 9) == (b >> 9);
}

// Taps of one output sample of a separable pass: first source index and the
// normalised weights, with zero weights at both ends dropped.
struct Taps
{
    int first = 0;
    std::vector<float> weights;
};

Taps makeTaps(float centre, int r, float s, int limit, bool floorFirst, ZqFilterFunction kernel, float support)
{
    Taps taps;
    const int first = std::max(0, int(floorFirst ? std::floor(centre - float(r)) : std::ceil(centre - float(r))));
    const int last = std::min(int(std::ceil(centre + float(r))), limit - 1);
    float sum = 0.0f;
    for (int l = first; l <= last; ++l) {
        const float w = kernel((float(l) - (centre - 0.5f)) * s, support);
        taps.weights.push_back(w);
        sum += w;
    }
    if (sum > 0.0f)
        for (float& w : taps.weights)
            w /= sum;
    size_t begin = 0;
    size_t end = taps.weights.size();
    while (begin < end && taps.weights[begin] == 0.0f)
        ++begin;
    while (end > begin && taps.weights[end - 1] == 0.0f)
        --end;
    taps.first = first + int(begin);
    taps.weights = std::vector<float>(taps.weights.begin() + long(begin), taps.weights.begin() + long(end));
    return taps;
}

Taps verticalTaps(int o, int sH, int dH, ZqFilterFunction kernel, float support)
{
    const float ratio = std::max(1.0f, float(sH) / float(dH));
    const int r = int(std::floor(support * ratio));
    const float c = float((o + 0.5) * sH / dH);
    return makeTaps(c, r, 1.0f / ratio, sH, false, kernel, support);
}

std::vector<Taps> horizontalTaps(int sW, int dW, ZqFilterFunction kernel, float support)
{
    const float ratio = std::max(1.0f, float(sW) / float(dW));
    const int r = int(std::floor(support * ratio));
    std::vector<Taps> table(static_cast<size_t>(dW));
    for (int i = 0; i < dW; ++i)
        table[size_t(i)] = makeTaps(float((i + 0.5) * sW / dW), r, 1.0f / ratio, sW, true, kernel, support);
    return table;
}

// One intermediate row o: every source column filtered vertically, in linear
// light, alpha as stored (not weighted into the colour). Works band by band so
// that tiled images are locked and addressed per 512 columns.
void verticalPassRow(ZqImage* source, ZqImage* intermediate, int o, const Taps& taps, std::vector<const uchar*>& rows,
                     std::vector<float>& acc, ZqImageThread* worker)
{
    const int sW = source->width();
    const int n = int(taps.weights.size());
    const int pixelBytes = 4 * int(source->format);
    const float* table = source->gammaTable;
    const float alphaScale = source->format == ZqImageFormat8 ? 1.0f / 256.0f
        : source->format == ZqImageFormat16                   ? 1.0f / 65536.0f
                                                              : 1.0f;
    rows.resize(size_t(std::max(n, 1)));
    for (int kb = 0; kb < sW; kb += band) {
        const int count = std::min(band, sW - kb);
        const int last = taps.first + std::max(n, 1) - 1;
        source->lockRect(kb, taps.first, kb, last);
        intermediate->lock(kb, o);
        std::fill(acc.begin(), acc.begin() + count * 4, 0.0f);
        for (int t = 0; t < n; ++t) {
            const uchar* p = source->data(unsigned(kb), unsigned(taps.first + t), false);
            const float w = taps.weights[size_t(t)];
            if (!p)
                continue;
            float* a = acc.data();
            if (source->format == ZqImageFormat8) {
                for (int k = 0; k < count; ++k, p += pixelBytes, a += 4) {
                    a[0] += w * table[p[0]];
                    a[1] += w * table[p[1]];
                    a[2] += w * table[p[2]];
                    a[3] += w * float(p[3]);
                }
            } else if (source->format == ZqImageFormat16) {
                for (int k = 0; k < count; ++k, p += pixelBytes, a += 4) {
                    const auto* q = reinterpret_cast<const quint16*>(p);
                    a[0] += w * table[q[0]];
                    a[1] += w * table[q[1]];
                    a[2] += w * table[q[2]];
                    a[3] += w * float(q[3]);
                }
            } else {
                for (int k = 0; k < count; ++k, p += pixelBytes, a += 4) {
                    const auto* q = reinterpret_cast<const float*>(p);
                    a[0] += w * q[0];
                    a[1] += w * q[1];
                    a[2] += w * q[2];
                    a[3] += w * q[3];
                }
            }
        }
        if (auto* out = reinterpret_cast<float*>(intermediate->data(unsigned(kb), unsigned(o), true))) {
            for (int k = 0; k < count; ++k) {
                out[k * 4] = acc[size_t(k) * 4];
                out[k * 4 + 1] = acc[size_t(k) * 4 + 1];
                out[k * 4 + 2] = acc[size_t(k) * 4 + 2];
                out[k * 4 + 3] = acc[size_t(k) * 4 + 3] * alphaScale;
            }
        }
        intermediate->unlock(kb, o);
        source->unlockRect(kb, taps.first, kb, last);
        if (worker)
            worker->cleanCache();
    }
}

// One destination row y from intermediate row y, every column with its own taps.
void horizontalPassRow(ZqImage* intermediate, ZqImage* destination, int y, const std::vector<Taps>& columns)
{
    const int dW = destination->width();
    const float* row = nullptr;
    int rowBand = -1;
    for (int i = 0; i < dW; ++i) {
        const Taps& taps = columns[size_t(i)];
        float r = 0, g = 0, b = 0, a = 0;
        const int n = int(taps.weights.size());
        for (int t = 0; t < n; ++t) {
            const int x = taps.first + t;
            if ((x >> 9) != rowBand) {
                rowBand = x >> 9;
                row = reinterpret_cast<const float*>(intermediate->data(unsigned(rowBand << 9), unsigned(y), false));
            }
            if (!row)
                break;
            const float* p = row + (x & (band - 1)) * 4;
            const float w = taps.weights[size_t(t)];
            r += w * p[0];
            g += w * p[1];
            b += w * p[2];
            a += w * p[3];
        }
        destination->setPixelGammaPreLocked(i, y, std::max(r, 0.0f), std::max(g, 0.0f), std::max(b, 0.0f),
                                            std::max(a, 0.0f));
    }
}

class FastScaleThread : public ZqImageThread
{
public:
    void run() override
    {
        const int sW = source->width(), sH = source->height();
        const int dW = destination->width(), dH = destination->height();
        int heldDest = -1, heldSource = -1;
        for (int y = startRow; y <= endRow && !abort; y += rowStep) {
            const int sy = int(qint64(y) * sH / dH);
            if (heldDest < 0 || !sameBand(heldDest, y)) {
                if (heldDest >= 0)
                    destination->unlockRow(heldDest);
                destination->lockRow(y);
                heldDest = y;
            }
            if (heldSource < 0 || !sameBand(heldSource, sy)) {
                if (heldSource >= 0)
                    source->unlockRow(heldSource);
                source->lockRow(sy);
                heldSource = sy;
            }
            for (int x = 0; x < dW; ++x) {
                const int sx = int(qint64(x) * sW / dW);
                const ZqColor c = source->pixelPreLocked(sx, sy);
                destination->setPixelPreLocked(x, y, c);
            }
            if (y % 16 == 0)
                cleanCache();
            ++progressCount;
        }
        if (heldDest >= 0)
            destination->unlockRow(heldDest);
        if (heldSource >= 0)
            source->unlockRow(heldSource);
    }
};

class ScaleThread : public ZqImageThread
{
public:
    void run() override
    {
        const int sW = source->width(), sH = source->height();
        const int dW = destination->width(), dH = destination->height();
        const int rx = dW < sW ? int(std::floor(filterSupport * float(sW) / float(dW))) : int(std::floor(filterSupport));
        const int ry = dH < sH ? int(std::floor(filterSupport * float(sH) / float(dH))) : int(std::floor(filterSupport));
        const float scaleX = std::min(1.0f, float(dW) / float(sW));
        const float scaleY = std::min(1.0f, float(dH) / float(sH));
        const int nx = 2 * rx + 2, ny = 2 * ry + 2;
        std::vector<float> wx(size_t(dW) * size_t(nx));
        std::vector<int> x0(static_cast<size_t>(dW));
        for (int i = 0; i < dW; ++i) {
            const float c = float(i) * float(sW) / float(dW);
            x0[size_t(i)] = int(std::ceil(c - float(rx)));
            for (int j = 0; j < nx; ++j)
                wx[size_t(i) * size_t(nx) + size_t(j)] =
                    filterFunction((float(x0[size_t(i)] + j) - c - 0.5f) * scaleX, filterSupport);
        }
        std::vector<float> wy(static_cast<size_t>(ny));
        for (int y = startRow; y <= endRow && !abort; y += rowStep) {
            destination->lockRow(y);
            const float cy = float(y) * float(sH) / float(dH);
            const int y0 = int(std::ceil(cy - float(ry)));
            for (int t = 0; t < ny; ++t)
                wy[size_t(t)] = filterFunction((float(y0 + t) - cy - 0.5f) * scaleY, filterSupport);
            for (int i = 0; i < dW; ++i) {
                const ZqColor c = source->filter(x0[size_t(i)], y0, nx, ny, &wx[size_t(i) * size_t(nx)], wy.data(),
                                                 false, &lockedRect);
                destination->setPixelGammaPreLocked(i, y, std::max(c.r, 0.0f), std::max(c.g, 0.0f),
                                                    std::max(c.b, 0.0f), std::max(c.a, 0.0f));
            }
            source->cleanCache();
            cleanCache();
            destination->unlockRow(y);
            ++progressCount;
        }
        source->lockRectDiff(lockedRect, ZqRect());
        lockedRect = ZqRect();
    }

    ZqRect lockedRect;
};

class ScaleImageThread : public ZqImageThread
{
public:
    ~ScaleImageThread() override { intermediate.reset(); }

    void run() override
    {
        const int sW = source->width(), sH = source->height();
        const int dW = destination->width(), dH = destination->height();
        std::vector<const uchar*> rows;
        std::vector<float> acc(size_t(band) * 4);
        for (int o = startRow; o <= endRow && !abort; o += rowStep) {
            verticalPassRow(source, intermediate.data(), o, verticalTaps(o, sH, dH, filterFunction, filterSupport),
                            rows, acc, this);
            cleanCache();
            ++progressCount;
        }
        const std::vector<Taps> columns = horizontalTaps(sW, dW, filterFunction, filterSupport);
        const int myRows = endRow >= startRow ? (endRow - startRow) / rowStep + 1 : 0;
        int done = 0, counted = 0;
        int held = -1;
        for (int y = startRow; y <= endRow && !abort; y += rowStep) {
            if (held < 0 || !sameBand(held, y)) {
                if (held >= 0) {
                    destination->unlockRow(held);
                    intermediate->unlockRect(0, held, sW - 1, held);
                }
                destination->lockRow(y);
                intermediate->lockRect(0, y, sW - 1, y);
                held = y;
            }
            horizontalPassRow(intermediate.data(), destination, y, columns);
            if (y % 16 == 0)
                cleanCache();
            // The horizontal pass counts one step per destination column.
            ++done;
            const int total = int(qint64(dW) * done / myRows);
            progressCount += total - counted;
            counted = total;
        }
        if (held >= 0) {
            destination->unlockRow(held);
            intermediate->unlockRect(0, held, sW - 1, held);
        }
        cleanCache();
    }

    QSharedPointer<ZqImage> intermediate;
};

// Steps 3 to 6 of every scaling: size the destination, take the profile, start the progress.
bool prepareDestination(ZqImage* destination, ZqImage* source, unsigned width, unsigned height, ZqImageFormat format,
                        QSharedPointer<ZqProgress> progress)
{
    if (width != 0)
        destination->init(int(width), int(height), format, ZqColor(0, 0, 0, 0));
    if (destination->width() == 0 || destination->height() == 0)
        return false;
    destination->copyImageProfileData(source);
    if (progress) {
        progress->start();
        progress->setLabel(QCoreApplication::translate("ZqImage", "Image rescaling..."));
    }
    return true;
}

bool finishScaling(QSharedPointer<ZqProgress> progress)
{
    if (!progress)
        return true;
    progress->stop();
    return !progress->canceled();
}

template <typename Worker>
QList<ZqImageThread*> makeWorkers(ZqImage* source, ZqImage* destination)
{
    QList<ZqImageThread*> workers;
    const int n = getCpuCount();
    for (int k = 0; k < n; ++k) {
        auto* worker = new Worker;
        worker->source = source;
        worker->destination = destination;
        workers.append(worker);
    }
    return workers;
}
} // namespace

bool ZqImage::fastScaled(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, unsigned w, unsigned h)
{
    if (!source || source->width() == 0 || source->height() == 0)
        return false;
    if (!prepareDestination(this, source.data(), w, h, format, progress))
        return false;
    if (progress)
        progress->setMaximum(height());
    qDebug() << "Start fast image scaling";
    QElapsedTimer timer;
    timer.start();
    QList<ZqImageThread*> workers = makeWorkers<FastScaleThread>(source.data(), this);
    runImageThreads(workers, height(), progress);
    qDebug() << "Scaling time " << timer.elapsed() << " ms";
    return finishScaling(progress);
}

bool ZqImage::scaled(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, QSize size)
{
    return scaled(source, progress, unsigned(size.width()), unsigned(size.height()));
}

bool ZqImage::scaled(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, unsigned w, unsigned h)
{
    if (!source || source->width() == 0 || source->height() == 0)
        return false;
    if (!prepareDestination(this, source.data(), w, h, source->format, progress))
        return false;
    if (progress)
        progress->setMaximum(height());
    QList<ZqImageThread*> workers = makeWorkers<ScaleThread>(source.data(), this);
    qDebug() << "start scaled, threads " << workers.size();
    QElapsedTimer timer;
    timer.start();
    source->ensureGamma();
    runImageThreads(workers, height(), progress);
    qDebug() << "Scaling time " << timer.elapsed() << " ms";
    return finishScaling(progress);
}

// Common start of the two-pass scalings, which refuse at once when already cancelled.
static bool startTwoPass(ZqImage* destination, QSharedPointer<ZqImage> source, unsigned w, unsigned h,
                         QSharedPointer<ZqProgress> progress)
{
    if (!source || source->width() == 0 || source->height() == 0)
        return false;
    if (progress && progress->canceled())
        return false;
    return prepareDestination(destination, source.data(), w, h, destination->format, progress);
}

// The float intermediate of the two passes: tiled when either image is.
static QSharedPointer<ZqImage> makeIntermediate(ZqImage* source, ZqImage* destination)
{
    QSharedPointer<ZqImage> intermediate =
        ZqImage::createSameKind(source->inherits("ZqTiledImage") ? source : destination);
    // A tiled intermediate hands out no address before its tiles are locked,
    // so the result of init is what tells whether it holds pixels.
    if (!intermediate->init(source->width(), destination->height(), ZqImageFormatFloat, ZqColor(0, 0, 0, 0)))
        return {};
    return intermediate;
}

bool ZqImage::scaleImage(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, unsigned w, unsigned h)
{
    if (!startTwoPass(this, source, w, h, progress))
        return false;
    const int n = getCpuCount();
    if (progress)
        progress->setMaximum(height() + n * width());
    qDebug() << "start scaleImage";
    QElapsedTimer timer;
    timer.start();
    source->ensureGamma();
    ensureGamma();
    QSharedPointer<ZqImage> intermediate = makeIntermediate(source.data(), this);
    if (!intermediate)
        return false;
    QList<ZqImageThread*> workers = makeWorkers<ScaleImageThread>(source.data(), this);
    for (ZqImageThread* worker : workers)
        static_cast<ScaleImageThread*>(worker)->intermediate = intermediate;
    runImageThreads(workers, height(), progress);
    qDebug() << "Scaling time " << timer.elapsed() << " ms " << " Threads: " << n;
    return finishScaling(progress);
}

bool ZqImage::scaled_nothread(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, unsigned w,
                              unsigned h)
{
    if (!startTwoPass(this, source, w, h, progress))
        return false;
    if (progress)
        progress->setMaximum(width() + height());
    qDebug() << "start scaled_nothread";
    QElapsedTimer timer;
    timer.start();
    source->ensureGamma();
    ensureGamma();
    ZqFilterFunction kernel = nullptr;
    float support = 2.0f;
    setupFilter(settings.value(QStringLiteral("image/filter"), 12).toInt(), kernel, support);
    QSharedPointer<ZqImage> intermediate = makeIntermediate(source.data(), this);
    if (!intermediate)
        return false;
    const int sH = source->height(), dH = height(), dW = width();
    std::vector<const uchar*> rows;
    std::vector<float> acc(size_t(band) * 4);
    int steps = 0;
    auto step = [&]() {
        if (!progress)
            return true;
        progress->setValue(++steps);
        return !progress->canceled();
    };
    bool go = true;
    for (int o = 0; o < dH && go; ++o) {
        verticalPassRow(source.data(), intermediate.data(), o, verticalTaps(o, sH, dH, kernel, support), rows, acc,
                        nullptr);
        go = step();
    }
    if (go) {
        const std::vector<Taps> columns = horizontalTaps(source->width(), dW, kernel, support);
        for (int y = 0; y < dH && go; ++y) {
            lockRow(y);
            intermediate->lockRect(0, y, source->width() - 1, y);
            horizontalPassRow(intermediate.data(), this, y, columns);
            intermediate->unlockRect(0, y, source->width() - 1, y);
            unlockRow(y);
            // The progress maximum counts the horizontal pass in columns.
            if (progress) {
                progress->setValue(dH + int(qint64(dW) * (y + 1) / dH));
                go = !progress->canceled();
            }
        }
    }
    qDebug() << "Scaling time " << timer.elapsed() << " ms " << " Threads: " << 1;
    return finishScaling(progress);
}
