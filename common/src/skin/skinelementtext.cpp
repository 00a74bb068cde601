#include "skinelementtext.h"

#include "skin.h"
#include "skinkeywords.h"
#include "skinxmlvalues.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementText::SkinElementText(QSharedPointer<Skin> skin)
    : SkinElementRectangle(skin)
{
}

int SkinElementText::paddingHorCombined() const
{
    return splitPadding ? paddingSplitValues.value(3) + paddingSplitValues.value(1) : 2 * padding;
}

int SkinElementText::paddingVertCombined() const
{
    return splitPadding ? paddingSplitValues.value(2) + paddingSplitValues.value(0) : 2 * padding;
}

void SkinElementText::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementRectangle::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeText);
    node->writeValueString("text", text);
    node->writeValueInteger("textalign", textAlign);
    node->writeValueInteger("textalignvert", textAlignVert);
    node->writeValueColor("textcolor", textColor);
    node->writeValueInteger("defaultfont", defaultFont);
    node->writeValueInteger("fontsize", fontSize);
    SkinKeywords::write(node, "fontweight", elementTextWeightMap, fontWeight);
    node->writeValueInteger("autosize", autoSize);
    node->writeValueInteger("wordwrap", wordWrap);
    node->writeValueInteger("scrollbar", scrollBar);
    node->writeValueInteger("elide", elide);
    node->writeValueInteger("splitpadding", splitPadding);
    node->writeValueInteger("padding", padding);
    SkinXmlValues::writeIntList(node, "paddingsplitvalues", paddingSplitValues);
}

void SkinElementText::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementRectangle::load(node, archive);
    text = node->readValueString("text", QString());
    textAlign = node->readValueInteger("textalign", 1);
    textAlignVert = node->readValueInteger("textalignvert", 0);
    textColor = node->readValueColor("textcolor", QColor(0, 0, 0));
    defaultFont = node->readValueInteger("defaultfont", 1) != 0;
    fontSize = node->readValueInteger("fontsize", 14);
    fontWeight = SkinKeywords::read(node, "fontweight", elementTextWeightMap, QStringLiteral("inherit"),
                                    ElementTextWeightNormal);
    autoSize = node->readValueInteger("autosize", 0) != 0;
    wordWrap = node->readValueInteger("wordwrap", 0) != 0;
    scrollBar = node->readValueInteger("scrollbar", 0) != 0;
    elide = node->readValueInteger("elide", 0) != 0;
    padding = node->readValueInteger("padding", 0);
    splitPadding = node->readValueInteger("splitpadding", 0) != 0;
    if (node->readValueStringList("paddingsplitvalues", QStringList()).size() == 4) {
        SkinXmlValues::readIntList4(node, "paddingsplitvalues", paddingSplitValues);
        return;
    }
    // Version 3 and older stored one padding for top and bottom and one for left and right.
    const QSharedPointer<Skin> s = skinSPtr();
    if (s && s->version <= 3) {
        const int tb = node->readValueInteger("paddingtb", 0);
        const int lr = node->readValueInteger("paddinglr", 1);
        paddingSplitValues = {tb, lr, tb, lr};
        splitPadding = tb != 0 || lr != 0;
    }
}
