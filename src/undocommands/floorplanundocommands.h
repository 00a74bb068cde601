#pragma once

#include "undoproperties.h"
#include "config/keywords/vsranimationmaps.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

#include <memory>

class VsrConfigPanoramaFloorplanItem;
class VsrPanoramaProject;
class ZqDMFloorplanCoordinates;
class ZqMap;
class ZqPanoramaElementMap;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;

// Adds a floor plan drawn from an image. Every redo makes a new item.
class AddFloorplanUndoCommand : public QUndoCommand
{
public:
    AddFloorplanUndoCommand(VsrPanoramaProjectSPtr project, QString fileName, QString id);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString fileName;
    QString id;
    QPointer<VsrConfigPanoramaFloorplanItem> item;
    QDateTime addedAt; // stamped at the first redo, given back by later ones
};

// Adds a web map.
class AddMapUndoCommand : public QUndoCommand
{
public:
    AddMapUndoCommand(VsrPanoramaProjectSPtr project, QString id, MapProvider provider, MapStyle style);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString id;
    MapProvider provider;
    MapStyle style;
    QPointer<VsrConfigPanoramaFloorplanItem> item;
};

// Adds a copy of a floor plan or map item of another project.
class AddCloneMapUndoCommand : public QUndoCommand
{
public:
    AddCloneMapUndoCommand(VsrPanoramaProjectSPtr project, VsrConfigPanoramaFloorplanItem* item);
    ~AddCloneMapUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QPointer<VsrConfigPanoramaFloorplanItem> copy;
    QSharedPointer<ZqPanoramaElementMap> mapElement;
    bool ownsCopy = false;
};

// Removes a floor plan or map and the places of nodes on it.
class RemoveFloorplanUndoCommand : public QUndoCommand
{
public:
    RemoveFloorplanUndoCommand(VsrPanoramaProjectSPtr project, QString id);
    ~RemoveFloorplanUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString id;
    QPointer<VsrConfigPanoramaFloorplanItem> removedItem;
    QMap<QString, QSharedPointer<ZqDMFloorplanCoordinates>> positions;
};

// One setting of a floor plan or map item; takes over the after-state record.
class ModifyFloorplanUndoCommand : public QUndoCommand
{
public:
    ModifyFloorplanUndoCommand(VsrPanoramaProjectSPtr project, VsrConfigPanoramaFloorplanItem* item, ZqMap* newState,
                               MapProperty property);
    ~ModifyFloorplanUndoCommand() override;
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(ZqMap* applied, ZqMap* other, const QDateTime& modified);

    QWeakPointer<VsrPanoramaProject> project;
    QPointer<VsrConfigPanoramaFloorplanItem> item;
    MapProperty property;
    std::unique_ptr<ZqMap> after;
    std::unique_ptr<ZqMap> before;
    QDateTime lastModified;
    QDateTime redoneAt; // stamped at the first redo, given back by later ones
};

class ChangeFloorplanFileUndoCommand : public QUndoCommand
{
public:
    ChangeFloorplanFileUndoCommand(VsrPanoramaProjectSPtr project, QString id, QString oldFileName,
                                   QString newFileName);
    void undo() override;
    void redo() override;

private:
    void apply(const QString& fileName);

    QWeakPointer<VsrPanoramaProject> project;
    QString id;
    QString oldFileName;
    QString newFileName;
};

class ChangeFloorplanNorthUndoCommand : public QUndoCommand
{
public:
    ChangeFloorplanNorthUndoCommand(VsrPanoramaProjectSPtr project, QString id, double north);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(double value);

    QWeakPointer<VsrPanoramaProject> project;
    QString itemId;
    double newNorth = 0;
    double oldNorth = 0;
};
