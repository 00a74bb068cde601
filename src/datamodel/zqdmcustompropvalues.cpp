#include "zqdmcustompropvalues.h"

#include "zqconfigcustompropsvalues.h"

#include <QJsonObject>

QSharedPointer<ZqDMCustomPropValue> ZqDMCustomPropValues::addNewCustomPropValue()
{
    auto value = QSharedPointer<ZqDMCustomPropValue>::create();
    valueList.append(value);
    return value;
}

QSharedPointer<ZqDMCustomPropValue> ZqDMCustomPropValues::findCustomPropValue(const QString& name) const
{
    for (const auto& value : valueList) {
        if (value->variableName == name)
            return value;
    }
    return {};
}

void ZqDMCustomPropValues::removeCustomPropValue(const QSharedPointer<ZqDMCustomPropValue>& value)
{
    valueList.removeOne(value);
}

void ZqDMCustomPropValues::removeAllCustomPropsValues()
{
    valueList.clear();
}

QJsonValue ZqDMCustomPropValues::toJson() const
{
    QJsonObject object;
    for (const auto& value : valueList)
        object.insert(value->variableName, value->propValue);
    return object;
}

void ZqDMCustomPropValues::fromJson(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    valueList.clear();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        auto value = addNewCustomPropValue();
        value->variableName = it.key();
        value->propValue = it.value().toString();
    }
}

void ZqDMCustomPropValues::setFromConfig(ZqConfigCustomPropsValues* config)
{
    valueList.clear();
    if (!config)
        return;
    for (ZqConfigCustomPropValue* node : config->customPropValues()) {
        auto value = addNewCustomPropValue();
        value->variableName = node->variableName();
        value->propValue = node->propValue();
    }
}

void ZqDMCustomPropValues::setToConfig(ZqConfigCustomPropsValues* config) const
{
    if (!config)
        return;
    config->removeAllCustomPropsValues();
    for (const auto& value : valueList) {
        ZqConfigCustomPropValue* node = config->addNewCustomPropValue();
        node->setPropValue(value->propValue);
        node->setVariableName(value->variableName);
    }
}
