#include "skinelementabstractrectangle.h"

#include "skinkeywords.h"
#include "skinxmlvalues.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementAbstractRectangle::SkinElementAbstractRectangle(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
}

SkinElementAbstractRectangle::SkinElementAbstractRectangle(const SkinElementAbstractRectangle& other) = default;

int SkinElementAbstractRectangle::borderWidthHorCombined() const
{
    return splitBorderWidth ? borderWidthSplitValues.value(3) + borderWidthSplitValues.value(1) : 2 * m_borderWidth;
}

int SkinElementAbstractRectangle::borderWidthVertCombined() const
{
    return splitBorderWidth ? borderWidthSplitValues.value(2) + borderWidthSplitValues.value(0) : 2 * m_borderWidth;
}

bool SkinElementAbstractRectangle::borderTransparent() const
{
    if (splitBorderColor) {
        for (const QColor& c : borderColorSplitValues) {
            if (c.alphaF() < 1.0)
                return true;
        }
        return false;
    }
    return borderColor.alphaF() < 1.0;
}

QRect SkinElementAbstractRectangle::selectRect(bool)
{
    return QRect(int(x() - 2), int(y() - 2), int(w() + borderWidthHorCombined() + 2),
                 int(h() + borderWidthVertCombined() + 2));
}

void SkinElementAbstractRectangle::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeRectangle);
    node->writeValueColor("bordercolor", borderColor);
    node->writeValueInteger("splitbordercolor", splitBorderColor);
    SkinXmlValues::writeColorList(node, "bordercolorsplitvalues", borderColorSplitValues);
    node->writeValueColor("backgroundcolor", backgroundColor);
    node->writeValueInteger("borderwidth", borderWidth());
    node->writeValueInteger("splitborderwidth", splitBorderWidth);
    SkinXmlValues::writeIntList(node, "borderwidthsplitvalues", borderWidthSplitValues);
    node->writeValueInteger("backgroundenabled", backgroundEnabled);
}

void SkinElementAbstractRectangle::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    borderColor = node->readValueColor("bordercolor", QColor(0, 0, 0));
    splitBorderColor = node->readValueInteger("splitbordercolor", 0) != 0;
    SkinXmlValues::readColorList4(node, "bordercolorsplitvalues", borderColorSplitValues);
    m_borderWidth = node->readValueInteger("borderwidth", 1);
    splitBorderWidth = node->readValueInteger("splitborderwidth", 0) != 0;
    SkinXmlValues::readIntList4(node, "borderwidthsplitvalues", borderWidthSplitValues);
    backgroundColor = node->readValueColor("backgroundcolor", QColor(255, 255, 255));
    backgroundEnabled = node->readValueInteger("backgroundenabled", 1) != 0;
}
