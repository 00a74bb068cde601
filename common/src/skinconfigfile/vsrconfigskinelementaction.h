#pragma once

#include "vsrconfigskinelementlogicexpression.h"
#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// An action of an element ("action"), with its filter expressions.
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinElementAction : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString actionValue READ actionValue WRITE setActionValue)
    Q_PROPERTY(QString actionValue2 READ actionValue2 WRITE setActionValue2)
    Q_PROPERTY(QString actionTarget READ actionTarget WRITE setActionTarget)
    Q_PROPERTY(QString actionVariableName READ actionVariableName WRITE setActionVariableName)
    Q_PROPERTY(int actionTransitionTime READ actionTransitionTime WRITE setActionTransitionTime)
    Q_PROPERTY(int actionTransitionDelay READ actionTransitionDelay WRITE setActionTransitionDelay)
public:
    explicit VsrConfigSkinElementAction(QDomNode node);
    ~VsrConfigSkinElementAction() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigSkinElementLogicExpression* addChildFilterExpression();

    QString actionValue();
    void setActionValue(const QString& value);
    QString actionValue2();
    void setActionValue2(const QString& value);
    QString actionTarget();
    void setActionTarget(const QString& value);
    QString actionVariableName();
    void setActionVariableName(const QString& value);
    int actionTransitionTime();
    void setActionTransitionTime(int value);
    int actionTransitionDelay();
    void setActionTransitionDelay(int value);

    // Child nodes in document order, owned by this node.
    QList<VsrConfigSkinElementLogicExpression*> filterExpressions;
};
