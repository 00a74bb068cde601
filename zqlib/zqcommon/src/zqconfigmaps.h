#pragma once

// Storage of the keyword and label tables that the shared configuration code
// reads. They start empty; the skin vocabulary set-up fills them at start and
// again when the interface language changes. Written only on the main thread,
// read without a lock.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

enum SkinVariableType {
    SkinVariableText = 0,
    SkinVariableNumber = 1,
    SkinVariableBoolean = 2,
    SkinVariableHotspot = 3,
};

enum SkinVariablePropertyType {
    SkinVariablePropertyUserdata = 0,
    SkinVariablePropertyHotspot = 1,
    SkinVariablePropertyAnimation = 2,
    SkinVariablePropertyNone = 3,
};

enum SkinVariableLimits {
    SkinVariableLimitsNone = 0,
    SkinVariableLimitsMinMaxSpinBox = 1,
    SkinVariableLimitsMinMaxSlider = 2,
    SkinVariableLimitsListComboBox = 3,
    SkinVariableLimitsListColorComboBox = 4,
    SkinVariableLimitsListRadioButtons = 5,
};

extern QMap<SkinVariablePropertyType, QString> variablePropertyTypeMap;
extern QMap<SkinVariableType, QString> variableTypeMap;
extern QMap<SkinVariableType, QString> variableTypeName;
extern QMap<SkinVariableLimits, QString> variableLimitsMap;

// Keyed by enumerations of the output and hotspot code, which live above this
// library; their values convert to int.
extern QMap<int, QString> placeholderMap;
extern QMap<QString, QString> placeholderNameMap;
extern QMap<int, QByteArray> hotspotLinkTypeMap;
extern QMap<int, QString> hotspotLinkTypeName;
extern QMap<int, QString> hotspotLinkTypeTemplateName;
extern QMap<int, QString> hotspotLinkSubTypeMap;
extern QMap<int, QString> outputProfileMap;

extern QStringList loadingPlaceholderList;
extern QStringList positionPlaceholderList;
extern QStringList hotspotsPlaceholderList;
extern QStringList userdataPlaceholderList;
extern QStringList hotspotsClonerPlaceholderList;
extern QStringList translationsClonerPlaceholderList;
extern QStringList statesClonerPlaceholderList;

// Fills the variable tables above (keywords and translated labels); part of the
// vocabulary set-up, which calls it on every language change.
void initVariableConfigMaps();

// The first value whose keyword equals `keyword` exactly, else `fallback`.
template<typename Key, typename Text>
Key keyForKeyword(const QMap<Key, Text>& table, const Text& keyword, Key fallback)
{
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (it.value() == keyword)
            return it.key();
    }
    return fallback;
}

// Whether a placeholder is compared as a number rather than as text.
bool numericPlaceholder(const QString& text);
