#include "skinelementswf.h"

#include "skinkeywords.h"
#include "skinxmlvalues.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementSwf::SkinElementSwf(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
}

void SkinElementSwf::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    node->writeValueInteger("firstframe", firstFrame);
    node->writeValueInteger("unloadonhide", unloadOnHide);
    SkinKeywords::setElementType(node, ElementTypeSwf);
    SkinXmlValues::writeData(node, "image", archive, uid + QStringLiteral(".swf"), imageNormal);
}

void SkinElementSwf::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    firstFrame = node->readValueInteger("firstframe", 0) != 0;
    unloadOnHide = node->readValueInteger("unloadonhide", 1) != 0;
    SkinXmlValues::readData(node, "image", archive, imageNormal);
}
