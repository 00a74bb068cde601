#include "zqconfigproject.h"

namespace {
const QString propertyTag = QStringLiteral("customproperty");
}

ZqConfigProject::ZqConfigProject(QDomNode node) : ZqConfigNode(node)
{
    for (QDomElement e = node.firstChildElement(propertyTag); !e.isNull();
         e = e.nextSiblingElement(propertyTag)) {
        auto* property = new ZqConfigCustomProperty(e);
        property->setParent(this);
        propertyList.append(property);
    }
}

ZqConfigProject::~ZqConfigProject()
{
    qDeleteAll(propertyList);
}

ZqConfigCustomProperty* ZqConfigProject::pAddNewCustomProperty(const QString& variableName, SkinVariableType type,
                                                               const QString& description,
                                                               SkinVariablePropertyType propertyType,
                                                               const QString& defaultValue,
                                                               const VarMetaData& metaData)
{
    QDomElement e = ownerDocument().createElement(propertyTag);
    auto* property = new ZqConfigCustomProperty(e);
    property->setParent(this);
    property->setVariableName(variableName);
    property->setType(type);
    property->setDescription(description);
    property->setPropertyType(propertyType);
    property->setDefaultValue(defaultValue);
    property->metadata()->dataToCfg(metaData);
    propertyList.append(property);
    node.appendChild(e);
    return property;
}

ZqConfigCustomProperty* ZqConfigProject::pFindCustomProperty(const QString& name)
{
    return findByVariableName(propertyList, name);
}

void ZqConfigProject::pRemoveCustomProperty(ZqConfigCustomProperty* property)
{
    removeChildNode(propertyList, property);
}

void ZqConfigProject::pRemoveAllCustomProperties()
{
    while (!propertyList.isEmpty())
        pRemoveCustomProperty(propertyList.first());
}
