#include "panoremap/vsrpanorama.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "remap/mrxremap.h"
#include "remap/steps/mrxremapactioncombine.h"
#include "remap/steps/mrxremapactioncropcircle.h"
#include "remap/steps/mrxremapactioncubemap.h"
#include "remap/steps/mrxremapactioncylindrical.h"
#include "remap/steps/mrxremapactionequirectangular.h"
#include "remap/steps/mrxremapactionfeathersquare.h"
#include "remap/steps/mrxremapactionrectilinear.h"
#include "remap/steps/mrxremapactionrotate.h"
#include "remap/mrxremapthread.h"
#include "zqsystemtools.h"
#include "zqtiledimage.h"
#include "zqtiledlevelimage.h"
#include "panoremap/zqvideopanorama.h"

namespace {
// Pyramid level whose next coarser level is no longer taller than `threshold`.
int findLevel(const QSharedPointer<ZqImage>& image, int threshold)
{
    auto* tiled = qobject_cast<ZqTiledImage*>(image.data());
    if (!tiled || !tiled->hasPyramid())
        return 0;
    int level = 0;
    while (level + 1 < tiled->levelCount() && int(tiled->level(level + 1)->height) > threshold)
        ++level;
    return level;
}

QSharedPointer<ZqImage> levelView(const QSharedPointer<ZqImage>& image, int level)
{
    auto* tiled = qobject_cast<ZqTiledImage*>(image.data());
    if (level <= 0 || !tiled)
        return image;
    return QSharedPointer<ZqTiledLevelImage>::create(tiled, level);
}

// Plain images have no pyramid; only tiled ones must have built theirs.
bool pyramidReady(const QSharedPointer<ZqImage>& image)
{
    return image->hasPyramid() || !image->inherits("ZqTiledImage");
}

void appendUnlessIdentity(MrxRemap& remap, MrxRemapActionRotate* rotate)
{
    if (rotate->isIdentity())
        delete rotate;
    else
        remap.addAction(rotate);
}

// Step for a panorama's own projection, null for a type that has none. The
// same step reads a source panorama and writes a destination one.
MrxRemapAction* panoTypeAction(PanoType type, double hfov)
{
    switch (type) {
    case PanoTypeEquirectangular: return new MrxRemapActionEquirectangular(360.0f);
    case PanoTypeCubic: return new MrxRemapActionCubeMap();
    case PanoTypeCylindrical: return new MrxRemapActionCylindrical(float(hfov));
    case PanoTypeVr180: return new MrxRemapActionEquirectangular(180.0f);
    default: return nullptr;
    }
}

// False when pixels were lost on the way (the message is on the progress).
bool prepareAndExecute(const QSharedPointer<ZqProgress>& progress, MrxRemap& remap, const QElapsedTimer& timer)
{
    remap.prepare();
    if (progress)
        progress->setMaximum(remap.job()->getTotalTiles());
    qDebug() << "prepare: " << timer.elapsed() << " ms";
    const bool ok = VsrPanorama::executeRempapping(progress, remap);
    qDebug() << "execute: " << timer.elapsed() << " ms";
    return ok;
}

// A new image in `target`; false when it came out empty: a failed allocation, or a zero size asked for.
bool newDestination(QSharedPointer<ZqImage>& target, int width, int height, ZqImageFormat format, ZqColor fill)
{
    target = VsrPanorama::newImage();
    target->init(width, height, format, fill);
    return target->width() != 0 && target->height() != 0;
}

// The whole panorama onto `projection`, levelled by pitch and roll.
ZqRemapParameter levelledRemap(Projection projection, float fov, float pitch, float roll)
{
    ZqRemapParameter p;
    p.projection = projection;
    p.fov = fov;
    p.projectionParameter = 1.0f;
    p.levelPitch = pitch;
    p.levelRoll = roll;
    return p;
}

// Remaps into `first`, then into `second` from the other eye's images of a stereo pair.
int remapEachEye(VsrPanorama& panorama, const QSharedPointer<ZqProgress>& progress, ZqRemapParameter p,
                 std::span<const QSharedPointer<ZqImage>> first, std::span<const QSharedPointer<ZqImage>> second)
{
    std::copy(first.begin(), first.end(), p.destination);
    int result = panorama.remapPanoramaNew(progress, p);
    if (result == VsrPanorama::RemapOk && panorama.stereo) {
        std::copy(second.begin(), second.end(), p.destination);
        p.secondImageSet = true;
        result = panorama.remapPanoramaNew(progress, p);
    }
    return result;
}
} // namespace

void VsrPanorama::beginRemap(QSharedPointer<ZqProgress> progress)
{
    if (progress) {
        progress->setLabel(QObject::tr("Remapping..."));
        progress->start();
    }
    qDebug() << "Start remap";
}

bool VsrPanorama::executeRempapping(QSharedPointer<ZqProgress> progress, MrxRemap& remap)
{
    const int count = std::max(1, getCpuCount());
    remap.incThread();
    std::vector<std::unique_ptr<MrxRemapThread>> workers;
    for (int i = 0; i < count; ++i) {
        workers.push_back(std::make_unique<MrxRemapThread>(&remap));
        workers.back()->start(QThread::InheritPriority);
    }
    const QSharedPointer<MrxRemapJob> job = remap.job();
    bool anyRunning = true;
    while (anyRunning) {
        anyRunning = false;
        bool waited = false;
        for (auto& worker : workers) {
            if (progress && job) {
                if (progress->canceled())
                    job->cancel();
                progress->setValue(job->getCurrentTile());
            }
            if (worker->running) {
                anyRunning = true;
                if (!waited) {
                    worker->wait(10);
                    waited = true;
                }
            }
        }
        zqCoffeinShot();
    }
    for (auto& worker : workers)
        worker->wait();
    remap.decThread();
    // A tile of a source or of a destination that the swap file did not give
    // back leaves wrong pixels in the result.
    for (int k = 0; k < 6; ++k) {
        for (const QSharedPointer<ZqImage>& image : {remap.source(k), remap.destination(k)}) {
            if (const QString lost = image ? image->pixelError() : QString(); !lost.isEmpty()) {
                qWarning().noquote() << "Remap:" << lost;
                if (progress)
                    progress->reportError(lost);
                return false;
            }
        }
    }
    return true;
}

int VsrPanorama::remapPanoramaNew(QSharedPointer<ZqProgress> progress, ZqRemapParameter p)
{
    QSharedPointer<ZqImage> sourceImage;
    if (panoIsSingleImage())
        sourceImage = image;
    else if (m_panoType == PanoTypeCubic)
        sourceImage = cubeFaces[0];
    if (!sourceImage || sourceImage->width() == 0 || sourceImage->height() == 0)
        return RemapNoSource;
    beginRemap(progress);
    for (int k = 0; k < 6; ++k)
        if (p.destination[k])
            p.destination[k]->copyImageProfileData(m_panoType == PanoTypeCubic ? cubeFaces[k] : image);

    QElapsedTimer timer;
    timer.start();
    MrxRemap remap;
    remap.limitToSourceRect = p.limitToSourceRect;
    int result = RemapOk;

    double aspect = 1.0;
    if (p.autoSize) {
        if (p.projection == ProjectionEqui || p.projection == ProjectionMercator)
            aspect = 2.0;
        else if (p.projection == ProjectionCubeVStrip)
            aspect = 1.0 / 6.0;
        else if (p.projection == ProjectionCylinder)
            aspect = 3.0;
    }

    MrxRemapAction* destinationStep = nullptr;
    if (p.projection2 != ProjectionUnknown && p.projection2 != p.projection) {
        MrxRemapAction* a = MrxRemapAction::getProjectionAction(p.projection, p.fov, p.projectionParameter);
        MrxRemapAction* b = MrxRemapAction::getProjectionAction(p.projection2, p.fov, p.projectionParameter);
        if (a && b) {
            auto* combine = new MrxRemapActionCombine();
            combine->f = p.blend;
            combine->first = a;
            combine->second = b;
            destinationStep = combine;
        } else {
            delete a;
            delete b;
        }
    } else {
        destinationStep = MrxRemapAction::getProjectionAction(p.projection, p.fov, p.projectionParameter);
    }
    if (p.circleCrop
        && (p.projection == ProjectionMirrorball || p.projection == ProjectionOrtho
            || p.projection == ProjectionAngular))
        remap.addAction(new MrxRemapActionCropCircle(p.circleFeather, 1.0f, 1.0f));

    if (!destinationStep) {
        result = RemapNoProjection;
    } else {
        const QSize size = p.destination[0] ? QSize(p.destination[0]->width(), p.destination[0]->height()) : QSize();
        destinationStep->updateFovMode(p.fov, p.fovMode, size);
        remap.addAction(destinationStep);

        auto* rotate = new MrxRemapActionRotate(0, 0, 0);
        rotate->rotZ(-p.levelRoll);
        rotate->rotX(p.levelPitch);
        rotate->rotY(-p.pan);
        rotate->rotX(-p.tilt);
        rotate->rotZ(-p.roll);
        if (p.flip)
            rotate->scale(1, 1, -1);
        appendUnlessIdentity(remap, rotate);

        MrxRemapAction* sourceStep = panoTypeAction(m_panoType, hfov);
        remap.addAction(sourceStep ? sourceStep : new MrxRemapActionRectilinear(90.0f));
        remap.sourceWraps =
            m_panoType == PanoTypeEquirectangular || (m_panoType == PanoTypeCylindrical && hfov == 360.0);

        const float f = remap.scalingFactor();
        const int w = p.destination[0] ? p.destination[0]->width() : 0;
        // An empty destination gives no usable factor (0/0 aspect): read level 0.
        const double product = std::floor(double(w) * double(f));
        const int L = std::isfinite(product) ? int(std::clamp(product, 0.0, 1e8)) : 0;
        const int threshold = (3 * L) / 2;
        bool haveSource = true;
        if (p.useVideo && p.video) {
            haveSource = false;
            ZqVideoPanorama* video = p.video.data();
            if (!video->renderSupported()) {
                remap.setSource(0, video->frameImage, true);
                haveSource = true;
            } else {
                if (!video->isLoaded())
                    video->loadRender();
                double t = p.videoTime;
                const double d = double(video->duration()) / 1000.0;
                if (d > 0.0)
                    while (t >= d)
                        t -= d;
                QSharedPointer<ZqImage> frame;
                bool decoded = false;
                if (t == 0.0) {
                    frame = video->getFrame();
                    decoded = true;
                } else {
                    frame = video->frameImage;
                }
                const double rate = video->frameRate();
                while (double(video->position()) / 1000.0 < t) {
                    if (rate > 0.0 && t - double(video->position()) / 1000.0 > 1.0 / rate) {
                        video->skipFrame();
                        if (progress)
                            progress->setValue(progress->value());
                    } else {
                        frame = video->getFrame();
                        decoded = true;
                    }
                    if (!frame || video->finished()) {
                        video->unload();
                        video->loadRender();
                        frame = video->getFrame();
                        decoded = true;
                        break;
                    }
                }
                if (!decoded)
                    frame = video->getFrame();
                if (!frame) {
                    if (progress)
                        progress->stop();
                    return RemapNoVideoFrame;
                }
                remap.setSource(0, frame, true);
                haveSource = true;
            }
        } else if (m_panoType == PanoTypeCubic) {
            const int level = p.autoSize ? 0 : findLevel(cubeFaces[0], threshold);
            for (int k = 0; k < 6; ++k) {
                QSharedPointer<ZqImage> face = cubeFaces[p.secondImageSet ? k + 6 : k];
                if (!face || face->width() == 0 || face->height() == 0 || face->loadState != 3
                    || !pyramidReady(face)) {
                    result = RemapFaceMissing;
                    continue;
                }
                remap.setSource(k, levelView(face, level), true);
            }
            haveSource = result == RemapOk;
        } else {
            const int level = p.autoSize ? 0 : findLevel(image, threshold);
            QSharedPointer<ZqImage> source = p.secondImageSet ? image2 : image;
            if (level > 0)
                source = levelView(source, level);
            remap.setSource(0, source, true);
        }

        if (haveSource) {
            if (p.autoSize && remap.source(0)) {
                const int h = int(std::floor(std::min(1.0 / double(f), 4.0) * remap.source(0)->height()));
                const int aw = int(std::floor(aspect * h));
                const QColor c = p.backgroundColor;
                for (auto& destination : p.destination)
                    if (destination)
                        destination->init(aw, h, destination->format,
                                          ZqColor(float(c.redF()), float(c.greenF()), float(c.blueF()),
                                                  float(c.alphaF())));
            }
            for (int k = 0; k < 6; ++k) {
                if (p.destination[k] && (p.destination[k]->width() == 0 || p.destination[k]->height() == 0)) {
                    // Nothing to write into: a failed allocation, or a zero size asked for.
                    result = RemapEmptyDestination;
                }
                remap.setDestination(k, p.destination[k]);
            }
            if (result == RemapOk && !prepareAndExecute(progress, remap, timer))
                result = RemapPixelsLost;
        }
    }
    for (auto& destination : p.destination)
        if (destination)
            destination->buildPyramid(progress);
    if (progress) {
        if (progress->canceled())
            result = RemapCanceled;
        progress->stop();
    }
    return result;
}

int VsrPanorama::remapEquiToCube(QSharedPointer<ZqProgress> progress, int size, float pitch, float roll)
{
    const int count = stereo ? 12 : 6;
    for (int k = 0; k < count; ++k) {
        faceData[k].clear();
        if (!newDestination(cubeFaces[k], size, size, image->format, ZqColor(0, 0, 0, 0)))
            return RemapEmptyDestination;
    }
    cubeCachePitch = pitch;
    cubeCacheRoll = roll;
    const std::span<const QSharedPointer<ZqImage>> faces(cubeFaces);
    const int result = remapEachEye(*this, progress, levelledRemap(ProjectionCube, 90.0f, pitch, roll),
                                    faces.first(6), faces.subspan(6));
    if (result == RemapOk) {
        for (auto& data : faceData)
            data.clear();
        // Every pixel is computed: the faces count as loaded, so they can serve as a source.
        for (int k = 0; k < count; ++k)
            cubeFaces[k]->loadState = 3;
    }
    cubeCacheTime = QDateTime::currentDateTimeUtc();
    return result;
}

int VsrPanorama::remapCubeToEqui(QSharedPointer<ZqProgress> progress, int width, float pitch, float roll)
{
    const ZqImageFormat faceFormat = cubeFaces[0]->format;
    if (!newDestination(image, width, width / 2, faceFormat, ZqColor(0, 0, 0, 1)))
        return RemapEmptyDestination;
    if (stereo && !newDestination(image2, width, width / 2, faceFormat, ZqColor(0, 0, 0, 1)))
        return RemapEmptyDestination;
    ZqRemapParameter p = levelledRemap(ProjectionEqui, 360.0f, pitch, roll);
    p.fovMode = FovModeHorizontal;
    const int result = remapEachEye(*this, progress, p, {&image, 1}, {&image2, 1});
    if (result == RemapOk) {
        image->loadState = 3;
        if (stereo)
            image2->loadState = 3;
    }
    return result;
}

int VsrPanorama::insertImage(QSharedPointer<ZqProgress> progress, ZqRemapParameter p, QSharedPointer<ZqImage> patch)
{
    beginRemap(progress);
    QElapsedTimer timer;
    timer.start();
    MrxRemap remap;
    int result = RemapOk;
    MrxRemapAction* destinationStep = panoTypeAction(m_panoType, hfov);
    if (destinationStep && patch && patch->width() > 0 && patch->height() > 0) {
        remap.addAction(destinationStep);
        auto* rotate = new MrxRemapActionRotate(0, 0, 0);
        rotate->rotZ(p.roll);
        rotate->rotX(p.tilt);
        rotate->rotY(p.pan);
        rotate->rotX(-p.levelPitch);
        rotate->rotZ(p.levelRoll);
        appendUnlessIdentity(remap, rotate);
        remap.addAction(new MrxRemapActionRectilinear(p.fov));
        const float a = patch->height() != 0 ? float(patch->width()) / float(patch->height()) : 1.0f;
        if (!p.insertRect.isEmpty())
            remap.addAction(new MrxRemapActionFeatherSquare(p.feather, p.insertRect, a));
        else if (!std::isnan(p.insertCircle))
            remap.addAction(new MrxRemapActionCropCircle(p.feather, p.insertCircle + p.feather, a));
        else if (p.feather > 0.0f)
            remap.addAction(new MrxRemapActionFeatherSquare(p.feather, ZqRectF(), a));
        if (m_panoType == PanoTypeCubic) {
            for (int k = 0; k < 6; ++k)
                remap.setDestination(k, cubeFaces[p.secondImageSet ? k + 6 : k]);
        } else {
            remap.setDestination(0, p.secondImageSet ? image2 : image);
            remap.destinationWraps = true;
        }
        remap.setSource(0, patch, true);
        remap.limitToSourceRect = true;
        if (!prepareAndExecute(progress, remap, timer))
            result = RemapPixelsLost;
        for (int k = 0; k < 6; ++k)
            if (remap.destination(k))
                remap.destination(k)->buildPyramid(progress);
    } else {
        delete destinationStep;
    }
    if (progress)
        progress->stop();
    return result;
}
