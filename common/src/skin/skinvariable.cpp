#include "skinvariable.h"

#include "skinelementlogicblock.h"
#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelementlogic.h"
#include "skinconfigfile/vsrconfigskinvariable.h"

void SkinVariable::save(VsrConfigSkinVariable* node) const
{
    node->writeValueString("name", name);
    SkinKeywords::write(node, "type", variableTypeMap, type);
    node->writeValueString("initvalue", initValue);
    node->writeValueString("description", description);
    SkinKeywords::write(node, "propertytype", variablePropertyTypeMap, propertyType);
    node->writeValueInteger("expose", expose);
    if (logicBlock) {
        VsrConfigSkinElementLogic* blockNode = node->logicBlock ? node->logicBlock : node->addLogicBlock();
        logicBlock->saveCfg(blockNode);
    } else {
        node->removeLogicBlock();
    }
    if (metaData.limits == SkinVariableLimitsNone && metaData.precision == 2) {
        node->removeExposeMetaData();
        return;
    }
    VsrConfigSkinVariableMetaData* meta = node->exposeMetaData ? node->exposeMetaData : node->addExposeMetaData();
    meta->writeValueString("limits", variableLimitsMap.value(metaData.limits));
    meta->writeValueFloat("minvalue", metaData.minValue);
    meta->writeValueFloat("maxvalue", metaData.maxValue);
    meta->writeValueInteger("precision", metaData.precision);
    meta->writeValueStringList("listvalues", listValuesToStringList(&metaData.listValues));
}

void SkinVariable::load(VsrConfigSkinVariable* node)
{
    name = node->readValueString("name", QString());
    type = SkinKeywords::read(node, "type", variableTypeMap, QStringLiteral("number"), SkinVariableNumber);
    initValue = node->readValueString("initvalue", QString());
    description = node->readValueString("description", QString());
    propertyType = SkinKeywords::read(node, "propertytype", variablePropertyTypeMap, QStringLiteral("none"),
                                      SkinVariablePropertyUserdata);
    expose = node->readValueInteger("expose", 0) != 0;
    if (node->logicBlock) {
        if (!logicBlock)
            logicBlock = QSharedPointer<SkinElementLogicBlock>::create(this);
        logicBlock->loadCfg(node->logicBlock);
    }
    if (VsrConfigSkinVariableMetaData* meta = node->exposeMetaData) {
        metaData.limits = meta->limits();
        metaData.minValue = meta->readValueFloat("minvalue", 0);
        metaData.maxValue = meta->readValueFloat("maxvalue", 0);
        metaData.precision = meta->readValueInteger("precision", 1);
        metaData.listValues = listValuesFromStringList(meta->readValueStringList("listvalues", QStringList()));
    }
}

QStringList SkinVariable::listValuesToStringList(const QList<QPair<QString, QString>>* values)
{
    QStringList texts;
    if (!values)
        return texts;
    for (const QPair<QString, QString>& pair : *values)
        texts.append(pair.first + QLatin1Char('|') + pair.second);
    return texts;
}

QList<QPair<QString, QString>> SkinVariable::listValuesFromStringList(const QStringList& texts)
{
    QList<QPair<QString, QString>> values;
    for (const QString& text : texts) {
        const QStringList parts = text.split(QLatin1Char('|'));
        if (parts.size() == 2)
            values.append({parts.at(0), parts.at(1)});
    }
    return values;
}
