#include "remap/mrxremap.h"

#include <QDateTime>

#include <cmath>
#include <vector>

#include "remap/steps/mrxremapactioncubemap.h"
#include "remap/steps/mrxremapactionmercator.h"
#include "zqresample.h"

namespace {
constexpr int tileSize = 512;
}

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
    ZqFilterFunction kernel = nullptr;
    float support = 2.0f;
    setupFilter(FilterCatrom, kernel, support);
    const int n = int(std::ceil(support));
    std::vector<float> wx(size_t(2 * n)), wy(size_t(2 * n));
    const ZqRect noRect;
    ZqRect lockRect;
    int currentSourceFace = 0;
    ZqImage* source = sources[0].data();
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
                for (int k = 0; k < 2 * n; ++k) {
                    wx[size_t(k)] = kernel(float(ix0 + k) - sx, support);
                    wy[size_t(k)] = kernel(float(iy0 + k) - sy, support);
                }
                const ZqColor c = source->filter(ix0, iy0, 2 * n, 2 * n, wx.data(), wy.data(), false, &lockRect);
                const float alpha = c.a * state.weight;
                if (alpha <= 0.0f)
                    continue;
                if (alpha >= 1.0f) {
                    destination->setPixelGamma(x, y, c.r, c.g, c.b, alpha);
                    continue;
                }
                const ZqColor d = destination->pixelGamma(x, y);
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
                destination->setPixelGamma(x, y, r, g, b, A);
            }
        }
        destination->unlock(x0, y0);
        if (source)
            source->cleanCache();
        destination->cleanCache();
        destination->setLastModified(QDateTime::currentDateTime());
    }
    if (source)
        source->lockRectDiff(lockRect, noRect);
}
