#pragma once

#include "vsrconfigskinvariablemetadata.h"
#include "zqconfignode.h"

// One "customproperty" element: the declaration of a custom property.
class ZqConfigCustomProperty : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString variableName READ variableName WRITE setVariableName)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(QString defaultValue READ defaultValue WRITE setDefaultValue)
public:
    // Adds an empty "metadata" element when the declaration has none.
    explicit ZqConfigCustomProperty(QDomNode node);

    VsrConfigSkinVariableMetaData* metadata() const { return metadataNode; }

    QString variableName();
    void setVariableName(const QString& name);
    QString description();
    void setDescription(const QString& description);
    QString defaultValue();
    void setDefaultValue(const QString& value);

    // Unknown keywords read as number and user data.
    SkinVariableType type();
    void setType(SkinVariableType type);
    SkinVariablePropertyType propertyType();
    void setPropertyType(SkinVariablePropertyType type);

private:
    VsrConfigSkinVariableMetaData* metadataNode = nullptr;
};
