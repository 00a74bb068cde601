#pragma once

#include "zqconfigcustompropvalue.h"

#include <QList>

// The element that holds custom property values: a user data element or a
// hotspot's "customprops" element. Owns one node object per "custompropvalue".
class ZqConfigCustomPropsValues : public ZqConfigNode
{
    Q_OBJECT
public:
    explicit ZqConfigCustomPropsValues(QDomNode node);
    ~ZqConfigCustomPropsValues() override;

    const QList<ZqConfigCustomPropValue*>& customPropValues() const { return valueList; }

    ZqConfigCustomPropValue* addNewCustomPropValue();
    // Deletes the node object; a value this container does not hold is left alone.
    void removeCustomPropValue(ZqConfigCustomPropValue* value);
    void removeAllCustomPropsValues();
    // Exact, case-sensitive match of the variable name; null when there is none.
    ZqConfigCustomPropValue* findCustomPropValue(const QString& name);

private:
    QList<ZqConfigCustomPropValue*> valueList;
};
