// The "animation" element of a node: its clips as they stand in the project's
// sequences, its fly-in and video clips, with their keyframes. Looping clips
// get closing keyframes that lead back to their first values.
#include "zqxmlpanorama/zqxmlpanorama.h"

#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssautorotate.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmanimationsequence.h"
#include "datamodel/zqdmsequenceelement.h"
#include "datamodel/zqkeyframe.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqpanoanimation/zqanimationtrack.h"
#include "zqxmlpanorama/zqxmlnumbers.h"

namespace {
const QString flyInTitle = QStringLiteral("__FlyIn");
const QString videoPanoTitle = QStringLiteral("__VideoPano");

// First and last keyframe of one track.
struct TrackEnds
{
    ZqKeyframeSPtr first;
    ZqKeyframeSPtr last;
};

bool isHotspotTrackProperty(KeyframeProperty property)
{
    return property == KeyframePropertyAdditional || property == KeyframePropertyHotspotPan
           || property == KeyframePropertyHotspotTilt;
}

// The two parts of a hotspot track name "id|pan"; empty when it has not exactly two.
QStringList hotspotTrackParts(const ZqKeyframe& keyframe)
{
    const QStringList parts = keyframe.additionalTrackId.split(QLatin1Char('|'));
    return parts.size() == 2 ? parts : QStringList();
}

// The clip of a node by title, for a sequence step; null when the node or the clip is missing.
QSharedPointer<ZqPanoramaElementClip> stepClip(const QSharedPointer<VsrPanoramaProject>& project,
                                               const ZqDMSequenceElement& step)
{
    const auto node = project->findNode(step.nodeId);
    return node ? node->findAnimationClip(step.pTitle) : nullptr;
}

bool isFlyInOrVideoStep(const QSharedPointer<VsrPanoramaProject>& project, const ZqDMSequenceElement& step)
{
    if (step.pTitle.startsWith(flyInTitle) || step.pTitle.startsWith(videoPanoTitle))
        return true;
    const auto clip = stepClip(project, step);
    return clip && (clip->flyIn || clip->videoPano);
}

// The node's clip of that title, else its first clip with the flag set.
QSharedPointer<ZqPanoramaElementClip> specialClip(const QSharedPointer<ZqPanoramaNode>& node, const QString& title,
                                                  bool ZqPanoramaElementClip::*flag)
{
    if (const auto clip = node->findAnimationClip(title))
        return clip;
    for (const auto& clip : node->panoramaElementsType<ZqPanoramaElementClip>())
        if ((*clip).*flag)
            return clip;
    return nullptr;
}
} // namespace

QDomElement ZqXmlPanorama::addAnimationXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent)
{
    QDomElement animation = document.createElement(QStringLiteral("animation"));
    parent.appendChild(animation);
    if (auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(outputItem); html && html->autorotate()) {
        VsrConfigPanoramaOutputHtmlCssAutorotate* a = html->autorotate();
        const auto flag = [&](const char* key) { return a->readValueInteger(key, 0) != 0 ? "1" : "0"; };
        animation.setAttribute(QStringLiteral("useinautorotation"), flag("useAnimation"));
        animation.setAttribute(QStringLiteral("syncanimationwithvideo"), flag("syncanimwithvideo"));
        animation.setAttribute(QStringLiteral("animsequence"), a->animSequence());
        animation.setAttribute(QStringLiteral("clipsrandom"), flag("clipsrandom"));
    }
    const auto p = project();
    if (!p || !node)
        return animation;
    const QString nodeId = node->id();
    if (p->projectAnimations()) {
        for (const auto& sequence : p->projectAnimations()->animations) {
            const auto& steps = sequence->sequenceElements;
            const int count = int(steps.size());
            for (int i = 0; i < count; ++i) {
                // The next step that is neither a fly-in nor a video clip, wrapping round.
                int next = (i + 1) % count;
                while (next != i && isFlyInOrVideoStep(p, *steps.at(next)))
                    next = (next + 1) % count;
                const auto& step = steps.at(i);
                if (step->nodeId != nodeId)
                    continue;
                if (const auto clip = node->findAnimationClip(step->pTitle))
                    addClipXml(animation, sequence, clip, next, step);
            }
        }
    }
    if (const auto clip = specialClip(node, flyInTitle, &ZqPanoramaElementClip::flyIn))
        addClipXml(animation, nullptr, clip, -1, nullptr);
    if (const auto clip = specialClip(node, videoPanoTitle, &ZqPanoramaElementClip::videoPano))
        addClipXml(animation, nullptr, clip, -1, nullptr);
    return animation;
}

void ZqXmlPanorama::checkFirstLastKeyframes(const ZqKeyframeSPtr& keyframe, ZqKeyframeSPtr& first,
                                            ZqKeyframeSPtr& last)
{
    if (!first || keyframe->time < first->time)
        first = keyframe;
    if (!last || keyframe->time > last->time)
        last = keyframe;
}

void ZqXmlPanorama::addClipXml(QDomElement animation, QSharedPointer<ZqDMAnimationSequence> sequence,
                               QSharedPointer<ZqPanoramaElementClip> clip, int nextIndex,
                               QSharedPointer<ZqDMSequenceElement>)
{
    const auto p = project();
    if (!p || !clip)
        return;
    QDomElement e = document.createElement(QStringLiteral("clip"));
    animation.appendChild(e);
    const QSharedPointer<ZqDMSequenceElement> next =
        sequence && nextIndex >= 0 ? sequence->sequenceElements.value(nextIndex) : nullptr;
    e.setAttribute(QStringLiteral("animtitle"), sequence ? sequence->title : QString());
    e.setAttribute(QStringLiteral("cliptitle"), clip->flyIn       ? flyInTitle
                                                : clip->videoPano ? videoPanoTitle
                                                                  : clip->title);
    e.setAttribute(QStringLiteral("nodeid"), clip->nodeId);
    e.setAttribute(QStringLiteral("length"), clip->length);
    e.setAttribute(QStringLiteral("nextcliptitle"), next ? next->pTitle : QString());
    e.setAttribute(QStringLiteral("nextclipnodeid"), next ? next->nodeId : QString());
    if (next)
        if (const auto nextNode = p->findNode(next->nodeId))
            e.setAttribute(QStringLiteral("nextclipstartview"), getClipStartView(nextNode, next->pTitle));

    TrackEnds view[3];
    QStringList hotspotIds;
    QMap<QString, TrackEnds> hotspotPan;
    QMap<QString, TrackEnds> hotspotTilt;
    if (clip->loop) {
        for (const auto& keyframe : clip->keyframes) {
            const KeyframeProperty property = keyframe->keyframeProperty;
            if (property >= KeyframePropertyPan && property <= KeyframePropertyFov)
                checkFirstLastKeyframes(keyframe, view[property].first, view[property].last);
            else if (isHotspotTrackProperty(property))
                if (const QStringList parts = hotspotTrackParts(*keyframe);
                    !parts.isEmpty() && !hotspotIds.contains(parts.first()))
                    hotspotIds.append(parts.first());
        }
        for (const QString& id : std::as_const(hotspotIds)) {
            TrackEnds& pan = hotspotPan[id];
            TrackEnds& tilt = hotspotTilt[id];
            for (const auto& keyframe : clip->keyframes) {
                const QStringList parts = hotspotTrackParts(*keyframe);
                if (!isHotspotTrackProperty(keyframe->keyframeProperty) || parts.isEmpty() || parts.first() != id)
                    continue;
                TrackEnds& ends = parts.last() == QLatin1String("pan") ? pan : tilt;
                checkFirstLastKeyframes(keyframe, ends.first, ends.last);
            }
        }
    }
    // The out handle of a track's last keyframe reaching past the clip is
    // bent towards the closing keyframe.
    const auto isLastOfTrack = [&](const ZqKeyframeSPtr& keyframe) {
        const KeyframeProperty property = keyframe->keyframeProperty;
        if (property >= KeyframePropertyPan && property <= KeyframePropertyFov)
            return view[property].last == keyframe;
        if (!isHotspotTrackProperty(property))
            return false;
        const QStringList parts = hotspotTrackParts(*keyframe);
        return !parts.isEmpty()
               && (hotspotPan.value(parts.first()).last == keyframe || hotspotTilt.value(parts.first()).last == keyframe);
    };
    for (const auto& keyframe : clip->keyframes) {
        if (keyframe->keyframeProperty == KeyframePropertyUnknown)
            continue;
        ZqKeyframe copy = *keyframe;
        if (clip->loop && isLastOfTrack(keyframe) && keyframe->valueOut.x() > clip->length) {
            const ZqVector2D handle = animationGetLoopOutHandle(keyframe, clip->length);
            copy.valueOut = QPointF(handle.x, handle.y);
        }
        writeKeyframeValues(e, copy, *clip);
    }
    if (!clip->loop)
        return;
    // A track without keyframes has nothing to close.
    const auto close = [&](const TrackEnds& ends, KeyframeProperty property, const QString& trackName) {
        if (ends.first && ends.last)
            writeKeyframeValues(e,
                                animationGetLoopKeyframeIntern(ends.first->value, ends.last->value, ends.last->time,
                                                               property, trackName, clip->length),
                                *clip);
    };
    close(view[0], KeyframePropertyPan, QString());
    close(view[1], KeyframePropertyTilt, QString());
    close(view[2], KeyframePropertyFov, QString());
    for (const QString& id : std::as_const(hotspotIds)) {
        for (const auto& [ends, property] : {std::pair{hotspotPan.value(id), KeyframePropertyHotspotPan},
                                             std::pair{hotspotTilt.value(id), KeyframePropertyHotspotTilt}}) {
            if (!ends.first)
                continue;
            close(ends, property, ends.first->additionalTrackId);
        }
    }
}

void ZqXmlPanorama::writeKeyframeValues(QDomElement clipElement, ZqKeyframe keyframe, const ZqPanoramaElementClip& clip)
{
    QDomElement e = document.createElement(QStringLiteral("keyframe"));
    clipElement.appendChild(e);
    e.setAttribute(QStringLiteral("time"), keyframe.time);
    e.setAttribute(QStringLiteral("value"), xmlG6(keyframe.value));
    e.setAttribute(QStringLiteral("valuestring"), keyframe.valueString);
    e.setAttribute(QStringLiteral("transitiontime"), xmlG6Float(keyframe.transitionTime));
    e.setAttribute(QStringLiteral("property"), int(keyframe.keyframeProperty));
    e.setAttribute(QStringLiteral("type"), int(keyframe.keyframeType));
    if (keyframe.keyframeType == KeyframeTypeBezier || keyframe.keyframeType == KeyframeTypeContinuousBezier) {
        e.setAttribute(QStringLiteral("bezierintime"), xmlG6Float(keyframe.valueIn.x()));
        e.setAttribute(QStringLiteral("bezierinvalue"), xmlG6Float(keyframe.valueIn.y()));
        e.setAttribute(QStringLiteral("bezierouttime"), xmlG6Float(keyframe.valueOut.x()));
        e.setAttribute(QStringLiteral("bezieroutvalue"), xmlG6Float(keyframe.valueOut.y()));
    }
    if (!keyframe.variableName.isEmpty() && clip.additionalTrackTypes.contains(keyframe.variableName)) {
        e.setAttribute(QStringLiteral("additionaltrackid"), keyframe.variableName);
        e.setAttribute(QStringLiteral("additionaltracktype"), int(clip.additionalTrackTypes.value(keyframe.variableName)));
    }
    if (!keyframe.hotspotId.isEmpty())
        e.setAttribute(QStringLiteral("hotspotid"), keyframe.hotspotId);
}
