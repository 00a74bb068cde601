#include "skinelementresizable.h"

#include "skin.h"
#include "skinkeywords.h"
#include "skinxmlvalues.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementResizable::SkinElementResizable(QSharedPointer<Skin> skin)
    : SkinElement(skin)
{
}

SkinElementResizable::SkinElementResizable(const SkinElementResizable& other) = default;

float SkinElementResizable::w() const
{
    if (!skinSPtr())
        return 0;
    if (wUnit == ElementUnitPixels)
        return width;
    return referenceWidth() * width / 100.0f;
}

float SkinElementResizable::h() const
{
    if (!skinSPtr())
        return 0;
    if (hUnit == ElementUnitPixels)
        return height;
    return referenceHeight() * height / 100.0f;
}

float SkinElementResizable::wInPercent() const
{
    const QSharedPointer<SkinElement> p = parent();
    return p ? w() / p->w() * 100.0f : 0.0f;
}

float SkinElementResizable::hInPercent() const
{
    const QSharedPointer<SkinElement> p = parent();
    return p ? h() / p->h() * 100.0f : 0.0f;
}

void SkinElementResizable::setW(float value, bool force)
{
    if (value > 5 || force)
        width = value;
}

void SkinElementResizable::setH(float value, bool force)
{
    if (value > 5 || force)
        height = value;
}

void SkinElementResizable::setWInPixel(int px)
{
    if (!skinSPtr())
        return;
    if (wUnit == ElementUnitPixels)
        width = float(px);
    else if (referenceWidth() != 0)
        width = float(px) / referenceWidth() * 100.0f;
}

void SkinElementResizable::setHInPixel(int px)
{
    if (!skinSPtr())
        return;
    if (hUnit == ElementUnitPixels)
        height = float(px);
    else if (referenceHeight() != 0)
        height = float(px) / referenceHeight() * 100.0f;
}

void SkinElementResizable::setRect(QRectF r)
{
    // A percentage of a parent without size is no size at all: such sizes stay.
    const float refW = referenceWidth();
    const float refH = referenceHeight();
    const float wCandidate = wUnit == ElementUnitPixels ? float(r.width()) : refW != 0 ? float(r.width()) / refW * 100.0f : 0;
    if (wCandidate > 5)
        width = wCandidate;
    const float hCandidate = hUnit == ElementUnitPixels ? float(r.height()) : refH != 0 ? float(r.height()) / refH * 100.0f : 0;
    if (hCandidate > 5)
        height = hCandidate;
    setX(float(r.left()));
    setY(float(r.top()));
}

void SkinElementResizable::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElement::save(node, archive, counter);
    if (!own)
        return;
    node->writeValueFloat("width", width);
    node->writeValueFloat("height", height);
    node->writeValueString("widthcss", widthCSS);
    node->writeValueString("heightcss", heightCSS);
    node->writeValueInteger("usewidthcss", useWidthCSS);
    node->writeValueInteger("useheightcss", useHeightCSS);
    SkinKeywords::setUnit(node, "wunit", wUnit);
    SkinKeywords::setUnit(node, "hunit", hUnit);
    node->writeValueInteger("mask", mask);
    node->writeValueInteger("imageborderradius", imageBorderRadius);
    node->writeValueInteger("splitimageborderradius", splitImageBorderRadius);
    SkinXmlValues::writeIntList(node, "imageborderradiussplitvalues", imageBorderRadiusSplitValues);
}

void SkinElementResizable::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElement::load(node, archive);
    width = float(node->readValueFloat("width", 0));
    height = float(node->readValueFloat("height", 0));
    widthCSS = node->readValueString("widthcss", QString());
    heightCSS = node->readValueString("heightcss", QString());
    useWidthCSS = node->readValueInteger("usewidthcss", 0) != 0;
    useHeightCSS = node->readValueInteger("useheightcss", 0) != 0;
    wUnit = SkinKeywords::unit(node, "wunit");
    hUnit = SkinKeywords::unit(node, "hunit");
    mask = node->readValueInteger("mask", 0) != 0;
    imageBorderRadius = node->readValueInteger("imageborderradius", 0);
    splitImageBorderRadius = node->readValueInteger("splitimageborderradius", 0) != 0;
    SkinXmlValues::readIntList4(node, "imageborderradiussplitvalues", imageBorderRadiusSplitValues);
}
