#include "zqimagetile.h"

#include <cmath>
#include <cstring>

#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"

std::atomic<quint64> zqImageAccessCnt{0};

ZqImageTile::ZqImageTile(ZqTiledImage* owner) : mutex(QSharedPointer<QMutex>::create()), image(owner)
{
    if (owner)
        bytesPerChannel = int(owner->format);
}

ZqImageTile::~ZqImageTile()
{
    freeData();
    if (swapOffset >= 0)
        tiledImageManager->releaseSlot(swapOffset, bytesPerChannel);
}

void ZqImageTile::incRef()
{
    useCount.fetch_add(1);
}

void ZqImageTile::decRef()
{
    if (buffer.load() && (dirty || state == TileChanged)) {
        state = TileChanged;
        stamp();
    }
    useCount.fetch_sub(1);
}

void ZqImageTile::setDirty(bool value)
{
    dirty = value;
    if (value && state != TileWriting)
        state = TileChanged;
}

void ZqImageTile::setState(ZqTileState value)
{
    state = value;
}

QSharedPointer<QMutex> ZqImageTile::tileMutex()
{
    static QMutex createMutex;
    if (!mutex) {
        QMutexLocker locker(&createMutex);
        if (!mutex)
            mutex = QSharedPointer<QMutex>::create();
    }
    return mutex;
}

void ZqImageTile::allocData()
{
    tiledImageManager->requestTileMemory(this, bytesPerChannel);
}

void ZqImageTile::freeData()
{
    if (buffer.load())
        tiledImageManager->freeTileMemory(this, bytesPerChannel);
}

void ZqImageTile::clearData()
{
    if (uchar* p = buffer.load())
        std::memset(p, 0, size_t(bufferBytes()));
}

namespace {
template <typename T>
void fillPixels(uchar* p, const T (&value)[4])
{
    auto* q = reinterpret_cast<T*>(p);
    for (int i = 0; i < 512 * 512; ++i, q += 4)
        std::memcpy(q, value, sizeof(value));
}

inline int fillByte(float c)
{
    if (!(c > 0.0f))
        return 0;
    const double v = std::floor(double(c) * 256.0);
    return v > 255.0 ? 255 : int(v);
}
} // namespace

void ZqImageTile::fillData(ZqColor c)
{
    uchar* p = buffer.load();
    if (!p)
        return;
    if (bytesPerChannel == 1) {
        const uchar v[4] = {uchar(fillByte(c.r)), uchar(fillByte(c.g)), uchar(fillByte(c.b)), uchar(fillByte(c.a))};
        fillPixels(p, v);
    } else if (bytesPerChannel == 2) {
        const quint16 v[4] = {quint16(fillByte(c.r) * 257), quint16(fillByte(c.g) * 257),
                              quint16(fillByte(c.b) * 257), quint16(fillByte(c.a) * 257)};
        fillPixels(p, v);
    } else {
        const float v[4] = {c.r, c.g, c.b, c.a};
        fillPixels(p, v);
    }
}

void ZqImageTile::clampFillHorizontal(int lastColumn)
{
    uchar* p = buffer.load();
    const int c = lastColumn & 511;
    if (!p)
        return;
    if (c == 511) {
        afterClamp();
        return;
    }
    const size_t pixelBytes = 4u * size_t(bytesPerChannel);
    for (int row = 0; row < 512; ++row) {
        uchar* line = p + size_t(row) * 512u * pixelBytes;
        const uchar* source = line + size_t(c) * pixelBytes;
        for (int x = c + 1; x < 512; ++x)
            std::memcpy(line + size_t(x) * pixelBytes, source, pixelBytes);
    }
    afterClamp();
}

void ZqImageTile::clampFillVertical(int lastRow)
{
    uchar* p = buffer.load();
    const int r = lastRow & 511;
    if (!p)
        return;
    if (r == 511) {
        afterClamp();
        return;
    }
    const size_t rowBytes = 512u * 4u * size_t(bytesPerChannel);
    for (int y = r + 1; y < 512; ++y)
        std::memcpy(p + size_t(y) * rowBytes, p + size_t(r) * rowBytes, rowBytes);
    afterClamp();
}

void ZqImageTile::afterClamp()
{
    // Content that can be read from the file again stays as it is.
    const ZqTileState s = state;
    if (s == TileLoaded || s == TileUnread)
        return;
    stamp();
    markChanged();
}

void ZqImageTile::markChanged()
{
    const ZqTileState s = state;
    if (s != TileWriting && s != TileChanged)
        state = TileChanged;
    dirty = true;
}

void ZqImageTile::stamp()
{
    const quint64 s = zqNextImageStamp();
    useStamp = s;
    changeStamp = s;
}
