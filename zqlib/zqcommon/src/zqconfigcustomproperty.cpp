#include "zqconfigcustomproperty.h"

ZqConfigCustomProperty::ZqConfigCustomProperty(QDomNode node) : ZqConfigNode(node)
{
    metadataNode = new VsrConfigSkinVariableMetaData(findAddNode("metadata"));
    metadataNode->setParent(this);
    metadataNode->setObjectName(QStringLiteral("metadata"));
}

QString ZqConfigCustomProperty::variableName()
{
    return readValueString("variablename", QString());
}

void ZqConfigCustomProperty::setVariableName(const QString& name)
{
    writeValueString("variablename", name);
}

QString ZqConfigCustomProperty::description()
{
    return readValueString("description", QString());
}

void ZqConfigCustomProperty::setDescription(const QString& description)
{
    writeValueString("description", description);
}

QString ZqConfigCustomProperty::defaultValue()
{
    return readValueString("defaultvalue", QString());
}

void ZqConfigCustomProperty::setDefaultValue(const QString& value)
{
    writeValueString("defaultvalue", value);
}

SkinVariableType ZqConfigCustomProperty::type()
{
    return keyForKeyword(variableTypeMap, readValueString("type", QStringLiteral("number")), SkinVariableNumber);
}

void ZqConfigCustomProperty::setType(SkinVariableType type)
{
    writeValueString("type", variableTypeMap.value(type));
}

SkinVariablePropertyType ZqConfigCustomProperty::propertyType()
{
    return keyForKeyword(variablePropertyTypeMap, readValueString("propertytype", QStringLiteral("userdata")),
                         SkinVariablePropertyUserdata);
}

void ZqConfigCustomProperty::setPropertyType(SkinVariablePropertyType type)
{
    writeValueString("propertytype", variablePropertyTypeMap.value(type));
}
