#include "skinelementbutton.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementButton::SkinElementButton(QSharedPointer<Skin> skin)
    : SkinElementImage(skin)
{
    handCursor = true;
    cursor = ElementCursorPointer;
    images.append(QSharedPointer<ZqSkinImage>::create());
    images.append(QSharedPointer<ZqSkinImage>::create());
}

SkinElementButton::SkinElementButton(const SkinElementButton& other)
    : SkinElementImage(other)
{
    images.append(QSharedPointer<ZqSkinImage>::create(*other.images.value(1)));
    images.append(QSharedPointer<ZqSkinImage>::create(*other.images.value(2)));
}

SkinElementButton::SkinElementButton(const SkinElementImage& other)
    : SkinElementImage(other)
{
    images.append(QSharedPointer<ZqSkinImage>::create());
    images.append(QSharedPointer<ZqSkinImage>::create());
}

SkinElementButton::SkinElementButton(const SkinElementResizable& other)
    : SkinElementImage(other)
{
    images.append(QSharedPointer<ZqSkinImage>::create());
    images.append(QSharedPointer<ZqSkinImage>::create());
}

void SkinElementButton::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementImage::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeButton);
    node->writeValueString("imageoversource", images.value(1)->sourceFile);
    node->writeValueString("imageactivesource", images.value(2)->sourceFile);
    if (!images.value(1)->image.isNull())
        savePicture(node, archive, "imageover", QStringLiteral("__o"), *images.value(1));
    if (!images.value(2)->image.isNull())
        savePicture(node, archive, "imageactive", QStringLiteral("__a"), *images.value(2));
}

void SkinElementButton::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementImage::load(node, archive);
    images.value(1)->sourceFile = node->readValueString("imageoversource", QString());
    images.value(2)->sourceFile = node->readValueString("imageactivesource", QString());
    const QString over = node->readValueString("imageover", QString());
    if (!over.isEmpty())
        loadConfigImage(archive, over, 1);
    const QString active = node->readValueString("imageactive", QString());
    if (!active.isEmpty())
        loadConfigImage(archive, active, 2);
}
