#include "vsrconfigskinelementlogicexpression.h"

#include "vsrconfigskinchildren.h"

VsrConfigSkinElementLogicExpression::VsrConfigSkinElementLogicExpression(QDomNode node)
    : ZqConfigNode(node)
{
    createCfgChilds();
}

VsrConfigSkinElementLogicExpression::~VsrConfigSkinElementLogicExpression()
{
    VsrConfigSkinElementLogicExpression::deleteCfgChilds();
}

void VsrConfigSkinElementLogicExpression::deleteCfgChilds()
{
    deleteChildNodes(conditions);
}

void VsrConfigSkinElementLogicExpression::createCfgChilds()
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("condition"))
            conditions.append(adoptChildNode(this, new VsrConfigSkinElementLogicCondition(e)));
    }
}

VsrConfigSkinElementLogicCondition* VsrConfigSkinElementLogicExpression::addChildLogicCondition()
{
    return appendChildNode(this, conditions, QStringLiteral("condition"));
}

QString VsrConfigSkinElementLogicExpression::newValue()
{
    return readValueString("newvalue", QString());
}

void VsrConfigSkinElementLogicExpression::setNewValue(const QString& value)
{
    writeValueString("newvalue", value);
}
