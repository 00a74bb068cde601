#include "vsrconfigskinelementmodifier.h"

VsrConfigSkinElementModifier::VsrConfigSkinElementModifier(QDomNode node)
    : ZqConfigNode(node)
{
}

VsrConfigSkinElementModifier::~VsrConfigSkinElementModifier()
{
}

float VsrConfigSkinElementModifier::offset()
{
    return float(readValueFloat("offset", 0));
}

void VsrConfigSkinElementModifier::setOffset(double value)
{
    writeValueFloat("offset", float(value));
}

float VsrConfigSkinElementModifier::factor()
{
    return float(readValueFloat("factor", 1));
}

void VsrConfigSkinElementModifier::setFactor(double value)
{
    writeValueFloat("factor", float(value));
}
