// Frames of the animation export: the time of a frame, the phase of the clip it
// falls into, the views it needs, motion blur and the frame file.
#include "animationexport/zqanimationexport.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "animationexport/zqanimationoutputclip.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoremap/vsrpanorama.h"
#include "panoremap/zqvideopanorama.h"
#include "zqpanoanimation/zqanimationtrack.h"
#include "zqsettings.h"
#include "zqtiledimage.h"
#include "zqtiledlevelimage.h"

namespace {
// Incoming views start at this field of view when the clip has no track for it,
// as the timeline assumes.
constexpr double defaultFov = 70.0;
} // namespace

int ZqAnimationExport::renderAnimationFrame(QSharedPointer<ZqProgress> progress, int frame)
{
    auto target = QSharedPointer<ZqTiledImage>::create();
    const double rate = m_outputItem->framerate();
    const double t = (10.0 / rate) * frame;
    if (!m_outputItem->enableMotionBlur()) {
        const int result = renderAnimationFrameForTime(progress, t, target);
        return result == 0 ? exportAnimationFrameFile(progress, frame, target) : result;
    }
    const double angle = m_outputItem->motionBlurShutterAngle();
    const int count = m_outputItem->motionBlurSamples();
    const double shutter = angle / 360.0 * (1.0 / rate) * 10.0;
    // One sample is the frame time itself (the spacing would be undefined).
    const double spacing = count > 1 ? shutter / (count - 1.0) : 0.0;
    const double first = count > 1 ? t - 0.5 * shutter : t;
    const double limit = m_selectedClip ? m_selectedClip->length : m_totalLength;
    QList<QSharedPointer<ZqImage>> samples;
    int failed = 0;
    for (int i = 0; i < m_outputItem->motionBlurSamples() && failed == 0; ++i) {
        const double ti = first + i * spacing;
        if (ti < 0.0 || ti >= limit)
            continue;
        auto sample = QSharedPointer<ZqTiledImage>::create();
        failed = renderAnimationFrameForTime(progress, ti, sample);
        samples.append(sample);
    }
    if (failed != 0)
        return failed;
    if (samples.isEmpty())
        return 0;
    if (samples.first()->format == samples.last()->format) {
        if (!target->combineImagesGamma(samples, progress) || (progress && progress->canceled())) {
            reportError(progress, tr("Error blending motion blur frames!"));
            return ResultBlendFailed;
        }
    } else {
        target->copyNewFrom(samples[samples.size() / 2], 0, 0, -1, -1, false, false);
    }
    return exportAnimationFrameFile(progress, frame, target);
}

int ZqAnimationExport::renderClipView(QSharedPointer<ZqProgress> progress, ZqAnimationOutputClip* clip, double u,
                                      QSharedPointer<ZqTiledImage> target)
{
    const double pan = animationGetTrackValue(&clip->panKeyframes, u, KeyframePropertyPan, clip->length, clip->loop);
    const double tilt = animationGetTrackValue(&clip->tiltKeyframes, u, KeyframePropertyTilt, clip->length, clip->loop);
    const double fov = animationGetTrackValue(&clip->fovKeyframes, u, KeyframePropertyFov, clip->length, clip->loop);
    Projection projection = ProjectionUnknown;
    Projection second = ProjectionUnknown;
    double blend = 0.0;
    animationGetProjectionValues(&clip->projectionKeyframes, u, projection, second, blend);
    return generateAnimationFrame(progress, clip->nodeId, m_outputItem->width(), m_outputItem->height(), pan, tilt,
                                  fov, projection, second, blend, u, target);
}

int ZqAnimationExport::renderAnimationFrameForTime(QSharedPointer<ZqProgress> progress, double time,
                                                   QSharedPointer<ZqTiledImage> target)
{
    if (m_selectedClip) {
        if (time < 0.0 || time >= m_selectedClip->length)
            return ResultOutsideClip;
        return renderClipView(progress, m_selectedClip, time, target);
    }
    int k = -1;
    for (int i = 0; i < m_clips.size(); ++i) {
        if (m_clips[i]->start <= time && time < m_clips[i]->end) {
            k = i;
            break;
        }
    }
    if (k < 0)
        return 0;
    ZqAnimationOutputClip* c = m_clips[k];
    VsrConfigPanoramaOutputTransition* transition = m_outputItem->transition();
    const bool zoomIn = transition->zoomInEnabled() != TransitionEffectNone;
    const int zoomOut = transition->zoomOutEnabled();
    const int width = m_outputItem->width();
    const int height = m_outputItem->height();

    if (c->noTransition || (zoomIn && time < c->zoomInStart) || (!zoomIn && time < c->start + c->length))
        return renderClipView(progress, c, time - c->start, target);

    const double outPan = ZqAnimationOutputClip::lastValue(c->panKeyframes);
    const double outTilt = ZqAnimationOutputClip::lastValue(c->tiltKeyframes);
    Projection outProjection = ProjectionUnknown;
    Projection outSecond = ProjectionUnknown;
    double blend = 0.0;
    animationGetProjectionValues(&c->projectionKeyframes, c->end, outProjection, outSecond, blend);

    if (zoomIn && c->zoomInStart <= time && time < c->transitionStart) {
        const double f0 = ZqAnimationOutputClip::lastValue(c->fovKeyframes, defaultFov);
        const double z = transition->zoomFov();
        const double fov = f0 + (z - f0) * (time - c->zoomInStart) / double(c->transitionStart - c->zoomInStart);
        return generateAnimationFrame(progress, c->nodeId, width, height, outPan, outTilt, fov, outProjection,
                                      outSecond, blend, c->length, target);
    }
    if (time < c->transitionStart)
        return 0;

    auto outgoing = QSharedPointer<ZqTiledImage>::create();
    const double outFov = zoomIn ? transition->zoomFov() : ZqAnimationOutputClip::lastValue(c->fovKeyframes, defaultFov);
    int result = generateAnimationFrame(progress, c->nodeId, width, height, outPan, outTilt, outFov, outProjection,
                                        outSecond, blend, c->length, outgoing);
    if (result != 0)
        return result;
    // Clips whose steps were left out can leave a transition without a next clip: the outgoing view stays.
    if (k + 1 >= m_clips.size()) {
        target->copyNewFrom(outgoing, 0, 0, -1, -1, false, false);
        return 0;
    }
    ZqAnimationOutputClip* n = m_clips[k + 1];
    const double inPan = ZqAnimationOutputClip::firstValue(n->panKeyframes);
    const double inTilt = ZqAnimationOutputClip::firstValue(n->tiltKeyframes);
    Projection inProjection = ProjectionUnknown;
    Projection inSecond = ProjectionUnknown;
    animationGetProjectionValues(&n->projectionKeyframes, 0, inProjection, inSecond, blend);
    const double inFov0 = ZqAnimationOutputClip::firstValue(n->fovKeyframes, defaultFov);
    const double delta = transition->transitionAfterFov() - inFov0;

    double transitionFov = 0.0;
    switch (zoomOut) {
    case TransitionEffectNone: transitionFov = inFov0; break;
    case TransitionEffectZoomIn: transitionFov = transition->zoomAfterInFov(); break;
    case TransitionEffectZoomOut: transitionFov = transition->zoomAfterOutFov(); break;
    default: break;
    }
    const bool cut = transition->transitionType() == TransitionCut;
    const double p = c->transitionEnd > c->transitionStart
                         ? std::min(1.0, (time - c->transitionStart) / double(c->transitionEnd - c->transitionStart))
                         : 1.0;
    const auto zoomOutFov = [&](double v, bool& drawn) {
        drawn = true;
        if (zoomOut == TransitionEffectZoomOut)
            return transition->zoomAfterOutFov() - delta * v;
        if (zoomOut == TransitionEffectZoomIn)
            return delta * (1.0 - v) + inFov0;
        drawn = false;
        return 0.0;
    };
    const double zoomSpan = c->zoomOutEnd > c->zoomOutStart ? double(c->zoomOutEnd - c->zoomOutStart) : 1.0;

    if (transition->zoomOutWait() || zoomOut == TransitionEffectNone || cut) {
        if ((time < c->zoomOutStart || zoomOut == TransitionEffectNone) && !cut) {
            auto incoming = QSharedPointer<ZqTiledImage>::create();
            result = generateAnimationFrame(progress, n->nodeId, width, height, inPan, inTilt, transitionFov,
                                            inProjection, inSecond, blend, 0, incoming);
            if (result != 0)
                return result;
            renderTransition(c, incoming, outgoing, p, target);
            return 0;
        }
        if (zoomOut == TransitionEffectNone)
            return 0;
        bool drawn = false;
        const double fov = zoomOutFov((time - c->zoomOutStart) / zoomSpan, drawn);
        if (!drawn)
            return 0;
        return generateAnimationFrame(progress, n->nodeId, width, height, inPan, inTilt, fov, inProjection, inSecond,
                                      blend, 0, target);
    }

    const double v = std::min(1.0, (time - c->zoomOutStart) / zoomSpan);
    bool drawn = false;
    const double fov = zoomOutFov(v, drawn);
    auto incoming = QSharedPointer<ZqTiledImage>::create();
    if (drawn) {
        result = generateAnimationFrame(progress, n->nodeId, width, height, inPan, inTilt, fov, inProjection, inSecond,
                                        blend, 0, incoming);
        if (result != 0)
            return result;
    }
    renderTransition(c, incoming, outgoing, p, target);
    return 0;
}

int ZqAnimationExport::exportAnimationFrameFile(QSharedPointer<ZqProgress> progress, int frame,
                                                QSharedPointer<ZqTiledImage> image)
{
    if (!m_project.toStrongRef() || !image || image->width() == 0 || image->height() == 0)
        return 0;
    const QString name = frameFileName(frame);
    QDir().mkpath(QFileInfo(name).absolutePath());
    image->saveProperties = m_outputItem->imageProperties();
    image->saveProperties.map.insert(QStringLiteral("subsampling"),
                                     settings.value(QStringLiteral("general/%1").arg(QStringLiteral("jpeg/colorsubsampling")),
                                                    false)
                                         .toBool());
    image->saveProperties.map.insert(QStringLiteral("saveasstrip"), true);
    if (!image->save(name, progress)) {
        reportError(progress, tr("Cannot write the frame file '%1'").arg(name));
        return ResultWriteFailed;
    }
    if (m_writtenFrames.isEmpty())
        m_firstWrittenFrame = frame;
    m_writtenFrames.append(name);
    return 0;
}

int ZqAnimationExport::generateAnimationFrame(QSharedPointer<ZqProgress> progress, QString nodeId, int width,
                                              int height, double pan, double tilt, double fov, Projection projection,
                                              Projection secondProjection, double blend, double time,
                                              QSharedPointer<ZqTiledImage> target)
{
    const QSharedPointer<VsrPanoramaProject> project = m_project.toStrongRef();
    if (!project)
        return 0;
    const ZqPanoramaNodeSPtr node = project->findNode(nodeId);
    if (!node)
        return 0;
    VsrPanorama* panorama = node->panorama();
    const QSharedPointer<ZqPanoInput> input = node->input();

    const QString videoName = input && input->videoFile ? input->videoFile->rawName : QString();
    if (videoName.isEmpty()) {
        if (m_videoPlayer && (!m_videoPlayer->url().isEmpty() || m_videoPlayer->isLoaded())) {
            m_videoPlayer->setUrl(QUrl());
            m_videoPlayer->unload();
        }
    } else {
        const QUrl url = videoName.contains(QStringLiteral("://"))
                             ? QUrl(videoName)
                             : QUrl::fromLocalFile(node->expandFilename(videoName, true));
        if (!m_videoPlayer)
            m_videoPlayer = ZqVideoPanorama::factory();
        if (m_videoPlayer->renderSupported() && m_videoPlayer->url() != url) {
            m_videoPlayer->unload();
            m_videoPlayer->setUrl(url);
        }
    }

    const QSharedPointer<ZqViewingParameters> limits = node->viewingParameters();
    ZqPanTiltFov view(pan, tilt, fov);
    if (limits && panorama && (panorama->panoType() != PanoTypeFlat || panorama->image)) {
        double maxFov = limits->getMaxFovProjection(projection);
        if (secondProjection != ProjectionUnknown && blend > 0.0)
            maxFov = std::min(maxFov, limits->getMaxFovProjection(secondProjection));
        panorama->checkLimits(&view, ZqPanTiltFov(limits->minPan, limits->minTilt, limits->minFov),
                              ZqPanTiltFov(limits->maxPan, limits->maxTilt, maxFov), double(width) / double(height),
                              false);
    }

    const bool oversampling = m_outputItem->oversampling();
    const int factor = oversampling ? 2 : 1;
    if (!panorama
        || !target->init(width * factor, height * factor, panorama->format(), ZqColor(0.0f, 0.0f, 0.0f, 1.0f)))
        return ResultTargetFailed;

    if (panorama->panoType() == PanoTypeFlat) {
        const QSharedPointer<ZqImage> image = panorama->image;
        if (!image || image->width() == 0 || image->height() == 0)
            return 0;
        const int iw = image->width();
        const int ih = image->height();
        const double a = double(width) / double(height);
        const double f = view.fov / 100.0;
        const double p = view.pan / -50.0;
        const double t = view.tilt / 50.0;
        int x1 = int((iw + ih * (p - a * f)) * 0.5);
        int x2 = int((iw + ih * (p + a * f)) * 0.5);
        int y1 = int((ih + ih * (-f - t)) * 0.5);
        int y2 = int((ih + ih * (f - t)) * 0.5);
        x1 = std::clamp(x1, 0, iw - 1);
        y1 = std::clamp(y1, 0, ih - 1);
        if (y2 + 1 > ih)
            y2 = ih - 1;
        if (x2 + 1 > iw)
            x2 = iw - 1;
        if (x2 < x1 || y2 < y1)
            return 0;

        auto* tiled = dynamic_cast<ZqTiledImage*>(image.data());
        const int levels = tiled ? tiled->levelCount() : 1;
        int level = 0;
        if (levels >= 2) {
            const double r = std::floor(width / f);
            level = levels - 1;
            for (int i = 0; i <= levels - 2; ++i) {
                if (double(tiled->level(i + 1)->width) <= 3.0 * r) {
                    level = i;
                    break;
                }
            }
        }
        QSharedPointer<ZqImage> source = image;
        if (level > 0) {
            source = QSharedPointer<ZqTiledLevelImage>::create(tiled, level);
            const int lw = source->width();
            const int sx1 = x1 * lw / iw;
            const int sy1 = y1 * lw / iw;
            const int sx2 = sx1 + (x2 - x1 + 1) * lw / iw - 1;
            const int sy2 = sy1 + (y2 - y1 + 1) * lw / iw - 1;
            x1 = std::max(sx1, 0);
            y1 = std::max(sy1, 0);
            x2 = std::min(sx2, source->width() - 1);
            y2 = std::min(sy2, source->height() - 1);
            if (x2 < x1 || y2 < y1)
                return 0;
        }
        auto crop = QSharedPointer<ZqImage>::create();
        if (!crop->init(x2 - x1 + 1, y2 - y1 + 1, target->format, ZqColor(0, 0, 0, 0)))
            return ResultImageFailed;
        crop->copyFrom(source, x1, y1, x2 - x1 + 1, y2 - y1 + 1, 0, 0);
        return target->scaled(crop, QSharedPointer<ZqProgress>(), unsigned(width), unsigned(height))
                   ? 0
                   : ResultScaleFailed;
    }

    ZqRemapParameter parameter;
    parameter.projection = projection;
    parameter.projection2 = secondProjection;
    parameter.blend = float(blend);
    parameter.pan = float(view.pan);
    parameter.tilt = float(view.tilt);
    parameter.roll = 0.0f;
    parameter.fov = float(view.fov);
    parameter.levelPitch = input ? float(input->levelPitch) : 0.0f;
    parameter.levelRoll = input ? float(input->levelRoll) : 0.0f;
    parameter.fovMode = project->fovMode();
    parameter.destination[0] = target;
    parameter.videoTime = time / 10.0;

    if (m_videoPlayer && !m_videoPlayer->url().isEmpty()) {
        parameter.useVideo = true;
        parameter.video = m_videoPlayer;
    } else {
        const QDir frames(QDir(QDir::tempPath()).filePath(QStringLiteral("zqsw_animoutput_frames")));
        const double rate = m_frameRates.value(nodeId, 0.0);
        const int duration = m_durations.value(nodeId, 0);
        if (frames.exists() && frames.exists(nodeId) && rate > 0.0 && duration >= 0) {
            double t = time / 10.0;
            const double d = duration / 1000.0;
            // A video of unknown length is not wrapped.
            if (d > 0.0)
                t = std::fmod(t, d);
            const double number = std::trunc(t / (1.0 / rate) + 1.0);
            const QString file = QDir(frames.filePath(nodeId))
                                     .filePath(QStringLiteral("frame-%1.bmp")
                                                   .arg(qint64(std::clamp(number, 1.0, 1e9)), 6, 10, QLatin1Char('0')));
            auto frame = QSharedPointer<ZqTiledImage>::create();
            frame->load(file, QSharedPointer<ZqProgress>());
            if (!m_videoPlayer)
                m_videoPlayer = ZqVideoPanorama::factory();
            parameter.useVideo = true;
            parameter.video = m_videoPlayer;
            m_videoPlayer->frameImage = frame;
        }
    }

    if (panorama->remapPanoramaNew(progress, parameter) != 0)
        return ResultRemapFailed;
    if (!oversampling)
        return 0;
    auto half = QSharedPointer<ZqImage>::create();
    if (!half->init(target->width() / 2, target->height() / 2, target->format, ZqColor(0, 0, 0, 0)))
        return ResultImageFailed;
    if (!half->scaled(target, progress, unsigned(half->width()), unsigned(half->height())))
        return ResultScaleFailed;
    target->copyNewFrom(half, 0, 0, -1, -1, false, false);
    return 0;
}
