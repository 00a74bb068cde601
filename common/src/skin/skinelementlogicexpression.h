#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

class SkinElement;
class SkinElementLogicBlock;
class SkinElementLogicCondition;

// A new value with the conditions under which it applies; without a block it is
// the filter of an action and carries no value.
class SkinElementLogicExpression
{
public:
    // The new value starts from the current state of the block's element.
    SkinElementLogicExpression(SkinElementLogicBlock* block, SkinElementLogicProperty property);
    SkinElementLogicExpression(QList<QSharedPointer<SkinElementLogicExpression>>* list,
                               QSharedPointer<SkinElement> element);
    SkinElementLogicExpression(const SkinElementLogicExpression& other);
    SkinElementLogicExpression& operator=(const SkinElementLogicExpression&) = delete;

    void removeCondition(int index);
    bool operator==(const SkinElementLogicExpression& other) const;
    bool operator!=(const SkinElementLogicExpression& other) const { return !(*this == other); }

    QString newValue;
    QList<QSharedPointer<SkinElementLogicCondition>> conditions;
    SkinElementLogicBlock* logicBlock = nullptr;
    QList<QSharedPointer<SkinElementLogicExpression>>* expressionList = nullptr;
    QWeakPointer<SkinElement> element;

private:
    static QString initialValue(SkinElementLogicBlock* block, SkinElementLogicProperty property);
};
