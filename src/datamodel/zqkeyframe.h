#pragma once

#include "config/keywords/vsranimationmaps.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPointF>
#include <QString>

class VsrConfigPanoramaAnimationKeyframe;

// One keyframe of one track of an animation clip. Times are in tenths of a
// second; Bezier handles are absolute (time, value) points.
class ZqKeyframe
{
public:
    ZqKeyframe() = default;

    QJsonValue toJson() const;
    // A keyframe of a property keyword this version does not know keeps its
    // whole object and writes it back unchanged.
    void fromJson(const QJsonValue& json);
    void setFromConfig(VsrConfigPanoramaAnimationKeyframe* config);
    void setToConfig(VsrConfigPanoramaAnimationKeyframe* config) const;

    // Within the relative tolerance of keyframeIsEqual, this keyframe's numbers
    // taken as the reference.
    bool operator==(const ZqKeyframe& other) const;
    bool needsFormatVersion2() const;

    qint32 time = 0;
    double value = 0;
    QString valueString;
    QPointF valueIn;
    QPointF valueOut;
    double transitionTime = 0;
    KeyframeType keyframeType = KeyframeTypeLinear;
    KeyframeProperty keyframeProperty = KeyframePropertyPan;
    QString variableName;
    QString hotspotId;
    QString additionalTrackId;
    QJsonObject rawJson;

    // Title of the clip a keyframe was copied from (animation output).
    QString clipTitle;

    // Editor state: copied with the record, never stored or compared.
    bool firstInClip = false;
    bool lastInClip = false;
    bool selected = false;
    QString editorLabel;

private:
    bool hasHandles() const { return keyframeType == KeyframeTypeBezier || keyframeType == KeyframeTypeContinuousBezier; }
};

// Project format versions this program can read.
bool zqProjectFormatVersionSupported(int version);
