#pragma once

#include "skinelementresizable.h"

// An invisible element that is active for a period.
class SkinElementTimer : public SkinElementResizable
{
    Q_OBJECT
public:
    explicit SkinElementTimer(QSharedPointer<Skin> skin);
    SkinElementTimer(const SkinElementTimer& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeTimer; }

    int timeout = 5000;
    SkinElementTimerType timerType = ElementTimerTypeLoaded;
    SkinElementTimerRepeat timerRepeat = ElementTimerRepeatOneshot;
};
