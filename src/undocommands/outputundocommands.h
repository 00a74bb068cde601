#pragma once

#include "undoproperties.h"

#include <QDomNode>
#include <QSharedPointer>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrConfigPanoramaOutputItem;
class VsrPanoramaProject;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;

// Adds an output item at the end of the project's output list. Owns the item
// while undone.
class CreateOutputUndoCommand : public QUndoCommand
{
public:
    CreateOutputUndoCommand(VsrPanoramaProjectSPtr project, VsrConfigPanoramaOutputItem* item,
                            QUndoCommand* parent = nullptr);
    ~CreateOutputUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    VsrConfigPanoramaOutputItem* item = nullptr;
    bool ownsItem = false;
};

// Removes an output item; owns it while applied.
class RemoveOutputUndoCommand : public QUndoCommand
{
public:
    RemoveOutputUndoCommand(VsrPanoramaProjectSPtr project, VsrConfigPanoramaOutputItem* item,
                            QUndoCommand* parent = nullptr);
    ~RemoveOutputUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    VsrConfigPanoramaOutputItem* item = nullptr;
    QDomNode itemElement;
    bool ownsItem = false;
    int index = -1;
};

// Replaces an output item by its edited copy, which the command takes over.
class ModifyOutputUndoCommand : public QUndoCommand
{
public:
    ModifyOutputUndoCommand(VsrPanoramaProjectSPtr project, VsrConfigPanoramaOutputItem* oldItem,
                            VsrConfigPanoramaOutputItem* newItem, PanoOutputProperty property,
                            QUndoCommand* parent = nullptr);
    ~ModifyOutputUndoCommand() override;
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void place(VsrConfigPanoramaOutputItem* entry, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    VsrConfigPanoramaOutputItem* oldItem = nullptr;
    VsrConfigPanoramaOutputItem* newItem = nullptr;
    int index = -1;
    PanoOutputProperty property;
    bool ownsNewItem = false;
    bool ownsOldItem = false;
};
