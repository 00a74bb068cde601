#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqDMControlPointData;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;

// Brackets a batch of link edits (true first, false last) so that the hotspot
// connections are recomputed once at its end, in either direction.
class ConnectionUpdatesCommand : public QUndoCommand
{
public:
    ConnectionUpdatesCommand(VsrPanoramaProjectSPtr project, bool ignore);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    bool ignore = false;
};

// Sets the symbol and description kept for a control point id.
class AddControlPointDataUndoCommand : public QUndoCommand
{
public:
    AddControlPointDataUndoCommand(VsrPanoramaProjectSPtr project, QString id, QString symbol, QString description);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString cpId;
    QString symbol;
    QString description;
    QString oldSymbol;
    QString oldDescription;
    bool created = false;
};

// Takes the data of a control point id out of the project.
class RemoveControlPointDataUndoCommand : public QUndoCommand
{
public:
    RemoveControlPointDataUndoCommand(VsrPanoramaProjectSPtr project, QString id);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString cpId;
    QSharedPointer<ZqDMControlPointData> record;
};
