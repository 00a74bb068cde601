#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/animation/vsrconfigpanoramaanimationkeyframe.h"

#include <QList>
#include <QPointF>

// An animation clip of a node: its keyframes and the titles and types of its
// additional tracks.
class VsrConfigPanoramaAnimationClip : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString nodeId READ nodeId WRITE setNodeId)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(int length READ length WRITE setLength)
    Q_PROPERTY(bool flyIn READ flyIn WRITE setFlyIn)
    Q_PROPERTY(bool videoPano READ videoPano WRITE setVideoPano)
    Q_PROPERTY(bool loop READ loop WRITE setLoop)
    Q_PROPERTY(int animationType READ animationType WRITE setAnimationType)
    Q_PROPERTY(QVariantMap additionalTrackTitles READ additionalTrackTitles WRITE setAdditionalTrackTitles)
    Q_PROPERTY(QVariantMap additionalTrackTypes READ additionalTrackTypes WRITE setAdditionalTrackTypes)
public:
    explicit VsrConfigPanoramaAnimationClip(QDomNode node = QDomNode());
    ~VsrConfigPanoramaAnimationClip() override;

    const QList<VsrConfigPanoramaAnimationKeyframe*>& keyframes() const { return keyframeList; }

    VsrConfigPanoramaAnimationKeyframe* addNewKeyframe();
    void removeKeyframe(VsrConfigPanoramaAnimationKeyframe* keyframe);
    void removeAllKeyframes();

    // Variable value and hotspot tracks (5 to 7) are looked for as "additional" (4).
    VsrConfigPanoramaAnimationKeyframe* findKeyframe(int time, KeyframeProperty property, const QString& trackId);
    // The first keyframe equal to the given one within the tolerance of
    // keyframeIsEqual, relative to the stored values; handles count only for
    // the Bezier types.
    VsrConfigPanoramaAnimationKeyframe* findKeyframeExact(int time, KeyframeProperty property, double value,
                                                          double transitionTime, KeyframeType type,
                                                          const QPointF& valueIn, const QPointF& valueOut,
                                                          const QString& trackId);
    // The same for a keyframe record with the fields time, value,
    // transitionTime, keyframeType, keyframeProperty, valueIn and valueOut.
    template<class Keyframe>
    VsrConfigPanoramaAnimationKeyframe* findKeyframeExact(const Keyframe* keyframe, const QString& trackId)
    {
        return findKeyframeExact(keyframe->time, KeyframeProperty(keyframe->keyframeProperty), keyframe->value,
                                 keyframe->transitionTime, KeyframeType(keyframe->keyframeType),
                                 QPointF(keyframe->valueIn), QPointF(keyframe->valueOut), trackId);
    }
    bool hasHotspotTracks(const QString& hotspotId);

    QString nodeId() { return readValueString("nodeid", QString()); }
    void setNodeId(const QString& value) { writeValueString("nodeid", value); }
    QString title() { return readValueString("title", QStringLiteral("Clip01")); }
    void setTitle(const QString& value) { writeValueString("title", value); }
    int length() { return readValueInteger("length", 100); }
    void setLength(int value) { writeValueInteger("length", value); }
    bool flyIn() { return readValueInteger("flyin", 0) != 0; }
    void setFlyIn(bool value) { writeValueInteger("flyin", value ? 1 : 0); }
    bool videoPano() { return readValueInteger("videopano", 0) != 0; }
    void setVideoPano(bool value) { writeValueInteger("videopano", value ? 1 : 0); }
    bool loop() { return readValueInteger("loop", 0) != 0; }
    void setLoop(bool value) { writeValueInteger("loop", value ? 1 : 0); }
    AnimationType animationType() { return vsrValue(animationTypeMap, readValueByteArray("animationtype", "keyframe"), AnimationTypeKeyframe); }
    void setAnimationType(int value) { writeValueByteArray("animationtype", vsrKeyword(animationTypeMap, AnimationType(value))); }
    QVariantMap additionalTrackTitles() { return readValueMap("additionaltracktitles"); }
    void setAdditionalTrackTitles(const QVariantMap& value) { writeValueMap("additionaltracktitles", value); }
    QVariantMap additionalTrackTypes() { return readValueMap("additionaltracktypes"); }
    void setAdditionalTrackTypes(const QVariantMap& value) { writeValueMap("additionaltracktypes", value); }

private:
    QList<VsrConfigPanoramaAnimationKeyframe*> keyframeList;
};

// Whether b lies within a thousandth of a of a; 0 matches only 0.
bool keyframeIsEqual(double a, double b);
