#include "animationexport/zqanimationoutputclip.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "zqstringtools.h"

int zqAnimationRound(double value)
{
    if (!std::isfinite(value) || value < 0.0 || value > double(INT_MAX))
        return 0;
    const double rounded = std::floor(value + 0.5);
    return rounded > double(INT_MAX) ? 0 : int(rounded);
}

ZqAnimationOutputClip::ZqAnimationOutputClip(QString nodeId_, QSharedPointer<ZqPanoramaElementClip> clip_,
                                             VsrConfigPanoramaOutputAnimation* config_, bool noTransition_)
    : noTransition(noTransition_), nodeId(std::move(nodeId_)), clip(std::move(clip_)), config(config_)
{
    length = clip ? clip->length : 0;
    loop = clip && clip->loop;
    VsrConfigPanoramaOutputTransition* transition = config ? config->transition() : nullptr;
    if (transition && transition->enabled() && transition->transitionType() == TransitionWipeRandom)
        wipeDirection = std::rand() % 4 + 1;
    initKeyframes();
    name = clip ? clip->title : QString();
    sanitizeText(name);
}

void ZqAnimationOutputClip::initKeyframes()
{
    if (!clip)
        return;
    for (const QSharedPointer<ZqKeyframe>& source : clip->keyframes) {
        if (!source)
            continue;
        QMultiMap<int, QSharedPointer<ZqKeyframe>>* track = nullptr;
        switch (source->keyframeProperty) {
        case KeyframePropertyPan: track = &panKeyframes; break;
        case KeyframePropertyTilt: track = &tiltKeyframes; break;
        case KeyframePropertyFov: track = &fovKeyframes; break;
        case KeyframePropertyProjection: track = &projectionKeyframes; break;
        default: continue;
        }
        auto copy = QSharedPointer<ZqKeyframe>::create();
        copy->time = source->time;
        copy->value = source->value;
        copy->valueIn = source->valueIn;
        copy->valueOut = source->valueOut;
        copy->transitionTime = source->transitionTime;
        copy->keyframeType = source->keyframeType;
        copy->keyframeProperty = source->keyframeProperty;
        copy->clipTitle = clip->title;
        track->insert(copy->time, copy);
    }
}

double ZqAnimationOutputClip::firstValue(const QMultiMap<int, QSharedPointer<ZqKeyframe>>& track, double fallback)
{
    return track.isEmpty() ? fallback : track.first()->value;
}

double ZqAnimationOutputClip::lastValue(const QMultiMap<int, QSharedPointer<ZqKeyframe>>& track, double fallback)
{
    return track.isEmpty() ? fallback : track.last()->value;
}

void ZqAnimationOutputClip::calculateDurations(int start_, double nextFov)
{
    start = start_;
    VsrConfigPanoramaOutputTransition* transition = config ? config->transition() : nullptr;
    if (!transition || !transition->enabled() || noTransition) {
        zoomInStart = end = start + length;
        return;
    }
    int p = start + length;
    if (transition->zoomInEnabled() != TransitionEffectNone) {
        zoomInStart = p;
        p += zoomInDuration();
    }
    transitionStart = p;
    const bool cut = transition->transitionType() == TransitionCut;
    transitionEnd = cut ? transitionStart : int(std::trunc(transitionStart + double(transition->transitionTime()) * 10.0));
    if (transition->zoomOutEnabled() != TransitionEffectNone) {
        zoomOutStart = transition->zoomOutWait() ? transitionEnd : transitionStart;
        zoomOutEnd = zoomOutStart + zoomOutDuration(nextFov);
    }
    end = std::max(zoomOutEnd, transitionEnd);
}

namespace {
double halfSine(double degrees)
{
    return std::sin(degrees / 2.0 * M_PI / 180.0);
}

int zoomDuration(double ratio, double speed)
{
    return zqAnimationRound(std::max(1.0, ratio) * (1.0 / speed) * 3.0);
}
} // namespace

int ZqAnimationOutputClip::zoomInDuration()
{
    VsrConfigPanoramaOutputTransition* transition = config->transition();
    // A clip without a field-of-view track zooms from the usual 70 degrees.
    const double a = lastValue(fovKeyframes, 70.0);
    const double ratio = halfSine(a) / halfSine(transition->zoomFov());
    return zoomDuration(ratio, transition->zoomSpeed());
}

int ZqAnimationOutputClip::zoomOutDuration(double nextFov)
{
    VsrConfigPanoramaOutputTransition* transition = config->transition();
    const double s = transition->transitionAfterFov();
    const double ratio = transition->zoomOutEnabled() == TransitionEffectZoomOut ? halfSine(nextFov) / halfSine(s)
                                                                                 : halfSine(s) / halfSine(nextFov);
    return zoomDuration(ratio, transition->zoomSpeed());
}
