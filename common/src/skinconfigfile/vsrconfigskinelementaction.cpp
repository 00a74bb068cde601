#include "vsrconfigskinelementaction.h"

#include "vsrconfigskinchildren.h"

VsrConfigSkinElementAction::VsrConfigSkinElementAction(QDomNode node)
    : ZqConfigNode(node)
{
    createCfgChilds();
}

VsrConfigSkinElementAction::~VsrConfigSkinElementAction()
{
    VsrConfigSkinElementAction::deleteCfgChilds();
}

void VsrConfigSkinElementAction::deleteCfgChilds()
{
    deleteChildNodes(filterExpressions);
}

void VsrConfigSkinElementAction::createCfgChilds()
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("filterexpression"))
            filterExpressions.append(adoptChildNode(this, new VsrConfigSkinElementLogicExpression(e)));
    }
}

VsrConfigSkinElementLogicExpression* VsrConfigSkinElementAction::addChildFilterExpression()
{
    return appendChildNode(this, filterExpressions, QStringLiteral("filterexpression"));
}

QString VsrConfigSkinElementAction::actionValue()
{
    return readValueString("actionvalue", QString());
}

void VsrConfigSkinElementAction::setActionValue(const QString& value)
{
    writeValueString("actionvalue", value);
}

QString VsrConfigSkinElementAction::actionValue2()
{
    return readValueString("actionvalue2", QString());
}

void VsrConfigSkinElementAction::setActionValue2(const QString& value)
{
    writeValueString("actionvalue2", value);
}

QString VsrConfigSkinElementAction::actionTarget()
{
    return readValueString("actiontarget", QString());
}

void VsrConfigSkinElementAction::setActionTarget(const QString& value)
{
    writeValueString("actiontarget", value);
}

QString VsrConfigSkinElementAction::actionVariableName()
{
    return readValueString("actionvariablename", QString());
}

void VsrConfigSkinElementAction::setActionVariableName(const QString& value)
{
    writeValueString("actionvariablename", value);
}

int VsrConfigSkinElementAction::actionTransitionTime()
{
    return readValueInteger("actiontransitiontime", -1);
}

void VsrConfigSkinElementAction::setActionTransitionTime(int value)
{
    writeValueInteger("actiontransitiontime", value);
}

int VsrConfigSkinElementAction::actionTransitionDelay()
{
    return readValueInteger("actiontransitiondelay", 0);
}

void VsrConfigSkinElementAction::setActionTransitionDelay(int value)
{
    writeValueInteger("actiontransitiondelay", value);
}
