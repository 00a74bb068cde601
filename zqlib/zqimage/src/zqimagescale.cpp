// Scaling: nearest pixel, kernel block per pixel, and two separable passes.
#include "zqimage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <cmath>
#include <type_traits>
#include <vector>

#include "zqfiltersums.h"
#include "zqgammaencode.h"
#include "zqimagethread.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

namespace {
constexpr int band = 512;

struct Tap
{
    float weight;
    const float* row;
};

// out = the weighted sum of the rows, n floats each, in short runs that stay in
// the first-level cache; built for AVX2 too, where the processor has it.
__attribute__((target_clones("avx2", "default"))) void weightedSum(const std::vector<Tap>& taps, size_t n,
                                                                     float* out)
{
    constexpr size_t run = 512;
    for (size_t k = 0; k < n; k += run) {
        const size_t m = std::min(run, n - k);
        float* o = out + k;
        if (taps.empty()) {
            std::fill(o, o + m, 0.0f);
            continue;
        }
        const float w0 = taps.front().weight;
        const float* r0 = taps.front().row + k;
        for (size_t j = 0; j < m; ++j)
            o[j] = w0 * r0[j];
        // Four taps a pass: each o[j] gets the same additions in the same order
        // as one tap a pass, with a quarter of the loads and stores of o.
        size_t t = 1;
        for (; t + 4 <= taps.size(); t += 4) {
            const float w1 = taps[t].weight, w2 = taps[t + 1].weight;
            const float w3 = taps[t + 2].weight, w4 = taps[t + 3].weight;
            const float* r1 = taps[t].row + k;
            const float* r2 = taps[t + 1].row + k;
            const float* r3 = taps[t + 2].row + k;
            const float* r4 = taps[t + 3].row + k;
            for (size_t j = 0; j < m; ++j) {
                float v = o[j];
                v += w1 * r1[j];
                v += w2 * r2[j];
                v += w3 * r3[j];
                v += w4 * r4[j];
                o[j] = v;
            }
        }
        for (; t < taps.size(); ++t) {
            const float w = taps[t].weight;
            const float* row = taps[t].row + k;
            for (size_t j = 0; j < m; ++j)
                o[j] += w * row[j];
        }
    }
}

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

// What setPixelGammaPreLocked(x, y, ...) stores for x = 0 ... n - 1, from n
// pixels of RGBA floats; the row is addressed once per band of 512 columns.
void storeGammaRow(ZqImage* image, int y, const float* rgba, int n)
{
    for (int kb = 0; kb < n; kb += band) {
        const int count = std::min(band, n - kb);
        const float* c = rgba + size_t(kb) * 4;
        uchar* p = image->data(unsigned(kb), unsigned(y), true);
        if (!p)
            continue;
        if (image->format == ZqImageFormat8) {
            zqGammaStoreRun(p, c, count);
        } else if (image->format == ZqImageFormat16) {
            zqGammaStoreRun(reinterpret_cast<quint16*>(p), c, count);
        } else {
            auto* q = reinterpret_cast<float*>(p);
            for (int k = 0; k < count * 4; ++k)
                q[k] = c[k] < 0.0f ? 0.0f : c[k];
        }
    }
}

// std::max(v, 0.0f), NaN and -0 kept as they are, without taking v's address
// (which would keep the sums of a pixel in memory).
[[gnu::always_inline]] inline float notBelowZero(float v)
{
    return v < 0.0f ? 0.0f : v;
}

// Channel c of pixel q in linear light: colour through the gamma table unless
// the channels are floats, alpha (c == 3) as stored.
template <typename T, int c>
[[gnu::always_inline]] inline float linearChannel(const T* q, const float* table)
{
    if constexpr (std::is_same_v<T, float>)
        return q[c];
    else if constexpr (c == 3)
        return float(q[c]);
    else
        return table[q[c]];
}

// a[c] += w0 * channel c of q0 + ... + w3 * channel c of q3, added in that order.
template <typename T, int c>
[[gnu::always_inline]] inline void addFour(float* a, const float* w, const T* const* q, const float* table)
{
    float v = a[c];
    v += w[0] * linearChannel<T, c>(q[0], table);
    v += w[1] * linearChannel<T, c>(q[1], table);
    v += w[2] * linearChannel<T, c>(q[2], table);
    v += w[3] * linearChannel<T, c>(q[3], table);
    a[c] = v;
}

// acc (4 floats a pixel, `count` pixels) += weight times the linear channels of
// each row, rows in order. Four rows a pass: each sum takes the same terms in
// the same order as one row a pass, with a quarter of the loads and stores of acc.
template <typename T>
void addRows(float* acc, const float* weights, const uchar* const* rows, int n, int count, const float* table)
{
    int t = 0;
    for (; t + 4 <= n; t += 4) {
        const float w[4] = {weights[t], weights[t + 1], weights[t + 2], weights[t + 3]};
        const T* q[4] = {reinterpret_cast<const T*>(rows[t]), reinterpret_cast<const T*>(rows[t + 1]),
                         reinterpret_cast<const T*>(rows[t + 2]), reinterpret_cast<const T*>(rows[t + 3])};
        float* a = acc;
        for (int k = 0; k < count; ++k, a += 4) {
            addFour<T, 0>(a, w, q, table);
            addFour<T, 1>(a, w, q, table);
            addFour<T, 2>(a, w, q, table);
            addFour<T, 3>(a, w, q, table);
            q[0] += 4;
            q[1] += 4;
            q[2] += 4;
            q[3] += 4;
        }
    }
    for (; t < n; ++t) {
        const float w = weights[t];
        const T* q = reinterpret_cast<const T*>(rows[t]);
        float* a = acc;
        for (int k = 0; k < count; ++k, a += 4, q += 4) {
            a[0] += w * linearChannel<T, 0>(q, table);
            a[1] += w * linearChannel<T, 1>(q, table);
            a[2] += w * linearChannel<T, 2>(q, table);
            a[3] += w * linearChannel<T, 3>(q, table);
        }
    }
}

// One intermediate row o: every source column filtered vertically, in linear
// light, alpha as stored (not weighted into the colour). Works band by band so
// that tiled images are locked and addressed per 512 columns.
void verticalPassRow(ZqImage* source, ZqImage* intermediate, int o, const Taps& taps, std::vector<const uchar*>& rows,
                     std::vector<float>& acc, ZqImageThread* worker)
{
    const int sW = source->width();
    const int n = int(taps.weights.size());
    const float* table = source->gammaTable;
    const float alphaScale = source->format == ZqImageFormat8 ? 1.0f / 256.0f
        : source->format == ZqImageFormat16                   ? 1.0f / 65536.0f
                                                              : 1.0f;
    rows.resize(size_t(std::max(n, 1)));
    std::vector<float> rowWeights(rows.size());
    for (int kb = 0; kb < sW; kb += band) {
        const int count = std::min(band, sW - kb);
        const int last = taps.first + std::max(n, 1) - 1;
        source->lockRect(kb, taps.first, kb, last);
        intermediate->lock(kb, o);
        std::fill(acc.begin(), acc.begin() + count * 4, 0.0f);
        int held = 0;
        for (int t = 0; t < n; ++t) {
            const uchar* p = source->data(unsigned(kb), unsigned(taps.first + t), false);
            if (!p)
                continue;
            rows[size_t(held)] = p;
            rowWeights[size_t(held)] = taps.weights[size_t(t)];
            ++held;
        }
        if (source->format == ZqImageFormat8)
            addRows<uchar>(acc.data(), rowWeights.data(), rows.data(), held, count, table);
        else if (source->format == ZqImageFormat16)
            addRows<quint16>(acc.data(), rowWeights.data(), rows.data(), held, count, table);
        else
            addRows<float>(acc.data(), rowWeights.data(), rows.data(), held, count, table);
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

// One destination row y from intermediate row y, every column with its own
// taps; `bands` and `out` are room the caller keeps between rows.
void horizontalPassRow(ZqImage* intermediate, ZqImage* destination, int y, const std::vector<Taps>& columns,
                       std::vector<const float*>& bands, std::vector<float>& out)
{
    const int dW = destination->width();
    const int sW = intermediate->width();
    bands.resize(size_t((sW + band - 1) >> 9));
    for (size_t b = 0; b < bands.size(); ++b)
        bands[b] = reinterpret_cast<const float*>(intermediate->data(unsigned(b << 9), unsigned(y), false));
    out.resize(size_t(dW) * 4);
    float* o = out.data();
    for (int i = 0; i < dW; ++i, o += 4) {
        const Taps& taps = columns[size_t(i)];
        float r = 0, g = 0, b = 0, a = 0;
        const int n = int(taps.weights.size());
        const float* w = taps.weights.data();
        for (int t = 0; t < n; ++t) {
            const int x = taps.first + t;
            const float* row = bands[size_t(x >> 9)];
            if (!row)
                break;
            const float* p = row + (x & (band - 1)) * 4;
            const float wt = w[t];
            r += wt * p[0];
            g += wt * p[1];
            b += wt * p[2];
            a += wt * p[3];
        }
        o[0] = notBelowZero(r);
        o[1] = notBelowZero(g);
        o[2] = notBelowZero(b);
        o[3] = notBelowZero(a);
    }
    storeGammaRow(destination, y, out.data(), dW);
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

// The filtered block of ZqImage::filter for every destination pixel, computed
// separably: a tap's weight is its column weight times its row weight, so the
// block sums are the row-weighted sums of the source rows, weighted by column.
// The sums and the colour they make are filter's (ZqFilterSums); only the order
// of the float additions differs. Each source row is converted once to linear,
// alpha-weighted floats and kept while the worker's next rows need it, so each
// worker takes its rows in runs of blockRows.
class ScaleThread : public ZqImageThread
{
public:
    static constexpr int blockRows = 16;

    void run() override
    {
        const int sW = source->width(), sH = source->height();
        const int dW = destination->width(), dH = destination->height();
        const int rx = dW < sW ? int(std::floor(filterSupport * float(sW) / float(dW))) : int(std::floor(filterSupport));
        const int ry = dH < sH ? int(std::floor(filterSupport * float(sH) / float(dH))) : int(std::floor(filterSupport));
        const float scaleX = std::min(1.0f, float(dW) / float(sW));
        const float scaleY = std::min(1.0f, float(dH) / float(sH));
        const int nx = 2 * rx + 2, ny = 2 * ry + 2;
        const bool floatChannels = source->format == ZqImageFormatFloat;

        // Column table, built once: the taps inside the image and the sum of their weights.
        std::vector<Column> columns(static_cast<size_t>(dW));
        std::vector<float> wx;
        wx.reserve(size_t(dW) * size_t(nx));
        for (int i = 0; i < dW; ++i) {
            const float c = float(i) * float(sW) / float(dW);
            const int x0 = int(std::ceil(c - float(rx)));
            Column& column = columns[size_t(i)];
            column.first = std::max(x0, 0);
            column.offset = wx.size();
            for (int j = std::max(0, -x0); j < nx && x0 + j < sW; ++j) {
                const float w = filterFunction((float(x0 + j) - c - 0.5f) * scaleX, filterSupport);
                wx.push_back(w);
                column.inside += w;
            }
            column.count = int(wx.size() - column.offset);
        }
        k0 = columns.front().first;
        k1 = columns.back().first + columns.back().count;
        const size_t rowFloats = size_t(k1 - k0) * 4;
        // Room for every row of one block, but no more than 32 MB a worker; with
        // fewer slots rows are converted again, the sums stay the same.
        const size_t ringSize = std::clamp<size_t>((size_t(32) << 20) / (rowFloats * sizeof(float)), 1, size_t(ny));
        ring.assign(ringSize * rowFloats, 0.0f);
        ringRows.assign(ringSize, -1);
        std::vector<float> sums(rowFloats);
        std::vector<float> out(size_t(dW) * 4);
        std::vector<float> wy(static_cast<size_t>(ny));
        std::vector<Tap> taps;

        for (int block = startRow; block * blockRows < dH; block += rowStep) {
            for (int y = block * blockRows; y < std::min(dH, (block + 1) * blockRows) && !abort; ++y) {
                const float cy = float(y) * float(sH) / float(dH);
                const int y0 = int(std::ceil(cy - float(ry)));
                for (int t = 0; t < ny; ++t)
                    wy[size_t(t)] = filterFunction((float(y0 + t) - cy - 0.5f) * scaleY, filterSupport);
                float insideY = 0.0f;
                taps.clear();
                const int r0 = std::max(y0, 0), r1 = std::min(y0 + ny, sH);
                const bool allHeld = size_t(r1 - r0) <= ringRows.size();
                if (!allHeld)
                    std::fill(sums.begin(), sums.end(), 0.0f);
                for (int r = r0; r < r1; ++r) {
                    const float w = wy[size_t(r - y0)];
                    insideY += w;
                    if (w == 0.0f)
                        continue;
                    if (allHeld) {
                        taps.push_back({w, linearRow(r)});
                        continue;
                    }
                    // Too many rows to hold at once: each is added as soon as it is converted.
                    const float* row = linearRow(r);
                    for (size_t k = 0; k < rowFloats; ++k)
                        sums[k] += w * row[k];
                }
                if (allHeld)
                    weightedSum(taps, rowFloats, sums.data());

                destination->lockRow(y);
                float* o = out.data();
                for (int i = 0; i < dW; ++i, o += 4) {
                    const Column& column = columns[size_t(i)];
                    const float* w = wx.data() + column.offset;
                    const float* p = sums.data() + size_t(column.first - k0) * 4;
                    ZqFilterSums s;
                    for (int j = 0; j < column.count; ++j, p += 4) {
                        const float wj = w[j];
                        s.r += wj * p[0];
                        s.g += wj * p[1];
                        s.b += wj * p[2];
                        s.a += wj * p[3];
                    }
                    const ZqColor c = s.color(column.inside * insideY, floatChannels);
                    o[0] = notBelowZero(c.r);
                    o[1] = notBelowZero(c.g);
                    o[2] = notBelowZero(c.b);
                    o[3] = notBelowZero(c.a);
                }
                storeGammaRow(destination, y, out.data(), dW);
                source->cleanCache();
                cleanCache();
                destination->unlockRow(y);
                ++progressCount;
            }
        }
    }

private:
    struct Column
    {
        int first = 0;
        int count = 0;
        size_t offset = 0;
        float inside = 0.0f;
    };

    // Source row r, columns k0 ... k1 - 1, as ZqFilterSums::add takes a pixel of
    // weight 1: colour in linear light times alpha, then alpha. The source is
    // locked band by band while the row is read.
    const float* linearRow(int r)
    {
        const size_t rowFloats = size_t(k1 - k0) * 4;
        const size_t slot = size_t(r) % ringRows.size();
        float* out = ring.data() + slot * rowFloats;
        if (ringRows[slot] == r)
            return out;
        ringRows[slot] = r;
        const float* table = source->gammaTable;
        const ZqImageFormat format = source->format;
        const int pixelBytes = 4 * int(format);
        for (int kb = k0; kb < k1; kb = (kb | (band - 1)) + 1) {
            const int ke = std::min(k1, (kb | (band - 1)) + 1);
            float* a = out + size_t(kb - k0) * 4;
            source->lockRect(kb, r, ke - 1, r);
            const uchar* p = source->data(unsigned(kb), unsigned(r), false);
            if (!p) {
                std::fill(a, a + size_t(ke - kb) * 4, 0.0f);
            } else if (format == ZqImageFormat8) {
                for (int k = kb; k < ke; ++k, p += pixelBytes, a += 4) {
                    const float alpha = p[3] == 255 ? 1.0f : float(p[3]) / 255.0f;
                    a[0] = table[p[0]] * alpha;
                    a[1] = table[p[1]] * alpha;
                    a[2] = table[p[2]] * alpha;
                    a[3] = alpha;
                }
            } else {
                for (int k = kb; k < ke; ++k, p += pixelBytes, a += 4) {
                    ZqFilterSums s;
                    s.add(p, format, table, 1.0f);
                    a[0] = s.r;
                    a[1] = s.g;
                    a[2] = s.b;
                    a[3] = s.a;
                }
            }
            source->unlockRect(kb, r, ke - 1, r);
        }
        return out;
    }

    int k0 = 0, k1 = 0;
    std::vector<float> ring;
    std::vector<int> ringRows;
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
        std::vector<const float*> bands;
        std::vector<float> out;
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
            horizontalPassRow(intermediate.data(), destination, y, columns, bands, out);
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
        std::vector<const float*> bands;
        std::vector<float> out;
        for (int y = 0; y < dH && go; ++y) {
            lockRow(y);
            intermediate->lockRect(0, y, source->width() - 1, y);
            horizontalPassRow(intermediate.data(), this, y, columns, bands, out);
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
