#pragma once

#include "zqconfigmaps.h"
#include "datamodel/zqkeyframe.h"
#include "zqpanoramaelement.h"

#include <QMap>
#include <QStringList>

class VsrConfigPanoramaAnimationClip;

using ZqKeyframeSPtr = QSharedPointer<ZqKeyframe>;

// A titled keyframe animation of a node's view and of additional tracks (skin
// variables and hotspot positions). Keyframes of all tracks share one list in
// insertion order; a track is a property plus, for variable and hotspot
// tracks, a track id ("name", or "hotspot|pan" and "hotspot|tilt").
class ZqPanoramaElementClip : public ZqPanoramaElement
{
    Q_OBJECT
public:
    ZqPanoramaElementClip() = default;

    PanoramaElementType type() const override { return ElementTypeClip; }
    // Clips are never cloned: null.
    QSharedPointer<ZqPanoramaElement> cloneElement() const override { return {}; }
    QFrame* getTooltipWidget(QSharedPointer<VsrPanoramaProject> project) override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void elementToCfg(VsrConfigPanoramaAnimationClip* config) const;
    void cfgToElement(VsrConfigPanoramaAnimationClip* config);

    ZqKeyframeSPtr addNewKeyframe();
    ZqKeyframeSPtr findKeyframe(KeyframeProperty property, int time, const QString& trackId) const;
    ZqKeyframeSPtr findKeyframeExact(const ZqKeyframe* keyframe, const QString& trackId) const;
    void addHotspotTracks(const QString& hotspotId);
    void removeHotspotTracks(const QString& hotspotId);
    QString getDurationString() const;

    // Properties whose tracks are told apart by a track id.
    static bool hasTrackId(KeyframeProperty property)
    {
        return property == KeyframePropertyVariableValue || property == KeyframePropertyHotspotPan
            || property == KeyframePropertyHotspotTilt;
    }

    QString title;
    bool flyIn = false;
    bool videoPano = false;
    // Tenths of a second.
    int length = 10;
    bool loop = false;
    QMap<QString, QString> variableTrackTitles;
    QMap<QString, SkinVariableType> variableTrackTypes;
    QMap<QString, QString> additionalTrackTitles;
    QMap<QString, SkinVariableType> additionalTrackTypes;
    QList<ZqKeyframeSPtr> keyframes;
    QStringList hotspotTrackIds;
};
