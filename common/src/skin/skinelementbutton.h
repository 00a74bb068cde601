#pragma once

#include "skinelementimage.h"

// An image with a mouse-over and a pressed picture (images 1 and 2).
class SkinElementButton : public SkinElementImage
{
    Q_OBJECT
public:
    explicit SkinElementButton(QSharedPointer<Skin> skin);
    SkinElementButton(const SkinElementButton& other);
    explicit SkinElementButton(const SkinElementImage& other);
    explicit SkinElementButton(const SkinElementResizable& other);

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeButton; }
};
