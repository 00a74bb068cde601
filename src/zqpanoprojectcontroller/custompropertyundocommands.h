#pragma once

#include "vsrconfigskinvariablemetadata.h"
#include "zqconfigmaps.h"

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqDMCustomProperty;
class ZqDMCustomPropValue;

// The project-side commands of the custom properties (declarations in the
// project settings, values in the nodes' user data) and of the project's
// cloud link. They hold the project weakly and do nothing once it is gone;
// they set no text of their own.

// Shared by the commands that change a declaration: after every change the
// panels of the property's kind are told.
class CustomPropertyBaseUndoCommand : public QUndoCommand
{
public:
    CustomPropertyBaseUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString name);

protected:
    void emitSignals();

    QWeakPointer<VsrPanoramaProject> project;
    QString name;
    SkinVariablePropertyType propertyType = SkinVariablePropertyNone;
    int index = -1;
};

class AddCustomPropertyUndoCommand : public CustomPropertyBaseUndoCommand
{
public:
    // The new property goes after the existing ones: its index is one more
    // than the highest index in use, so that it stays distinct after deletions.
    AddCustomPropertyUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString name, SkinVariableType type,
                                 QString description, SkinVariablePropertyType propertyType, QString defaultValue,
                                 VarMetaData metaData);
    void undo() override;
    void redo() override;

private:
    SkinVariableType type;
    QString description;
    QString defaultValue;
    VarMetaData metaData;
};

class ModifyCustomPropertyUndoCommand : public CustomPropertyBaseUndoCommand
{
public:
    ModifyCustomPropertyUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString name, QString description,
                                    QString defaultValue);
    void undo() override;
    void redo() override;

private:
    void apply(const QString& description, const QString& defaultValue);

    QString newDescription;
    QString newDefaultValue;
    QString oldDescription;
    QString oldDefaultValue;
};

// Removes the declaration; the values in nodes and hotspots are left to the caller.
class DeleteCustomPropertyUndoCommand : public CustomPropertyBaseUndoCommand
{
public:
    DeleteCustomPropertyUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString name);
    void undo() override;
    void redo() override;

private:
    QSharedPointer<ZqDMCustomProperty> record;
};

class ModifyCustomPropertyMetaDataUndoCommand : public CustomPropertyBaseUndoCommand
{
public:
    ModifyCustomPropertyMetaDataUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString name,
                                            VarMetaData metaData);
    void undo() override;
    void redo() override;

private:
    void apply(const VarMetaData& data);

    VarMetaData newMetaData;
    VarMetaData oldMetaData;
};

// Sets a node's value of a property, making the value when the node has none.
class ModifyUserdataCustomPropertyValueUndoCommand : public QUndoCommand
{
public:
    ModifyUserdataCustomPropertyValueUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId,
                                                 QString name, QString value);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString name;
    QString newValue;
    QString oldValue;
    QSharedPointer<ZqDMCustomPropValue> value;
    bool created = false;
};

class DeleteUserdataCustomPropertyValueUndoCommand : public QUndoCommand
{
public:
    DeleteUserdataCustomPropertyValueUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId,
                                                 QString name);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString name;
    QString removedValue;
    bool removed = false;
};

// Links the project to a project of the cloud service, or unlinks it with two empty texts.
class NimbrelSetIdUndoCommand : public QUndoCommand
{
public:
    NimbrelSetIdUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString id, QString accountId);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString newId;
    QString newAccountId;
    QString oldId;
    QString oldAccountId;
};
