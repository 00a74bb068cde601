#include "custompropertyundocommands.h"

#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqdmcustompropvalues.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"

#include <algorithm>

namespace {

VarMetaData metaDataOf(const ZqDMCustomProperty& property)
{
    VarMetaData data;
    data.limits = property.ui;
    data.minValue = property.minValue;
    data.maxValue = property.maxValue;
    data.precision = property.precision;
    data.listValues = property.list;
    return data;
}

void setMetaData(ZqDMCustomProperty& property, const VarMetaData& data)
{
    property.ui = data.limits;
    property.minValue = data.minValue;
    property.maxValue = data.maxValue;
    property.precision = data.precision;
    property.list = data.listValues;
}

// The values of the node with `nodeId`, null when the project or the node is gone.
QSharedPointer<ZqDMCustomPropValues> nodeValues(const QSharedPointer<VsrPanoramaProject>& project,
                                                const QString& nodeId)
{
    const ZqPanoramaNodeSPtr node = project ? project->findNode(nodeId) : ZqPanoramaNodeSPtr();
    if (!node || !node->userdata())
        return {};
    if (!node->userdata()->customValues)
        node->userdata()->customValues = QSharedPointer<ZqDMCustomPropValues>::create();
    return node->userdata()->customValues;
}

} // namespace

CustomPropertyBaseUndoCommand::CustomPropertyBaseUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                             QString name_)
    : project(project_), name(std::move(name_))
{
    if (project_) {
        if (const auto property = project_->findCustomProperty(name)) {
            propertyType = property->propertyType;
            index = property->index;
        }
    }
}

void CustomPropertyBaseUndoCommand::emitSignals()
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p)
        return;
    if (propertyType == SkinVariablePropertyHotspot)
        emit p->activePanoramaElementEdited();
    else if (propertyType == SkinVariablePropertyUserdata && p->masterNode())
        p->emitUserdataUpdated(p->masterNode()->id());
}

AddCustomPropertyUndoCommand::AddCustomPropertyUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString name_,
                                                           SkinVariableType type_, QString description_,
                                                           SkinVariablePropertyType propertyType_,
                                                           QString defaultValue_, VarMetaData metaData_)
    : CustomPropertyBaseUndoCommand(project_, std::move(name_))
    , type(type_)
    , description(std::move(description_))
    , defaultValue(std::move(defaultValue_))
    , metaData(std::move(metaData_))
{
    propertyType = propertyType_;
    index = 0;
    if (project_) {
        const ZqProjectSettings& settings = *project_->projectSettings();
        index = int(settings.customProperties.size());
        if (!settings.customPropertyIndex.isEmpty())
            index = std::max(index, settings.customPropertyIndex.lastKey() + 1);
    }
}

void AddCustomPropertyUndoCommand::redo()
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p)
        return;
    auto property = QSharedPointer<ZqDMCustomProperty>::create();
    property->description = description;
    property->defaultValue = defaultValue;
    property->propertyType = propertyType;
    property->type = type;
    property->index = index;
    setMetaData(*property, metaData);
    p->projectSettings()->customProperties.insert(name, property);
    p->projectSettings()->customPropertyIndex.insert(index, name);
    emitSignals();
}

void AddCustomPropertyUndoCommand::undo()
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p)
        return;
    p->projectSettings()->customProperties.remove(name);
    p->projectSettings()->customPropertyIndex.remove(index);
    emitSignals();
}

ModifyCustomPropertyUndoCommand::ModifyCustomPropertyUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                                 QString name_, QString description,
                                                                 QString defaultValue)
    : CustomPropertyBaseUndoCommand(project_, std::move(name_))
    , newDescription(std::move(description))
    , newDefaultValue(std::move(defaultValue))
{
    if (const auto property = project_ ? project_->findCustomProperty(name) : nullptr) {
        oldDescription = property->description;
        oldDefaultValue = property->defaultValue;
    }
}

void ModifyCustomPropertyUndoCommand::apply(const QString& description, const QString& defaultValue)
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p)
        return;
    if (const auto property = p->findCustomProperty(name)) {
        property->description = description;
        property->defaultValue = defaultValue;
    }
    emitSignals();
}

void ModifyCustomPropertyUndoCommand::redo()
{
    apply(newDescription, newDefaultValue);
}

void ModifyCustomPropertyUndoCommand::undo()
{
    apply(oldDescription, oldDefaultValue);
}

DeleteCustomPropertyUndoCommand::DeleteCustomPropertyUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                                 QString name_)
    : CustomPropertyBaseUndoCommand(project_, std::move(name_))
    , record(project_ ? project_->findCustomProperty(name) : nullptr)
{
}

void DeleteCustomPropertyUndoCommand::redo()
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p || !record)
        return;
    p->projectSettings()->customProperties.remove(name);
    p->projectSettings()->customPropertyIndex.remove(record->index);
    emitSignals();
}

void DeleteCustomPropertyUndoCommand::undo()
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p || !record)
        return;
    p->projectSettings()->customProperties.insert(name, record);
    p->projectSettings()->customPropertyIndex.insert(record->index, name);
    emitSignals();
}

ModifyCustomPropertyMetaDataUndoCommand::ModifyCustomPropertyMetaDataUndoCommand(
    QSharedPointer<VsrPanoramaProject> project_, QString name_, VarMetaData metaData)
    : CustomPropertyBaseUndoCommand(project_, std::move(name_)), newMetaData(std::move(metaData))
{
    if (const auto property = project_ ? project_->findCustomProperty(name) : nullptr)
        oldMetaData = metaDataOf(*property);
}

void ModifyCustomPropertyMetaDataUndoCommand::apply(const VarMetaData& data)
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p)
        return;
    if (const auto property = p->findCustomProperty(name))
        setMetaData(*property, data);
    emitSignals();
}

void ModifyCustomPropertyMetaDataUndoCommand::redo()
{
    apply(newMetaData);
}

void ModifyCustomPropertyMetaDataUndoCommand::undo()
{
    apply(oldMetaData);
}

ModifyUserdataCustomPropertyValueUndoCommand::ModifyUserdataCustomPropertyValueUndoCommand(
    QSharedPointer<VsrPanoramaProject> project_, QString nodeId_, QString name_, QString value_)
    : project(project_), nodeId(std::move(nodeId_)), name(std::move(name_)), newValue(std::move(value_))
{
}

void ModifyUserdataCustomPropertyValueUndoCommand::redo()
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p)
        return;
    if (const auto values = nodeValues(p, nodeId)) {
        if (const auto existing = values->findCustomPropValue(name)) {
            value = existing;
            oldValue = existing->propValue;
        } else {
            // Once made by this command, the value is made again on every redo.
            created = true;
            value = values->addNewCustomPropValue();
            value->variableName = name;
        }
        value->propValue = newValue;
    }
    p->emitUserdataUpdated(nodeId);
}

void ModifyUserdataCustomPropertyValueUndoCommand::undo()
{
    const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef();
    if (!p)
        return;
    const auto values = nodeValues(p, nodeId);
    if (values && value) {
        if (created)
            values->removeCustomPropValue(value);
        else
            value->propValue = oldValue;
    }
    p->emitUserdataUpdated(nodeId);
}

DeleteUserdataCustomPropertyValueUndoCommand::DeleteUserdataCustomPropertyValueUndoCommand(
    QSharedPointer<VsrPanoramaProject> project_, QString nodeId_, QString name_)
    : project(project_), nodeId(std::move(nodeId_)), name(std::move(name_))
{
}

void DeleteUserdataCustomPropertyValueUndoCommand::redo()
{
    const auto values = nodeValues(project.toStrongRef(), nodeId);
    if (!values)
        return;
    removed = false;
    if (const auto value = values->findCustomPropValue(name)) {
        removedValue = value->propValue;
        values->removeCustomPropValue(value);
        removed = true;
    }
}

void DeleteUserdataCustomPropertyValueUndoCommand::undo()
{
    // Only a value that the redo took away comes back.
    const auto values = nodeValues(project.toStrongRef(), nodeId);
    if (!values || !removed)
        return;
    const auto value = values->addNewCustomPropValue();
    value->variableName = name;
    value->propValue = removedValue;
}

NimbrelSetIdUndoCommand::NimbrelSetIdUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString id,
                                                 QString accountId)
    : project(project_), newId(std::move(id)), newAccountId(std::move(accountId))
{
    if (project_) {
        oldId = project_->nimbrelId();
        oldAccountId = project_->nimbrelAccountId();
    }
}

void NimbrelSetIdUndoCommand::redo()
{
    if (const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef())
        p->setNimbrelId(newId, newAccountId);
}

void NimbrelSetIdUndoCommand::undo()
{
    if (const QSharedPointer<VsrPanoramaProject> p = project.toStrongRef())
        p->setNimbrelId(oldId, oldAccountId);
}
