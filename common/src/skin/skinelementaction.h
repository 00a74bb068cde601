#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWeakPointer>

class SkinElement;
class SkinElementLogicExpression;
class SkinText;
class VsrConfigSkinElementAction;

// What an element does when an event of the player or the pointer happens.
// A copy shares the filter expressions of its original.
class SkinElementAction
{
public:
    explicit SkinElementAction(QSharedPointer<SkinElement> element);

    void loadCfg(VsrConfigSkinElementAction* node);
    void saveCfg(VsrConfigSkinElementAction* node) const;

    SkinElementActionType actionType = SkinElementActionType(0);
    SkinElementActionSource actionSource = SkinElementActionSource(0);
    QString actionValue;
    QString actionValue2;
    QString actionTarget;
    int actionTransitionTime = 0;
    SkinElementTimingFunction actionTransitionTimingFunction = SkinElementTimingFunction(0);
    int actionTransitionDelay = 0;
    QList<QSharedPointer<SkinElementLogicExpression>> filterExpressions;
    QString actionVariableName;
    QWeakPointer<SkinElement> element;
    // Working storage of the script generators; never stored.
    QStringList evaluatedValueParts;
    QString evaluatedValue;
    QString evaluatedValue2;
    double evaluatedNumber = 0;
    QSharedPointer<SkinText> evaluatedText;
};
