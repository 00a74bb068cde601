#pragma once

#include "zqconfigcustomproperty.h"

#include <QList>

// The project configuration root; holds the custom property declarations.
class ZqConfigProject : public ZqConfigNode
{
    Q_OBJECT
public:
    explicit ZqConfigProject(QDomNode node);
    ~ZqConfigProject() override;

    const QList<ZqConfigCustomProperty*>& customProperties() const { return propertyList; }

    ZqConfigCustomProperty* pAddNewCustomProperty(const QString& variableName, SkinVariableType type,
                                                  const QString& description,
                                                  SkinVariablePropertyType propertyType,
                                                  const QString& defaultValue, const VarMetaData& metaData);
    ZqConfigCustomProperty* pFindCustomProperty(const QString& name);
    // Deletes the node object; a declaration this project does not hold is left alone.
    void pRemoveCustomProperty(ZqConfigCustomProperty* property);
    void pRemoveAllCustomProperties();

private:
    QList<ZqConfigCustomProperty*> propertyList;
};
