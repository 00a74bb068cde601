#include "panoremap/vsrpanorama.h"

#include <QDebug>
#include <QElapsedTimer>

#include <array>
#include <cmath>

#include "remap/steps/mrxremapactionrotate.h"
#include "panoremap/remapthread.h"
#include "zqsystemtools.h"

namespace {
using Matrix = std::array<float, 9>;

Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[size_t(i * 3 + j)] = a[size_t(i * 3)] * b[size_t(j)] + a[size_t(i * 3 + 1)] * b[size_t(3 + j)]
                + a[size_t(i * 3 + 2)] * b[size_t(6 + j)];
    return r;
}

// Turn of the direct path's frame (x backward, y right, z up) towards face
// `face`, after the levelling of the cube cache.
ZqMatrix3d<float> faceMatrix(int face, float pitch, float roll)
{
    Matrix turn{1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (face < 4) {
        const double a = -face * M_PI / 2;
        const float c = float(std::cos(a)), s = float(std::sin(a));
        turn = {c, -s, 0, s, c, 0, 0, 0, 1};
    } else {
        const double a = face == 4 ? M_PI / 2 : -M_PI / 2;
        const float c = float(std::cos(a)), s = float(std::sin(a));
        turn = {c, 0, s, 0, 1, 0, -s, 0, c};
    }
    // The levelling as the remap chain applies it, moved into this frame
    // (x, y, z here are z, x, y of the chain's frame).
    MrxRemapActionRotate level(0, 0, 0);
    level.rotZ(-roll);
    level.rotX(pitch);
    const int p[3] = {2, 0, 1};
    Matrix l{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            l[size_t(i * 3 + j)] = level.m[p[i] * 3 + p[j]];
    const Matrix m = multiply(l, turn);
    return ZqMatrix3d<float>(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}
} // namespace

int VsrPanorama::remapCubeOverlap(QSharedPointer<ZqProgress> progress, int size, float fov)
{
    QSharedPointer<ZqProgress> sub;
    const int count = stereo ? 12 : 6;
    if (progress) {
        sub = progress->getSubProgress();
        progress->setMaximum(count);
        progress->start();
        progress->setLabel(QObject::tr("Creating cube faces..."));
    }
    for (int k = 0; k < count; ++k) {
        if (progress)
            progress->step();
        if (!overlapFaces[k])
            overlapFaces[k] = newImage();
        overlapFaces[k]->init(size, size, image->format, ZqColor(0, 0, 0, 1));
        if (overlapFaces[k]->width() == 0 || overlapFaces[k]->height() == 0)
            return RemapEmptyDestination;
        if (m_panoType == PanoTypeUnknown)
            return RemapNoSource;
        const int result = remapPanorama(sub, ProjectionRectilinear, overlapFaces[k], true,
                                         faceMatrix(k % 6, cubeCachePitch, cubeCacheRoll), fov, k >= 6);
        if (result != 0)
            return result;
    }
    cubeCacheTime = QDateTime::currentDateTimeUtc();
    return 0;
}

int VsrPanorama::remapPanorama(QSharedPointer<ZqProgress> progress, Projection projection,
                               QSharedPointer<ZqImage> destination, bool filter, ZqMatrix3d<float> matrix, float fov,
                               bool secondImageSet)
{
    beginRemap(progress);
    QElapsedTimer timer;
    timer.start();
    const int n = std::max(1, getCpuCount());
    destination->copyImageProfileData(m_panoType == PanoTypeCubic ? cubeFaces[0] : image);
    const int tiles = ((destination->width() + 511) / 512) * ((destination->height() + 511) / 512);
    // The tasks read the gamma tables; they are made before the tasks share them.
    if (m_panoType == PanoTypeCubic) {
        for (int k = 0; k < 6; ++k)
            if (const QSharedPointer<ZqImage>& face = cubeFaces[secondImageSet ? k + 6 : k])
                face->ensureGamma();
    } else if (const QSharedPointer<ZqImage>& source = secondImageSet ? image2 : image) {
        source->ensureGamma();
    }
    QList<ZqImageThread*> tasks;
    for (int i = 0; i < n; ++i) {
        auto* task = new RemapThread;
        switch (m_panoType) {
        case PanoTypeEquirectangular:
            task->source = (secondImageSet ? image2 : image).data();
            task->sourceType = ProjectionEqui;
            break;
        case PanoTypeCubic:
            task->source = cubeFaces[0].data();
            for (int k = 0; k < 6; ++k)
                task->sourceFaces[k] = cubeFaces[secondImageSet ? k + 6 : k].data();
            task->sourceType = ProjectionCube;
            break;
        case PanoTypeCylindrical:
            task->source = image.data();
            task->sourceType = ProjectionCylinder;
            task->sourceHfov = float(hfov);
            break;
        case PanoTypeFlat:
            task->source = image.data();
            task->sourceType = ProjectionRectilinear;
            break;
        case PanoTypeVr180:
            task->source = (secondImageSet ? image2 : image).data();
            task->sourceType = ProjectionVr180;
            break;
        default: break;
        }
        if (task->source) {
            task->sourceWidth = task->source->width();
            task->sourceHeight = task->source->height();
        }
        task->destination = destination.data();
        task->destinationWidth = destination->width();
        task->destinationHeight = destination->height();
        task->destinationProjection = projection;
        task->filter = filter;
        task->matrix = matrix;
        task->destinationFov = fov;
        task->threadIndex = i;
        task->threadCount = n;
        task->lastTile = tiles - 1;
        tasks.append(task);
    }
    if (progress)
        progress->setMaximum(tiles);
    for (ZqImageThread* task : std::as_const(tasks))
        zqImageThreadPool.start(task);
    // Progress from the tasks, cancellation to them; the tasks are deleted there.
    const int result = WaitForRenderThreads(tasks, progress);
    if (progress)
        progress->stop();
    qDebug() << "Remapping time " << timer.elapsed() << " ms";
    return result;
}
