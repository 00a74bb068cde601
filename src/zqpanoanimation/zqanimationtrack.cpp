#include "zqanimationtrack.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramanode/zqpanoramanode.h"

#include <cmath>

namespace {

// Share of a segment at which a handle that the keyframe does not define lies.
constexpr double handleFraction = 0.3;
// A projection keyframe applies up to here when no keyframe follows it.
constexpr int projectionOpenEnd = 100000;

bool isCurved(KeyframeType type)
{
    return type != KeyframeTypeLinear && type != KeyframeTypeHold;
}

ZqVector2D point(const QPointF& p)
{
    return ZqVector2D(p.x(), p.y());
}

} // namespace

ZqKeyframeSPtr animationGetNextKeyframe(const ZqKeyframeTrack* track, ZqKeyframeSPtr keyframe)
{
    if (!track || !keyframe)
        return {};
    for (auto it = track->constBegin(); it != track->constEnd(); ++it) {
        if (it.key() == keyframe->time) {
            ++it;
            return it == track->constEnd() ? ZqKeyframeSPtr() : it.value();
        }
    }
    return {};
}

ZqKeyframeSPtr animationGetPreviousKeyframe(const ZqKeyframeTrack* track, ZqKeyframeSPtr keyframe)
{
    if (!track || track->isEmpty() || !keyframe)
        return {};
    for (auto it = track->constBegin(); it != track->constEnd(); ++it) {
        if (it.key() == keyframe->time)
            return it == track->constBegin() ? ZqKeyframeSPtr() : std::prev(it).value();
    }
    return std::prev(track->constEnd()).value();
}

ZqKeyframe animationGetLoopKeyframeIntern(double firstValue, double lastValue, int lastTime, KeyframeProperty property,
                                          const QString& trackId, int clipLength)
{
    ZqKeyframe keyframe;
    keyframe.keyframeProperty = property;
    keyframe.additionalTrackId = trackId;
    const QStringList parts = trackId.split(QLatin1Char('|'));
    if (parts.size() == 2)
        keyframe.hotspotId = parts.first();
    else
        keyframe.variableName = trackId;
    keyframe.time = clipLength;
    keyframe.keyframeType = KeyframeTypeBezier;
    double value = firstValue;
    if (property == KeyframePropertyPan || property == KeyframePropertyHotspotPan) {
        // The equivalent of the first angle nearest to the last one, so that
        // the wrap takes the shorter way round.
        const double k = std::round((lastValue - firstValue) / 360.0);
        value = firstValue + k * 360.0;
        const double distance = value - lastValue;
        if (std::fabs(std::fabs(distance) - 180.0) < 1e-9)
            value = lastValue > firstValue ? lastValue - 180.0 : lastValue + 180.0;
    }
    keyframe.value = value;
    keyframe.valueIn = QPointF(clipLength - handleFraction * (clipLength - lastTime), value);
    return keyframe;
}

ZqKeyframe animationGetLoopKeyframe(const ZqKeyframeTrack* track, KeyframeProperty property, const QString& trackId,
                                    int clipLength)
{
    const ZqKeyframeSPtr first = track->constBegin().value();
    const ZqKeyframeSPtr last = std::prev(track->constEnd()).value();
    return animationGetLoopKeyframeIntern(first->value, last->value, last->time, property, trackId, clipLength);
}

ZqVector2D animationGetLoopOutHandle(ZqKeyframeSPtr keyframe, int clipLength)
{
    const double t0 = keyframe->time;
    const double y0 = keyframe->value;
    const double x = t0 + handleFraction * (clipLength - t0);
    switch (keyframe->keyframeType) {
    case KeyframeTypeBezier:
    case KeyframeTypeContinuousBezier: {
        const double dt = keyframe->valueOut.x() - t0;
        // A handle at the keyframe's own time has no direction: keep it flat.
        if (dt == 0)
            return ZqVector2D(x, y0);
        return ZqVector2D(x, y0 + (keyframe->valueOut.y() - y0) / dt * (x - t0));
    }
    case KeyframeTypeLinear:
        return ZqVector2D(x, y0);
    default:
        return ZqVector2D(0, 0);
    }
}

double animationGetTrackValue(const ZqKeyframeTrack* track, double time, KeyframeProperty property, int clipLength,
                              bool loop)
{
    if (!track || track->isEmpty())
        return 0;
    if (time <= 0) {
        const auto it = track->constFind(0);
        return it == track->constEnd() ? 0 : it.value()->value;
    }
    if (time == std::floor(time) && time <= double(INT_MAX)) {
        const auto it = track->constFind(int(time));
        if (it != track->constEnd())
            return it.value()->value;
    }
    ZqKeyframeSPtr prev;
    for (auto it = track->constBegin(); it != track->constEnd() && it.key() <= time; ++it)
        prev = it.value();
    if (!prev)
        return 0;
    ZqKeyframeSPtr next = animationGetNextKeyframe(track, prev);
    double x = time;
    ZqVector2D prevOut = point(prev->valueOut);
    ZqKeyframe loopKeyframe;
    if (!next) {
        if (!loop)
            return prev->value;
        loopKeyframe = animationGetLoopKeyframe(track, property, prev->additionalTrackId, clipLength);
        next = ZqKeyframeSPtr::create(loopKeyframe);
        x = qMin(double(clipLength), time);
        prevOut = animationGetLoopOutHandle(prev, clipLength);
    }
    const ZqVector2D p0(prev->time, prev->value);
    const ZqVector2D p3(next->time, next->value);
    const double dt = next->time - prev->time;
    if (prev->keyframeType == KeyframeTypeHold)
        return prev->value;
    if (prev->keyframeType == KeyframeTypeLinear && !isCurved(next->keyframeType))
        return ZqVector2D::interpolate(p0, p3, dt == 0 ? 0 : (x - prev->time) / dt).y;
    const ZqVector2D p1 = isCurved(prev->keyframeType) ? prevOut : ZqVector2D(prev->time + handleFraction * dt, prev->value);
    const ZqVector2D p2 = isCurved(next->keyframeType) ? point(next->valueIn) : ZqVector2D(next->time - handleFraction * dt, next->value);
    return ZqVector2D::bezier2DForX(p0, p3, p1, p2, x).y;
}

void animationGetProjectionValues(const ZqKeyframeTrack* track, double time, Projection& from, Projection& to,
                                  double& blend)
{
    from = to = Projection(0);
    if (!track || track->isEmpty())
        return;
    const auto projectionOf = [](const ZqKeyframeSPtr& k) { return Projection(int(std::trunc(k->value))); };
    if (time < 0) {
        from = to = projectionOf(track->constBegin().value());
        blend = 0;
        return;
    }
    for (auto it = track->constBegin(); it != track->constEnd(); ++it) {
        const ZqKeyframeSPtr& k = it.value();
        const auto following = std::next(it);
        const double end = following == track->constEnd() ? projectionOpenEnd : following.key();
        if (!(k->time <= time && time < end))
            continue;
        const double transition = k->transitionTime;
        if (transition < 0.1 || time >= k->time + transition) {
            from = to = projectionOf(k);
            blend = 0;
        } else {
            blend = 1 - (time - k->time) / transition;
            from = projectionOf(it == track->constBegin() ? k : std::prev(it).value());
            to = projectionOf(k);
        }
        return;
    }
}

QString getAdditionalTrackStartValue(QSharedPointer<VsrPanoramaProject> project, const QString& name)
{
    if (!project || !project->projectSettings())
        return QString();
    const QSharedPointer<ZqDMCustomProperty> property = project->projectSettings()->customProperties.value(name);
    if (!property)
        return QString();
    for (const QSharedPointer<ZqPanoramaNode>& node : project->getNodeList()) {
        for (const QSharedPointer<ZqPanoramaElementClip>& clip : node->panoramaElementsType<ZqPanoramaElementClip>()) {
            if (!clip->additionalTrackTitles.contains(name)
                || clip->additionalTrackTypes.value(name, SkinVariableText) != property->type)
                continue;
            ZqKeyframeSPtr earliest;
            for (const ZqKeyframeSPtr& k : std::as_const(clip->keyframes)) {
                if ((k->keyframeProperty == KeyframePropertyAdditional || k->keyframeProperty == KeyframePropertyVariableValue)
                    && k->additionalTrackId == name && (!earliest || k->time < earliest->time))
                    earliest = k;
            }
            if (!earliest)
                continue;
            return property->type == SkinVariableNumber ? QString::number(earliest->value, 'g', 6) : earliest->valueString;
        }
    }
    return QString();
}
