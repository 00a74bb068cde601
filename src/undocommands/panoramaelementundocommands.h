#pragma once

#include "undoproperties.h"

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqPanoramaElement;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;
using ZqPanoramaElementSPtr = QSharedPointer<ZqPanoramaElement>;

// Whether the element is a patch whose image is there: generated patch kinds
// always are, an image patch when its file exists.
bool isValidPatch(ZqPanoramaElementSPtr element, ZqPanoramaNodeSPtr node);

// Adds a new element to a node, after the last element of its type.
class CreatePanoramaElementUndoCommand : public QUndoCommand
{
public:
    CreatePanoramaElementUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                     ZqPanoramaElementSPtr element, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void checkHotspotElements();

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    ZqPanoramaElementSPtr element;
    bool takenOut = false;
};

// One property edit of an element that the caller has already made on the
// live element; undo and redo copy the stored states into it.
class ModifyPanoramaElementUndoCommand : public QUndoCommand
{
public:
    ModifyPanoramaElementUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                     ZqPanoramaElementSPtr before, ZqPanoramaElementSPtr live,
                                     PanoramaElementProperty property, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void checkHotspotElements();

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    ZqPanoramaElementSPtr beforeCopy;
    ZqPanoramaElementSPtr live;
    ZqPanoramaElementSPtr afterCopy;
    PanoramaElementProperty property;
    bool undone = false;
};

// Takes an element out of its node; undo puts the same object back in place.
class DeletePanoramaElementUndoCommand : public QUndoCommand
{
public:
    DeletePanoramaElementUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                     ZqPanoramaElementSPtr element, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void checkHotspotElements();

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    ZqPanoramaElementSPtr element;
    int index = -1;
    bool takenOut = false;
};
