#include "skinelementmodifier.h"

#include "skinelement.h"
#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelementmodifier.h"

SkinElementModifier::SkinElementModifier(QSharedPointer<SkinElement> owner)
    : element(owner)
{
}

void SkinElementModifier::loadCfg(VsrConfigSkinElementModifier* node)
{
    type = SkinKeywords::read(node, "type", modifierTypeMap, QStringLiteral("none"), SkinElementModifierType(0));
    source = SkinKeywords::read(node, "source", modifierSourceMap, QStringLiteral("none"), SkinElementModifierSource(0));
    factor = float(node->readValueFloat("factor", 1.0));
    offset = float(node->readValueFloat("offset", 0.0));
}

void SkinElementModifier::saveCfg(VsrConfigSkinElementModifier* node) const
{
    SkinKeywords::write(node, "type", modifierTypeMap, type);
    SkinKeywords::write(node, "source", modifierSourceMap, source);
    node->writeValueFloat("offset", offset);
    node->writeValueFloat("factor", factor);
}
