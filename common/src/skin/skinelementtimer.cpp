#include "skinelementtimer.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementTimer::SkinElementTimer(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
    permeable = true;
}

void SkinElementTimer::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeTimer);
    node->writeValueInteger("timeout", timeout);
    SkinKeywords::write(node, "timertype", elementTimerTypeMap, timerType);
    SkinKeywords::write(node, "timerrepeat", elementTimerRepeatMap, timerRepeat);
}

void SkinElementTimer::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    timeout = node->readValueInteger("timeout", 5000);
    timerType = SkinKeywords::read(node, "timertype", elementTimerTypeMap, QStringLiteral("loaded"), ElementTimerTypeLoaded);
    timerRepeat = SkinKeywords::read(node, "timerrepeat", elementTimerRepeatMap, QStringLiteral("oneshot"),
                                     ElementTimerRepeatOneshot);
}
