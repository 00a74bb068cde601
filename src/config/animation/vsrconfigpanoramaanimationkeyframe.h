#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/animation/vsrconfigpanoramaanimationbezierhandle.h"

// One keyframe of a clip, with its two Bezier handles.
class VsrConfigPanoramaAnimationKeyframe : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(int time READ time WRITE setTime)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(QString valueString READ valueString WRITE setValueString)
    Q_PROPERTY(double transitionTime READ transitionTime WRITE setTransitionTime)
    Q_PROPERTY(int keyframeType READ keyframeType WRITE setKeyframeType)
    Q_PROPERTY(int keyframeProperty READ keyframeProperty WRITE setKeyframeProperty)
    Q_PROPERTY(QString additionalTrackId READ additionalTrackId WRITE setAdditionalTrackId)
public:
    explicit VsrConfigPanoramaAnimationKeyframe(QDomNode node = QDomNode());
    ~VsrConfigPanoramaAnimationKeyframe() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigPanoramaAnimationBezierHandle* valueIn() const { return valueInNode; }
    VsrConfigPanoramaAnimationBezierHandle* valueOut() const { return valueOutNode; }

    int time() { return readValueInteger("time", 0); }
    void setTime(int value) { writeValueInteger("time", value); }
    double value() { return readValueFloat("value", 0); }
    void setValue(double value) { writeValueFloat("value", value); }
    QString valueString() { return readValueString("valuestring", QString()); }
    void setValueString(const QString& value) { writeValueString("valuestring", value); }
    double transitionTime() { return readValueFloat("transitiontime", 0); }
    void setTransitionTime(double value) { writeValueFloat("transitiontime", value); }
    KeyframeType keyframeType() { return vsrValue(keyframeTypeMap, readValueByteArray("type", "linear"), KeyframeTypeLinear); }
    void setKeyframeType(int value) { writeValueByteArray("type", vsrKeyword(keyframeTypeMap, KeyframeType(value))); }
    KeyframeProperty keyframeProperty() { return vsrValue(keyframePropertyMap, readValueByteArray("property", "pan"), KeyframePropertyPan); }
    void setKeyframeProperty(int value) { writeValueByteArray("property", vsrKeyword(keyframePropertyMap, KeyframeProperty(value))); }
    QString additionalTrackId() { return readValueString("additionaltrackid", QString()); }
    void setAdditionalTrackId(const QString& value) { writeValueString("additionaltrackid", value); }

private:
    VsrConfigPanoramaAnimationBezierHandle* valueInNode = nullptr;
    VsrConfigPanoramaAnimationBezierHandle* valueOutNode = nullptr;
};
