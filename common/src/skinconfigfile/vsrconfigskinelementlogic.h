#pragma once

#include "vsrconfigskinelementlogicexpression.h"
#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A logic block ("logicblock") with its expressions.
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinElementLogic : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool transitionEnabled READ transitionEnabled WRITE setTransitionEnabled)
    Q_PROPERTY(int transitionTime READ transitionTime WRITE setTransitionTime)
    Q_PROPERTY(int transitionDelay READ transitionDelay WRITE setTransitionDelay)
    Q_PROPERTY(bool additiveMode READ additiveMode WRITE setAdditiveMode)
public:
    explicit VsrConfigSkinElementLogic(QDomNode node);
    ~VsrConfigSkinElementLogic() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigSkinElementLogicExpression* addChildLogicExpression();

    bool transitionEnabled();
    void setTransitionEnabled(bool value);
    int transitionTime();
    void setTransitionTime(int value);
    int transitionDelay();
    void setTransitionDelay(int value);
    bool additiveMode();
    void setAdditiveMode(bool value);

    // Child nodes in document order, owned by this node.
    QList<VsrConfigSkinElementLogicExpression*> expressions;
};
