#pragma once

#include "skinelement.h"

// The template of the look of the tour's point hotspots.
class SkinElementHotspot : public SkinElement
{
    Q_OBJECT
public:
    explicit SkinElementHotspot(QSharedPointer<Skin> skin);
    SkinElementHotspot(const SkinElementHotspot& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    QRect selectRect(bool flag) override;
    SkinElementType elementType() const override { return ElementTypeHotspot; }

    bool distort = false;
    float distortDistance = 500;
};
