#pragma once

#include "skinelementimage.h"

#include <QDateTime>

// An image rendered from a view of a tour node; the picture is never stored.
class SkinElementNodeImage : public SkinElementImage
{
    Q_OBJECT
public:
    explicit SkinElementNodeImage(QSharedPointer<Skin> skin);
    SkinElementNodeImage(const SkinElementNodeImage& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeNodeimage; }

    void generateNodeImage();
    // The picture shown while no node can be rendered.
    static QImage placeholderImage();

    QString nodeImageNodeId = QStringLiteral("");
    int nodeImageThumbnailType = 6;
    int nodeImageView = 0;
    float nodeImagePan = 0;
    float nodeImageTilt = 0;
    float nodeImageRoll = 0;
    float nodeImageFov = 70;
    QDateTime timestamp;
};
