#pragma once

#include "skinelementresizable.h"

// An invisible box that groups its children.
class SkinElementContainer : public SkinElementResizable
{
    Q_OBJECT
public:
    explicit SkinElementContainer(QSharedPointer<Skin> skin);
    SkinElementContainer(const SkinElementContainer& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeContainer; }

    bool useSafeArea = false;
};
