#include "skinelementlogicblock.h"

#include "skin.h"
#include "skinelement.h"
#include "skinelementlogiccondition.h"
#include "skinelementlogicexpression.h"
#include "skinelementresizable.h"
#include "skinkeywords.h"
#include "skinvariable.h"
#include "skinconfigfile/vsrconfigskinelementlogic.h"
#include "skinconfigfile/vsrconfigskinelementlogiccondition.h"
#include "skinconfigfile/vsrconfigskinelementlogicexpression.h"

SkinElementLogicBlock::SkinElementLogicBlock(QSharedPointer<SkinElement> owner, SkinElementLogicProperty property)
    : logicProperty(property)
    , element(owner)
{
}

SkinElementLogicBlock::SkinElementLogicBlock(SkinVariable* owner)
    : logicProperty(SkinElementLogicProperty(14))
    , transitionTime(0)
    , variable(owner)
{
}

SkinElementLogicBlock::SkinElementLogicBlock(const SkinElementLogicBlock& other)
    : logicProperty(other.logicProperty)
    , transitionEnabled(other.transitionEnabled)
    , transitionTime(other.transitionTime)
    , transitionTimingFunction(other.transitionTimingFunction)
    , transitionDelay(other.transitionDelay)
    , additiveMode(other.additiveMode)
    , element(other.element)
    , variable(other.variable)
{
    for (const QSharedPointer<SkinElementLogicExpression>& source : other.expressions) {
        auto copy = QSharedPointer<SkinElementLogicExpression>::create(*source);
        copy->logicBlock = this;
        copy->newValue = source->newValue;
        expressions.append(copy);
    }
}

SkinElementLogicBlock::~SkinElementLogicBlock() = default;

void SkinElementLogicBlock::loadCfg(VsrConfigSkinElementLogic* node)
{
    logicProperty = SkinKeywords::read(node, "logicproperty", logicPropertyMap, QStringLiteral("position"),
                                       SkinElementLogicProperty(0));
    transitionEnabled = node->readValueInteger("transitionenabled", 0) != 0;
    transitionTime = node->readValueInteger("transitiontime", 1000);
    transitionTimingFunction = SkinKeywords::read(node, "transitiontimingfunction", timingFunctionMap,
                                                  timingFunctionMap.value(SkinElementTimingFunction(0)),
                                                  SkinElementTimingFunction(0));
    transitionDelay = node->readValueInteger("transitiondelay", 0);
    additiveMode = node->readValueInteger("additivemode", 0) != 0;
    for (VsrConfigSkinElementLogicExpression* expressionNode : std::as_const(node->expressions)) {
        auto expression = QSharedPointer<SkinElementLogicExpression>::create(this, logicProperty);
        expression->newValue = expressionNode->readValueString("newvalue", QString());
        for (VsrConfigSkinElementLogicCondition* conditionNode : std::as_const(expressionNode->conditions)) {
            auto condition = QSharedPointer<SkinElementLogicCondition>::create(expression);
            condition->loadCfg(conditionNode);
            expression->conditions.append(condition);
        }
        expressions.append(expression);
    }
}

void SkinElementLogicBlock::saveCfg(VsrConfigSkinElementLogic* node) const
{
    SkinKeywords::write(node, "logicproperty", logicPropertyMap, logicProperty);
    node->writeValueInteger("transitionenabled", transitionEnabled);
    node->writeValueInteger("transitiontime", transitionTime);
    SkinKeywords::write(node, "transitiontimingfunction", timingFunctionMap, transitionTimingFunction);
    node->writeValueInteger("transitiondelay", transitionDelay);
    node->writeValueInteger("additivemode", additiveMode);
    for (const QSharedPointer<SkinElementLogicExpression>& expression : expressions) {
        VsrConfigSkinElementLogicExpression* expressionNode = node->addChildLogicExpression();
        expressionNode->writeValueString("newvalue", expression->newValue);
        for (const QSharedPointer<SkinElementLogicCondition>& condition : std::as_const(expression->conditions))
            condition->saveCfg(expressionNode->addChildLogicCondition());
    }
}

QSharedPointer<SkinElementLogicExpression>
SkinElementLogicBlock::getSkinElementLogicExpressionSPtr(SkinElementLogicExpression* expression) const
{
    for (const QSharedPointer<SkinElementLogicExpression>& entry : expressions) {
        if (entry && entry.data() == expression)
            return entry;
    }
    return {};
}

bool SkinElementLogicBlock::supportsAdditiveMode() const
{
    const QSharedPointer<SkinElement> e = element.toStrongRef();
    switch (int(logicProperty)) {
    case 0:
        return e && !e->useXPosCSS() && !e->useYPosCSS();
    case 1: {
        auto* resizable = e ? qobject_cast<SkinElementResizable*>(e.data()) : nullptr;
        return resizable && !resizable->useWidthCSS && !resizable->useHeightCSS;
    }
    case 3:
    case 17:
        return true;
    case 14:
        return variable && variable->type != SkinVariableBoolean;
    default:
        return false;
    }
}

static QList<int> triggerEvents(int trigger)
{
    switch (trigger) {
    case 0: case 1: case 22: return {0};
    case 2: return {7, 8};
    case 3: return {18};
    case 4: return {19};
    case 5: return {20};
    case 6: return {21};
    case 7: case 8: case 9: case 53: case 54: case 59: case 61: case 62: case 63: case 64: case 65: case 66:
        return {12};
    case 10: return {22};
    case 11: return {1, 10};
    case 12: return {2, 3};
    case 13: return {10, 31};
    case 14: case 29: case 44: case 67: case 68: return {10};
    case 15: return {10, 14};
    case 16: case 55: return {10, 15};
    case 17: return {10, 16};
    case 19: case 23: case 24: case 27: case 28: case 42: case 43: case 46: case 47: case 49: case 52: case 56:
    case 57: case 58: case 60:
        return {11};
    case 20: return {10, 17};
    case 21: return {13};
    case 25: return {11, 26};
    case 26: return {10, 27};
    case 30: return {11, 10, 33};
    case 31: case 32: case 33: case 34: case 48: return {28};
    case 35: case 36: return {30};
    case 37: return {11, 32};
    case 38: case 39: case 40: case 41: return {34};
    case 45: return {11, 35};
    case 50: return {11, 36};
    case 51: return {11, 10};
    case 69: return {10, 37};
    case 70: return {11, 38};
    default: return {};
    }
}

QSet<int> SkinElementLogicBlock::getLogicBlockEventsList(const QMap<int, QString>& variableEvents) const
{
    QSet<int> events;
    for (const QSharedPointer<SkinElementLogicExpression>& expression : expressions) {
        for (const QSharedPointer<SkinElementLogicCondition>& condition : std::as_const(expression->conditions)) {
            const int trigger = int(condition->logicTrigger);
            if (trigger != 18) {
                for (int event : triggerEvents(trigger))
                    events.insert(event);
                continue;
            }
            events.insert(11);
            events.insert(10);
            int variableEvent = 0;
            for (auto it = variableEvents.constBegin(); it != variableEvents.constEnd(); ++it) {
                if (it.value() == condition->variableName) {
                    variableEvent = it.key();
                    break;
                }
            }
            events.insert(variableEvent);
            if (!element.isNull()) {
                const QSharedPointer<SkinElement> e = element.toStrongRef();
                if (!e)
                    continue;
                const QSharedPointer<Skin> s = e->skinSPtr();
                if (!s)
                    return {};
                if (SkinVariable* v = s->findVariable(condition->variableName)) {
                    if (v->propertyType == SkinVariablePropertyHotspot)
                        events.insert(33);
                }
            }
        }
    }
    return events;
}

bool SkinElementLogicBlock::operator==(const SkinElementLogicBlock& other) const
{
    if (logicProperty != other.logicProperty || transitionEnabled != other.transitionEnabled
        || transitionTime != other.transitionTime || transitionTimingFunction != other.transitionTimingFunction
        || transitionDelay != other.transitionDelay || additiveMode != other.additiveMode
        || expressions.size() != other.expressions.size())
        return false;
    for (int i = 0; i < expressions.size(); ++i) {
        if (*expressions.at(i) != *other.expressions.at(i))
            return false;
    }
    return true;
}
