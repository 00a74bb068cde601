#include "zqimage.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "zqfiltersums.h"
#include "zqgammaencode.h"
#include "zqmemoryadvice.h"
#include "zqsettings.h"
#include "zqtiffifd.h"

int pDefaultFilterType = 12;

namespace {
QMutex& factoryMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<QSharedPointer<ZqImage>()>& tiledFactory()
{
    static std::function<QSharedPointer<ZqImage>()> factory;
    return factory;
}

// Plain-scale store: v * scale rounded half up in double, saturated at max.
template <typename T>
inline T plainStore(float v, double scale, double max)
{
    if (!(v > 0.0f))
        return 0;
    const double s = double(v) * scale;
    if (s > max)
        return T(max);
    return T(std::floor(s + 0.5));
}

// Colour gamma-encoded into the type's codes.
template <typename T>
inline T gammaStore(float v)
{
    if constexpr (sizeof(T) == 1)
        return zqGammaEncode8(v);
    else
        return zqGammaEncode16(v);
}

// Plain scale (v * (max + 1)) or, with gamma, colour encoded as v^(1/2.2) * max;
// alpha is never gamma-coded.
template <typename T>
inline void storeIntegerPixel(T* q, float r, float g, float b, float a, bool gamma, double max)
{
    const double scale = max + 1.0;
    if (gamma) {
        q[0] = gammaStore<T>(r);
        q[1] = gammaStore<T>(g);
        q[2] = gammaStore<T>(b);
        q[3] = zqAlphaStore<T>(a, float(scale), float(max));
    } else {
        q[0] = plainStore<T>(r, scale, max);
        q[1] = plainStore<T>(g, scale, max);
        q[2] = plainStore<T>(b, scale, max);
        q[3] = plainStore<T>(a, scale, max);
    }
}

template <typename T>
inline T fillStore(float v, double scale, double max)
{
    if (!(v > 0.0f))
        return 0;
    const double s = std::floor(double(v) * scale);
    return s > max ? T(max) : T(s);
}
} // namespace

ZqImage::ZqImage()
{
    initDefault();
    imageData = new ZqImageData;
}

ZqImage::ZqImage(const QImage& image) : ZqImage()
{
    fromQImage(image, ZqImageFormat8);
}

ZqImage::ZqImage(int width, int height, ZqImageFormat format, ZqColor fill) : ZqImage()
{
    init(width, height, format, fill);
}

ZqImage::ZqImage(const ZqImage& other) : QObject(nullptr)
{
    initDefault();
    imageData = new ZqImageData;
    clone(other);
}

ZqImage& ZqImage::operator=(const ZqImage& other)
{
    if (this != &other)
        clone(other);
    return *this;
}

ZqImage::~ZqImage()
{
    inactive = true;
    imageWidth = 0;
    imageHeight = 0;
    profileData.clear();
    ZqImage::clearData();
}

void ZqImage::clone(const ZqImage& other)
{
    if (this == &other)
        return;
    clearData();
    imageData = other.imageData;
    if (imageData)
        ++imageData->refCount;
    else
        imageData = new ZqImageData;
    imageWidth = other.imageWidth;
    imageHeight = other.imageHeight;
    format = other.format;
    fileName = other.fileName;
    fileFormat = other.fileFormat;
    fillGamma();
}

void ZqImage::clone(QSharedPointer<ZqImage> other)
{
    if (!other)
        return;
    clone(*other);
    profileData = other->profileData;
}

void ZqImage::copyImageProfileData(QSharedPointer<ZqImage> other)
{
    copyImageProfileData(other.data());
}

void ZqImage::copyImageProfileData(const ZqImage* other)
{
    if (other)
        profileData = other->profileData;
}

void ZqImage::initDefault()
{
    imageWidth = 0;
    imageHeight = 0;
    loadState = 0;
    inactive = false;
    profileData.clear();
    format = ZqImageFormat8;
    gammaTable = nullptr;
    imageData = nullptr;
    metadata = QSharedPointer<ZqImageMetadata>::create();
    setupFilter(pDefaultFilterType, filterFunction, filterSupport);
}

void ZqImage::setupDefaults()
{
    pDefaultFilterType = settings.value(QStringLiteral("image/filter"), 12).toInt();
}

void ZqImage::setDefaultFilter(FilterType type)
{
    setupFilter(type, filterFunction, filterSupport);
}

void ZqImage::fillGamma()
{
    std::free(gammaTable);
    gammaTable = nullptr;
    if (format == ZqImageFormat8) {
        gammaTable = static_cast<float*>(std::malloc(256 * sizeof(float)));
        if (gammaTable)
            for (int i = 0; i < 256; ++i)
                gammaTable[i] = std::pow(float(i / 255.0), 2.2f);
    } else if (format == ZqImageFormat16) {
        gammaTable = static_cast<float*>(std::malloc(65536 * sizeof(float)));
        if (gammaTable)
            for (int i = 0; i < 65536; ++i)
                gammaTable[i] = std::pow(float(i / 65535.0), 2.2f);
    }
}

void ZqImage::ensureGamma()
{
    if (!gammaTable && format != ZqImageFormatFloat)
        fillGamma();
}

QSharedPointer<ZqImage> ZqImage::createSameKind(const ZqImage* kind)
{
    if (kind && kind->inherits("ZqTiledImage")) {
        QSharedPointer<ZqImage> tiled = createTiledImage();
        if (tiled)
            return tiled;
    }
    return QSharedPointer<ZqImage>::create();
}

void ZqImage::setTiledImageFactory(std::function<QSharedPointer<ZqImage>()> factory)
{
    QMutexLocker locker(&factoryMutex());
    tiledFactory() = std::move(factory);
}

QSharedPointer<ZqImage> ZqImage::createTiledImage()
{
    QMutexLocker locker(&factoryMutex());
    if (tiledFactory())
        return tiledFactory()();
    return {};
}

void ZqImage::clearData()
{
    if (imageData) {
        if (--imageData->refCount <= 0) {
            std::free(imageData->buffer);
            delete imageData;
        }
        imageData = nullptr;
    }
    if (metadata)
        metadata->clear();
    std::free(gammaTable);
    gammaTable = nullptr;
}

void ZqImage::clear()
{
    init(0, 0, ZqImageFormat8, ZqColor(0, 0, 0, 0));
}

void ZqImage::initFields(int width, int height, ZqImageFormat fmt)
{
    imageWidth = width;
    imageHeight = height;
    format = fmt;
    if (width == 0)
        loadState = 0;
    profileData.clear();
}

namespace {
// The first write to each page of a fresh buffer costs more than decoding into
// it; large pages make that first touch of a big image about twice as fast.
void adviseHugePages(void* buffer, size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr size_t worthIt = size_t(64) << 20;
    if (bytes >= worthIt)
        adviseMemoryPages(buffer, bytes, MADV_HUGEPAGE);
#else
    (void)buffer;
    (void)bytes;
#endif
}
} // namespace

bool ZqImage::init(int width, int height, ZqImageFormat fmt, ZqColor fillColor)
{
    initFields(width, height, fmt);
    clearData();
    imageData = new ZqImageData;
    const qint64 pixels = qint64(width) * qint64(height);
    const bool clearFill = fillColor.r == 0.0f && fillColor.g == 0.0f && fillColor.b == 0.0f && fillColor.a == 0.0f;
    if (width > 0 && height > 0) {
        // The pixel count and the byte offsets must stay within the plain image's
        // limits; larger pictures belong in a tiled image.
        const quint64 bytes = quint64(pixels) * 4u * quint64(fmt);
        if (pixels >= (qint64(1) << 31) || bytes >= (quint64(1) << 32)) {
            qDebug() << "ZqImage::init: image of" << width << "x" << height
                     << "exceeds the limits of a plain image";
            imageData->buffer = nullptr;
        } else if (clearFill) {
            // Zeroed memory from the system costs nothing until it is written:
            // a file that declares a huge image and holds little pays for little.
            imageData->buffer = static_cast<uchar*>(std::calloc(size_t(bytes), 1));
        } else {
            imageData->buffer = static_cast<uchar*>(std::malloc(size_t(bytes)));
        }
        if (!imageData->buffer) {
            imageWidth = 0;
            imageHeight = 0;
        } else {
            adviseHugePages(imageData->buffer, size_t(bytes));
            if (!clearFill && !(fillColor.a < 0.0f) && !std::isnan(fillColor.a))
                fill(fillColor);
        }
    }
    fillGamma();
    return imageData->buffer != nullptr;
}

bool ZqImage::isActive()
{
    return !inactive;
}

int ZqImage::width()
{
    return imageWidth;
}

int ZqImage::height()
{
    return imageHeight;
}

uchar* ZqImage::data(unsigned x, unsigned y, bool)
{
    if (!imageData || !imageData->buffer)
        return nullptr;
    // 64-bit offset: harmless here and safe for every size init accepts.
    return imageData->buffer + (size_t(y) * size_t(imageWidth) + x) * 4u * size_t(format);
}

QDateTime ZqImage::loadFileLastModified()
{
    return fileTime;
}

QDateTime ZqImage::lastModified()
{
    return modifiedTime;
}

void ZqImage::setLastModified(QDateTime time)
{
    modifiedTime = time;
}

bool ZqImage::isFileModified()
{
    if (fileName.isEmpty())
        return false;
    return QFileInfo(fileName).lastModified() > fileTime;
}

bool ZqImage::isPartialEquirect()
{
    if (!metadata)
        return false;
    const QSize full = metadata->fullPanoSize;
    const QSize crop = metadata->croppedAreaSize;
    if (full.width() <= 0 || full.height() <= 0 || crop.width() <= 0 || crop.height() <= 0)
        return false;
    if (full == crop)
        return false;
    if (crop == QSize(width(), height()))
        return true;
    return qint64(crop.height()) * width() == qint64(crop.width()) * height();
}

QImage ZqImage::thumb()
{
    return thumbnail;
}

void ZqImage::setThumb(QImage image)
{
    thumbnail = image;
}

QSharedPointer<ZqImage> ZqImage::getSubImage(QRect rect)
{
    return getSubImage(rect.left(), rect.top(), unsigned(rect.right() - rect.left() + 1),
                       unsigned(rect.bottom() - rect.top() + 1), ZqColor(0, 0, 0, 0));
}

void ZqImage::fill(ZqColor c)
{
    if (!imageData || !imageData->buffer)
        return;
    const size_t count = size_t(width()) * size_t(height());
    uchar* p = data(0, 0, true);
    if (format == ZqImageFormat8) {
        const uchar v[4] = {fillStore<uchar>(c.r, 256.0, 255.0), fillStore<uchar>(c.g, 256.0, 255.0),
                            fillStore<uchar>(c.b, 256.0, 255.0), fillStore<uchar>(c.a, 256.0, 255.0)};
        if (v[0] == v[1] && v[1] == v[2] && v[2] == v[3]) {
            std::memset(p, v[0], count * 4);
            return;
        }
        for (size_t i = 0; i < count; ++i, p += 4)
            std::memcpy(p, v, 4);
    } else if (format == ZqImageFormat16) {
        const quint16 v[4] = {fillStore<quint16>(c.r, 65536.0, 65535.0), fillStore<quint16>(c.g, 65536.0, 65535.0),
                              fillStore<quint16>(c.b, 65536.0, 65535.0), fillStore<quint16>(c.a, 65536.0, 65535.0)};
        for (size_t i = 0; i < count; ++i, p += 8)
            std::memcpy(p, v, 8);
    } else {
        const float v[4] = {c.r, c.g, c.b, c.a};
        for (size_t i = 0; i < count; ++i, p += 16)
            std::memcpy(p, v, 16);
    }
}

uchar* ZqImage::scanLine(int y)
{
    return data(0, unsigned(y), false);
}

void ZqImage::storePixel(uchar* p, float r, float g, float b, float a, bool gamma) const
{
    if (!p)
        return;
    if (format == ZqImageFormat8) {
        storeIntegerPixel<uchar>(p, r, g, b, a, gamma, 255.0);
    } else if (format == ZqImageFormat16) {
        storeIntegerPixel<quint16>(reinterpret_cast<quint16*>(p), r, g, b, a, gamma, 65535.0);
    } else {
        auto* q = reinterpret_cast<float*>(p);
        q[0] = r < 0.0f ? 0.0f : r;
        q[1] = g < 0.0f ? 0.0f : g;
        q[2] = b < 0.0f ? 0.0f : b;
        q[3] = a < 0.0f ? 0.0f : a;
    }
}

ZqColor ZqImage::loadPixel(const uchar* p) const
{
    if (!p)
        return ZqColor(0, 0, 0, 0);
    if (format == ZqImageFormat8)
        return ZqColor(p[0] / 256.0f, p[1] / 256.0f, p[2] / 256.0f, p[3] / 256.0f);
    if (format == ZqImageFormat16) {
        const auto* q = reinterpret_cast<const quint16*>(p);
        return ZqColor(q[0] / 65536.0f, q[1] / 65536.0f, q[2] / 65536.0f, q[3] / 65536.0f);
    }
    const auto* q = reinterpret_cast<const float*>(p);
    return ZqColor(q[0], q[1], q[2], q[3]);
}

ZqColor ZqImage::loadPixelGamma(const uchar* p) const
{
    if (!p)
        return ZqColor(0, 0, 0, 0);
    if (format == ZqImageFormat8) {
        if (!gammaTable)
            return ZqColor(0, 0, 0, 0);
        return ZqColor(gammaTable[p[0]], gammaTable[p[1]], gammaTable[p[2]], p[3] / 256.0f);
    }
    if (format == ZqImageFormat16) {
        if (!gammaTable)
            return ZqColor(0, 0, 0, 0);
        const auto* q = reinterpret_cast<const quint16*>(p);
        return ZqColor(gammaTable[q[0]], gammaTable[q[1]], gammaTable[q[2]], q[3] / 65536.0f);
    }
    const auto* q = reinterpret_cast<const float*>(p);
    return ZqColor(q[0], q[1], q[2], q[3]);
}

QRgb ZqImage::pixelRgb(int x, int y)
{
    const uchar* p = data(unsigned(x), unsigned(y), false);
    if (!p)
        return 0;
    if (format == ZqImageFormat8)
        return qRgba(p[0], p[1], p[2], p[3]);
    if (format == ZqImageFormat16) {
        const auto* q = reinterpret_cast<const quint16*>(p);
        return qRgba(q[0] >> 8, q[1] >> 8, q[2] >> 8, q[3] >> 8);
    }
    // Values of 1 and above saturate at 255.
    const auto* q = reinterpret_cast<const float*>(p);
    auto conv = [](float c) { return c >= 1.0f ? 255 : (c > 0.0f ? int(std::floor(c * 256.0f)) : 0); };
    return qRgba(conv(q[0]), conv(q[1]), conv(q[2]), conv(q[3]));
}

ZqColor ZqImage::pixelPreLocked(int x, int y)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return ZqColor(0, 0, 0, 0);
    return loadPixel(data(unsigned(x), unsigned(y), false));
}

ZqColor ZqImage::pixelGammaPreLocked(int x, int y)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return ZqColor(0, 0, 0, 0);
    return loadPixelGamma(data(unsigned(x), unsigned(y), false));
}

ZqColor ZqImage::pixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return ZqColor(0, 0, 0, 0);
    return loadPixel(data(unsigned(x), unsigned(y), false));
}

void ZqImage::setPixel(int x, int y, float r, float g, float b, float a)
{
    storePixel(data(unsigned(x), unsigned(y), true), r, g, b, a);
}

void ZqImage::setPixelPreLocked(int x, int y, ZqColor c)
{
    storePixel(data(unsigned(x), unsigned(y), true), c.r, c.g, c.b, c.a);
}

void ZqImage::setPixelPreLocked(int x, int y, float r, float g, float b, float a)
{
    storePixel(data(unsigned(x), unsigned(y), true), r, g, b, a);
}

void ZqImage::setPixelGamma(int x, int y, float r, float g, float b, float a)
{
    setPixelGammaPreLocked(x, y, r, g, b, a);
}

void ZqImage::setPixelGammaPreLocked(int x, int y, float r, float g, float b, float a)
{
    storePixel(data(unsigned(x), unsigned(y), true), r, g, b, a, true);
}

ZqColor ZqImage::pixelGamma(int x, int y)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return ZqColor(0, 0, 0, 0);
    return loadPixelGamma(data(unsigned(x), unsigned(y), false));
}

void ZqImage::blendPixel(int x, int y, float r, float g, float b, float a)
{
    const ZqColor old = pixel(x, y);
    setPixel(x, y, r * a + old.r * (1.0f - a), g * a + old.g * (1.0f - a), b * a + old.b * (1.0f - a), old.a);
}

void ZqImage::blendPixelPreLocked(int x, int y, float r, float g, float b, float a)
{
    const ZqColor old = pixelPreLocked(x, y);
    setPixelPreLocked(x, y, r * a + old.r * (1.0f - a), g * a + old.g * (1.0f - a), b * a + old.b * (1.0f - a),
                      old.a);
}

ZqColor ZqImage::filter(int x, int y, int nx, int ny, float* wx, float* wy, bool normaliseByTotal, ZqRect* heldRect)
{
    const int w = width();
    const int h = height();
    if (x + nx <= 0 || x >= w || y + ny <= 0 || y >= h)
        return ZqColor(0, 0, 0, 0);
    float sumX = 0, sumY = 0;
    for (int i = 0; i < nx; ++i)
        sumX += wx[i];
    for (int i = 0; i < ny; ++i)
        sumY += wy[i];
    const float total = sumX * sumY;
    if (x < 0) {
        wx += -x;
        nx += x;
        x = 0;
    }
    nx = std::min(nx, w - x);
    nx = std::min(nx, w);
    if (y < 0) {
        wy += -y;
        ny += y;
        y = 0;
    }
    ny = std::min(ny, h - y);
    ny = std::min(ny, h);

    ZqRect wanted;
    wanted.setCoords(x, y, x + nx - 1, y + ny - 1);
    if (heldRect) {
        lockRectDiff(*heldRect, wanted);
        *heldRect = wanted;
    } else {
        lockRect(x, y, x + nx - 1, y + ny - 1);
    }
    ensureGamma();
    const int pixelBytes = 4 * int(format);
    ZqFilterSums s;
    for (int i = 0; i < ny; ++i) {
        const float rowWeight = wy[i];
        const uchar* p = data(unsigned(x), unsigned(y + i), false);
        for (int j = 0; j < nx; ++j, p += pixelBytes) {
            if (j > 0 && ((x + j) & 511) == 0)
                p = data(unsigned(x + j), unsigned(y + i), false);
            const float weight = wx[j] * rowWeight;
            if (weight == 0.0f)
                continue;
            s.add(p, format, gammaTable, weight);
        }
    }
    if (!heldRect)
        unlockRect(x, y, x + nx - 1, y + ny - 1);
    return s.color(normaliseByTotal ? total : s.w, format == ZqImageFormatFloat);
}

ZqColor ZqImage::pixelFiltered(float fx, float fy, bool normaliseByTotal)
{
    int k = int(std::ceil(filterSupport));
    if (k < 2)
        k = 1;
    if (k > 4)
        k = 4;
    float wx[8], wy[8];
    const int x0 = int(std::ceil(fx) - float(k));
    const int y0 = int(std::ceil(fy) - float(k));
    for (int i = 0; i < 2 * k; ++i) {
        wx[i] = filterFunction(fx - float(x0 + i), filterSupport);
        wy[i] = filterFunction(fy - float(y0 + i), filterSupport);
    }
    return filter(x0, y0, 2 * k, 2 * k, wx, wy, normaliseByTotal, nullptr);
}

ZqColor ZqImage::filterXYPreLocked(int x, int y, int nx, int ny, float* weights)
{
    const int c0 = std::max(x, 0);
    const int c1 = std::min(x + nx, width());
    const int r0 = std::max(y, 0);
    const int r1 = std::min(y + ny, height());
    ensureGamma();
    const int pixelBytes = 4 * int(format);
    ZqFilterSums s;
    for (int r = r0; r < r1; ++r) {
        if (c0 >= c1)
            break;
        const uchar* p = data(unsigned(c0), unsigned(r), false);
        const float* wrow = weights + size_t(r - y) * size_t(nx);
        for (int c = c0; c < c1; ++c, p += pixelBytes) {
            if (c > c0 && (c & 511) == 0)
                p = data(unsigned(c), unsigned(r), false);
            s.add(p, format, gammaTable, wrow[c - x]);
        }
    }
    if (s.a == 0.0f)
        return ZqColor(0, 0, 0, 0);
    const float f = s.w > 0.0f ? 1.0f / s.w : 0.0f;
    const float alpha = s.a * f;
    if (alpha == 0.0f)
        return ZqColor(0, 0, 0, 0);
    return ZqColor(s.r * f / alpha, s.g * f / alpha, s.b * f / alpha, alpha);
}

void ZqImage::lockRow(int) {}
void ZqImage::unlockRow(int) {}
void ZqImage::lockColumn(int) {}
void ZqImage::unlockColumn(int) {}
void ZqImage::lock(int, int) {}
void ZqImage::unlock(int, int) {}

void ZqImage::lockRect(const QRect& rect)
{
    lockRect(rect.left(), rect.top(), rect.right(), rect.bottom());
}

void ZqImage::lockRect(const ZqRect& rect)
{
    lockRect(rect.x1, rect.y1, rect.x2, rect.y2);
}

void ZqImage::lockRect(int, int, int, int) {}

void ZqImage::unlockRect(const QRect& rect)
{
    unlockRect(rect.left(), rect.top(), rect.right(), rect.bottom());
}

void ZqImage::unlockRect(const ZqRect& rect)
{
    unlockRect(rect.x1, rect.y1, rect.x2, rect.y2);
}

void ZqImage::unlockRect(int, int, int, int) {}
void ZqImage::lockRectDiff(ZqRect, ZqRect) {}
void ZqImage::markUpdateRow(int) {}
void ZqImage::markUpdateLevelRow(int, int) {}
void ZqImage::setAllTilesState(ZqTileState) {}
void ZqImage::setRowTilesState(int, ZqTileState) {}
void ZqImage::showRefCount() {}

int ZqImage::widthTiles()
{
    return (width() + 511) / 512;
}

int ZqImage::heightTiles()
{
    return (height() + 511) / 512;
}

int ZqImage::tileCount()
{
    return widthTiles() * heightTiles();
}

void ZqImage::cleanCache() {}

int ZqImage::orientation()
{
    if (!metadata || !metadata->exifIfd0)
        return 0;
    return metadata->exifIfd0->getOrientation();
}

bool ZqImage::buildPyramid(QSharedPointer<ZqProgress>)
{
    return false;
}

bool ZqImage::hasPyramid()
{
    return false;
}

QString ZqImage::pixelError()
{
    return QString();
}
