#include "skinelementhotspot.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"

SkinElementHotspot::SkinElementHotspot(QSharedPointer<Skin> skin)
    : SkinElement(skin)
{
}

QRect SkinElementHotspot::selectRect(bool)
{
    return QRect(int(x() - 10.0f), int(y() - 10.0f), 20, 20);
}

void SkinElementHotspot::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElement::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeHotspot);
    node->writeValueInteger("distort", distort);
    node->writeValueFloat("distortdistance", distortDistance);
}

void SkinElementHotspot::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    SkinElement::load(node, archive);
    distort = node->readValueInteger("distort", 0) != 0;
    distortDistance = float(node->readValueFloat("distortdistance", 500));
}
