// The blurred circular cover of a patch and the circular mask.
#include "zqimage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <cmath>
#include <numbers>
#include <vector>

namespace {
using std::numbers::pi;

// One ring of linear-light samples around the inscribed ellipse, clockwise from the top.
struct ZqInternalCoverCircle
{
    int count = 0;
    std::vector<ZqColor> colors;
};

// Half as many samples: each pair is merged with the later sample over the earlier one.
ZqInternalCoverCircle coarser(ZqInternalCoverCircle& ring)
{
    if (ring.count % 2 == 1)
        ring.colors.push_back(ring.colors.back());
    ZqInternalCoverCircle next;
    next.count = (ring.count + 1) / 2;
    next.colors.reserve(size_t(next.count));
    for (int k = 0; k < next.count; ++k) {
        const ZqColor& a = ring.colors[size_t(2 * k)];
        const ZqColor& b = ring.colors[size_t(2 * k + 1)];
        const float s = b.a / 2.0f;
        const float u = a.a * (1.0f - s);
        const float alpha = s + u;
        ZqColor c(b.r * s + a.r * u, b.g * s + a.g * u, b.b * s + a.b * u, alpha);
        if (alpha > 0.0f) {
            c.r /= alpha;
            c.g /= alpha;
            c.b /= alpha;
        }
        next.colors.push_back(c);
    }
    return next;
}
} // namespace

void ZqImage::createCircleBlurCover(QSharedPointer<ZqImage> cover, QSharedPointer<ZqProgress> progress)
{
    if (!cover)
        return;
    const int W = width(), H = height();
    if (cover->width() != W || cover->height() != H || cover->format != format)
        cover->init(W, H, format, ZqColor(0, 0, 0, 0));
    if (W <= 0 || H <= 0)
        return;
    QElapsedTimer timer;
    timer.start();
    if (progress) {
        progress->setLabel(QCoreApplication::translate("ZqImage", "Create circular cover"));
        progress->setValue(0);
        progress->setMaximum(H);
        progress->start();
    }
    ensureGamma();
    const double cx = W * 0.5, cy = H * 0.5;
    std::vector<ZqInternalCoverCircle> rings(1);
    rings[0].count = int(std::floor((W + H) * pi));
    rings[0].colors.reserve(size_t(rings[0].count));
    for (int i = 0; i < rings[0].count; ++i) {
        const double theta = i * 2.0 * pi / rings[0].count;
        const int px = int(std::floor(cx + (cx - 0.5) * std::sin(theta)));
        const int py = int(std::floor(cy - (cy - 0.5) * std::cos(theta)));
        rings[0].colors.push_back(pixelGamma(px, py));
    }
    while (rings.back().count >= 20)
        rings.push_back(coarser(rings.back()));

    const float g = float((cy - 5) / cy);
    const float h = float((cx - 5) / cx);
    const float fadeStart = std::sqrt((g * g + h * h) * 0.5f);
    const float k = 1.0f / (1.0f - fadeStart);
    int lockedBlock = -1;
    for (int y = 0; y < H; ++y) {
        if (y % 512 == 0) {
            lockRow(y);
            cover->lockRow(y);
            lockedBlock = y;
        }
        const double ny = (y - cy) / cy;
        for (int x = 0; x < W; ++x) {
            const double nx = (x - cx) / cx;
            const double r = std::sqrt(nx * nx + ny * ny);
            if (r >= 1.0) {
                cover->setPixelGammaPreLocked(x, y, 0, 0, 0, 0);
                continue;
            }
            const double phi = std::atan2(ny, nx);
            const double a = std::pow(1.0 - r, 4.0);
            size_t ring = 0;
            int window = int(std::floor(a * rings[0].count + 1)) * 3;
            while (window > 200 && ring + 1 < rings.size()) {
                ++ring;
                const int n = rings[ring].count;
                window = std::min(n, int(std::floor(a * n + 1)) * 3);
            }
            const int n = rings[ring].count;
            if (window < 3)
                window = 2;
            const double t = phi / (2.0 * pi) * n;
            const int f = int(std::floor(t));
            const double half = window * 0.5;
            const int start = (((n - window / 2 + n / 4 + f + 2) % n) + n) % n;
            const double spread = 2.0 / 3.0 * std::pow(r, 0.25) / half;
            double sr = 0, sg = 0, sb = 0, sa = 0, sw = 0;
            const std::vector<ZqColor>& colors = rings[ring].colors;
            for (int j = 1; j <= window; ++j) {
                const double w = 1.1 - std::fabs((j + f - t - half) * spread);
                if (w <= 0)
                    continue;
                const ZqColor& c = colors[size_t((start + j - 1) % n)];
                sr += w * c.r;
                sg += w * c.g;
                sb += w * c.b;
                sa += w * c.a;
                sw += w;
            }
            ZqColor c(0, 0, 0, 0);
            if (sw > 0)
                c = ZqColor(float(sr / sw), float(sg / sw), float(sb / sw), float(sa / sw));
            c.a = r < fadeStart ? 1.0f : std::clamp(1.0f - (float(r) - fadeStart) * k, 0.0f, 1.0f);
            cover->setPixelGammaPreLocked(x, y, std::max(c.r, 0.0f), std::max(c.g, 0.0f), std::max(c.b, 0.0f), c.a);
        }
        if (y % 512 == 511) {
            unlockRow(y);
            cover->unlockRow(y);
            cleanCache();
            lockedBlock = -1;
        }
        if (progress) {
            progress->step();
            if (progress->canceled())
                break;
        }
    }
    if (lockedBlock >= 0) {
        unlockRow(lockedBlock);
        cover->unlockRow(lockedBlock);
    }
    if (progress)
        progress->stop();
    qDebug() << QStringLiteral("Time to Circle Patch Blur: %1 ms").arg(timer.elapsed());
}

void ZqImage::maskCircle(float border)
{
    QElapsedTimer timer;
    timer.start();
    const int W = width(), H = height();
    const double cx = W * 0.5, cy = H * 0.5;
    const float m = float((cy - border) / cy);
    const float l = float((cx - border) / cx);
    const float fadeStart = std::sqrt((m * m + l * l) * 0.5f);
    const float k = 1.0f / (1.0f - fadeStart);
    int lockedBlock = -1;
    for (int y = 0; y < H; ++y) {
        if (y % 512 == 0) {
            lockRow(y);
            lockedBlock = y;
        }
        for (int x = 0; x < W; ++x) {
            const double dx = (x - cx) / cx, dy = (y - cy) / cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0) {
                setPixelPreLocked(x, y, 0, 0, 0, 0);
            } else if (d >= fadeStart) {
                ZqColor c = pixelPreLocked(x, y);
                c.a = std::clamp(1.0f - (float(d) - fadeStart) * k, 0.0f, 1.0f);
                setPixelPreLocked(x, y, c);
            }
        }
        if (y % 512 == 511) {
            unlockRow(y);
            cleanCache();
            lockedBlock = -1;
        }
    }
    if (lockedBlock >= 0)
        unlockRow(lockedBlock);
    qDebug() << QStringLiteral("Time to Mask Circle: %1 ms").arg(timer.elapsed());
}
