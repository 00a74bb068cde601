#include "zqimagepainter.h"

#include <QMutex>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <limits>

#include "zqimagetile.h"
#include "zqtiledimage.h"

struct ZqImagePainter::Shared
{
    std::atomic<int> inFlight{0};
    QMutex mutex;
    ZqImagePainter* painter = nullptr; // cleared under the mutex by the painter's destructor
};

namespace {
constexpr int maxLoads = 10;

// Tile columns and rows, inclusive; empty when right < left or bottom < top.
struct TileRect
{
    int left = 0, top = 0, right = -1, bottom = -1;
    bool isEmpty() const { return right < left || bottom < top; }
};

bool isReady(const ZqImageTile* tile)
{
    const ZqTileState state = tile->state.load();
    return state == TileLoaded || state == TileRestored || state == TileChanged;
}

int roundToInt(double v)
{
    const double r = std::round(v);
    return int(std::clamp(r, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
} // namespace

ZqImagePainter::ZqImagePainter() : shared(std::make_shared<Shared>())
{
    shared->painter = this;
}

ZqImagePainter::~ZqImagePainter()
{
    QMutexLocker locker(&shared->mutex);
    shared->painter = nullptr;
}

int ZqImagePainter::loadsInFlight() const
{
    return shared->inFlight.load();
}

void ZqImagePainter::paint(QPainter* painter, QSharedPointer<ZqImage> image, QRect sourceRect, QRect targetRect,
                           double scale)
{
    if (targetRect.width() <= 0 || !painter || !image)
        return;
    const QSharedPointer<ZqTiledImage> tiled = image.dynamicCast<ZqTiledImage>();
    if (!tiled) {
        painter->drawImage(QRectF(targetRect), image->toQImage(), QRectF(sourceRect));
        return;
    }
    const int levelCount = tiled->levelCount();
    if (levelCount == 0)
        return;

    const double factor = double(sourceRect.width()) / double(targetRect.width());
    int level = 0;
    // Bounded by the pyramid, which also keeps a scale of 0 or less from looping.
    for (double f = factor; f > scale && level < levelCount - 1; f /= 2.0)
        ++level;
    const int d = 1 << level;
    const int x = sourceRect.left() / d, y = sourceRect.top() / d;
    const int w = sourceRect.width() / d, h = sourceRect.height() / d;
    TileRect wanted{x / 512, y / 512, (x + w + 510) / 512, (y + h + 510) / 512};

    // From level `level` up to the first level whose visible tiles are all ready.
    QList<TileRect> rects;
    for (int j = level;; ++j) {
        const ZqImageTileLevel* l = tiled->level(j);
        TileRect r{std::max(wanted.left, 0), std::max(wanted.top, 0), std::min(wanted.right, int(l->widthTiles) - 1),
                   std::min(wanted.bottom, int(l->heightTiles) - 1)};
        rects.append(r);
        if (r.isEmpty())
            break;
        bool allReady = true;
        for (int ty = r.top; ty <= r.bottom && allReady; ++ty)
            for (int tx = r.left; tx <= r.right && allReady; ++tx)
                allReady = isReady(tiled->getTile(int(ty * l->widthTiles + l->firstTile) + tx));
        wanted = TileRect{r.left / 2, r.top / 2, (r.right + 1) / 2, (r.bottom + 1) / 2};
        if (allReady || j + 1 >= levelCount)
            break;
    }

    const int ox = targetRect.left() - roundToInt(sourceRect.left() / factor);
    const int oy = targetRect.top() - roundToInt(sourceRect.top() / factor);
    // Finer tiles land on top of coarser ones.
    for (int j = level + int(rects.size()) - 1; j >= level; --j) {
        const TileRect r = rects.takeLast();
        if (r.isEmpty())
            continue;
        const ZqImageTileLevel* l = tiled->level(j);
        const double pitch = 512.0 * double(1 << j) / factor;
        // Drawn slightly larger than their pitch so that no seams show.
        const double side = pitch * 1.0009765625;
        for (int ty = r.top; ty <= r.bottom; ++ty) {
            for (int tx = r.left; tx <= r.right; ++tx) {
                ZqImageTile* tile = tiled->getTile(int(ty * l->widthTiles + l->firstTile) + tx);
                if (isReady(tile)) {
                    const QImage picture = tiled->tileToQImage(tile);
                    const bool lastColumn = tx == int(l->widthTiles) - 1;
                    const bool lastRow = ty == int(l->heightTiles) - 1;
                    const int pw = lastColumn ? int(l->width) - 512 * tx : 512;
                    const int ph = lastRow ? int(l->height) - 512 * ty : 512;
                    const QRectF target(tx * pitch + ox, ty * pitch + oy, lastColumn ? pw * side / 512.0 : side,
                                        lastRow ? ph * side / 512.0 : side);
                    painter->drawImage(target, picture, QRectF(0, 0, pw, ph));
                } else if (shared->inFlight.load() <= maxLoads - 1) {
                    ++shared->inFlight;
                    std::shared_ptr<Shared> state = shared;
                    QThreadPool::globalInstance()->start([tiled, tile, state]() {
                        tiled->loadTile(tile, false, false, false);
                        --state->inFlight;
                        QMutexLocker locker(&state->mutex);
                        if (state->painter)
                            emit state->painter->update();
                    });
                }
            }
        }
    }
}
