#pragma once

#include "config/keywords/vsrplaceholders.h"

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqDMUserdata;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;
using ZqDMUserdataSPtr = QSharedPointer<ZqDMUserdata>;

// Writes a new user-data record into one node. Successive edits of only the
// altitude, or only the heading, of one node merge.
class ModifyUserdataUndoCommand : public QUndoCommand
{
public:
    ModifyUserdataUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, ZqDMUserdataSPtr values,
                              QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void copyProperties(ZqDMUserdataSPtr values);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    ZqDMUserdataSPtr newValues;
    ZqDMUserdataSPtr oldValues;
};

// Copies one user-data field from a record into one target node.
class CopyUserdataToTourNodesUndoCommand : public QUndoCommand
{
public:
    CopyUserdataToTourNodesUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                       ZqDMUserdataSPtr values, UserDataField field, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void apply(const ZqDMUserdataSPtr& source, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    ZqDMUserdataSPtr sourceValues;
    ZqDMUserdataSPtr savedValues;
    UserDataField field;
};
