#include "zqconfigcustompropvalue.h"

ZqConfigCustomPropValue::ZqConfigCustomPropValue(QDomNode node) : ZqConfigNode(node)
{
}

QString ZqConfigCustomPropValue::variableName()
{
    return readValueString("variablename", QString());
}

void ZqConfigCustomPropValue::setVariableName(const QString& name)
{
    writeValueString("variablename", name);
}

QString ZqConfigCustomPropValue::propValue()
{
    return readValueString("propvalue", QString());
}

void ZqConfigCustomPropValue::setPropValue(const QString& value)
{
    writeValueString("propvalue", value);
}
