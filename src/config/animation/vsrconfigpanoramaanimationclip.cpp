#include "config/animation/vsrconfigpanoramaanimationclip.h"

#include "config/vsrconfighelpers.h"

#include <cmath>

bool keyframeIsEqual(double a, double b)
{
    return std::abs(a - b) <= 0.001 * std::abs(a);
}

namespace {

bool handleIsEqual(VsrConfigPanoramaAnimationBezierHandle* handle, const QPointF& point)
{
    return keyframeIsEqual(handle->time(), point.x()) && keyframeIsEqual(handle->value(), point.y());
}

} // namespace

VsrConfigPanoramaAnimationClip::VsrConfigPanoramaAnimationClip(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("keyframe"), keyframeList);
}

VsrConfigPanoramaAnimationClip::~VsrConfigPanoramaAnimationClip()
{
    qDeleteAll(keyframeList);
}

VsrConfigPanoramaAnimationKeyframe* VsrConfigPanoramaAnimationClip::addNewKeyframe()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("keyframe"), keyframeList, this);
}

void VsrConfigPanoramaAnimationClip::removeKeyframe(VsrConfigPanoramaAnimationKeyframe* keyframe)
{
    VsrConfig::removeChild(this, keyframeList, keyframe, this);
}

void VsrConfigPanoramaAnimationClip::removeAllKeyframes()
{
    while (!keyframeList.isEmpty())
        removeKeyframe(keyframeList.first());
}

VsrConfigPanoramaAnimationKeyframe* VsrConfigPanoramaAnimationClip::findKeyframe(int time, KeyframeProperty property,
                                                                                 const QString& trackId)
{
    if (property >= KeyframePropertyVariableValue && property <= KeyframePropertyHotspotTilt)
        property = KeyframePropertyAdditional;
    for (VsrConfigPanoramaAnimationKeyframe* k : std::as_const(keyframeList)) {
        const KeyframeProperty stored = k->keyframeProperty();
        if (stored == KeyframePropertyAdditional && k->additionalTrackId() != trackId)
            continue;
        if (k->time() == time && stored == property)
            return k;
    }
    return nullptr;
}

VsrConfigPanoramaAnimationKeyframe* VsrConfigPanoramaAnimationClip::findKeyframeExact(
    int time, KeyframeProperty property, double value, double transitionTime, KeyframeType type,
    const QPointF& valueIn, const QPointF& valueOut, const QString& trackId)
{
    for (VsrConfigPanoramaAnimationKeyframe* k : std::as_const(keyframeList)) {
        const KeyframeProperty stored = k->keyframeProperty();
        if (stored == KeyframePropertyAdditional && k->additionalTrackId() != trackId)
            continue;
        if (k->time() != time || stored != property)
            continue;
        if (!keyframeIsEqual(k->value(), value) || !keyframeIsEqual(k->transitionTime(), transitionTime))
            continue;
        const KeyframeType storedType = k->keyframeType();
        if (storedType != type)
            continue;
        const bool bezier = storedType == KeyframeTypeBezier || storedType == KeyframeTypeContinuousBezier;
        if (bezier && !(handleIsEqual(k->valueIn(), valueIn) && handleIsEqual(k->valueOut(), valueOut)))
            continue;
        return k;
    }
    return nullptr;
}

bool VsrConfigPanoramaAnimationClip::hasHotspotTracks(const QString& hotspotId)
{
    const QVariantMap types = additionalTrackTypes();
    for (auto it = types.constBegin(); it != types.constEnd(); ++it) {
        // Stored as text; "3" is the hotspot track type.
        if (it.value().toString() == QLatin1String("3") && it.key().section(QLatin1Char('|'), 0, 0) == hotspotId)
            return true;
    }
    return false;
}
