#include "zqanimationclip.h"

#include "dwanimation/dockwidgetanimation.h"
#include "config/keywords/vsrconfigmaps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

// A keyframe at or beyond this time is never the next keyframe of another one.
constexpr int nextKeyframeLimit = 10000;
constexpr int searchAfterLimit = 100000;
// Share of a segment at which new Bezier handles lie.
constexpr double newHandleFraction = 0.3;
// How far inside a neighbour a clipped handle stops.
constexpr double handleMargin = 0.001;

bool isBezier(KeyframeType type)
{
    return type == KeyframeTypeBezier || type == KeyframeTypeContinuousBezier;
}

// Halves away from zero.
int roundAway(double value)
{
    return int(std::trunc(value + std::copysign(0.5, value)));
}

ZqKeyframeSPtr copyOf(const ZqKeyframeSPtr& keyframe)
{
    return ZqKeyframeSPtr::create(*keyframe);
}

// The first entry at `time` with that track id.
ZqKeyframeSPtr findInTrack(const ZqKeyframeTrack* track, int time, const QString& id)
{
    if (!track)
        return {};
    for (auto it = track->constFind(time); it != track->constEnd() && it.key() == time; ++it) {
        if (it.value()->additionalTrackId == id)
            return it.value();
    }
    return {};
}

// The live keyframe that a drag copy, filed under `time`, stands for.
ZqKeyframeSPtr liveKeyframe(ZqAnimationClip& clip, KeyframeProperty property, int time, const ZqKeyframe& copy)
{
    return findInTrack(clip.getKeyframesPerTrack(property, copy.additionalTrackId), time, copy.additionalTrackId);
}

// The track filed under `key`, made when there is none.
template <class Key>
ZqKeyframeTrack* trackFor(QMultiMap<Key, ZqKeyframeTrack*>& maps, const Key& key)
{
    ZqKeyframeTrack* track = maps.value(key, nullptr);
    if (!track) {
        track = new ZqKeyframeTrack;
        maps.insert(key, track);
    }
    return track;
}

// A handle point moved along its own direction to `x`; flat when it has none.
QPointF alongHandle(const QPointF& handle, double t, double v, double x)
{
    const double dx = handle.x() - t;
    if (dx == 0)
        return QPointF(x, v);
    return QPointF(x, v + (x - t) * (handle.y() - v) / dx);
}

QPointF translated(const QPointF& handle, const ZqKeyframe& from, const ZqKeyframe& to)
{
    return handle - QPointF(from.time, from.value) + QPointF(to.time, to.value);
}

} // namespace

ZqAnimationClip::ZqAnimationClip(DockWidgetAnimation* dock_, QSharedPointer<ZqPanoramaNode> node_,
                                 QSharedPointer<ZqPanoramaElementClip> clip_)
    : QObject(nullptr)
    , node(std::move(node_))
    , clip(std::move(clip_))
    , dock(dock_)
{
    updateClip();
}

ZqAnimationClip::~ZqAnimationClip()
{
    qDeleteAll(propertyMaps);
    qDeleteAll(additionalTrackMaps);
    qDeleteAll(tmpDragKeyframes);
    qDeleteAll(tmpNeighbourKeyframes);
}

bool ZqAnimationClip::sameTrack(const ZqKeyframe& a, const ZqKeyframe& b) const
{
    return a.keyframeProperty == b.keyframeProperty
        && (!ZqPanoramaElementClip::hasTrackId(a.keyframeProperty) || a.additionalTrackId == b.additionalTrackId);
}

ZqKeyframeTrack* ZqAnimationClip::innerMap(QMultiMap<KeyframeProperty, ZqKeyframeTrack*>& maps, KeyframeProperty property)
{
    return trackFor(maps, property);
}

bool ZqAnimationClip::hasSelected(KeyframeProperty property) const
{
    return numSelectedKeyframes(property, QString()) > 0;
}

void ZqAnimationClip::updateClip()
{
    if (!clip)
        return;
    clearKeyframeMaps();
    if (internalEdit) {
        initKeyframeMaps();
        return;
    }
    rebuilding = true;
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes))
        createKeyframeInternal(keyframe);
    videoPanoWithoutKeyframes = clip->videoPano && clip->keyframes.isEmpty();
    rebuilding = false;
}

void ZqAnimationClip::clearKeyframeMaps()
{
    qDeleteAll(propertyMaps);
    propertyMaps.clear();
    qDeleteAll(additionalTrackMaps);
    additionalTrackMaps.clear();
}

void ZqAnimationClip::initKeyframeMaps()
{
    if (!clip)
        return;
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes))
        initKeyframe(keyframe);
}

void ZqAnimationClip::initKeyframe(ZqKeyframeSPtr keyframe)
{
    if (!keyframe)
        return;
    innerMap(propertyMaps, keyframe->keyframeProperty)->insert(keyframe->time, keyframe);
    if (ZqPanoramaElementClip::hasTrackId(keyframe->keyframeProperty) && !keyframe->additionalTrackId.isEmpty())
        trackFor(additionalTrackMaps, keyframe->additionalTrackId)->insert(keyframe->time, keyframe);
    if (!getPrevKeyframeInClip(keyframe))
        setKeyframeFirstInClip(keyframe);
    if (!getNextKeyframeInClip(keyframe))
        setKeyframeLastInClip(keyframe);
}

void ZqAnimationClip::createKeyframeInternal(ZqKeyframeSPtr keyframe)
{
    if (!keyframe || !clip || keyframe->keyframeProperty == KeyframePropertyUnknown)
        return;
    ZqKeyframeSPtr existing;
    for (const ZqKeyframeSPtr& candidate : std::as_const(clip->keyframes)) {
        if (candidate->time == keyframe->time && candidate->keyframeProperty == keyframe->keyframeProperty
            && candidate->additionalTrackId == keyframe->additionalTrackId)
            existing = candidate;
    }
    if (existing && !rebuilding) {
        // A track has one keyframe at a time: change the one that is there.
        ZqKeyframeSPtr changed = copyOf(existing);
        changed->value = keyframe->value;
        changed->valueString = keyframe->valueString;
        if (isBezier(keyframe->keyframeType)) {
            if (existing->keyframeType != keyframe->keyframeType)
                setInitBezierHandles(changed);
            const QPointF shift(0, keyframe->value - existing->value);
            changed->valueIn += shift;
            changed->valueOut += shift;
        }
        dock->slotModifyKeyframe(tr("Modify Keyframe"), this, existing, changed, true);
        dock->currentValuesChanged();
        deselectKeyframes();
        return;
    }
    initKeyframe(keyframe);
    if (rebuilding)
        return;
    bool macro = false;
    const ZqKeyframeSPtr prev = getPrevKeyframeInClip(keyframe);
    if (prev && isBezier(prev->keyframeType)) {
        ZqKeyframeSPtr changed = copyOf(prev);
        clipBezierHandlesAtTime(changed, prev->time + newHandleFraction * (keyframe->time - prev->time));
        dock->slotBeginUndoMacro(tr("Create Keyframe"));
        macro = true;
        dock->slotModifyKeyframe(QString(), this, prev, changed, true);
    }
    const ZqKeyframeSPtr next = getNextKeyframeInClip(keyframe);
    if (next && isBezier(next->keyframeType)) {
        ZqKeyframeSPtr changed = copyOf(next);
        clipBezierHandlesAtTime(changed, next->time - newHandleFraction * (next->time - keyframe->time));
        if (!macro) {
            dock->slotBeginUndoMacro(tr("Create Keyframe"));
            macro = true;
        }
        dock->slotModifyKeyframe(QString(), this, next, changed, true);
    }
    if (isBezier(keyframe->keyframeType))
        setInitBezierHandles(keyframe);
    dock->slotCreateKeyframe(this, keyframe, true);
    if (macro)
        dock->slotEndUndoMacro();
    deselectKeyframes();
}

void ZqAnimationClip::removeKeyframe(ZqKeyframeSPtr keyframe)
{
    if (!keyframe)
        return;
    removeOneKeyframeFromMulti(propertyMaps.value(keyframe->keyframeProperty, nullptr), keyframe);
    removeKeyframeFromAdditionalTrack(keyframe);
}

void ZqAnimationClip::removeOneKeyframeFromMulti(ZqKeyframeTrack* track, ZqKeyframeSPtr keyframe)
{
    if (!track || !keyframe)
        return;
    for (auto it = track->find(keyframe->time); it != track->end() && it.key() == keyframe->time; ++it) {
        if (it.value()->additionalTrackId == keyframe->additionalTrackId) {
            track->erase(it);
            return;
        }
    }
}

void ZqAnimationClip::removeKeyframeFromAdditionalTrack(ZqKeyframeSPtr keyframe)
{
    if (keyframe)
        removeOneKeyframeFromMulti(additionalTrackMaps.value(keyframe->additionalTrackId, nullptr), keyframe);
}

void ZqAnimationClip::setKeyframeFirstInClip(ZqKeyframeSPtr keyframe)
{
    for (const ZqKeyframeSPtr& other : std::as_const(clip->keyframes)) {
        if (sameTrack(*other, *keyframe))
            other->firstInClip = false;
    }
    keyframe->firstInClip = true;
}

void ZqAnimationClip::setKeyframeLastInClip(ZqKeyframeSPtr keyframe)
{
    for (const ZqKeyframeSPtr& other : std::as_const(clip->keyframes)) {
        if (sameTrack(*other, *keyframe))
            other->lastInClip = false;
    }
    keyframe->lastInClip = true;
}

void ZqAnimationClip::updateFirstInClip()
{
    const QList<ZqKeyframeSPtr> list = clip->keyframes;
    for (const ZqKeyframeSPtr& keyframe : list) {
        if (!getPrevKeyframeInClip(keyframe))
            setKeyframeFirstInClip(keyframe);
    }
}

void ZqAnimationClip::updateLastInClip()
{
    const QList<ZqKeyframeSPtr> list = clip->keyframes;
    for (const ZqKeyframeSPtr& keyframe : list) {
        if (!getNextKeyframeInClip(keyframe))
            setKeyframeLastInClip(keyframe);
    }
}

void ZqAnimationClip::setInitBezierHandles(ZqKeyframeSPtr keyframe)
{
    const double t = keyframe->time;
    const double v = keyframe->value;
    if (const ZqKeyframeSPtr prev = getPrevKeyframeInClip(keyframe))
        keyframe->valueIn = QPointF(t - newHandleFraction * (t - prev->time), v);
    if (const ZqKeyframeSPtr next = getNextKeyframeInClip(keyframe))
        keyframe->valueOut = QPointF(t + newHandleFraction * (next->time - t), v);
    else
        keyframe->valueOut = QPointF(t + nextKeyframeLimit, v);
}

void ZqAnimationClip::clipBezierHandlesAtTime(ZqKeyframeSPtr keyframe, double x)
{
    const double t = keyframe->time;
    const double v = keyframe->value;
    if (keyframe->valueIn.x() < x && x < t)
        keyframe->valueIn = alongHandle(keyframe->valueIn, t, v, x);
    if (t < x && x < keyframe->valueOut.x())
        keyframe->valueOut = alongHandle(keyframe->valueOut, t, v, x);
}

ZqKeyframeSPtr ZqAnimationClip::getPrevKeyframeInClip(ZqKeyframeSPtr keyframe) const
{
    if (!keyframe || !clip || keyframe->firstInClip)
        return {};
    ZqKeyframeSPtr best;
    for (const ZqKeyframeSPtr& other : std::as_const(clip->keyframes)) {
        if (!sameTrack(*other, *keyframe) || other->time >= keyframe->time || other->time < 0)
            continue;
        if (!best || other->time > best->time)
            best = other;
    }
    return best;
}

ZqKeyframeSPtr ZqAnimationClip::getNextKeyframeInClip(ZqKeyframeSPtr keyframe) const
{
    if (!keyframe || !clip)
        return {};
    ZqKeyframeSPtr best;
    for (const ZqKeyframeSPtr& other : std::as_const(clip->keyframes)) {
        if (!sameTrack(*other, *keyframe) || other->time <= keyframe->time || other->time >= nextKeyframeLimit)
            continue;
        if (!best || other->time < best->time)
            best = other;
    }
    return best;
}

ZqKeyframeTrack* ZqAnimationClip::getKeyframesPerTrack(KeyframeProperty property, const QString& id)
{
    if (ZqPanoramaElementClip::hasTrackId(property) && !id.isEmpty())
        return trackFor(additionalTrackMaps, id);
    return propertyMaps.value(property, nullptr);
}

ZqKeyframeSPtr ZqAnimationClip::findOneKeyframeInMulti(const ZqKeyframeTrack* track, int time, const QString& id) const
{
    return findInTrack(track, time, id);
}

ZqKeyframeSPtr ZqAnimationClip::findKeyframeBeforeTime(KeyframeProperty property, int time, const QString& id)
{
    if (!propertyMaps.contains(property))
        return {};
    const ZqKeyframeTrack* track = getKeyframesPerTrack(property, id);
    ZqKeyframeSPtr best;
    for (auto it = track->constBegin(); it != track->constEnd(); ++it) {
        if (it.key() < time && it.key() > -1 && (!best || it.key() > best->time))
            best = it.value();
    }
    return best;
}

ZqKeyframeSPtr ZqAnimationClip::findKeyframeAfterTime(KeyframeProperty property, int time, const QString& id)
{
    if (!propertyMaps.contains(property))
        return {};
    const ZqKeyframeTrack* track = getKeyframesPerTrack(property, id);
    for (auto it = track->constBegin(); it != track->constEnd(); ++it) {
        if (it.key() > time && it.key() < searchAfterLimit)
            return it.value();
    }
    return {};
}

int ZqAnimationClip::numSelectedKeyframes() const
{
    int count = 0;
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes))
        count += keyframe->selected ? 1 : 0;
    return count;
}

int ZqAnimationClip::numSelectedKeyframes(KeyframeProperty property, const QString& id) const
{
    int count = 0;
    const bool byTrack = !id.isEmpty() && ZqPanoramaElementClip::hasTrackId(property);
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes)) {
        if (keyframe->selected && keyframe->keyframeProperty == property && (!byTrack || keyframe->additionalTrackId == id))
            ++count;
    }
    return count;
}

QMultiMap<int, ZqKeyframeSPtr> ZqAnimationClip::getSelectedKeyframes() const
{
    QMultiMap<int, ZqKeyframeSPtr> selected;
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes)) {
        if (keyframe->selected)
            selected.insert(keyframe->time, keyframe);
    }
    return selected;
}

QMultiMap<int, ZqKeyframeSPtr> ZqAnimationClip::getSelectedKeyframesPerProp(KeyframeProperty property, const QString& id) const
{
    QMultiMap<int, ZqKeyframeSPtr> selected;
    const ZqKeyframeTrack* track = propertyMaps.value(property, nullptr);
    if (!track)
        return selected;
    for (const ZqKeyframeSPtr& keyframe : *track) {
        if (keyframe->selected && (!ZqPanoramaElementClip::hasTrackId(property) || keyframe->additionalTrackId == id))
            selected.insert(keyframe->time, keyframe);
    }
    return selected;
}

void ZqAnimationClip::getValuesForTime(double time, double& pan, double& tilt, double& fov) const
{
    const int length = clip ? clip->length : 0;
    const bool loop = clip && clip->loop;
    pan = animationGetTrackValue(propertyMaps.value(KeyframePropertyPan, nullptr), time, KeyframePropertyPan, length, loop);
    tilt = animationGetTrackValue(propertyMaps.value(KeyframePropertyTilt, nullptr), time, KeyframePropertyTilt, length, loop);
    fov = animationGetTrackValue(propertyMaps.value(KeyframePropertyFov, nullptr), time, KeyframePropertyFov, length, loop);
}

void ZqAnimationClip::getProjectionForTime(int time, Projection& from, Projection& to, double& blend) const
{
    animationGetProjectionValues(propertyMaps.value(KeyframePropertyProjection, nullptr), time, from, to, blend);
}

void ZqAnimationClip::selectAllKeyframes()
{
    multiTrackSelection = true;
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes)) {
        if (keyframe->keyframeProperty != KeyframePropertyUnknown)
            keyframe->selected = true;
    }
    dock->updatePainter();
}

void ZqAnimationClip::deselectKeyframes()
{
    multiTrackSelection = false;
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes))
        keyframe->selected = false;
    dock->updatePainter();
}

void ZqAnimationClip::deselectKeyframesPerProp(KeyframeProperty prop, const QString& additionalTrackId)
{
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes)) {
        if (keyframe->selected && keyframe->keyframeProperty == prop
            && (!ZqPanoramaElementClip::hasTrackId(prop) || keyframe->additionalTrackId == additionalTrackId))
            keyframe->selected = false;
    }
    setKeyframesSelectionChanged();
}

void ZqAnimationClip::setKeyframesSelectionChanged()
{
    multiTrackSelection = false;
    ZqKeyframeSPtr reference;
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes)) {
        if (!keyframe->selected)
            continue;
        if (!reference)
            reference = keyframe;
        else if (!sameTrack(*keyframe, *reference))
            multiTrackSelection = true;
    }
    dock->updatePainter();
}

// ---- Drag, move and stretch

void ZqAnimationClip::initTmpDragKeyframes()
{
    if (propertyMaps.isEmpty())
        return;
    for (auto it = propertyMaps.constBegin(); it != propertyMaps.constEnd(); ++it) {
        ZqKeyframeTrack* copies = innerMap(tmpDragKeyframes, it.key());
        copies->clear();
        for (const ZqKeyframeSPtr& keyframe : *it.value()) {
            if (keyframe->selected)
                copies->insert(keyframe->time, copyOf(keyframe));
        }
    }
}

bool ZqAnimationClip::canMoveKeyframesTime(KeyframeProperty property, int offset)
{
    const ZqKeyframeTrack* track = propertyMaps.value(property, nullptr);
    if (!track)
        return true;
    if (property == KeyframePropertyProjection) {
        const QList<ZqKeyframeSPtr> list = track->values();
        const auto span = [](const ZqKeyframeSPtr& k) { return k->transitionTime > 0 ? k->transitionTime : 1.0; };
        for (int i = 0; i < list.size(); ++i) {
            const ZqKeyframeSPtr& k = list.at(i);
            if (!k->selected)
                continue;
            const int target = k->time + offset;
            if (i + 1 < list.size() && !list.at(i + 1)->selected && k->time + span(k) + offset > list.at(i + 1)->time)
                return false;
            if (i > 0 && !list.at(i - 1)->selected && list.at(i - 1)->time + span(list.at(i - 1)) > target)
                return false;
            if (target < 0 || k->firstInClip)
                return false;
        }
        return true;
    }
    const bool byTrack = ZqPanoramaElementClip::hasTrackId(property);
    for (const ZqKeyframeSPtr& k : *track) {
        if (!k->selected)
            continue;
        const int target = k->time + offset;
        if (k->firstInClip || target < 0)
            return false;
        for (auto it = track->constFind(target); it != track->constEnd() && it.key() == target; ++it) {
            if (!it.value()->selected && (!byTrack || it.value()->additionalTrackId == k->additionalTrackId))
                return false;
        }
    }
    return true;
}

bool ZqAnimationClip::tryMoveKeyframesTime(int offset)
{
    const QList<KeyframeProperty> properties = propertyMaps.uniqueKeys();
    for (KeyframeProperty property : properties) {
        if (!canMoveKeyframesTime(property, offset))
            return false;
    }
    for (KeyframeProperty property : properties) {
        if (hasSelected(property))
            moveKeyframesTime(property, offset);
    }
    updateLastInClip();
    dock->updatePainter();
    return true;
}

void ZqAnimationClip::takeSelected(ZqKeyframeTrack* track, ZqKeyframeTrack* starts, QList<ZqKeyframeSPtr>& moved,
                                   QList<ZqKeyframeSPtr>& startCopies)
{
    const QList<ZqKeyframeSPtr> snapshot = track->values();
    for (const ZqKeyframeSPtr& k : snapshot) {
        if (!k->selected)
            continue;
        const ZqKeyframeSPtr start = findInTrack(starts, k->time, k->additionalTrackId);
        moved.append(k);
        startCopies.append(start ? start : copyOf(k));
        removeKeyframe(k);
    }
    starts->clear();
}

void ZqAnimationClip::moveKeyframesTime(KeyframeProperty property, int offset)
{
    ZqKeyframeTrack* track = propertyMaps.value(property, nullptr);
    if (!track)
        return;
    ZqKeyframeTrack* starts = innerMap(tmpDragKeyframes, property);
    QList<ZqKeyframeSPtr> moved;
    QList<ZqKeyframeSPtr> startCopies;
    takeSelected(track, starts, moved, startCopies);
    for (int i = 0; i < moved.size(); ++i) {
        moved[i]->time += offset;
        initKeyframe(moved[i]);
        starts->insert(moved[i]->time, startCopies[i]);
    }
    const QList<ZqKeyframeSPtr> after = track->values();
    for (const ZqKeyframeSPtr& g : after) {
        if (!isBezier(g->keyframeType))
            continue;
        if (g->selected) {
            if (const ZqKeyframeSPtr start = findInTrack(starts, g->time, g->additionalTrackId)) {
                g->valueIn = translated(start->valueIn, *start, *g);
                g->valueOut = translated(start->valueOut, *start, *g);
            }
        } else {
            // Neighbour handles always come from their state before the drag.
            ZqKeyframeTrack* saved = innerMap(tmpNeighbourKeyframes, property);
            ZqKeyframeSPtr original = findInTrack(saved, g->time, g->additionalTrackId);
            if (!original) {
                original = copyOf(g);
                saved->insert(g->time, original);
            }
            *g = *original;
        }
        clipBezierHandles(g);
    }
}

void ZqAnimationClip::moveKeyframesValue(KeyframeProperty property, double offset)
{
    const ZqKeyframeTrack* starts = tmpDragKeyframes.value(property, nullptr);
    if (!starts)
        return;
    for (auto it = starts->constBegin(); it != starts->constEnd(); ++it) {
        const ZqKeyframeSPtr& start = it.value();
        const ZqKeyframeSPtr k = liveKeyframe(*this, property, it.key(), *start);
        if (!k)
            continue;
        k->value = start->value + offset;
        if (isBezier(k->keyframeType)) {
            k->valueIn = translated(start->valueIn, *start, *k);
            k->valueOut = translated(start->valueOut, *start, *k);
            clipBezierHandles(k);
        }
    }
}

bool ZqAnimationClip::canStretchKeyframes(KeyframeProperty property, int pivot, double factor)
{
    if (factor <= -1)
        return false;
    const ZqKeyframeTrack* track = propertyMaps.value(property, nullptr);
    if (!track)
        return true;
    const ZqKeyframeTrack* starts = tmpDragKeyframes.value(property, nullptr);
    QMultiMap<int, QString> placed;
    QList<QPair<int, int>> intervals;
    for (const ZqKeyframeSPtr& k : *track) {
        ZqKeyframeSPtr start = findInTrack(starts, k->time, k->additionalTrackId);
        if (!start)
            start = k;
        const int target = start->selected ? start->time + roundAway((start->time - pivot) * factor) : start->time;
        if (target < 0)
            return false;
        if (placed.contains(target, k->additionalTrackId))
            return false;
        placed.insert(target, k->additionalTrackId);
        if (property != KeyframePropertyProjection)
            continue;
        double transition = start->transitionTime;
        if (start->selected)
            transition += roundAway(factor * start->transitionTime);
        const int d = int(std::trunc(transition));
        const int end = target + d;
        const QPair<int, int> own(target, d);
        if (!intervals.contains(own))
            intervals.append(own);
        for (const QPair<int, int>& interval : std::as_const(intervals)) {
            if (interval == own)
                continue;
            const int s = interval.first;
            const int l = interval.second;
            if ((target < s + l && end >= s + l) || (end > s && end <= s + l))
                return false;
        }
    }
    return true;
}

void ZqAnimationClip::stretchKeyframes(KeyframeProperty property, int pivot, double factor)
{
    ZqKeyframeTrack* track = propertyMaps.value(property, nullptr);
    if (!track)
        return;
    ZqKeyframeTrack* starts = innerMap(tmpDragKeyframes, property);
    QList<ZqKeyframeSPtr> moved;
    QList<ZqKeyframeSPtr> startCopies;
    takeSelected(track, starts, moved, startCopies);
    for (int i = 0; i < moved.size(); ++i) {
        const ZqKeyframeSPtr& k = moved.at(i);
        const ZqKeyframeSPtr& start = startCopies.at(i);
        k->time = start->time + roundAway((start->time - pivot) * factor);
        if (property == KeyframePropertyProjection)
            k->transitionTime = start->transitionTime + roundAway(factor * start->transitionTime);
        initKeyframe(k);
        starts->insert(k->time, start);
    }
    if (property == KeyframePropertyProjection)
        return;
    const QList<ZqKeyframeSPtr> after = track->values();
    for (const ZqKeyframeSPtr& g : after) {
        const ZqKeyframeSPtr start = findInTrack(starts, g->time, g->additionalTrackId);
        if (!start || !isBezier(g->keyframeType) || !g->selected)
            continue;
        // Handles move in time with their keyframe; they are not scaled.
        g->valueIn = QPointF(start->valueIn.x() - start->time + g->time, start->valueIn.y());
        g->valueOut = QPointF(start->valueOut.x() - start->time + g->time, start->valueOut.y());
        clipBezierHandles(g);
    }
}

void ZqAnimationClip::tryStretchKeyframes(int pivot, double factor)
{
    const QList<KeyframeProperty> properties = propertyMaps.uniqueKeys();
    for (KeyframeProperty property : properties) {
        if (!canStretchKeyframes(property, pivot, factor))
            return;
    }
    for (KeyframeProperty property : properties)
        stretchKeyframes(property, pivot, factor);
    updateLastInClip();
    dock->updatePainter();
}

void ZqAnimationClip::commitMoveKeyframes(bool stretch)
{
    internalEdit = true;
    const int n = numSelectedKeyframes();
    QString text;
    if (n < 2)
        text = stretch ? tr("Stretch Keyframe") : tr("Move Keyframe");
    else
        text = stretch ? tr("Stretch Keyframes") : tr("Move Keyframes");
    dock->slotBeginUndoMacro(text);
    // The live keyframes already hold the new state; the edits give undo the way
    // back. The copies are walked as they stand, as recording may change them.
    const auto recordEdits = [this](QMultiMap<KeyframeProperty, ZqKeyframeTrack*>& copyMaps,
                                    KeyframeProperty property, const QString& editText, bool changedOnly) {
        const ZqKeyframeTrack* track = copyMaps.value(property, nullptr);
        if (!track)
            return;
        const ZqKeyframeTrack copies = *track;
        for (auto it = copies.constBegin(); it != copies.constEnd(); ++it) {
            const ZqKeyframeSPtr& copy = it.value();
            const ZqKeyframeSPtr live = liveKeyframe(*this, property, it.key(), *copy);
            if (live && (!changedOnly || !(*copy == *live)))
                dock->slotModifyKeyframe(editText, this, copy, live, true);
        }
        if (ZqKeyframeTrack* after = copyMaps.value(property, nullptr))
            after->clear();
    };
    const QList<KeyframeProperty> properties = propertyMaps.uniqueKeys();
    for (KeyframeProperty property : properties) {
        if (!hasSelected(property) || !tmpDragKeyframes.value(property, nullptr))
            continue;
        recordEdits(tmpDragKeyframes, property, tr("Move Keyframe"), false);
        recordEdits(tmpNeighbourKeyframes, property, tr("Modify Keyframe"), true);
    }
    checkExpandClipLength();
    dock->slotEndUndoMacro();
    internalEdit = false;
}

void ZqAnimationClip::cancelMoveKeyframes()
{
    const QList<KeyframeProperty> properties = propertyMaps.uniqueKeys();
    for (KeyframeProperty property : properties) {
        if (!hasSelected(property))
            continue;
        if (ZqKeyframeTrack* starts = tmpDragKeyframes.value(property, nullptr))
            starts->clear();
        if (ZqKeyframeTrack* saved = tmpNeighbourKeyframes.value(property, nullptr))
            saved->clear();
    }
}

void ZqAnimationClip::clipBezierHandles(ZqKeyframeSPtr keyframe)
{
    const ZqKeyframeTrack* track = getKeyframesPerTrack(keyframe->keyframeProperty, keyframe->additionalTrackId);
    const double t = keyframe->time;
    const double v = keyframe->value;
    const ZqKeyframeSPtr prev = animationGetPreviousKeyframe(track, keyframe);
    if (prev && keyframe->valueIn.x() <= prev->time)
        keyframe->valueIn = alongHandle(keyframe->valueIn, t, v, prev->time + handleMargin);
    const ZqKeyframeSPtr next = animationGetNextKeyframe(track, keyframe);
    if (next && (keyframe->valueOut.x() >= next->time || keyframe->valueOut.x() <= t))
        keyframe->valueOut = alongHandle(keyframe->valueOut, t, v, next->time - handleMargin);
}

void ZqAnimationClip::checkExpandClipLength()
{
    int latest = 0;
    for (const ZqKeyframeSPtr& keyframe : std::as_const(clip->keyframes))
        latest = qMax(latest, keyframe->time);
    if (latest > clip->length) {
        clip->length = latest;
        dock->animLengthChanged(this, latest);
    }
}

// ---- One-shot edits

void ZqAnimationClip::createKeyframe(ZqKeyframeSPtr keyframe)
{
    internalEdit = true;
    createKeyframeInternal(keyframe);
    internalEdit = false;
}

void ZqAnimationClip::modifyKeyframe(const QString& modText, ZqKeyframeSPtr oldKeyframe, ZqKeyframeSPtr newKeyframe)
{
    internalEdit = true;
    modifyKeyframeInternal(modText, oldKeyframe, newKeyframe);
    internalEdit = false;
}

void ZqAnimationClip::modifyKeyframeInternal(const QString& modText, ZqKeyframeSPtr oldKeyframe, ZqKeyframeSPtr newKeyframe)
{
    dock->slotModifyKeyframe(modText, this, oldKeyframe, newKeyframe, true);
    dock->currentValuesChanged();
}

void ZqAnimationClip::deleteKeyframe()
{
    internalEdit = true;
    const int n = numSelectedKeyframes();
    if (n > 1)
        dock->slotBeginUndoMacro(tr("Delete Keyframes"));
    bool warned = false;
    const QList<ZqKeyframeSPtr> snapshot = clip->keyframes;
    for (const ZqKeyframeSPtr& k : snapshot) {
        if (k->keyframeProperty == KeyframePropertyUnknown || !k->selected)
            continue;
        if (getPrevKeyframeInClip(k)) {
            removeKeyframe(k);
            dock->slotDeleteKeyframe(this, k);
        } else if (!warned) {
            dock->showWarning(tr("You cannot delete the first keyframe of the animation!"));
            warned = true;
        }
    }
    if (n > 1)
        dock->slotEndUndoMacro();
    updateLastInClip();
    dock->currentValuesChanged();
    internalEdit = false;
}

void ZqAnimationClip::deleteKeyframeAtTime(int time, KeyframeProperty prop, const QString& additionalTrackId)
{
    const ZqKeyframeSPtr keyframe = clip->findKeyframe(prop, time, additionalTrackId);
    if (!keyframe)
        return;
    if (!getPrevKeyframeInClip(keyframe)) {
        dock->showWarning(tr("You cannot delete the first keyframe of the animation!"));
        return;
    }
    removeKeyframe(keyframe);
    dock->slotDeleteKeyframe(this, keyframe);
    updateLastInClip();
    dock->currentValuesChanged();
}

void ZqAnimationClip::changeKeyframeType(KeyframeType type)
{
    internalEdit = true;
    const int n = numSelectedKeyframes();
    if (n > 1)
        dock->slotBeginUndoMacro(tr("Change Keyframe Types"));
    const QList<ZqKeyframeSPtr> snapshot = clip->keyframes;
    for (const ZqKeyframeSPtr& k : snapshot) {
        if (!k->selected || k->keyframeType == type)
            continue;
        ZqKeyframeSPtr changed = copyOf(k);
        changed->keyframeType = type;
        const bool fromKnown = k->keyframeType == KeyframeTypeLinear || k->keyframeType == KeyframeTypeBezier
            || k->keyframeType == KeyframeTypeHold;
        if (isBezier(type) && fromKnown)
            setInitBezierHandles(changed);
        dock->slotModifyKeyframe(tr("Change Keyframe Type"), this, k, changed, true);
    }
    if (n > 1)
        dock->slotEndUndoMacro();
    dock->currentValuesChanged();
    internalEdit = false;
}

void ZqAnimationClip::setClipLength(int length)
{
    dock->animLengthChanged(this, length);
}

void ZqAnimationClip::beginUndoMacro(const QString& text)
{
    dock->slotBeginUndoMacro(text);
}

void ZqAnimationClip::endUndoMacro()
{
    dock->slotEndUndoMacro();
}

void ZqAnimationClip::setClipValuesChanged()
{
    dock->currentValuesChanged();
}

void ZqAnimationClip::timeInvertKeyframes()
{
    int lo = 1000000;
    int hi = 0;
    for (const ZqKeyframeTrack* track : std::as_const(propertyMaps)) {
        for (const ZqKeyframeSPtr& k : *track) {
            if (k->selected) {
                lo = qMin(lo, k->time);
                hi = qMax(hi, k->time);
            }
        }
    }
    const int mirror = lo + hi;
    internalEdit = true;
    dock->slotBeginUndoMacro(tr("Invert Keyframes"));
    dock->slotChangeClipLength(this, clip->length);
    const QList<KeyframeProperty> properties = propertyMaps.uniqueKeys();
    for (KeyframeProperty property : properties) {
        ZqKeyframeTrack* track = propertyMaps.value(property, nullptr);
        if (!track || !hasSelected(property))
            continue;
        const ZqKeyframeTrack* starts = tmpDragKeyframes.value(property, nullptr);
        QList<ZqKeyframeSPtr> originals;
        QList<ZqKeyframeSPtr> olds;
        QList<ZqKeyframeSPtr> inverted;
        const QList<ZqKeyframeSPtr> snapshot = track->values();
        for (const ZqKeyframeSPtr& v : snapshot) {
            if (!v->selected)
                continue;
            const ZqKeyframeSPtr start = findInTrack(starts, v->time, v->additionalTrackId);
            ZqKeyframeSPtr y = copyOf(v);
            y->time = mirror - v->time;
            if (isBezier(v->keyframeType)) {
                y->valueIn = QPointF(mirror - v->valueOut.x(), v->valueOut.y());
                y->valueOut = QPointF(mirror - v->valueIn.x(), v->valueIn.y());
            }
            originals.append(v);
            olds.append(start ? start : copyOf(v));
            inverted.append(y);
        }
        for (const ZqKeyframeSPtr& v : std::as_const(originals))
            removeKeyframe(v);
        for (const ZqKeyframeSPtr& y : std::as_const(inverted))
            initKeyframe(y);
        for (int i = 0; i < inverted.size(); ++i) {
            if (isBezier(inverted.at(i)->keyframeType))
                clipBezierHandles(inverted.at(i));
            dock->slotModifyKeyframe(tr("Move Keyframe"), this, olds.at(i), inverted.at(i), false);
        }
        updateFirstInClip();
        updateLastInClip();
        ZqKeyframeSPtr first;
        for (const ZqKeyframeSPtr& k : std::as_const(clip->keyframes)) {
            if (k->keyframeProperty == property && k->firstInClip) {
                first = k;
                break;
            }
        }
        if (first && first->time > 0) {
            // A track must start at 0: a flat key with the first value goes there.
            auto start = ZqKeyframeSPtr::create();
            start->keyframeProperty = property;
            start->time = 0;
            start->keyframeType = KeyframeTypeLinear;
            start->additionalTrackId = first->additionalTrackId;
            start->variableName = first->variableName;
            start->hotspotId = first->hotspotId;
            start->value = first->value;
            start->firstInClip = true;
            first->firstInClip = false;
            initKeyframe(start);
            dock->slotCreateKeyframe(this, start, false);
        }
    }
    dock->slotChangeClipLength(this, clip->length);
    dock->slotEndUndoMacro();
    internalEdit = false;
    updateClip();
}

// ---- Clipboard

void ZqAnimationClip::copyKeyframe()
{
    QJsonArray tracks;
    QJsonArray records;
    for (const ZqKeyframeSPtr& k : std::as_const(clip->keyframes)) {
        if (!k->selected)
            continue;
        if (k->keyframeProperty == KeyframePropertyVariableValue) {
            const SkinVariableType type = clip->variableTrackTypes.value(k->variableName, SkinVariableText);
            tracks.append(QJsonObject{{QStringLiteral("id"), k->variableName},
                                      {QStringLiteral("title"), clip->variableTrackTitles.value(k->variableName)},
                                      {QStringLiteral("type"), variableTypeMap.value(type)}});
        }
        records.append(k->toJson());
    }
    QJsonObject inner;
    if (!tracks.isEmpty())
        inner.insert(QStringLiteral("additionalTracks"), tracks);
    inner.insert(QStringLiteral("keyframes"), records);
    const QJsonObject root{{QStringLiteral("keyframes"), inner}};
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
}

void ZqAnimationClip::pasteKeyframes(QList<ZqKeyframeSPtr> records, int pasteTime)
{
    internalEdit = true;
    int earliest = 1000000;
    for (const ZqKeyframeSPtr& record : std::as_const(records))
        earliest = qMin(earliest, record->time);
    const int offset = pasteTime - earliest;
    dock->slotBeginUndoMacro(records.size() <= 1 ? tr("Paste Keyframe") : tr("Paste Keyframes"));
    int latest = 0;
    // Handle times from the record, kept inside the target's neighbours.
    const auto setHandles = [this](const ZqKeyframeSPtr& target, const ZqKeyframe& source) {
        double inTime = target->time + (source.valueIn.x() - source.time);
        if (const ZqKeyframeSPtr prev = getPrevKeyframeInClip(target); prev && prev->time > inTime)
            inTime = prev->time + handleMargin;
        double outTime = target->time + (source.valueOut.x() - source.time);
        if (const ZqKeyframeSPtr next = getNextKeyframeInClip(target); next && outTime > next->time)
            outTime = next->time - handleMargin;
        target->valueIn = QPointF(inTime, source.valueIn.y());
        target->valueOut = QPointF(outTime, source.valueOut.y());
    };
    for (const ZqKeyframeSPtr& record : std::as_const(records)) {
        const int target = offset + record->time;
        if (const ZqKeyframeSPtr existing = clip->findKeyframe(record->keyframeProperty, target, record->additionalTrackId)) {
            ZqKeyframeSPtr changed = copyOf(existing);
            changed->value = record->value;
            changed->valueString = record->valueString;
            changed->transitionTime = record->transitionTime;
            changed->keyframeType = record->keyframeType;
            if (isBezier(changed->keyframeType))
                setHandles(changed, *record);
            dock->slotModifyKeyframe(QString(), this, existing, changed, true);
            latest = qMax(latest, target);
            continue;
        }
        auto created = ZqKeyframeSPtr::create();
        created->clipTitle = clip->title;
        created->time = target;
        created->value = record->value;
        created->valueString = record->valueString;
        created->transitionTime = record->transitionTime;
        created->keyframeProperty = record->keyframeProperty;
        created->additionalTrackId = record->additionalTrackId;
        created->keyframeType = record->keyframeType;
        const QStringList parts = record->additionalTrackId.split(QLatin1Char('|'));
        if (parts.size() == 2)
            created->hotspotId = parts.first();
        else
            created->variableName = record->additionalTrackId;
        if (isBezier(created->keyframeType))
            setHandles(created, *record);
        const ZqKeyframeSPtr prev = getPrevKeyframeInClip(created);
        const ZqKeyframeSPtr next = getNextKeyframeInClip(created);
        // A transition must not overlap a neighbour's.
        if (next && created->time + created->transitionTime > next->time)
            continue;
        if (prev && prev->time + prev->transitionTime > created->time)
            continue;
        dock->slotCreateKeyframe(this, created, true);
        latest = qMax(latest, target);
    }
    updateFirstInClip();
    updateLastInClip();
    const QList<ZqKeyframeSPtr> snapshot = clip->keyframes;
    for (const ZqKeyframeSPtr& s : snapshot) {
        if (!isBezier(s->keyframeType)
            || !(s->keyframeProperty == KeyframePropertyPan || s->keyframeProperty == KeyframePropertyTilt
                 || s->keyframeProperty == KeyframePropertyFov))
            continue;
        const ZqKeyframeSPtr prev = getPrevKeyframeInClip(s);
        const ZqKeyframeSPtr next = getNextKeyframeInClip(s);
        if ((prev && s->valueIn.x() <= prev->time) || (next && s->valueOut.x() >= next->time)) {
            const ZqKeyframeSPtr before = copyOf(s);
            clipBezierHandles(s);
            dock->slotModifyKeyframe(QString(), this, before, s, true);
        }
    }
    internalEdit = false;
    updateClip();
    if (clip->length < latest)
        dock->animLengthChanged(this, latest);
    dock->slotEndUndoMacro();
    dock->currentValuesChanged();
}
