#pragma once
// Evaluation of keyframe tracks: the value of a track at any time with hold,
// linear and Bezier keys, the wrap-around of looping clips and projection
// blends. Nothing here changes a keyframe, a track or a clip.

#include "panoramaelements/zqpanoramaelementclip.h"
#include "config/keywords/vsrinputmaps.h"
#include "zqvector2d.h"

#include <QMultiMap>

class VsrPanoramaProject;


// Keyframes of one track by time, ascending.
using ZqKeyframeTrack = QMultiMap<int, ZqKeyframeSPtr>;

// A null or empty track gives 0, so does a time before the first keyframe.
double animationGetTrackValue(const ZqKeyframeTrack* track, double time, KeyframeProperty property, int clipLength,
                              bool loop);
// `blend` is the weight of `from`; it is not written when no keyframe applies.
void animationGetProjectionValues(const ZqKeyframeTrack* track, double time, Projection& from, Projection& to,
                                  double& blend);
// Neighbours by time, not by identity.
ZqKeyframeSPtr animationGetPreviousKeyframe(const ZqKeyframeTrack* track, ZqKeyframeSPtr keyframe);
ZqKeyframeSPtr animationGetNextKeyframe(const ZqKeyframeTrack* track, ZqKeyframeSPtr keyframe);
// The keyframe at the clip's end that leads a looping track back to its start;
// the track must not be empty.
ZqKeyframe animationGetLoopKeyframe(const ZqKeyframeTrack* track, KeyframeProperty property, const QString& trackId,
                                    int clipLength);
ZqKeyframe animationGetLoopKeyframeIntern(double firstValue, double lastValue, int lastTime, KeyframeProperty property,
                                          const QString& trackId, int clipLength);
// The out-handle of the last keyframe for the wrap segment only.
ZqVector2D animationGetLoopOutHandle(ZqKeyframeSPtr keyframe, int clipLength);
// The value a clip's track sets first for a project custom property: the
// earliest keyframe of the first clip (nodes and clips in order) whose track of
// that name has the property's type; empty when none does.
QString getAdditionalTrackStartValue(QSharedPointer<VsrPanoramaProject> project, const QString& name);
