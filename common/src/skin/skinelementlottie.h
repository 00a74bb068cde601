#pragma once

#include "skinelementresizable.h"

#include <QImage>

// A Lottie animation; its document travels in the archive.
class SkinElementLottie : public SkinElementResizable
{
    Q_OBJECT
    Q_PROPERTY(QColor background MEMBER background)
public:
    explicit SkinElementLottie(QSharedPointer<Skin> skin);
    // The preview is not copied.
    SkinElementLottie(const SkinElementLottie& other);

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeLottie; }

    QString lottieSourceFile;
    SkinElementLottieHoverAction lottieHover = ElementLottieHoverActionNone;
    bool lottieAutoPlay = true;
    int lottieLoop = 1;
    QColor background = QColor(0, 0, 0, 0);
    bool lottieBackwards = false;
    double lottieSpeed = 1.0;
    SkinElementScaling lottieScaling = ElementScalingMin;
    int lottieAlignment = 0;
    QByteArray lottieFile;
    QImage lottiePreview;
};
