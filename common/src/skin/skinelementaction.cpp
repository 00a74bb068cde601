#include "skinelementaction.h"

#include "skinelement.h"
#include "skinelementlogiccondition.h"
#include "skinelementlogicexpression.h"
#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelementaction.h"
#include "skinconfigfile/vsrconfigskinelementlogiccondition.h"
#include "skinconfigfile/vsrconfigskinelementlogicexpression.h"

SkinElementAction::SkinElementAction(QSharedPointer<SkinElement> owner)
    : element(owner)
{
}

void SkinElementAction::loadCfg(VsrConfigSkinElementAction* node)
{
    actionSource = SkinKeywords::actionSource(node);
    actionType = SkinKeywords::actionType(node);
    actionValue = node->readValueString("actionvalue", QString());
    actionValue2 = node->readValueString("actionvalue2", QString());
    actionTarget = node->readValueString("actiontarget", QString());
    actionTransitionTime = node->readValueInteger("actiontransitiontime", -1);
    actionTransitionTimingFunction = SkinKeywords::read(node, "actiontransitiontimingfunction", timingFunctionMap,
                                                        timingFunctionMap.value(SkinElementTimingFunction(3)),
                                                        SkinElementTimingFunction(3));
    actionTransitionDelay = node->readValueInteger("actiontransitiondelay", 0);
    actionVariableName = node->readValueString("actionvariablename", QString());
    for (VsrConfigSkinElementLogicExpression* expressionNode : std::as_const(node->filterExpressions)) {
        auto expression = QSharedPointer<SkinElementLogicExpression>::create(&filterExpressions, element.toStrongRef());
        for (VsrConfigSkinElementLogicCondition* conditionNode : std::as_const(expressionNode->conditions)) {
            auto condition = QSharedPointer<SkinElementLogicCondition>::create(expression);
            condition->loadCfg(conditionNode);
            expression->conditions.append(condition);
        }
        filterExpressions.append(expression);
    }
}

void SkinElementAction::saveCfg(VsrConfigSkinElementAction* node) const
{
    SkinKeywords::setActionSource(node, actionSource);
    SkinKeywords::setActionType(node, actionType);
    node->writeValueString("actionvalue", actionValue);
    node->writeValueString("actionvalue2", actionValue2);
    node->writeValueString("actiontarget", actionTarget);
    node->writeValueInteger("actiontransitiontime", actionTransitionTime);
    SkinKeywords::write(node, "actiontransitiontimingfunction", timingFunctionMap, actionTransitionTimingFunction);
    node->writeValueInteger("actiontransitiondelay", actionTransitionDelay);
    node->writeValueString("actionvariablename", actionVariableName);
    for (const QSharedPointer<SkinElementLogicExpression>& expression : filterExpressions) {
        VsrConfigSkinElementLogicExpression* expressionNode = node->addChildFilterExpression();
        for (const QSharedPointer<SkinElementLogicCondition>& condition : std::as_const(expression->conditions))
            condition->saveCfg(expressionNode->addChildLogicCondition());
    }
}
