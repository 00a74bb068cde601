#include "panoremap/remapthread.h"

#include <algorithm>
#include <cmath>

#include "zqresample.h"
#include "zqsettings.h"

RemapThread::RemapThread()
{
    const ZqSettings settings;
    antialiasing = settings.value(QStringLiteral("image/antialiasing"), true).toBool();
}

RemapThread::~RemapThread() = default;

void RemapThread::cleanCache()
{
    ZqImageThread::cleanCache();
    for (ZqImage* face : sourceFaces)
        if (face)
            face->cleanCache();
}

bool RemapThread::sourcePosition(const float* d, ZqImage*& image, double& u, double& v, float& scaleX,
                                 float scaleY) const
{
    const double x = d[0], y = d[1], z = d[2];
    image = source;
    switch (sourceType) {
    case ProjectionEqui:
        u = (std::atan2(y, -x) / M_PI + 1.0) / 2.0;
        v = std::acos(std::clamp(z, -1.0, 1.0)) / M_PI;
        if (antialiasing)
            scaleX = float(scaleY / (std::sin(v * M_PI) + 1e-10));
        return true;
    case ProjectionVr180:
        // Half a sphere: the front hemisphere only.
        if (x > 0)
            return false;
        u = (std::atan2(y, -x) / (M_PI / 2.0) + 1.0) / 2.0;
        v = std::acos(std::clamp(z, -1.0, 1.0)) / M_PI;
        return true;
    case ProjectionCube: {
        // Later tests win on ties.
        int face = -1;
        if (x < 0 && x <= -std::fabs(y) && x <= -std::fabs(z)) {
            face = 0;
            u = (1 - y / x) / 2;
            v = (1 + z / x) / 2;
        }
        if (y >= 0 && std::fabs(z) <= y && std::fabs(x) <= y) {
            face = 1;
            u = (1 + x / y) / 2;
            v = (1 - z / y) / 2;
        }
        if (x >= 0 && std::fabs(y) <= x && std::fabs(z) <= x) {
            face = 2;
            u = (1 - y / x) / 2;
            v = (1 - z / x) / 2;
        }
        if (y <= 0 && y <= -std::fabs(z) && y <= -std::fabs(x)) {
            face = 3;
            u = (1 + x / y) / 2;
            v = (1 + z / y) / 2;
        }
        if (z >= 0 && std::fabs(y) <= z && std::fabs(x) <= z) {
            face = 4;
            u = (1 + y / z) / 2;
            v = (1 - x / z) / 2;
        }
        if (z <= 0 && z <= -std::fabs(y) && z <= -std::fabs(x)) {
            face = 5;
            u = (1 - y / z) / 2;
            v = (1 - x / z) / 2;
        }
        if (face < 0)
            return false;
        image = sourceFaces[face];
        return image != nullptr;
    }
    case ProjectionRectilinear: {
        if (x >= 0)
            return false;
        const double s = 1.0 / (x * std::tan(double(sourceFov) / 2.0 * M_PI / 180.0));
        u = (1 - y * s) / 2;
        v = ((1 + z * s) / 2 - 0.5) * sourceWidth / sourceHeight + 0.5;
        return u >= 0 && u <= 1 && v >= 0 && v <= 1;
    }
    case ProjectionCylinder: {
        u = (std::atan2(y, -x) / M_PI + 1.0) / 2.0;
        v = ((std::tan(std::asin(std::clamp(z, -1.0, 1.0))) / -M_PI + 1.0) / 2.0 - 0.5) * sourceWidth
                / sourceHeight
            + 0.5;
        if (sourceHfov != 360.0f) {
            u = (u - 0.5) * 360.0 / sourceHfov + 0.5;
            v = (v - 0.5) * 360.0 / sourceHfov + 0.5;
        }
        return u >= 0 && u <= 1 && v >= 0 && v <= 1;
    }
    default: return false;
    }
}

ZqColor RemapThread::sample(ZqImage* image, double u, double v, float scaleX, float scaleY)
{
    const int w = image->width();
    const int h = image->height();
    const double sx = u * w - 0.5;
    const double sy = v * h - 0.5;
    if (!filter) {
        const int x = std::clamp(int(std::floor(sx + 0.5)), 0, w - 1);
        const int y = std::clamp(int(std::floor(sy + 0.5)), 0, h - 1);
        holdTaps(image, x, y, 1, 1);
        return image->pixelGammaPreLocked(x, y);
    }
    // Near the poles the footprint widens without bound; a kernel never needs
    // to be wider than the image.
    scaleX = std::min(scaleX, float(w) / (2.0f * filterSupport));
    scaleY = std::min(scaleY, float(h) / (2.0f * filterSupport));
    const int nx = int(std::ceil(filterSupport * scaleX));
    const int ny = int(std::ceil(filterSupport * scaleY));
    const int x0 = int(std::floor(sx)) - nx + 1;
    const int y0 = int(std::floor(sy)) - ny + 1;
    holdTaps(image, x0, y0, 2 * nx, 2 * ny);
    weightsX.resize(size_t(2 * nx));
    weightsY.resize(size_t(2 * ny));
    for (int i = 0; i < 2 * nx; ++i)
        weightsX[size_t(i)] = filterFunction(float((x0 + i - sx) / scaleX), filterSupport);
    for (int i = 0; i < 2 * ny; ++i)
        weightsY[size_t(i)] = filterFunction(float((y0 + i - sy) / scaleY), filterSupport);
    double sw = 0, sa = 0, sr = 0, sg = 0, sb = 0;
    for (int j = 0; j < 2 * ny; ++j) {
        const int y = y0 + j;
        if (y < 0 || y >= h)
            continue;
        for (int i = 0; i < 2 * nx; ++i) {
            int x = x0 + i;
            if (wrapX)
                x = ((x % w) + w) % w;
            else if (x < 0 || x >= w)
                continue;
            const double weight = double(weightsX[size_t(i)]) * weightsY[size_t(j)];
            if (weight == 0.0)
                continue;
            const ZqColor c = image->pixelGammaPreLocked(x, y);
            sw += weight;
            sa += weight * c.a;
            sr += weight * c.a * c.r;
            sg += weight * c.a * c.g;
            sb += weight * c.a * c.b;
        }
    }
    if (sw == 0.0 || sa == 0.0)
        return ZqColor(0, 0, 0, 0);
    return ZqColor(float(std::max(0.0, sr / sa)), float(std::max(0.0, sg / sa)), float(std::max(0.0, sb / sa)),
                   float(std::min(1.0, sa / std::fabs(sw))));
}

void RemapThread::holdTaps(ZqImage* image, int x0, int y0, int nx, int ny)
{
    const int w = image->width();
    const int h = image->height();
    ZqRect wanted;
    const int top = std::max(y0, 0);
    const int bottom = std::min(y0 + ny - 1, h - 1);
    int left = x0;
    int right = x0 + nx - 1;
    if (wrapX) {
        if (nx >= w) {
            left = 0;
            right = w - 1;
        } else {
            // A window across the seam is a rectangle whose right edge lies left of its left one.
            left = ((left % w) + w) % w;
            right = ((right % w) + w) % w;
        }
    } else {
        left = std::max(left, 0);
        right = std::min(right, w - 1);
    }
    if (top <= bottom && (wrapX || left <= right))
        wanted.setCoords(left, top, right, bottom);
    // One held rectangle per face: a face's rectangle is released only when that face moves on.
    int face = 0;
    for (int k = 0; k < 6; ++k)
        if (sourceFaces[k] == image)
            face = k;
    image->lockRectDiff(lockedRects[face], wanted);
    lockedRects[face] = wanted;
}

void RemapThread::releaseTaps()
{
    for (int k = 0; k < 6; ++k) {
        ZqImage* image = sourceType == ProjectionCube ? sourceFaces[k] : (k == 0 ? source : nullptr);
        if (image && !lockedRects[k].isEmpty())
            image->lockRectDiff(lockedRects[k], ZqRect());
        lockedRects[k] = ZqRect();
    }
}

void RemapThread::run()
{
    render();
    releaseTaps();
    weightsX = {};
    weightsY = {};
}

void RemapThread::render()
{
    if (!source || sourceWidth == 0 || sourceHeight == 0 || !destination)
        return;
    const double base = sourceType == ProjectionCube ? M_PI : 1.0;
    const double t = std::tan(double(destinationFov) / 2.0 * M_PI / 180.0);
    double s = base * t / M_PI;
    if (sourceType == ProjectionRectilinear)
        s /= std::tan(double(sourceFov) / 2.0 * M_PI / 180.0) / M_PI;
    float filterScaleX = std::max(1.0f, float(s * sourceWidth / destinationWidth));
    float filterScaleY = filterScaleX;
    if (sourceType == ProjectionCylinder || sourceType == ProjectionRectilinear)
        filterScaleY = std::max(1.0f, filterScaleX / (float(sourceWidth) / float(sourceHeight)));
    if (!antialiasing)
        filterScaleX = filterScaleY = 1.0f;
    wrapX = sourceType == ProjectionEqui;
    const bool identity = matrix.m0 == 1 && matrix.m1 == 0 && matrix.m2 == 0 && matrix.m3 == 0 && matrix.m4 == 1
        && matrix.m5 == 0 && matrix.m6 == 0 && matrix.m7 == 0 && matrix.m8 == 1;
    const int across = (destinationWidth + 511) / 512;
    const double aspect = double(destinationWidth) / destinationHeight;
    for (int tile = threadIndex; tile <= lastTile; tile += threadCount) {
        const int x0 = (tile % across) * 512;
        const int y0 = (tile / across) * 512;
        const int x1 = std::min(destinationWidth, x0 + 512);
        const int y1 = std::min(destinationHeight, y0 + 512);
        destination->lock(x0, y0);
        for (int y = y0; y < y1 && !abort; ++y) {
            const double vy = (y + 0.5) / destinationHeight;
            for (int x = x0; x < x1; ++x) {
                const double vx = (x + 0.5) / destinationWidth;
                float d[3] = {-1.0f, float((2 * vx - 1) * t * aspect), float((1 - 2 * vy) * t)};
                const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                for (float& c : d)
                    c /= len;
                if (!identity) {
                    const float r[3] = {matrix.m0 * d[0] + matrix.m1 * d[1] + matrix.m2 * d[2],
                                        matrix.m3 * d[0] + matrix.m4 * d[1] + matrix.m5 * d[2],
                                        matrix.m6 * d[0] + matrix.m7 * d[1] + matrix.m8 * d[2]};
                    d[0] = r[0];
                    d[1] = r[1];
                    d[2] = r[2];
                }
                ZqImage* image = nullptr;
                double u = 0, v = 0;
                float scaleX = filterScaleX;
                if (!sourcePosition(d, image, u, v, scaleX, filterScaleY))
                    continue;
                const ZqColor c = sample(image, u, v, scaleX, filterScaleY);
                if (c.a == 0.0f)
                    continue;
                if (c.a < 0.99999f) {
                    const ZqColor old = destination->pixelGammaPreLocked(x, y);
                    const float a = c.a + (1.0f - c.a) * old.a;
                    auto mix = [&](float s, float o) {
                        return std::pow(std::pow(s, 1 / 2.2f) * c.a / a + std::pow(o, 1 / 2.2f) * (1 - c.a) * old.a / a,
                                        2.2f);
                    };
                    destination->setPixelGammaPreLocked(x, y, mix(c.r, old.r), mix(c.g, old.g), mix(c.b, old.b), a);
                } else {
                    destination->setPixelGammaPreLocked(x, y, c.r, c.g, c.b, c.a);
                }
            }
        }
        destination->unlock(x0, y0);
        cleanCache();
        ++progressCount;
        if (abort)
            return;
    }
}
