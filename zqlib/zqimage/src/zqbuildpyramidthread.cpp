#include "zqbuildpyramidthread.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "zqbuildpyramidtask.h"
#include "zqsystemtools.h"
#include "zqtiledimage.h"

ZqBuildPyramidThread::ZqBuildPyramidThread(ZqTiledImage* target, ZqBuildPyramidTask* owner)
    : image(target), task(owner)
{
}

void ZqBuildPyramidThread::run()
{
    switch (image->format) {
    case ZqImageFormat8:
        runTmpl<unsigned char>();
        break;
    case ZqImageFormat16:
        runTmpl<unsigned short>();
        break;
    case ZqImageFormatFloat:
        runTmpl<float>();
        break;
    }
}

template <typename T>
void ZqBuildPyramidThread::runTmpl()
{
    int levelNumber = 0;
    unsigned x = 0;
    unsigned y = 0;
    while (task->getNextTile(levelNumber, x, y)) {
        if (!image->isActive() || isInterruptionRequested())
            break;
        buildTile<T>(levelNumber, x, y);
    }
}

namespace {
// One quadrant (qx, qy) of the destination: the 2 x 2 box average of the whole source tile.
template <typename T>
void averageQuadrant(T* dst, const T* src, int qx, int qy)
{
    for (int i = 0; i < 256; ++i) {
        const T* top = src + size_t(2 * i) * 2048u;
        const T* bottom = top + 2048;
        T* out = dst + (size_t(256 * qy + i) * 512u + size_t(256 * qx)) * 4u;
        for (int j = 0; j < 256 * 4; j += 4) {
            for (int c = 0; c < 4; ++c) {
                const T a = top[2 * j + c];
                const T b = top[2 * j + 4 + c];
                const T cc = bottom[2 * j + c];
                const T d = bottom[2 * j + 4 + c];
                if constexpr (std::is_floating_point_v<T>)
                    out[j + c] = ((a + b) + cc + d) * 0.25f;
                else
                    out[j + c] = T((unsigned(a) + unsigned(b) + unsigned(cc) + unsigned(d)) >> 2);
            }
        }
    }
}

// Rows r0..r0+255, columns c0..c0+255 repeat column `from` of the same row.
template <typename T>
void repeatColumn(T* dst, int r0, int c0, int from)
{
    for (int r = r0; r < r0 + 256; ++r) {
        T* row = dst + size_t(r) * 2048u;
        for (int c = c0; c < c0 + 256; ++c)
            std::memcpy(row + c * 4, row + from * 4, 4 * sizeof(T));
    }
}

// Rows r0..r0+255, columns c0..c0+255 repeat those columns of row `from`.
template <typename T>
void repeatRow(T* dst, int r0, int c0, int from)
{
    for (int r = r0; r < r0 + 256; ++r)
        std::memcpy(dst + size_t(r) * 2048u + c0 * 4, dst + size_t(from) * 2048u + c0 * 4, 256 * 4 * sizeof(T));
}
} // namespace

template <typename T>
void ZqBuildPyramidThread::buildTile(int levelNumber, unsigned x, unsigned y)
{
    const ZqImageTileLevel* src = image->level(levelNumber - 1);
    const ZqImageTileLevel* dst = image->level(levelNumber);
    if (!src || !dst)
        return;
    ZqImageTile* sources[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}}; // [qy][qx]
    const bool hasRight = 2 * x + 1 < src->widthTiles;
    const bool hasBelow = 2 * y + 1 < src->heightTiles;
    auto sourceAt = [&](unsigned sx, unsigned sy) {
        return image->getTile(int(src->firstTile + sy * src->widthTiles + sx));
    };
    sources[0][0] = sourceAt(2 * x, 2 * y);
    if (hasRight)
        sources[0][1] = sourceAt(2 * x + 1, 2 * y);
    if (hasBelow)
        sources[1][0] = sourceAt(2 * x, 2 * y + 1);
    if (hasRight && hasBelow)
        sources[1][1] = sourceAt(2 * x + 1, 2 * y + 1);

    const int dIndex = int(dst->firstTile + y * dst->widthTiles + x);
    ZqImageTile* d = image->getTile(dIndex);
    const quint64 remembered = d->changeStamp;
    d->stamp();

    bool notReady = false;
    bool upToDate = d->state != TileEmpty;
    bool allEmpty = true;
    for (auto& row : sources) {
        for (ZqImageTile* s : row) {
            if (!s)
                continue;
            const ZqTileState state = s->state;
            if (state == TileEmpty || state == TileWriting)
                notReady = true;
            if (state != TileEmpty)
                allEmpty = false;
            if (remembered < s->changeStamp)
                upToDate = false;
        }
    }
    if (notReady && task->addTile(levelNumber, int(x), int(y)))
        return;
    if (upToDate || allEmpty) {
        task->finishedTile(dIndex);
        return;
    }

    if (levelNumber == 1) {
        // Level-0 margins hold no image data yet: repeat the edge pixels across them.
        auto clamp = [this](ZqImageTile* tile, bool horizontal) {
            image->loadTile(tile, true, false, false);
            if (horizontal)
                tile->clampFillHorizontal((image->width() - 1) % 512);
            else
                tile->clampFillVertical((image->height() - 1) % 512);
            tile->decRef();
        };
        if (x == dst->widthTiles - 1) {
            clamp(sourceAt(src->widthTiles - 1, 2 * y), true);
            if (hasBelow)
                clamp(sourceAt(src->widthTiles - 1, 2 * y + 1), true);
        }
        if (y == dst->heightTiles - 1) {
            clamp(sourceAt(2 * x, src->heightTiles - 1), false);
            if (hasRight)
                clamp(sourceAt(2 * x + 1, src->heightTiles - 1), false);
        }
    }

    image->loadTile(d, true, false, false);
    d->state = TileWriting;
    auto* out = reinterpret_cast<T*>(d->buffer.load());
    for (int q = 0; q < 4; ++q) {
        const int qx = q & 1;
        const int qy = q >> 1;
        ZqImageTile* s = sources[qy][qx];
        if (s) {
            image->loadTile(s, true, false, false);
            const auto* in = reinterpret_cast<const T*>(s->buffer.load());
            if (out && in)
                averageQuadrant(out, in, qx, qy);
            s->decRef();
        } else if (out) {
            if (q == 1)
                repeatColumn(out, 0, 256, 255);
            else if (q == 2)
                repeatRow(out, 256, 0, 255);
            else if (sources[0][1])
                repeatRow(out, 256, 256, 255);
            else
                repeatColumn(out, 256, 256, 255);
        }
    }
    d->stamp();
    d->state = TileChanged;
    task->finishedTile(dIndex);
    d->decRef();
}

bool ZqTiledImage::buildPyramid(QSharedPointer<ZqProgress> progress)
{
    QElapsedTimer timer;
    timer.start();
    ZqBuildPyramidTask task(this);
    const int count = std::clamp(getCpuCount(), 1, 4);
    std::vector<std::unique_ptr<ZqBuildPyramidThread>> threads;
    for (int i = 0; i < count; ++i)
        threads.push_back(std::make_unique<ZqBuildPyramidThread>(this, &task));
    if (progress)
        progress->setMaximum(task.maximum);

    int done = 0;
    bool cancelled = false;
    for (int l = 1; l < levelCount(); ++l) {
        const ZqImageTileLevel* lvl = levels.at(l);
        task.level = l;
        task.setMaxTXY(lvl->widthTiles - 1, lvl->heightTiles - 1);
        for (auto& thread : threads)
            thread->start();
        bool running = true;
        while (running) {
            if (progress) {
                if (progress->canceled()) {
                    task.clear();
                    cancelled = true;
                }
                progress->setValue(task.tileCounter + done);
            }
            running = false;
            for (auto& thread : threads) {
                if (!thread->wait(1))
                    running = true;
                if (cancelled)
                    thread->requestInterruption();
            }
            cleanCache();
        }
        done += int(lvl->widthTiles * lvl->heightTiles);
    }
    threads.clear();
    qDebug() << "Building pyramid:" << timer.elapsed() << "ms";
    pyramidReady = !cancelled;
    if (!cancelled && !levels.isEmpty())
        setThumb(toQImage(int(levels.size()) - 1));
    return !cancelled;
}
