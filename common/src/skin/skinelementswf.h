#pragma once

#include "skinelementresizable.h"

// The legacy Flash kind; the loader drops such elements.
class SkinElementSwf : public SkinElementResizable
{
    Q_OBJECT
public:
    explicit SkinElementSwf(QSharedPointer<Skin> skin);
    SkinElementSwf(const SkinElementSwf& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeSwf; }

    bool firstFrame = false;
    bool unloadOnHide = true;
    QByteArray imageNormal;
};
