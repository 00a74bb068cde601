#include "vsrconfigskinelementlogic.h"

#include "vsrconfigskinchildren.h"

VsrConfigSkinElementLogic::VsrConfigSkinElementLogic(QDomNode node)
    : ZqConfigNode(node)
{
    createCfgChilds();
}

VsrConfigSkinElementLogic::~VsrConfigSkinElementLogic()
{
    VsrConfigSkinElementLogic::deleteCfgChilds();
}

void VsrConfigSkinElementLogic::deleteCfgChilds()
{
    deleteChildNodes(expressions);
}

void VsrConfigSkinElementLogic::createCfgChilds()
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("expression"))
            expressions.append(adoptChildNode(this, new VsrConfigSkinElementLogicExpression(e)));
    }
}

VsrConfigSkinElementLogicExpression* VsrConfigSkinElementLogic::addChildLogicExpression()
{
    return appendChildNode(this, expressions, QStringLiteral("expression"));
}

bool VsrConfigSkinElementLogic::transitionEnabled()
{
    return readValueInteger("transitionenabled", 0) != 0;
}

void VsrConfigSkinElementLogic::setTransitionEnabled(bool value)
{
    writeValueInteger("transitionenabled", value ? 1 : 0);
}

int VsrConfigSkinElementLogic::transitionTime()
{
    return readValueInteger("transitiontime", 1000);
}

void VsrConfigSkinElementLogic::setTransitionTime(int value)
{
    writeValueInteger("transitiontime", value);
}

int VsrConfigSkinElementLogic::transitionDelay()
{
    return readValueInteger("transitiondelay", 0);
}

void VsrConfigSkinElementLogic::setTransitionDelay(int value)
{
    writeValueInteger("transitiondelay", value);
}

bool VsrConfigSkinElementLogic::additiveMode()
{
    return readValueInteger("additivemode", 0) != 0;
}

void VsrConfigSkinElementLogic::setAdditiveMode(bool value)
{
    writeValueInteger("additivemode", value ? 1 : 0);
}
