// Conversions to and from QImage and raw rows, block copies and quarter turns.
#include "zqimage.h"
#include "zqgammaencode.h"

#include <QDebug>

#include <cmath>
#include <cstring>

#include <lcms2.h>

namespace {
inline uchar floatTo8(float c)
{
    return zqGammaEncode8(c);
}

inline int runLength(int a, int b, int remaining)
{
    // Pixels until either column reaches the next 512-pixel boundary.
    return std::min({512 - (a & 511), 512 - (b & 511), remaining});
}
} // namespace

// Copies n pixels of one row in runs that never cross a 512-column boundary of
// either image, fetching both addresses again at every boundary.
static void copyRowSpan(ZqImage* dst, int dx, int dy, ZqImage* src, int sx, int sy, int n)
{
    const size_t pixelBytes = 4u * size_t(src->format);
    while (n > 0) {
        const int run = runLength(sx, dx, n);
        uchar* d = dst->data(unsigned(dx), unsigned(dy), true);
        const uchar* s = src->data(unsigned(sx), unsigned(sy), false);
        if (d && s)
            std::memcpy(d, s, size_t(run) * pixelBytes);
        sx += run;
        dx += run;
        n -= run;
    }
}

// Copies source columns sx ... sx + n - 1 to destination columns dx + n - 1 ... dx.
static void copyRowMirrored(ZqImage* dst, int dx, int dy, ZqImage* src, int sx, int sy, int n)
{
    const size_t pixelBytes = 4u * size_t(src->format);
    uchar* d = nullptr;
    const uchar* s = nullptr;
    for (int j = 0; j < n; ++j) {
        const int dc = dx + n - 1 - j;
        const int sc = sx + j;
        if (!d || (dc & 511) == 511)
            d = dst->data(unsigned(dc), unsigned(dy), true);
        if (!s || (sc & 511) == 0)
            s = src->data(unsigned(sc), unsigned(sy), false);
        if (!d || !s)
            return;
        std::memcpy(d, s, pixelBytes);
        d -= pixelBytes;
        s += pixelBytes;
    }
}

// One row copy under the locks of both rows; both tile stores are trimmed as
// the source enters a new 512-row band.
static void copyRowLocked(ZqImage* dst, int dx, int dy, ZqImage* src, int sx, int sy, int n, bool mirrored)
{
    dst->lockRow(dy);
    src->lockRow(sy);
    if (mirrored)
        copyRowMirrored(dst, dx, dy, src, sx, sy, n);
    else
        copyRowSpan(dst, dx, dy, src, sx, sy, n);
    if ((sy & 511) == 0) {
        src->cleanCache();
        dst->cleanCache();
    }
    src->unlockRow(sy);
    dst->unlockRow(dy);
}

// A block side of -1 is the source's whole side.
static void wholeSides(ZqImage& source, int& w, int& h)
{
    if (w == -1)
        w = source.width();
    if (h == -1)
        h = source.height();
}

QImage ZqImage::toQImage()
{
    QImage image(width(), height(), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const int w = width();
    for (int y = 0; y < height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* p = data(0, unsigned(y), false);
        if (!p)
            return image;
        if (format == ZqImageFormat8) {
            for (int x = 0; x < w; ++x, p += 4)
                out[x] = qRgba(p[0], p[1], p[2], p[3]);
        } else if (format == ZqImageFormat16) {
            const auto* q = reinterpret_cast<const quint16*>(p);
            for (int x = 0; x < w; ++x, q += 4)
                out[x] = qRgba(q[0] >> 8, q[1] >> 8, q[2] >> 8, q[3] >> 8);
        } else {
            const auto* q = reinterpret_cast<const float*>(p);
            for (int x = 0; x < w; ++x, q += 4)
                out[x] = qRgba(floatTo8(q[0]), floatTo8(q[1]), floatTo8(q[2]), floatTo8(q[3]));
        }
    }
    return image;
}

QImage ZqImage::toQImageCms(QByteArray targetProfile)
{
    if (profileData.isEmpty() && targetProfile.isEmpty())
        return toQImage();
    cmsHPROFILE source = profileData.isEmpty()
        ? cmsCreate_sRGBProfile()
        : cmsOpenProfileFromMem(profileData.constData(), cmsUInt32Number(profileData.size()));
    if (!source) {
        qDebug() << "error in input color profile";
        return toQImage();
    }
    cmsHPROFILE target = targetProfile.isEmpty()
        ? cmsCreate_sRGBProfile()
        : cmsOpenProfileFromMem(targetProfile.constData(), cmsUInt32Number(targetProfile.size()));
    if (!target) {
        cmsCloseProfile(source);
        qDebug() << "error in output color profile";
        return toQImage();
    }
    QImage image(width(), height(), QImage::Format_ARGB32);
    image.fill(0xffffffff);
    char description[256] = {0};
    cmsGetProfileInfoASCII(source, cmsInfoDescription, "en", "US", description, sizeof(description));
    qDebug() << " src profile " << description;
    const cmsUInt32Number inputType = format == ZqImageFormat8 ? TYPE_RGBA_8
        : format == ZqImageFormat16                            ? TYPE_RGBA_16
                                                               : TYPE_RGBA_FLT;
    cmsHTRANSFORM transform = cmsCreateTransform(source, inputType, target, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
    if (!transform) {
        qDebug() << "Error: failed to create Transform from cmsCreateTransform";
        cmsCloseProfile(source);
        cmsCloseProfile(target);
        return toQImage();
    }
    const int w = width();
    const size_t pixelBytes = 4u * size_t(format);
    // Rows of a tiled image lie in one tile per 512 columns: each is transformed
    // piece by piece under the lock of its band.
    for (int y = 0; y < height() && !image.isNull(); ++y) {
        lockRow(y);
        auto* words = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x0 = 0; x0 < w; x0 += 512) {
            const int n = std::min(512, w - x0);
            const uchar* p = data(unsigned(x0), unsigned(y), false);
            if (!p)
                continue;
            cmsDoTransform(transform, p, words + x0, cmsUInt32Number(n));
            for (int x = 0; x < n; ++x, p += pixelBytes) {
                int alpha;
                if (format == ZqImageFormat8)
                    alpha = p[3];
                else if (format == ZqImageFormat16)
                    alpha = reinterpret_cast<const quint16*>(p)[3] >> 8;
                else
                    alpha = floatTo8(reinterpret_cast<const float*>(p)[3]);
                words[x0 + x] = (words[x0 + x] & 0x00ffffffu) | (QRgb(alpha) << 24);
            }
        }
        if ((y & 511) == 511 || y == height() - 1)
            cleanCache();
        unlockRow(y);
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(source);
    cmsCloseProfile(target);
    return image;
}

void ZqImage::fromQImage(QImage image, ZqImageFormat fmt)
{
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.width() != width() || image.height() != height() || fmt != format)
        init(image.width(), image.height(), fmt, ZqColor(0, 0, 0, 0));
    if (!data(0, 0, false))
        return;
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* p = data(0, unsigned(y), true);
        if (format == ZqImageFormat8) {
            for (int x = 0; x < w; ++x, p += 4) {
                p[0] = uchar(qRed(in[x]));
                p[1] = uchar(qGreen(in[x]));
                p[2] = uchar(qBlue(in[x]));
                p[3] = uchar(qAlpha(in[x]));
            }
        } else if (format == ZqImageFormat16) {
            auto* q = reinterpret_cast<quint16*>(p);
            for (int x = 0; x < w; ++x, q += 4) {
                q[0] = quint16(qRed(in[x]) << 8);
                q[1] = quint16(qGreen(in[x]) << 8);
                q[2] = quint16(qBlue(in[x]) << 8);
                q[3] = quint16(qAlpha(in[x]) << 8);
            }
        } else {
            auto* q = reinterpret_cast<float*>(p);
            for (int x = 0; x < w; ++x, q += 4) {
                q[0] = float(qRed(in[x]) / 255.0);
                q[1] = float(qGreen(in[x]) / 255.0);
                q[2] = float(qBlue(in[x]) / 255.0);
                q[3] = float(qAlpha(in[x]) / 255.0);
            }
        }
    }
}

cv::Mat ZqImage::toMat(int)
{
    return cv::Mat();
}

namespace {
template <typename T>
void rgbToRgba(T* p, int n, T max)
{
    for (int i = n - 1; i >= 0; --i) {
        const T r = p[i * 3], g = p[i * 3 + 1], b = p[i * 3 + 2];
        p[i * 4] = r;
        p[i * 4 + 1] = g;
        p[i * 4 + 2] = b;
        p[i * 4 + 3] = max;
    }
}

template <typename T>
void rgbaToRgb(T* p, int n)
{
    for (int i = 0; i < n; ++i) {
        const T r = p[i * 4], g = p[i * 4 + 1], b = p[i * 4 + 2];
        p[i * 3] = r;
        p[i * 3 + 1] = g;
        p[i * 3 + 2] = b;
    }
}

template <typename T, typename Wide>
void premultiply(const T* src, int n, T* dst, int outChannels, T max)
{
    // Opaque integer pixels converted in place keep their values: nothing to write.
    const bool inPlace = outChannels == 4 && static_cast<const void*>(src) == static_cast<const void*>(dst);
    for (int i = 0; i < n; ++i) {
        const T* s = src + i * 4;
        T* d = dst + i * outChannels;
        const T a = s[3];
        if constexpr (!std::is_floating_point_v<T>) {
            if (inPlace && a == max)
                continue;
        }
        T c[3];
        if constexpr (std::is_floating_point_v<T>) {
            for (int k = 0; k < 3; ++k)
                c[k] = s[k] * a;
        } else {
            for (int k = 0; k < 3; ++k)
                c[k] = a == max ? s[k] : T(Wide(s[k]) * Wide(a) / Wide(max));
        }
        d[0] = c[0];
        d[1] = c[1];
        d[2] = c[2];
        if (outChannels == 4)
            d[3] = a;
    }
}

template <typename T, typename Wide>
void unpremultiply(T* p, int n, T max)
{
    for (int i = 0; i < n; ++i, p += 4) {
        const T a = p[3];
        if (a == max)
            continue;
        for (int k = 0; k < 3; ++k) {
            if (a == 0)
                p[k] = 0;
            else if constexpr (std::is_floating_point_v<T>)
                p[k] = p[k] / a;
            else
                p[k] = T(Wide(p[k]) * Wide(max) / Wide(a));
        }
    }
}
} // namespace

void ZqImage::RGBtoRGBA(void* p, int n) const
{
    if (format == ZqImageFormat8)
        rgbToRgba<uchar>(static_cast<uchar*>(p), n, 255);
    else if (format == ZqImageFormat16)
        rgbToRgba<quint16>(static_cast<quint16*>(p), n, 65535);
    else
        rgbToRgba<float>(static_cast<float*>(p), n, 1.0f);
}

void ZqImage::RGBAtoRGB(void* p, int n) const
{
    if (format == ZqImageFormat8)
        rgbaToRgb<uchar>(static_cast<uchar*>(p), n);
    else if (format == ZqImageFormat16)
        rgbaToRgb<quint16>(static_cast<quint16*>(p), n);
    else
        rgbaToRgb<float>(static_cast<float*>(p), n);
}

static void premultiplyRow(ZqImageFormat format, void* src, int n, void* dst, int outChannels)
{
    // In place the three-channel output trails the four-channel input, so
    // pixel i is read before anything overwrites it.
    if (!dst)
        dst = src;
    if (format == ZqImageFormat8)
        premultiply<uchar, unsigned>(static_cast<uchar*>(src), n, static_cast<uchar*>(dst), outChannels, 255);
    else if (format == ZqImageFormat16)
        premultiply<quint16, quint32>(static_cast<quint16*>(src), n, static_cast<quint16*>(dst), outChannels, 65535);
    else
        premultiply<float, float>(static_cast<float*>(src), n, static_cast<float*>(dst), outChannels, 1.0f);
}

void ZqImage::RGBAtoRGBAmul(void* src, int n, void* dst) const
{
    premultiplyRow(format, src, n, dst, 4);
}

void ZqImage::RGBAtoRGBmul(void* src, int n, void* dst) const
{
    premultiplyRow(format, src, n, dst, 3);
}

void ZqImage::RGBAmulToRGBA(void* p, int n) const
{
    if (format == ZqImageFormat8)
        unpremultiply<uchar, unsigned>(static_cast<uchar*>(p), n, 255);
    else if (format == ZqImageFormat16)
        unpremultiply<quint16, quint32>(static_cast<quint16*>(p), n, 65535);
    else
        unpremultiply<float, float>(static_cast<float*>(p), n, 1.0f);
}

void ZqImage::RGBAinv(void* p, int n) const
{
    if (format == ZqImageFormat8) {
        auto* q = static_cast<uchar*>(p);
        for (int i = 0; i < n; ++i)
            q[i * 4 + 3] = uchar(~q[i * 4 + 3]);
    } else if (format == ZqImageFormat16) {
        auto* q = static_cast<quint16*>(p);
        for (int i = 0; i < n; ++i)
            q[i * 4 + 3] = quint16(~q[i * 4 + 3]);
    } else {
        auto* q = static_cast<float*>(p);
        for (int i = 0; i < n; ++i)
            q[i * 4 + 3] = 1.0f - q[i * 4 + 3];
    }
}

void ZqImage::RGBASwapByte(void* p, int n) const
{
    const int size = int(format);
    if (size == 1)
        return;
    auto* b = static_cast<uchar*>(p);
    for (int i = 0; i < n * 4; ++i, b += size)
        std::reverse(b, b + size);
}

void ZqImage::copyNewFrom(QSharedPointer<ZqImage> source, int x, int y, int w, int h, bool turn, bool mirror)
{
    if (!source)
        return;
    wholeSides(*source, w, h);
    if (width() != w || height() != h || format != source->format)
        init(w, h, source->format, ZqColor(0, 0, 0, 0));
    // Tiled images hand out pixel pointers only under a lock: test the size, not data().
    if (width() == w && height() == h && w > 0 && h > 0) {
        for (int i = 0; i < h; ++i) {
            const int sy = turn ? y + h - 1 - i : y + i;
            copyRowLocked(this, 0, i, source.data(), x, sy, w, turn != mirror);
        }
    }
    profileData = source->profileData;
    loadState = 3;
}

void ZqImage::copyFrom(QSharedPointer<ZqImage> source, int sx, int sy, int w, int h, int dx, int dy)
{
    if (!source)
        return;
    wholeSides(*source, w, h);
    for (int r = dy; r < dy + h; ++r)
        copyRowLocked(this, dx, r, source.data(), sx, sy + (r - dy), w, false);
    profileData = source->profileData;
}

void ZqImage::insertImage(int x, int y, QSharedPointer<ZqImage> source, bool turn, bool mirror)
{
    if (!source)
        return;
    int end = source->width();
    if (unsigned(x + source->width()) > unsigned(width()))
        end = width() - x;
    // A source lying wholly left of the image would otherwise be read past its end.
    end = std::min(end, source->width());
    const int first = x < 0 ? -x : 0;
    const int destFirst = std::max(x, 0);
    const int columns = end - first;
    int count = source->height();
    if (y + source->height() > height())
        count = height() - y;
    if (count < 1 || columns < 1)
        return;
    for (int i = 0; i < count; ++i) {
        const int dr = turn ? y + count - 1 - i : y + i;
        if (dr >= 0)
            copyRowLocked(this, destFirst, dr, source.data(), first, i, columns, turn != mirror);
    }
}

ZqImage ZqImage::rot180()
{
    ZqImage result(width(), height(), format, ZqColor(0, 0, 0, 0));
    if (result.width() != width() || result.height() != height())
        return result;
    // Row by row, each mirrored, so that a tiled image is read under its locks.
    for (int y = 0; y < height(); ++y)
        copyRowLocked(&result, 0, height() - 1 - y, this, 0, y, width(), true);
    return result;
}

QSharedPointer<ZqImage> ZqImage::rotate(int quarterTurns, QSharedPointer<ZqProgress>)
{
    const int w = width();
    const int h = height();
    const bool odd = (quarterTurns & 1) != 0;
    auto result = QSharedPointer<ZqImage>::create();
    result->init(odd ? h : w, odd ? w : h, format, ZqColor(0, 0, 0, 0));
    result->profileData = profileData;
    const uchar* s = data(0, 0, false);
    uchar* d = result->data(0, 0, true);
    if (!s || !d)
        return result;
    const size_t pixelBytes = 4u * size_t(format);
    const size_t count = size_t(w) * size_t(h);
    switch (quarterTurns) {
    case 0:
        std::memcpy(d, s, count * pixelBytes);
        break;
    case 1:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                std::memcpy(d + (size_t(x) * h + (h - 1 - y)) * pixelBytes, s + (size_t(y) * w + x) * pixelBytes,
                            pixelBytes);
        break;
    case 2:
        for (size_t k = 0; k < count; ++k)
            std::memcpy(d + k * pixelBytes, s + (count - 1 - k) * pixelBytes, pixelBytes);
        break;
    case 3:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                std::memcpy(d + (size_t(w - 1 - x) * h + y) * pixelBytes, s + (size_t(y) * w + x) * pixelBytes,
                            pixelBytes);
        break;
    default:
        break;
    }
    return result;
}
