#include "vsrconfigskinvariablemetadata.h"

VsrConfigSkinVariableMetaData::VsrConfigSkinVariableMetaData(QDomNode node) : ZqConfigNode(node)
{
}

SkinVariableLimits VsrConfigSkinVariableMetaData::limits()
{
    return keyForKeyword(variableLimitsMap, readValueString("limits", QStringLiteral("none")),
                         SkinVariableLimitsNone);
}

void VsrConfigSkinVariableMetaData::setLimits(SkinVariableLimits limits)
{
    writeValueString("limits", variableLimitsMap.value(limits));
}

QStringList VsrConfigSkinVariableMetaData::listValues()
{
    return readValueStringList("listvalues", {});
}

void VsrConfigSkinVariableMetaData::setListValues(const QStringList& values)
{
    writeValueStringList("listvalues", values);
}

VarMetaData VsrConfigSkinVariableMetaData::cfgToData()
{
    VarMetaData data;
    data.limits = limits();
    data.minValue = readValueFloat("minvalue", 0);
    data.maxValue = readValueFloat("maxvalue", 0);
    data.precision = readValueInteger("precision", 1);
    data.listValues = listValuesFromStringList(listValues());
    return data;
}

void VsrConfigSkinVariableMetaData::dataToCfg(const VarMetaData& data)
{
    setLimits(data.limits);
    writeValueFloat("minvalue", data.minValue);
    writeValueFloat("maxvalue", data.maxValue);
    writeValueInteger("precision", data.precision);
    setListValues(listValuesToStringList(data.listValues));
}

QStringList VsrConfigSkinVariableMetaData::listValuesToStringList(const QList<QPair<QString, QString>>& values)
{
    QStringList texts;
    for (const auto& pair : values)
        texts.append(QStringLiteral("%1|%2").arg(pair.first, pair.second));
    return texts;
}

QList<QPair<QString, QString>> VsrConfigSkinVariableMetaData::listValuesFromStringList(const QStringList& texts)
{
    QList<QPair<QString, QString>> values;
    for (const QString& text : texts) {
        const QStringList parts = text.split(QLatin1Char('|'));
        if (parts.size() == 2)
            values.append({parts[0], parts[1]});
    }
    return values;
}
