#pragma once

#include "skinelementresizable.h"

#include <QImage>

// An SVG picture with normal, mouse-over and active documents.
class SkinElementSvg : public SkinElementResizable
{
    Q_OBJECT
public:
    explicit SkinElementSvg(QSharedPointer<Skin> skin);
    SkinElementSvg(const SkinElementSvg& other) = default;

    void save(VsrConfigSkinElement* node, ZipFile* archive, int* counter) override;
    void load(VsrConfigSkinElement* node, ZipFile* archive) override;
    SkinElementType elementType() const override { return ElementTypeSvg; }

    void updatePreview();
    void adjustSvgRect(QRect& rect, double aspect);

    bool firstFrame = false;
    QString altText;
    bool svgConvertToShapes = false;
    QString imageNormalSourceFile;
    QString imageOverSourceFile;
    QString imageActiveSourceFile;
    QByteArray imageNormal;
    QByteArray imageOver;
    QByteArray imageActive;
    QImage previewNormal;
    QImage previewOver;
    QImage previewActive;
};
