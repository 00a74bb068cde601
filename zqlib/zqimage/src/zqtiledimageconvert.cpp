// Conversions of tiled images to and from Qt images, OpenCV matrices and rows.
#include "zqtiledimage.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace {
// 8-bit form of a float channel: colour gamma-encoded, alpha linear, both floored.
inline uchar floatColorTo8(float c)
{
    if (!(c > 0.0f))
        return 0;
    const double v = std::floor(255.0 * double(std::pow(c, float(1.0 / 2.2))));
    return v > 255.0 ? 255 : uchar(v);
}

inline uchar floatAlphaTo8(float a)
{
    if (!(a > 0.0f))
        return 0;
    const double v = std::floor(255.0 * double(a));
    return v > 255.0 ? 255 : uchar(v);
}

// n pixels of a tile row as 8-bit R, G, B, A.
void rowTo8bit(const uchar* p, int format, int n, uchar* out)
{
    if (format == ZqImageFormat8) {
        std::memcpy(out, p, size_t(n) * 4u);
    } else if (format == ZqImageFormat16) {
        const auto* q = reinterpret_cast<const quint16*>(p);
        for (int i = 0; i < n * 4; ++i)
            out[i] = uchar(q[i] >> 8);
    } else {
        const auto* q = reinterpret_cast<const float*>(p);
        for (int i = 0; i < n; ++i, q += 4, out += 4) {
            out[0] = floatColorTo8(q[0]);
            out[1] = floatColorTo8(q[1]);
            out[2] = floatColorTo8(q[2]);
            out[3] = floatAlphaTo8(q[3]);
        }
    }
}

// One ARGB32 pixel (B, G, R, A in memory) into a tile pixel; float colour either
// as v / 255 or decoded to linear light.
void storeArgb(uchar* p, const uchar* in, int format, bool linearFloat)
{
    if (format == ZqImageFormat8) {
        p[0] = in[2];
        p[1] = in[1];
        p[2] = in[0];
        p[3] = in[3];
    } else if (format == ZqImageFormat16) {
        auto* q = reinterpret_cast<quint16*>(p);
        q[0] = quint16(in[2] << 8);
        q[1] = quint16(in[1] << 8);
        q[2] = quint16(in[0] << 8);
        q[3] = quint16(in[3] << 8);
    } else {
        auto* q = reinterpret_cast<float*>(p);
        for (int c = 0; c < 3; ++c)
            q[c] = linearFloat ? std::pow(in[2 - c] / 255.0f, 2.2f) : float(in[2 - c] / 255.0);
        q[3] = linearFloat ? in[3] / 255.0f : float(in[3] / 255.0);
    }
}
} // namespace

void ZqTiledImage::fromQImage(QImage image, ZqImageFormat fmt)
{
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.width() != width() || image.height() != height() || fmt != format)
        init(image.width(), image.height(), fmt, ZqColor(0, 0, 0, 0));
    fromQData(image.constBits(), image.width(), image.height(), int(image.bytesPerLine()));
}

void ZqTiledImage::fromQData(const uchar* bytes, int w, int h, int bytesPerLine)
{
    if (w != width() || h != height())
        init(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    const size_t pixelBytes = 4u * size_t(format);
    for (int y = 0; y < h; ++y) {
        if ((y & 511) == 0)
            lockRow(y);
        const uchar* in = bytes + size_t(y) * size_t(bytesPerLine);
        uchar* p = nullptr;
        for (int x = 0; x < w; ++x, in += 4) {
            if ((x & 511) == 0)
                p = data(unsigned(x), unsigned(y), true);
            else if (p)
                p += pixelBytes;
            if (!p)
                continue;
            storeArgb(p, in, format, false);
        }
        if ((y & 511) == 511)
            unlockRow(y);
    }
    if (h > 0 && (h & 511) != 0)
        unlockRow(h - 1);
    buildPyramid(QSharedPointer<ZqProgress>());
    loadState = 3;
}

void ZqTiledImage::injectQImageBaseLevel(QImage image)
{
    if (image.isNull() || levels.isEmpty())
        return;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.width() < 10 || image.width() > 2048 || image.height() < 10 || image.height() > 2048)
        return;
    const ZqImageTileLevel* l = levels.last();
    if (image.size() != QSize(int(l->width), int(l->height)))
        image = image.scaled(int(l->width), int(l->height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ZqImageTile* tile = tiles.at(int(l->firstTile));
    loadTile(tile, true, false, false);
    uchar* buffer = tile->buffer;
    if (buffer) {
        const size_t pixelBytes = 4u * size_t(format);
        for (int y = 0; y < int(l->height); ++y) {
            tile->markChanged();
            const uchar* in = image.constScanLine(y);
            uchar* p = buffer + size_t(y & 511) * 512u * pixelBytes;
            for (int x = 0; x < int(l->width); ++x, in += 4, p += pixelBytes)
                storeArgb(p, in, format, true);
        }
        tile->clampFillHorizontal(int(l->width) - 1);
        tile->clampFillVertical(int(l->height) - 1);
        tile->state = TileChanged;
        tile->dirty = true;
    }
    tile->decRef();
}

void ZqTiledImage::setThumb(QImage image)
{
    ZqImage::setThumb(image);
    if (!thumbnail.isNull() && loadState != 3 && !hasPyramid())
        injectQImageBaseLevel(thumbnail);
}

void ZqTiledImage::generateThumb()
{
    if (!isActive() || !pyramidReady || levels.isEmpty())
        return;
    setThumb(toQImage(int(levels.size()) - 1));
}

QImage ZqTiledImage::toQImage()
{
    return toQImage(0);
}

QImage ZqTiledImage::toQImage(int levelNumber)
{
    if (levelNumber < 0 || levelNumber >= levels.size())
        return QImage();
    const ZqImageTileLevel* l = levels.at(levelNumber);
    QImage image(int(l->width), int(l->height), QImage::Format_ARGB32);
    if (!image.isNull()) {
        const int h = int(l->height);
        const int w = int(l->width);
        uchar rgba[512 * 4];
        for (int y = 0; y < h; ++y) {
            if ((y & 511) == 0)
                lockLevelRow(levelNumber, y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; x += 512) {
                const int n = std::min(512, w - x);
                const uchar* p = dataLevel(unsigned(x), unsigned(y), levelNumber, false);
                if (!p)
                    continue;
                rowTo8bit(p, format, n, rgba);
                for (int i = 0; i < n; ++i)
                    out[x + i] = qRgba(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
            }
            if ((y & 511) == 511)
                unlockLevelRow(levelNumber, y);
        }
        if (h > 0 && (h & 511) != 0)
            unlockLevelRow(levelNumber, h - 1);
    }
    cleanCache();
    return image;
}

void zqTilecleanupFunction(void* tile)
{
    static_cast<ZqImageTile*>(tile)->decRef();
}

QImage ZqTiledImage::tileToQImage(ZqImageTile* tile)
{
    loadTile(tile, true, false, false);
    if (!tile->buffer.load()) {
        tile->decRef();
        return QImage();
    }
    const QImage::Format qformat = format == ZqImageFormat8 ? QImage::Format_RGBA8888
        : format == ZqImageFormat16                         ? QImage::Format_RGBA64
                                                            : QImage::Format_RGBA32FPx4;
    return QImage(tile->buffer.load(), 512, 512, qformat, zqTilecleanupFunction, tile);
}

QSharedPointer<ZqImage> ZqTiledImage::tileToZqImage(ZqImageTile* tile)
{
    loadTile(tile, true, false, false);
    auto result = QSharedPointer<ZqImage>::create(512, 512, format, ZqColor(0, 0, 0, 0));
    uchar* d = result->data(0, 0, true);
    if (d && tile->buffer.load())
        std::memcpy(d, tile->buffer.load(), size_t(format) * 1048576u);
    tile->decRef();
    return result;
}

void ZqTiledImage::tileTo8bit(ZqImageTile* tile, char* destination)
{
    loadTile(tile, true, false, false);
    if (const uchar* p = tile->buffer.load())
        rowTo8bit(p, format, 512 * 512, reinterpret_cast<uchar*>(destination));
    tile->decRef();
}

cv::Mat ZqTiledImage::toMat(int levelNumber)
{
    if (levelNumber < 0 || levelNumber >= levels.size())
        return cv::Mat();
    const ZqImageTileLevel* l = levels.at(levelNumber);
    const int w = int(l->width);
    const int h = int(l->height);
    cv::Mat mat(h, w, CV_8UC3, cv::Scalar(0, 0, 255));
    if (format == ZqImageFormatFloat) {
        cleanCache();
        return mat;
    }
    for (int y = 0; y < h; ++y) {
        if ((y & 511) == 0)
            lockLevelRow(levelNumber, y);
        uchar* out = mat.ptr<uchar>(y);
        for (int x = 0; x < w; ++x, out += 3) {
            const uchar* p = dataLevel(unsigned(x), unsigned(y), levelNumber, false);
            if (!p)
                continue;
            if (format == ZqImageFormat8) {
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
            } else {
                const auto* q = reinterpret_cast<const quint16*>(p);
                out[0] = uchar(q[2] >> 8);
                out[1] = uchar(q[1] >> 8);
                out[2] = uchar(q[0] >> 8);
            }
        }
        if ((y & 511) == 511)
            unlockLevelRow(levelNumber, y);
    }
    if (h > 0 && (h & 511) != 0)
        unlockLevelRow(levelNumber, h - 1);
    cleanCache();
    return mat;
}

void ZqTiledImage::getHistogram(unsigned (&histogram)[4][256])
{
    std::memset(histogram, 0, sizeof(histogram));
    const int w = width();
    const int h = height();
    const size_t pixelBytes = 4u * size_t(format);
    for (int y = 0; y < h; ++y) {
        if ((y & 511) == 0)
            lockRow(y);
        const uchar* p = nullptr;
        for (int x = 0; x < w; ++x) {
            if ((x & 511) == 0)
                p = data(unsigned(x), unsigned(y), false);
            else if (p)
                p += pixelBytes;
            if (!p)
                continue;
            for (int c = 0; c < 4; ++c) {
                if (format == ZqImageFormat8) {
                    ++histogram[c][p[c]];
                } else if (format == ZqImageFormat16) {
                    ++histogram[c][reinterpret_cast<const quint16*>(p)[c] >> 8];
                } else {
                    const float v = std::pow(reinterpret_cast<const float*>(p)[c], float(1.0 / 2.2)) * 255.0f;
                    const int k = v >= 255.0f ? 255 : (!(v > 0.0f) ? 0 : int(std::floor(v + 0.5f)));
                    ++histogram[c][k];
                }
            }
        }
        if ((y & 511) == 511)
            unlockRow(y);
    }
    if (h > 0 && (h & 511) != 0)
        unlockRow(h - 1);
}
