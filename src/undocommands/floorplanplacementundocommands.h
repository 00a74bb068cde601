#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqDMFloorplanCoordinates;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;

// Places a node on a floor plan at a pixel position.
class PutNodeOnFloorplanUndoCommand : public QUndoCommand
{
public:
    PutNodeOnFloorplanUndoCommand(VsrPanoramaProjectSPtr project, QString nodeId, QString floorplanId, int x, int y);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString floorplanId;
    int x = 0;
    int y = 0;
};

// Moves a node's place on a floor plan; changes the record in place.
class MoveNodeOnFloorplanUndoCommand : public QUndoCommand
{
public:
    MoveNodeOnFloorplanUndoCommand(VsrPanoramaProjectSPtr project, QString nodeId, QString floorplanId, int x, int y);
    void undo() override;
    void redo() override;

private:
    void apply(int toX, int toY);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString floorplanId;
    int newX = 0;
    int newY = 0;
    int oldX = 0;
    int oldY = 0;
    bool hadPlace = false;
};

// Takes a node off a floor plan; undo puts back the very same record.
class RemoveNodeFromFloorplanUndoCommand : public QUndoCommand
{
public:
    RemoveNodeFromFloorplanUndoCommand(VsrPanoramaProjectSPtr project, QString nodeId, QString floorplanId);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString floorplanId;
    QSharedPointer<ZqDMFloorplanCoordinates> removed;
};

// Switches a node's automatic placement on a floor plan.
class SetNodeAutoPlaceOnFloorplanUndoCommand : public QUndoCommand
{
public:
    SetNodeAutoPlaceOnFloorplanUndoCommand(VsrPanoramaProjectSPtr project, QString nodeId, QString floorplanId,
                                           bool autoPlace);
    void undo() override;
    void redo() override;

private:
    void apply(bool value);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString floorplanId;
    bool newFlag = false;
    bool oldFlag = false;
    bool hadPlace = false;
};
