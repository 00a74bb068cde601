#include "skinexternalizedcolor.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinexternalizedcolor.h"
#include "skinconfigfile/vsrconfigskinexternalizedsubcolor.h"

void SkinExternalizedColor::save(VsrConfigSkinExternalizedColor* node) const
{
    node->writeValueString("title", title);
    node->writeValueInteger("withalpha", withAlpha);
    for (const SubColor& sub : subColors) {
        VsrConfigSkinExternalizedSubColor* subNode = node->addNewSubColor();
        subNode->writeValueColor("color", sub.first);
        SkinKeywords::write(subNode, "colorcategory", skinColorCategoryMap, sub.second.first);
        subNode->writeValueStringList("skinelements", sub.second.second);
    }
}

void SkinExternalizedColor::load(VsrConfigSkinExternalizedColor* node)
{
    title = node->readValueString("title", QString());
    withAlpha = node->readValueInteger("withalpha", 0) != 0;
    for (VsrConfigSkinExternalizedSubColor* subNode : std::as_const(node->subColors)) {
        const QColor color = subNode->readValueColor("color", QColor(Qt::white));
        const SkinColorCategory category = SkinKeywords::read(subNode, "colorcategory", skinColorCategoryMap,
                                                              QStringLiteral("master"), SkinColorCategory(0));
        subColors.append({color, {category, subNode->readValueStringList("skinelements", QStringList())}});
    }
}
