#pragma once

#include "config/output/vsrconfigpanoramaoutputitem.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputtransition.h"

// The video animation output: renders an animation sequence frame by frame and
// optionally encodes a movie.
class VsrConfigPanoramaOutputAnimation : public VsrConfigPanoramaOutputItem
{
    Q_OBJECT
    Q_PROPERTY(QString animation READ animation WRITE setAnimation)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(int framerate READ framerate WRITE setFramerate)
    Q_PROPERTY(bool oversampling READ oversampling WRITE setOversampling)
    Q_PROPERTY(bool enableMotionBlur READ enableMotionBlur WRITE setEnableMotionBlur)
    Q_PROPERTY(int motionBlurShutterAngle READ motionBlurShutterAngle WRITE setMotionBlurShutterAngle)
    Q_PROPERTY(int motionBlurSamples READ motionBlurSamples WRITE setMotionBlurSamples)
    Q_PROPERTY(bool generateMovie READ generateMovie WRITE setGenerateMovie)
    Q_PROPERTY(bool deleteFrames READ deleteFrames WRITE setDeleteFrames)
    Q_PROPERTY(int videoQuality READ videoQuality WRITE setVideoQuality)
public:
    explicit VsrConfigPanoramaOutputAnimation(QDomNode node = QDomNode());

    QJsonObject toJson() override;
    void fromJson(QJsonObject json) override;
    QString type() override { return QStringLiteral("animation"); }

    // Transitions between the clips of the sequence.
    VsrConfigPanoramaOutputTransition* transition() const { return transitionNode; }

    QString animation() { return readValueString("animation", QStringLiteral("Animation01")); }
    void setAnimation(const QString& value) { writeValueString("animation", value); }
    int width() { return readValueInteger("width", 1080); }
    void setWidth(int value) { writeValueInteger("width", value); }
    int height() { return readValueInteger("height", 720); }
    void setHeight(int value) { writeValueInteger("height", value); }
    int framerate() { return readValueInteger("framerate", 24); }
    void setFramerate(int value) { writeValueInteger("framerate", value); }
    bool oversampling() { return readValueInteger("oversampling", 0) != 0; }
    void setOversampling(bool value) { writeValueInteger("oversampling", value ? 1 : 0); }
    bool enableMotionBlur() { return readValueInteger("enablemotionblur", 0) != 0; }
    void setEnableMotionBlur(bool value) { writeValueInteger("enablemotionblur", value ? 1 : 0); }
    int motionBlurShutterAngle() { return readValueInteger("motionblurshutterangle", 180); }
    void setMotionBlurShutterAngle(int value) { writeValueInteger("motionblurshutterangle", value); }
    int motionBlurSamples() { return readValueInteger("motionblursamples", 3); }
    void setMotionBlurSamples(int value) { writeValueInteger("motionblursamples", value); }
    bool generateMovie() { return readValueInteger("generatemovie", 0) != 0; }
    void setGenerateMovie(bool value) { writeValueInteger("generatemovie", value ? 1 : 0); }
    bool deleteFrames() { return readValueInteger("deleteframes", 0) != 0; }
    void setDeleteFrames(bool value) { writeValueInteger("deleteframes", value ? 1 : 0); }
    VideoQuality videoQuality() { return vsrValue(videoQualityMap, readValueByteArray("videoquality", "normal"), VideoQualityNormal); }
    void setVideoQuality(int value) { writeValueByteArray("videoquality", vsrKeyword(videoQualityMap, VideoQuality(value))); }

private:
    VsrConfigPanoramaOutputTransition* transitionNode = nullptr;
};
