#pragma once

#include "skinelementrectangle.h"

// External content addressed by a URL.
class SkinElementExternal : public SkinElementRectangle
{
    Q_OBJECT
public:
    explicit SkinElementExternal(QSharedPointer<Skin> skin);
    SkinElementExternal(const SkinElementExternal& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeExternal; }

    bool unloadOnHide = true;
    QString url;
    SkinElementScaling externalScaling = ElementScalingNone;
    bool externalEnlarge = true;
    bool externalClip = false;
    bool externalScrollbars = false;
    int externalAlignment = 0;
    QString altText;
    bool expose = false;
    QString exposeDescription;
    int exposeScalingWidth = 0;
    int exposeScalingHeight = 0;
    int exposeImageFormat = 0;
    int exposeImageQuality = 90;
};
