#include "skinelementsvg.h"

#include "skinkeywords.h"
#include "skinxmlvalues.h"
#include "skinconfigfile/vsrconfigskinelement.h"
#include "zqskinimage.h"

SkinElementSvg::SkinElementSvg(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
}

void SkinElementSvg::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeSvg);
    node->writeValueInteger("firstframe", firstFrame);
    node->writeValueString("alttext", altText);
    node->writeValueInteger("svgconverttoshapes", svgConvertToShapes);
    node->writeValueString("imagenormalsource", imageNormalSourceFile);
    node->writeValueString("imageoversource", imageOverSourceFile);
    node->writeValueString("imageactivesource", imageActiveSourceFile);
    SkinXmlValues::writeData(node, "image", archive, uid + QStringLiteral(".svg"), imageNormal);
    if (!imageOver.isEmpty())
        SkinXmlValues::writeData(node, "imageover", archive, uid + QStringLiteral("__o.svg"), imageOver);
    if (!imageActive.isEmpty())
        SkinXmlValues::writeData(node, "imageactive", archive, uid + QStringLiteral("__a.svg"), imageActive);
}

void SkinElementSvg::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    firstFrame = node->readValueInteger("firstframe", 0) != 0;
    altText = node->readValueString("alttext", QString());
    svgConvertToShapes = node->readValueInteger("svgconverttoshapes", 0) != 0;
    imageNormalSourceFile = node->readValueString("imagenormalsource", QString());
    imageOverSourceFile = node->readValueString("imageoversource", QString());
    imageActiveSourceFile = node->readValueString("imageactivesource", QString());
    SkinXmlValues::readData(node, "image", archive, imageNormal);
    SkinXmlValues::readData(node, "imageover", archive, imageOver);
    SkinXmlValues::readData(node, "imageactive", archive, imageActive);
}

void SkinElementSvg::updatePreview()
{
    previewNormal = imageNormal.isEmpty() ? QImage() : svgToImage(imageNormal, QSize(-1, -1));
    previewOver = imageOver.isEmpty() ? QImage() : svgToImage(imageOver, QSize(-1, -1));
    previewActive = imageActive.isEmpty() ? QImage() : svgToImage(imageActive, QSize(-1, -1));
}

void SkinElementSvg::adjustSvgRect(QRect& r, double aspect)
{
    const float ratio = w() / h();
    if (!qFuzzyCompare(double(ratio), aspect)) {
        if (ratio > aspect) {
            r.setHeight(int(h()));
            r.setWidth(int(aspect * h()));
        } else {
            r.setWidth(int(w()));
            r.setHeight(int(w() / aspect));
        }
    }
    const QRect box = rect();
    if (r.width() != box.width()) {
        const int d = (box.width() - r.width()) / 2;
        r.translate(d, 0);
    }
    if (r.height() != box.height()) {
        const int d = (box.height() - r.height()) / 2;
        r.translate(0, d);
    }
}
