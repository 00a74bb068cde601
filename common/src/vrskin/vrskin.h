#pragma once

#include "htmlskin/javascriptskin.h"

class VrSkinBase;

// The generator of the VR skin script: the skin as three.js objects in the player's
// skin group, built when the player's VR configuration is loaded and kept up to
// date while the player is in WebXR. Data, images and file saving are those of the
// web skin generator.
class VrSkin : public JavaScriptSkin
{
public:
    VrSkin(QSharedPointer<Skin> skin, QString imageDirectory, bool preview);

    void createSkinElements() override;
    QStringList getCode() override;
    // The VR scopes and generators of an element's subtree; the web skin makes its
    // three.js hotspot templates with it too.
    static void createVrSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview);
    static QStringList getElementVrPositionFunctionCode();

    // Made current by the scope walk before each element's code is made.
    int currentRenderOrder = 0;
    float currentStackDepth = 0.0f;

private:
    QStringList nodeChangeFunction(bool hasMarker);
};
