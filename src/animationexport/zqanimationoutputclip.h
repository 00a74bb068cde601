#pragma once

#include <QMultiMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "datamodel/zqkeyframe.h"

class VsrConfigPanoramaOutputAnimation;
class ZqPanoramaElementClip;

// One step of an animation sequence laid out on the timeline of a video
// animation: the clip's own animation, then optionally a zoom-in, the transition
// to the next clip's node and a zoom-out on that node. Positions and lengths are
// in tenths of a second. The keyframes are copies, so edits made while a render
// runs do not reach it.
class ZqAnimationOutputClip : public QObject
{
public:
    ZqAnimationOutputClip(QString nodeId, QSharedPointer<ZqPanoramaElementClip> clip,
                          VsrConfigPanoramaOutputAnimation* config, bool noTransition);

    void initKeyframes();
    // Places the clip at `start`; `nextFov` is the first field of view of the next clip.
    void calculateDurations(int start, double nextFov);
    int zoomInDuration();
    int zoomOutDuration(double nextFov);

    // Earliest or latest keyframe value of a track; `fallback` when the track is empty.
    static double firstValue(const QMultiMap<int, QSharedPointer<ZqKeyframe>>& track, double fallback = 0.0);
    static double lastValue(const QMultiMap<int, QSharedPointer<ZqKeyframe>>& track, double fallback = 0.0);

    QString name;
    int start = 0;
    int length = 0;
    int zoomInStart = 0;
    int transitionStart = 0;
    int zoomOutStart = 0;
    int transitionEnd = 0;
    int zoomOutEnd = 0;
    int end = 0;
    int wipeDirection = 0;
    bool noTransition = false;
    bool loop = false;
    QMultiMap<int, QSharedPointer<ZqKeyframe>> panKeyframes;
    QMultiMap<int, QSharedPointer<ZqKeyframe>> tiltKeyframes;
    QMultiMap<int, QSharedPointer<ZqKeyframe>> fovKeyframes;
    QMultiMap<int, QSharedPointer<ZqKeyframe>> projectionKeyframes;
    QString nodeId;
    QSharedPointer<ZqPanoramaElementClip> clip;
    VsrConfigPanoramaOutputAnimation* config = nullptr;
};

// Rounds a duration to the nearest integer, halves upwards; a negative, non-finite
// or too large value gives 0.
int zqAnimationRound(double value);
