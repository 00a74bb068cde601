#include "skinelementlogiccondition.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelementlogiccondition.h"

SkinElementLogicCondition::SkinElementLogicCondition(QSharedPointer<SkinElementLogicExpression>)
{
}

void SkinElementLogicCondition::loadCfg(VsrConfigSkinElementLogicCondition* node)
{
    logicTrigger = SkinKeywords::read(node, "logictrigger", logicTriggerMap, QStringLiteral("playerwidth"),
                                      SkinElementLogicTrigger(0));
    logicComparison = SkinKeywords::read(node, "logiccomparison", logicComparisonMap, QStringLiteral("equal"),
                                         SkinElementLogicComparison(0));
    compareValue = node->readValueString("comparevalue", QString());
    logicOperator = SkinKeywords::read(node, "logicoperator", logicOperatorMap, QStringLiteral("and"),
                                       SkinElementLogicOperator(0));
    variableName = node->readValueString("variablename", QString());
    placeholderName = node->readValueString("placeholdername", QString());
}

void SkinElementLogicCondition::saveCfg(VsrConfigSkinElementLogicCondition* node) const
{
    SkinKeywords::write(node, "logictrigger", logicTriggerMap, logicTrigger);
    SkinKeywords::write(node, "logiccomparison", logicComparisonMap, logicComparison);
    node->writeValueString("comparevalue", compareValue);
    SkinKeywords::write(node, "logicoperator", logicOperatorMap, logicOperator);
    node->writeValueString("variablename", variableName);
    node->writeValueString("placeholdername", placeholderName);
}

bool SkinElementLogicCondition::operator==(const SkinElementLogicCondition& other) const
{
    return logicTrigger == other.logicTrigger && logicComparison == other.logicComparison
        && compareValue == other.compareValue && logicOperator == other.logicOperator
        && variableName == other.variableName;
}
