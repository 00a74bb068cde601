#pragma once

#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A condition of a logic expression ("condition").
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinElementLogicCondition : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString compareValue READ compareValue WRITE setCompareValue)
    Q_PROPERTY(QString variableName READ variableName WRITE setVariableName)
    Q_PROPERTY(QString placeholderName READ placeholderName WRITE setPlaceholderName)
public:
    explicit VsrConfigSkinElementLogicCondition(QDomNode node);
    ~VsrConfigSkinElementLogicCondition() override;

    QString compareValue();
    void setCompareValue(const QString& value);
    QString variableName();
    void setVariableName(const QString& value);
    QString placeholderName();
    void setPlaceholderName(const QString& value);
};
