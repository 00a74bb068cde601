#pragma once

#include "vsrconfigskinvariablemetadata.h"
#include "zqconfigmaps.h"

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class SkinElementLogicBlock;
class VsrConfigSkinVariable;

// A skin variable, optionally driven by a logic block and exposed with limits.
class SkinVariable
{
public:
    SkinVariable() = default;

    void save(VsrConfigSkinVariable* node) const;
    void load(VsrConfigSkinVariable* node);

    // "key|label" per pair; texts that do not split into exactly two parts are dropped.
    static QStringList listValuesToStringList(const QList<QPair<QString, QString>>* values);
    static QList<QPair<QString, QString>> listValuesFromStringList(const QStringList& texts);

    QString name;
    SkinVariableType type = SkinVariableNumber;
    QString initValue = QStringLiteral("0");
    QString description;
    SkinVariablePropertyType propertyType = SkinVariablePropertyNone;
    bool expose = false;
    VarMetaData metaData;
    QSharedPointer<SkinElementLogicBlock> logicBlock;
};
