#include "zqconfigcustompropsvalues.h"

namespace {
const QString valueTag = QStringLiteral("custompropvalue");
}

ZqConfigCustomPropsValues::ZqConfigCustomPropsValues(QDomNode node) : ZqConfigNode(node)
{
    for (QDomElement e = node.firstChildElement(valueTag); !e.isNull(); e = e.nextSiblingElement(valueTag)) {
        auto* value = new ZqConfigCustomPropValue(e);
        value->setParent(this);
        valueList.append(value);
    }
}

ZqConfigCustomPropsValues::~ZqConfigCustomPropsValues()
{
    qDeleteAll(valueList);
}

ZqConfigCustomPropValue* ZqConfigCustomPropsValues::addNewCustomPropValue()
{
    QDomElement e = ownerDocument().createElement(valueTag);
    auto* value = new ZqConfigCustomPropValue(e);
    value->setParent(this);
    valueList.append(value);
    node.appendChild(e);
    return value;
}

void ZqConfigCustomPropsValues::removeCustomPropValue(ZqConfigCustomPropValue* value)
{
    removeChildNode(valueList, value);
}

void ZqConfigCustomPropsValues::removeAllCustomPropsValues()
{
    while (!valueList.isEmpty())
        removeCustomPropValue(valueList.first());
}

ZqConfigCustomPropValue* ZqConfigCustomPropsValues::findCustomPropValue(const QString& name)
{
    return findByVariableName(valueList, name);
}
