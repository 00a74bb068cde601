#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QSharedPointer>
#include <QWeakPointer>

class SkinElement;
class VsrConfigSkinElementModifier;

// Ties a transform of an element to a player value: transform = value * factor + offset.
class SkinElementModifier
{
public:
    explicit SkinElementModifier(QSharedPointer<SkinElement> element);

    void loadCfg(VsrConfigSkinElementModifier* node);
    void saveCfg(VsrConfigSkinElementModifier* node) const;

    SkinElementModifierType type = SkinElementModifierType(0);
    SkinElementModifierSource source = SkinElementModifierSource(0);
    float offset = 0.0f;
    float factor = 1.0f;
    QWeakPointer<SkinElement> element;
};
