#include "skinelementcontainer.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementContainer::SkinElementContainer(QSharedPointer<Skin> skin)
    : SkinElementResizable(skin)
{
    permeable = true;
}

void SkinElementContainer::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeContainer);
    node->writeValueInteger("usesafearea", useSafeArea);
}

void SkinElementContainer::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElementResizable::load(node, archive);
    useSafeArea = node->readValueInteger("usesafearea", 0) != 0;
}
