#pragma once

#include "zqdmcustompropvalue.h"

#include <QJsonValue>
#include <QList>
#include <QSharedPointer>

class ZqConfigCustomPropsValues;

// The custom property values of one node. Names are not kept unique; lookups
// take the first match.
class ZqDMCustomPropValues : public ZqDataModel
{
    Q_OBJECT
public:
    ZqDMCustomPropValues() = default;

    const QList<QSharedPointer<ZqDMCustomPropValue>>& values() const { return valueList; }

    QSharedPointer<ZqDMCustomPropValue> addNewCustomPropValue();
    // Exact name comparison, letter case included; null when none matches.
    QSharedPointer<ZqDMCustomPropValue> findCustomPropValue(const QString& name) const;
    void removeCustomPropValue(const QSharedPointer<ZqDMCustomPropValue>& value);
    void removeAllCustomPropsValues();

    // One member per name; a repeated name keeps the later value.
    QJsonValue toJson() const;
    // Replaces the list; entries come back ordered by name.
    void fromJson(const QJsonValue& json);
    // Empties the list, then reads the node's values when there is a node.
    void setFromConfig(ZqConfigCustomPropsValues* config);
    void setToConfig(ZqConfigCustomPropsValues* config) const;

private:
    QList<QSharedPointer<ZqDMCustomPropValue>> valueList;
};
