#pragma once

#include "vsrconfigskinelementlogic.h"
#include "vsrconfigskinvariablemetadata.h"
#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A skin variable ("variable"), with at most one logic block and one metadata child.
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinVariable : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString initValue READ initValue WRITE setInitValue)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(bool expose READ expose WRITE setExpose)
public:
    explicit VsrConfigSkinVariable(QDomNode node);
    ~VsrConfigSkinVariable() override;

    VsrConfigSkinElementLogic* addLogicBlock();
    void removeLogicBlock();
    VsrConfigSkinVariableMetaData* addExposeMetaData();
    void removeExposeMetaData();

    QString name();
    void setName(const QString& value);
    QString initValue();
    void setInitValue(const QString& value);
    QString description();
    void setDescription(const QString& value);
    bool expose();
    void setExpose(bool value);

    // Child nodes in document order, owned by this node.
    VsrConfigSkinElementLogic* logicBlock = nullptr;
    VsrConfigSkinVariableMetaData* exposeMetaData = nullptr;

private:
    void buildChildren();
    void deleteChildren();
};
