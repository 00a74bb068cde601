#include "skinelementrectangle.h"

#include "skinkeywords.h"
#include "skinxmlvalues.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementRectangle::SkinElementRectangle(QSharedPointer<Skin> skin)
    : SkinElementAbstractRectangle(skin)
{
}

void SkinElementRectangle::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementAbstractRectangle::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeRectangle);
    node->writeValueInteger("borderradius", borderRadius);
    node->writeValueInteger("splitborderradius", splitBorderRadius);
    SkinXmlValues::writeIntList(node, "borderradiussplitvalues", borderRadiusSplitValues);
}

void SkinElementRectangle::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementAbstractRectangle::load(node, archive);
    borderRadius = node->readValueInteger("borderradius", 0);
    splitBorderRadius = node->readValueInteger("splitborderradius", 0) != 0;
    SkinXmlValues::readIntList4(node, "borderradiussplitvalues", borderRadiusSplitValues);
}
