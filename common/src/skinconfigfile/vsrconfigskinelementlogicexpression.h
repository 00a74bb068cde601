#pragma once

#include "vsrconfigskinelementlogiccondition.h"
#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A logic expression ("expression", or "filterexpression" of an action) with its conditions.
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinElementLogicExpression : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString newValue READ newValue WRITE setNewValue)
public:
    explicit VsrConfigSkinElementLogicExpression(QDomNode node);
    ~VsrConfigSkinElementLogicExpression() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigSkinElementLogicCondition* addChildLogicCondition();

    QString newValue();
    void setNewValue(const QString& value);

    // Child nodes in document order, owned by this node.
    QList<VsrConfigSkinElementLogicCondition*> conditions;
};
