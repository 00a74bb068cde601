#include "remap/mrxremap.h"

#include <QDateTime>

#include <cmath>
#include <vector>

#include "remap/steps/mrxremapactioncubemap.h"
#include "remap/steps/mrxremapactionmercator.h"
#include "zqcatrom.h"
#include "zqfiltersums.h"

namespace {
constexpr int tileSize = 512;

// The 512 x 512 blocks of one source (the tile grid of a tiled image) that a
// worker holds while it computes one destination tile. A block is locked once,
// when a tap first reaches it, and every block is let go when the destination
// tile is done: taps read the pixels straight from memory, without a lock or a
// virtual call each.
class SourceBlocks
{
public:
    struct Block
    {
        const uchar* base = nullptr;  // pixel (0, 0) of the block; null when it has no memory
        size_t stride = 0;            // bytes from one row to the next
        bool held = false;
    };

    SourceBlocks() = default;
    SourceBlocks(const SourceBlocks&) = delete;
    SourceBlocks& operator=(const SourceBlocks&) = delete;
    ~SourceBlocks() { release(); }

    void setImage(ZqImage* source)
    {
        release();
        image = source;
        if (!image)
            return;
        width = image->width();
        height = image->height();
        columns = (width + tileSize - 1) / tileSize;
        blocks.assign(size_t(columns) * size_t((height + tileSize - 1) / tileSize), Block());
    }

    // The block of columns bx * 512.., rows by * 512.., held from here on.
    const Block& block(int bx, int by)
    {
        const size_t index = size_t(bx) + size_t(by) * size_t(columns);
        Block& b = blocks[index];
        if (!b.held)
            hold(b, index, bx, by);
        return b;
    }

    // Post: no block of the image is held any more.
    void release()
    {
        for (size_t index : heldBlocks) {
            const int bx = int(index % size_t(columns)) * tileSize;
            const int by = int(index / size_t(columns)) * tileSize;
            image->unlockRect(bx, by, std::min(bx + tileSize, width) - 1, std::min(by + tileSize, height) - 1);
            blocks[index] = Block();
        }
        heldBlocks.clear();
    }

    ZqImage* image = nullptr;
    int width = 0;
    int height = 0;

private:
    void hold(Block& b, size_t index, int bx, int by)
    {
        const int x = bx * tileSize;
        const int y = by * tileSize;
        const int y2 = std::min(y + tileSize, height) - 1;
        image->lockRect(x, y, std::min(x + tileSize, width) - 1, y2);
        b.held = true;
        heldBlocks.push_back(index);
        b.base = image->data(unsigned(x), unsigned(y), false);
        // Rows of a tile lie 512 pixels apart, rows of a plain image one width apart.
        if (b.base && y2 > y)
            b.stride = size_t(image->data(unsigned(x), unsigned(y + 1), false) - b.base);
    }

    int columns = 0;
    std::vector<Block> blocks;
    std::vector<size_t> heldBlocks;
};

// Catmull-Rom over the 4 x 4 taps from (x0, y0), all inside the source: the
// taps in the order and with the sums of the image's own block filter, so
// that the bits are the same. The rows are found before the sums start, so
// that no call interrupts them. False when a block has no memory. A function
// of its own, out of the pixel loop, so that its few values stay in registers.
template <int format>
[[gnu::noinline]] bool sampleInside(SourceBlocks& blocks, int x0, int y0, const float* wx, const float* wy,
                                    const float* table, ZqColor& color)
{
    using Block = SourceBlocks::Block;
    constexpr size_t pixelBytes = 4 * format;
    // Taps from column splitX (row splitY) on lie in the next block to the right (below).
    const int splitX = ((x0 + 3) & ~511) - x0;
    const int splitY = ((y0 + 3) & ~511) - y0;
    const int bx = x0 >> 9, by = y0 >> 9;
    const Block& topLeft = blocks.block(bx, by);
    const Block& topRight = splitX > 0 ? blocks.block(bx + 1, by) : topLeft;
    const Block& bottomLeft = splitY > 0 ? blocks.block(bx, by + 1) : topLeft;
    const Block& bottomRight = splitY > 0 ? (splitX > 0 ? blocks.block(bx + 1, by + 1) : bottomLeft) : topRight;
    if (!topLeft.base || !topRight.base || !bottomLeft.base || !bottomRight.base)
        return false;
    const uchar* left[4];
    const uchar* right[4];
    for (int i = 0; i < 4; ++i) {
        const bool below = splitY > 0 && i >= splitY;
        const Block& l = below ? bottomLeft : topLeft;
        const Block& r = below ? bottomRight : topRight;
        const size_t row = size_t((y0 + i) & 511);
        left[i] = l.base + row * l.stride + size_t(x0 & 511) * pixelBytes;
        right[i] = r.base + row * r.stride;
    }
    // Taps from column `split` on come from the right block; 4 when none do.
    const int split = splitX > 0 ? splitX : 4;
    ZqFilterSums sums;
    for (int i = 0; i < 4; ++i) {
        const float rowWeight = wy[i];
        const uchar* l = left[i];
        const uchar* r = right[i];
        for (int j = 0; j < 4; ++j) {
            const float weight = wx[j] * rowWeight;
            if (weight == 0.0f)
                continue;
            sums.addAs<format>(j < split ? l + size_t(j) * pixelBytes : r + size_t(j - split) * pixelBytes, table,
                               weight);
        }
    }
    color = sums.color(sums.w, format == 4);
    return true;
}
} // namespace

MrxRemap::MrxRemap()
{
    reset();
}

MrxRemap::~MrxRemap()
{
    qDeleteAll(actionList);
    actionList.clear();
}

void MrxRemap::reset()
{
    qDeleteAll(actionList);
    actionList.clear();
    sourceAspect = 1.0f;
    destinationAspect = 1.0f;
    sourceWraps = false;
    destinationWraps = false;
    threadCount = 0;
}

void MrxRemap::addAction(MrxRemapAction* action)
{
    action->owner = this;
    actionList.append(action);
}

void MrxRemap::setSource(int index, QSharedPointer<ZqImage> image, bool updateSize)
{
    if (index < 0 || index > 5)
        return;
    sources[index] = image;
    if (!image) {
        sourceWidth = 0;
        sourceHeight = 0;
        return;
    }
    if (updateSize || (sourceWidth == 0 && sourceHeight == 0)) {
        sourceWidth = image->width();
        sourceHeight = image->height();
        sourceAspect = sourceHeight > 0 ? float(sourceWidth) / float(sourceHeight) : 1.0f;
    }
}

void MrxRemap::setDestination(int index, QSharedPointer<ZqImage> image)
{
    if (index < 0 || index > 5)
        return;
    destinations[index] = image;
    if (image)
        setDestinationSize(QSize(image->width(), image->height()));
}

void MrxRemap::setDestinationSize(QSize size)
{
    destinationWidth = size.width();
    destinationHeight = size.height();
    destinationAspect = destinationHeight > 0 ? float(destinationWidth) / float(destinationHeight) : 1.0f;
}

void MrxRemap::incThread()
{
    ++threadCount;
}

bool MrxRemap::decThread()
{
    return threadCount.fetch_sub(1) == 1;
}

float MrxRemap::scalingFactor()
{
    MrxRemapperState state;
    state.dstFace = -1;
    state.srcFace = -1;
    float factor = 1.0f;
    for (MrxRemapAction* action : std::as_const(actionList))
        factor *= action->scaleFactor(&state);
    return factor;
}

QByteArray MrxRemap::getGLShaderCode(MrxRemapperShaderState* state)
{
    QByteArray code;
    for (MrxRemapAction* action : std::as_const(actionList)) {
        const QByteArray piece = action->getGLShaderCode(state);
        if (!piece.isEmpty())
            code += "{\n" + srcIntend(piece) + "}\n";
    }
    return code;
}

bool MrxRemap::chainRunsBackward() const
{
    // The Mercator step has no reverse mapping, and a cube-map source starts the
    // backward run without a face: both leave no usable footprint.
    if (actionList.isEmpty() || actionList.last()->isCubeMap())
        return false;
    for (MrxRemapAction* action : actionList)
        if (dynamic_cast<MrxRemapActionMercator*>(action))
            return false;
    return true;
}

void MrxRemap::prepare()
{
    tileFirstColumn = 0;
    tileFirstRow = 0;
    tileLastColumn = (destinationWidth - 1) >> 9;
    tileLastRow = (destinationHeight - 1) >> 9;
    for (MrxRemapAction* action : std::as_const(actionList))
        action->prepare();
    // The workers read the gamma tables; they are made here, before the workers share them.
    for (const QSharedPointer<ZqImage>& source : sources)
        if (source)
            source->ensureGamma();
    const int faceCount = (!actionList.isEmpty() && actionList.first()->isCubeMap()) ? 6 : 1;
    if (limitToSourceRect && destinationWidth > 0 && destinationHeight > 0 && chainRunsBackward()) {
        estimateFootprint();
        const int columns = ((destinationWidth - 1) >> 9) + 1;
        const int rows = ((destinationHeight - 1) >> 9) + 1;
        if (tileLastColumn - tileFirstColumn + 1 > columns)
            tileLastColumn = tileFirstColumn + columns - 1;
        if (tileLastRow - tileFirstRow + 1 > rows)
            tileLastRow = tileFirstRow + rows - 1;
    }
    remapJob = QSharedPointer<MrxRemapJob>::create(tileFirstColumn, tileFirstRow, tileLastColumn, tileLastRow,
                                                   faceCount);
}

void MrxRemap::estimateFootprint()
{
    const float W = float(destinationWidth);
    const float H = float(destinationHeight);
    const int columns = ((destinationWidth - 1) >> 9) + 1;
    const float wrapWidth = float(columns * tileSize);
    float minPx = W, maxPx = 0.0f, minPy = H, maxPy = 0.0f;
    bool any = false;
    for (int j = 0; j <= 20; ++j) {
        for (int i = 0; i <= 20; ++i) {
            MrxRemapperState state;
            state.stage = 1;
            state.dst[0] = 2.0 * i / 20.0 - 1.0;
            state.dst[1] = (-1.0 + 0.1 * j) / double(sourceAspect);
            state.weight = 1.0f;
            state.dstFace = -1;
            state.srcFace = -1;
            bool ok = true;
            for (qsizetype k = actionList.size() - 1; k >= 0 && ok; --k)
                ok = actionList[k]->executeInv(&state);
            if (!ok)
                continue;
            float px = W * float(state.src[0] * 0.5 + 0.5);
            const float py = H * float(double(destinationAspect) * (state.src[1] * 0.5) + 0.5);
            if (std::isnan(px) || std::isnan(py))
                continue;
            if (destinationWraps && any) {
                const float c = float(int((minPx + maxPx) / 2.0f));
                if (std::fabs(px - c) > std::fabs(px + W - c))
                    px += wrapWidth;
                else if (std::fabs(px - W - c) < std::fabs(px - c))
                    px -= wrapWidth;
            }
            any = true;
            minPx = std::min(minPx, px);
            maxPx = std::max(maxPx, px);
            minPy = std::min(minPy, py);
            maxPy = std::max(maxPy, py);
        }
    }
    if (maxPx <= minPx)
        return;
    const float m = 0.1f * std::min(maxPx - minPx, maxPy - minPy);
    if (!destinationWraps) {
        tileFirstColumn = std::max(0, int(std::floor((minPx - m) / tileSize)));
        tileLastColumn = std::min((destinationWidth - 1) >> 9, int(std::floor((maxPx + m) / tileSize)));
    } else {
        if (minPx < 0.0f) {
            minPx += wrapWidth;
            maxPx += wrapWidth;
        }
        tileFirstColumn = std::max(0, int(std::floor((minPx - m) / tileSize)));
        tileLastColumn = std::min(tileFirstColumn + columns, int(std::ceil((maxPx + m) / tileSize)));
        if (tileLastColumn - tileFirstColumn + 1 >= columns) {
            tileFirstColumn = 0;
            tileLastColumn = columns;
        }
    }
    tileFirstRow = std::max(0, int(std::floor((minPy - m) / tileSize)));
    tileLastRow = std::min((destinationHeight - 1) >> 9, int(std::floor((maxPy + m) / tileSize)));
}

void MrxRemap::execute()
{
    const QSharedPointer<MrxRemapJob> job = remapJob;
    if (!job || destinationWidth <= 0 || destinationHeight <= 0)
        return;
    // Catmull-Rom, support 2: a 4 x 4 window of taps.
    constexpr int n = 2;
    constexpr int taps = 2 * n;
    float wx[taps], wy[taps];
    const ZqRect noRect;
    ZqRect lockRect;
    int currentSourceFace = 0;
    ZqImage* source = sources[0].data();
    // Blocks held per source face, all let go after each destination tile.
    SourceBlocks faceBlocks[6];
    for (int k = 0; k < 6; ++k)
        faceBlocks[k].setImage(sources[k].data());
    const int tileColumns = (destinationWidth + tileSize - 1) / tileSize;
    const int tileRows = (destinationHeight + tileSize - 1) / tileSize;
    const double W = destinationWidth;
    const double H = destinationHeight;
    const double SW = sourceWidth;
    const double SH = sourceHeight;

    MrxRemapperState state;
    ZqImage* destination = destinations[0].data();
    int column = 0, row = 0, face = 0;
    while (job->takeTile(column, row, face)) {
        if (face != state.dstFace) {
            destination = destinations[face].data();
            state.dstFace = face;
        }
        if (!destination)
            continue;
        const int x0 = (column % tileColumns) * tileSize;
        const int x1 = std::min(destinationWidth, x0 + tileSize);
        const int y0 = (row % tileRows) * tileSize;
        const int y1 = std::min(destinationHeight, y0 + tileSize);
        destination->lock(x0, y0);
        for (int y = y0; y < y1; ++y) {
            const double planeY = ((y + 0.5) / H * 2.0 - 1.0) / double(destinationAspect);
            for (int x = x0; x < x1; ++x) {
                state.stage = 1;
                state.weight = 1.0f;
                state.dst[0] = (x + 0.5) / W * 2.0 - 1.0;
                state.dst[1] = planeY;
                bool ok = true;
                for (MrxRemapAction* action : std::as_const(actionList)) {
                    if (!action->execute(&state)) {
                        ok = false;
                        break;
                    }
                }
                if (!ok)
                    continue;
                float sx = float(SW * (state.src[0] * 0.5 + 0.5));
                float sy = float(SH * (double(sourceAspect) * (state.src[1] * 0.5) + 0.5));
                if (sourceWraps) {
                    if (sx < 0.0f)
                        sx += float(SW);
                    if (sx >= float(SW))
                        sx -= float(SW);
                }
                if (!(sx >= 0.0f && sx <= float(SW) && sy >= 0.0f && sy <= float(SH)))
                    continue;
                if (state.srcFace != currentSourceFace) {
                    if (source)
                        source->lockRectDiff(lockRect, noRect);
                    lockRect = noRect;
                    currentSourceFace = state.srcFace;
                    source = (currentSourceFace >= 0 && currentSourceFace < 6) ? sources[currentSourceFace].data()
                                                                                 : nullptr;
                }
                if (!source)
                    continue;
                sx -= 0.5f;
                sy -= 0.5f;
                const int ix0 = int(std::floor(sx)) - n + 1;
                const int iy0 = int(std::floor(sy)) - n + 1;
                for (int k = 0; k < taps; ++k) {
                    wx[k] = catromWeight(float(ix0 + k) - sx);
                    wy[k] = catromWeight(float(iy0 + k) - sy);
                }
                ZqColor c;
                bool sampled = false;
                SourceBlocks& blocks = faceBlocks[currentSourceFace];
                if (ix0 >= 0 && iy0 >= 0 && ix0 + taps <= blocks.width && iy0 + taps <= blocks.height
                    && (source->gammaTable || source->format == ZqImageFormatFloat)) {
                    const float* table = source->gammaTable;
                    if (source->format == ZqImageFormat8)
                        sampled = sampleInside<1>(blocks, ix0, iy0, wx, wy, table, c);
                    else if (source->format == ZqImageFormat16)
                        sampled = sampleInside<2>(blocks, ix0, iy0, wx, wy, table, c);
                    else
                        sampled = sampleInside<4>(blocks, ix0, iy0, wx, wy, table, c);
                }
                if (!sampled)
                    c = source->filter(ix0, iy0, taps, taps, wx, wy, false, &lockRect);
                const float alpha = c.a * state.weight;
                if (alpha <= 0.0f)
                    continue;
                if (alpha >= 1.0f) {
                    destination->setPixelGammaPreLocked(x, y, c.r, c.g, c.b, alpha);
                    continue;
                }
                const ZqColor d = destination->pixelGammaPreLocked(x, y);
                const float w = alpha * alpha;
                const float keep = d.a * (1.0f - w);
                const float A = w + keep;
                float r = c.r * w + d.r * keep;
                float g = c.g * w + d.g * keep;
                float b = c.b * w + d.b * keep;
                if (A > 0.0f) {
                    r /= A;
                    g /= A;
                    b /= A;
                }
                destination->setPixelGammaPreLocked(x, y, r, g, b, A);
            }
        }
        for (SourceBlocks& blocks : faceBlocks)
            blocks.release();
        destination->unlock(x0, y0);
        if (source)
            source->cleanCache();
        destination->cleanCache();
        destination->setLastModified(QDateTime::currentDateTime());
    }
    if (source)
        source->lockRectDiff(lockRect, noRect);
}
