#pragma once

#include "skinelementresizable.h"

// A video player for a file, an address, YouTube or Vimeo.
class SkinElementVideo : public SkinElementResizable
{
    Q_OBJECT
public:
    explicit SkinElementVideo(QSharedPointer<Skin> skin);
    SkinElementVideo(const SkinElementVideo& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeVideo; }

    SkinElementVideoType videoType = ElementVideoTypeFile;
    QString fileOrUrl;
    QString videoId;
    QString posterFile;
    bool autoplay = true;
    bool videoControls = false;
    bool loop = false;
    bool muted = false;
    bool unloadOnHide = true;
};
