#include "skinelementlottie.h"

#include "skinkeywords.h"
#include "skinxmlvalues.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementLottie::SkinElementLottie(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
}

SkinElementLottie::SkinElementLottie(const SkinElementLottie& other)
    : SkinElementResizable(other)
    , lottieSourceFile(other.lottieSourceFile)
    , lottieHover(other.lottieHover)
    , lottieAutoPlay(other.lottieAutoPlay)
    , lottieLoop(other.lottieLoop)
    , background(other.background)
    , lottieBackwards(other.lottieBackwards)
    , lottieSpeed(other.lottieSpeed)
    , lottieScaling(other.lottieScaling)
    , lottieAlignment(other.lottieAlignment)
    , lottieFile(other.lottieFile)
{
}

void SkinElementLottie::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinXmlValues::writeData(node, "lottiefile", archive, uid + QStringLiteral(".json"), lottieFile);
    SkinKeywords::setElementType(node, ElementTypeLottie);
    node->writeValueString("lottiesourcefile", lottieSourceFile);
    SkinKeywords::write(node, "lottiehoveraction", elementLottieHoverActionMap, lottieHover);
    node->writeValueInteger("lottieautoplay", lottieAutoPlay);
    node->writeValueInteger("lottieloop", lottieLoop);
    node->writeValueColor("lottiebackground", background);
    node->writeValueInteger("lottiebackwards", lottieBackwards);
    node->writeValueFloat("lottiespeed", lottieSpeed);
    SkinKeywords::write(node, "lottiescaling", elementScalingMap, lottieScaling);
    node->writeValueInteger("lottiealignment", lottieAlignment);
}

void SkinElementLottie::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    SkinXmlValues::readData(node, "lottiefile", archive, lottieFile);
    lottieSourceFile = node->readValueString("lottiesourcefile", QString());
    lottieHover = SkinKeywords::read(node, "lottiehoveraction", elementLottieHoverActionMap, QStringLiteral("none"),
                                     ElementLottieHoverActionNone);
    lottieAutoPlay = node->readValueInteger("lottieautoplay", 1) != 0;
    lottieLoop = node->readValueInteger("lottieloop", 1);
    background = node->readValueColor("lottiebackground", QColor(0, 0, 0, 0));
    lottieBackwards = node->readValueInteger("lottiebackwards", 0) != 0;
    lottieSpeed = node->readValueFloat("lottiespeed", 1.0);
    lottieScaling = SkinKeywords::read(node, "lottiescaling", elementScalingMap, QStringLiteral("min"), ElementScalingMin);
    lottieAlignment = node->readValueInteger("lottiealignment", 0);
}
