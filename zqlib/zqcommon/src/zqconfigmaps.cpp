#include "zqconfigmaps.h"

#include <QCoreApplication>

QMap<SkinVariablePropertyType, QString> variablePropertyTypeMap;
QMap<SkinVariableType, QString> variableTypeMap;
QMap<SkinVariableType, QString> variableTypeName;
QMap<SkinVariableLimits, QString> variableLimitsMap;

QMap<int, QString> placeholderMap;
QMap<QString, QString> placeholderNameMap;
QMap<int, QByteArray> hotspotLinkTypeMap;
QMap<int, QString> hotspotLinkTypeName;
QMap<int, QString> hotspotLinkTypeTemplateName;
QMap<int, QString> hotspotLinkSubTypeMap;
QMap<int, QString> outputProfileMap;

QStringList loadingPlaceholderList;
QStringList positionPlaceholderList;
QStringList hotspotsPlaceholderList;
QStringList userdataPlaceholderList;
QStringList hotspotsClonerPlaceholderList;
QStringList translationsClonerPlaceholderList;
QStringList statesClonerPlaceholderList;

void initVariableConfigMaps()
{
    variableTypeMap = {
        {SkinVariableText, QStringLiteral("text")},
        {SkinVariableNumber, QStringLiteral("number")},
        {SkinVariableBoolean, QStringLiteral("boolean")},
        {SkinVariableHotspot, QStringLiteral("hotspot")},
    };
    variableTypeName = {
        {SkinVariableText, QCoreApplication::translate("Variable Type", "Text")},
        {SkinVariableNumber, QCoreApplication::translate("Variable Type", "Number")},
        {SkinVariableBoolean, QCoreApplication::translate("Variable Type", "True/False")},
        {SkinVariableHotspot, QCoreApplication::translate("Variable Type", "Hotspot")},
    };
    variablePropertyTypeMap = {
        {SkinVariablePropertyUserdata, QStringLiteral("userdata")},
        {SkinVariablePropertyHotspot, QStringLiteral("hotspot")},
        {SkinVariablePropertyAnimation, QStringLiteral("animation")},
        {SkinVariablePropertyNone, QStringLiteral("none")},
    };
    variableLimitsMap = {
        {SkinVariableLimitsNone, QStringLiteral("none")},
        {SkinVariableLimitsMinMaxSpinBox, QStringLiteral("minmaxspinbox")},
        {SkinVariableLimitsMinMaxSlider, QStringLiteral("minmaxslider")},
        {SkinVariableLimitsListComboBox, QStringLiteral("listcombobox")},
        {SkinVariableLimitsListColorComboBox, QStringLiteral("listcolorcombobox")},
        {SkinVariableLimitsListRadioButtons, QStringLiteral("listradiobuttons")},
    };
}

bool numericPlaceholder(const QString& text)
{
    static const QStringList numeric = {QStringLiteral("$(alt)"), QStringLiteral("$(altf)"),
                                        QStringLiteral("$(hdg)"), QStringLiteral("$(hap)"),
                                        QStringLiteral("$(hat)")};
    return text.startsWith(QLatin1String("$(hD")) || numeric.contains(text);
}
