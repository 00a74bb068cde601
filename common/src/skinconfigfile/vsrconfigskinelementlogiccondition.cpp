#include "vsrconfigskinelementlogiccondition.h"

VsrConfigSkinElementLogicCondition::VsrConfigSkinElementLogicCondition(QDomNode node)
    : ZqConfigNode(node)
{
}

VsrConfigSkinElementLogicCondition::~VsrConfigSkinElementLogicCondition()
{
}

QString VsrConfigSkinElementLogicCondition::compareValue()
{
    return readValueString("comparevalue", QString());
}

void VsrConfigSkinElementLogicCondition::setCompareValue(const QString& value)
{
    writeValueString("comparevalue", value);
}

QString VsrConfigSkinElementLogicCondition::variableName()
{
    return readValueString("variablename", QString());
}

void VsrConfigSkinElementLogicCondition::setVariableName(const QString& value)
{
    writeValueString("variablename", value);
}

QString VsrConfigSkinElementLogicCondition::placeholderName()
{
    return readValueString("placeholdername", QString());
}

void VsrConfigSkinElementLogicCondition::setPlaceholderName(const QString& value)
{
    writeValueString("placeholdername", value);
}
