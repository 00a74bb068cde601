#pragma once

#include "zqconfigmaps.h"
#include "zqconfignode.h"

#include <QList>
#include <QPair>

// Editor limits of an exposed variable or custom property.
struct VarMetaData
{
    SkinVariableLimits limits = SkinVariableLimitsNone;
    double minValue = 0;
    double maxValue = 100;
    qint32 precision = 2;
    // (variable value, display text)
    QList<QPair<QString, QString>> listValues;
};

// The "metadata" element beside a variable or custom property declaration.
class VsrConfigSkinVariableMetaData : public ZqConfigNode
{
    Q_OBJECT
public:
    explicit VsrConfigSkinVariableMetaData(QDomNode node);

    SkinVariableLimits limits();
    void setLimits(SkinVariableLimits limits);
    QStringList listValues();
    void setListValues(const QStringList& values);

    VarMetaData cfgToData();
    void dataToCfg(const VarMetaData& data);

    // Stored form of list values: "value|label" per entry. Entries that do not
    // split into exactly two parts are dropped on the way back.
    static QStringList listValuesToStringList(const QList<QPair<QString, QString>>& values);
    static QList<QPair<QString, QString>> listValuesFromStringList(const QStringList& texts);
};
