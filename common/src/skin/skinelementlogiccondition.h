#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QSharedPointer>
#include <QString>

class SkinElementLogicExpression;
class VsrConfigSkinElementLogicCondition;

// One test of a logic expression or an action filter.
class SkinElementLogicCondition
{
public:
    explicit SkinElementLogicCondition(QSharedPointer<SkinElementLogicExpression> expression = {});

    void loadCfg(VsrConfigSkinElementLogicCondition* node);
    void saveCfg(VsrConfigSkinElementLogicCondition* node) const;

    // The placeholder name takes no part.
    bool operator==(const SkinElementLogicCondition& other) const;
    bool operator!=(const SkinElementLogicCondition& other) const { return !(*this == other); }

    SkinElementLogicTrigger logicTrigger = SkinElementLogicTrigger(0);
    SkinElementLogicComparison logicComparison = SkinElementLogicComparison(0);
    QString compareValue = QStringLiteral("0");
    SkinElementLogicOperator logicOperator = SkinElementLogicOperator(0);
    QString variableName;
    QString placeholderName;
};
