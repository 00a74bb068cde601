#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

class SkinElement;
class SkinElementLogicExpression;
class SkinVariable;
class VsrConfigSkinElementLogic;

// Drives one property of an element, or the value of a skin variable, from
// the state of the player.
class SkinElementLogicBlock
{
public:
    SkinElementLogicBlock(QSharedPointer<SkinElement> element, SkinElementLogicProperty property);
    explicit SkinElementLogicBlock(SkinVariable* variable);
    // Expressions and conditions are duplicated; the copy is independent.
    SkinElementLogicBlock(const SkinElementLogicBlock& other);
    SkinElementLogicBlock& operator=(const SkinElementLogicBlock&) = delete;
    ~SkinElementLogicBlock();

    void loadCfg(VsrConfigSkinElementLogic* node);
    void saveCfg(VsrConfigSkinElementLogic* node) const;
    QSharedPointer<SkinElementLogicExpression> getSkinElementLogicExpressionSPtr(SkinElementLogicExpression* expression) const;
    bool supportsAdditiveMode() const;
    // The player events whose change may alter the block's result.
    QSet<int> getLogicBlockEventsList(const QMap<int, QString>& variableEvents) const;

    bool operator==(const SkinElementLogicBlock& other) const;
    bool operator!=(const SkinElementLogicBlock& other) const { return !(*this == other); }

    SkinElementLogicProperty logicProperty = SkinElementLogicProperty(0);
    bool transitionEnabled = false;
    int transitionTime = 1000;
    SkinElementTimingFunction transitionTimingFunction = SkinElementTimingFunction(0);
    int transitionDelay = 0;
    bool additiveMode = false;
    QList<QSharedPointer<SkinElementLogicExpression>> expressions;
    QWeakPointer<SkinElement> element;
    SkinVariable* variable = nullptr;
};
