// Resampling through an affine matrix.
#include "zqimage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <cmath>
#include <vector>

#include "zqimagethread.h"
#include "zqsystemtools.h"

namespace {
class TransformationThread : public ZqImageThread
{
public:
    void run() override
    {
        const ZqMatrix3d<float>& m = matrix;
        const int dW = destination->width();
        const int sW = source->width(), sH = source->height();
        const float gx = std::max(1.0f, std::sqrt(m.m0 * m.m0 + m.m3 * m.m3));
        const float gy = std::max(1.0f, std::sqrt(m.m1 * m.m1 + m.m4 * m.m4));
        const int rx = int(std::floor(filterSupport * gx));
        const int ry = int(std::floor(filterSupport * gy));
        const int nx = std::max(1, 2 * rx + 2);
        const int ny = std::max(1, 2 * ry + 2);
        std::vector<float> wx(static_cast<size_t>(nx)), wy(static_cast<size_t>(ny));
        int heldRow = -1;
        int heldTileX = -1, heldTileY = -1;
        for (int y = startRow; y <= endRow && !abort; y += rowStep) {
            if (heldRow < 0 || (heldRow >> 9) != (y >> 9)) {
                if (heldRow >= 0)
                    destination->unlockRow(heldRow);
                destination->lockRow(y);
                heldRow = y;
            }
            for (int x = 0; x < dW; ++x) {
                const float sx = m.m0 * float(x) + m.m3 * float(y) + m.m6;
                const float sy = m.m1 * float(x) + m.m4 * float(y) + m.m7;
                if (filtered) {
                    const int y0 = int(std::ceil(sy - float(ry)));
                    for (int t = 0; t < ny; ++t)
                        wy[size_t(t)] = filterFunction((float(y0 + t) - sy) / gy - 0.5f, filterSupport);
                    const int x0 = int(std::ceil(sx - float(rx)));
                    for (int j = 0; j < nx; ++j)
                        wx[size_t(j)] = filterFunction((float(x0 + j) - sx) / gx - 0.5f, filterSupport);
                    const ZqColor c = source->filter(x0, y0, nx, ny, wx.data(), wy.data(), false, &lockedRect);
                    destination->setPixelGammaPreLocked(x, y, std::max(c.r, 0.0f), std::max(c.g, 0.0f),
                                                        std::max(c.b, 0.0f), std::max(c.a, 0.0f));
                    continue;
                }
                const float fx = std::floor(sx), fy = std::floor(sy);
                if (!(fx >= 0.0f && fy >= 0.0f && fx < float(sW) && fy < float(sH))) {
                    destination->setPixelPreLocked(x, y, ZqColor(0, 0, 0, 0));
                    continue;
                }
                const int px = int(fx), py = int(fy);
                if (heldTileX != (px >> 9) || heldTileY != (py >> 9)) {
                    if (heldTileX >= 0)
                        source->unlock(heldTileX << 9, heldTileY << 9);
                    heldTileX = px >> 9;
                    heldTileY = py >> 9;
                    source->lock(px, py);
                }
                destination->setPixelPreLocked(x, y, source->pixelPreLocked(px, py));
            }
            ++progressCount;
        }
        if (heldTileX >= 0)
            source->unlock(heldTileX << 9, heldTileY << 9);
        if (heldRow >= 0)
            destination->unlockRow(heldRow);
        source->lockRectDiff(lockedRect, ZqRect());
        lockedRect = ZqRect();
    }

    ZqRect lockedRect;
    bool filtered = true;
    ZqMatrix3d<float> matrix;
};
} // namespace

bool ZqImage::transform(QSharedPointer<ZqImage> source, ZqMatrix3d<float> matrix, QSharedPointer<ZqProgress> progress,
                        bool filtered)
{
    if (!source)
        return false;
    copyImageProfileData(source);
    if (progress) {
        progress->start();
        progress->setLabel(QCoreApplication::translate("ZqImage", "Image transformation..."));
        progress->setMaximum(height());
    }
    qDebug() << "start image transform";
    QElapsedTimer timer;
    timer.start();
    source->ensureGamma();
    QList<ZqImageThread*> workers;
    for (int k = 0; k < getCpuCount(); ++k) {
        auto* worker = new TransformationThread;
        worker->source = source.data();
        worker->destination = this;
        worker->filtered = filtered;
        worker->matrix = matrix;
        workers.append(worker);
    }
    runImageThreads(workers, height(), progress);
    qDebug() << "Transformation time " << timer.elapsed() << " ms";
    if (!progress)
        return true;
    progress->stop();
    return !progress->canceled();
}
