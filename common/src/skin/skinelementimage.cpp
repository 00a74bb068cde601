#include "skinelementimage.h"

#include "skinkeywords.h"
#include "skinxmlvalues.h"
#include "skinconfigfile/vsrconfigskinelement.h"
#include "zipfile/zipfile.h"

SkinElementImage::SkinElementImage(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
    images.append(QSharedPointer<ZqSkinImage>::create());
}

SkinElementImage::SkinElementImage(const SkinElementImage& other)
    : SkinElementResizable(other)
    , firstFrame(other.firstFrame)
    , imageFormat(other.imageFormat)
    , quality(other.quality)
    , altText(other.altText)
    , lazyLoading(other.lazyLoading)
{
    images.append(QSharedPointer<ZqSkinImage>::create(*other.images.value(0)));
}

SkinElementImage::SkinElementImage(const SkinElementResizable& other)
    : SkinElementResizable(other)
{
    images.append(QSharedPointer<ZqSkinImage>::create());
}

bool SkinElementImage::hitTest(int px, int py, bool permeableFlag, QSharedPointer<SkinElement> expanded)
{
    const bool hit = SkinElement::hitTest(px, py, permeableFlag, expanded);
    if (!permeableFlag || !hit)
        return hit;
    const QImage& picture = images.value(0)->image;
    if (picture.isNull())
        return true;
    if (w() <= 0 || h() <= 0)
        return false;
    const int ix = int(float(px - x()) * picture.width() / w());
    const int iy = int(float(py - y()) * picture.height() / h());
    if (!picture.valid(ix, iy))
        return false;
    return qAlpha(picture.pixel(ix, iy)) > 0;
}

void SkinElementImage::savePicture(VsrConfigSkinElement* node, ZipFile* archive, const QByteArray& key,
                                   const QString& suffix, const ZqSkinImage& picture)
{
    SkinXmlValues::writeData(node, key, archive, QStringLiteral("%1%2.%3").arg(uid, suffix, picture.format()),
                             picture.binData());
}

void SkinElementImage::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeImage);
    node->writeValueInteger("firstframe", firstFrame);
    savePicture(node, archive, "image", QString(), *images.value(0));
    node->writeValueInteger("quality", quality);
    node->writeValueInteger("imageformat", imageFormat);
    node->writeValueString("alttext", altText);
    node->writeValueInteger("lazyloading", lazyLoading);
    node->writeValueString("imagenormalsource", images.value(0)->sourceFile);
}

void SkinElementImage::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    firstFrame = node->readValueInteger("firstframe", 0) != 0;
    const QString value = node->readValueString("image", QString());
    if (!value.isEmpty())
        loadConfigImage(archive, value, 0);
    quality = node->readValueInteger("quality", 90);
    imageFormat = node->readValueInteger("imageformat", 0);
    altText = node->readValueString("alttext", QString());
    lazyLoading = node->readValueInteger("lazyloading", 0) != 0;
    images.value(0)->sourceFile = node->readValueString("imagenormalsource", QString());
}

void SkinElementImage::loadConfigImage(ZipFile* zip, const QString& value, int index)
{
    const QSharedPointer<ZqSkinImage> picture = images.value(index);
    if (!picture)
        return;
    if (zip)
        picture->setRawImage(zip->getFileData(value), value);
    else
        picture->setRawImage(QByteArray::fromBase64(value.toLatin1()), QString());
}
