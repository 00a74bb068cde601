#include "connectionundocommands.h"

#include "undolog.h"

#include "datamodel/zqdmcontrolpointdata.h"
#include "datamodel/zqprojectsettings.h"

namespace {

// Control point data is edited only in a project that has its master node.
VsrPanoramaProjectSPtr controlPointProject(const QWeakPointer<VsrPanoramaProject>& weak)
{
    const VsrPanoramaProjectSPtr project = weak.toStrongRef();
    return project && project->masterNode() ? project : VsrPanoramaProjectSPtr();
}

} // namespace

ConnectionUpdatesCommand::ConnectionUpdatesCommand(VsrPanoramaProjectSPtr project_, bool ignore_)
    : project(project_), ignore(ignore_)
{
}

void ConnectionUpdatesCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    p->ignoreConnectionUpdates = ignore;
    if (!ignore)
        p->updateConnections();
}

void ConnectionUpdatesCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    p->ignoreConnectionUpdates = !ignore;
    if (ignore)
        p->updateConnections();
}

AddControlPointDataUndoCommand::AddControlPointDataUndoCommand(VsrPanoramaProjectSPtr project_, QString id,
                                                               QString symbol_, QString description_)
    : project(project_), cpId(id), symbol(symbol_), description(description_)
{
    undoLog("AddControlPointDataUndoCommand::AddControlPointDataUndoCommand(VsrPanoramaProjectSPtr, QString, "
            "QString, QString)");
}

void AddControlPointDataUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = controlPointProject(project);
    if (!p)
        return;
    auto& data = p->projectSettings()->controlPointData;
    QSharedPointer<ZqDMControlPointData> entry = data.value(cpId);
    if (!entry) {
        entry = QSharedPointer<ZqDMControlPointData>::create();
        data.insert(cpId, entry);
        created = true;
    }
    oldSymbol = entry->symbol;
    oldDescription = entry->description;
    entry->symbol = symbol;
    entry->description = description;
    emit p->activePanoramaElementEdited();
    undoLog("virtual void AddControlPointDataUndoCommand::redo()");
}

void AddControlPointDataUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = controlPointProject(project);
    if (!p)
        return;
    auto& data = p->projectSettings()->controlPointData;
    if (const QSharedPointer<ZqDMControlPointData> entry = data.value(cpId)) {
        if (created) {
            data.remove(cpId);
        } else {
            entry->symbol = oldSymbol;
            entry->description = oldDescription;
        }
    }
    emit p->activePanoramaElementEdited();
    undoLog("virtual void AddControlPointDataUndoCommand::undo()");
}

RemoveControlPointDataUndoCommand::RemoveControlPointDataUndoCommand(VsrPanoramaProjectSPtr project_, QString id)
    : project(project_), cpId(id), record(project_->projectSettings()->controlPointData.value(id))
{
    undoLog("RemoveControlPointDataUndoCommand::RemoveControlPointDataUndoCommand(VsrPanoramaProjectSPtr, QString)");
}

void RemoveControlPointDataUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = controlPointProject(project);
    if (!p || !record)
        return;
    p->projectSettings()->controlPointData.remove(cpId);
    undoLog("virtual void RemoveControlPointDataUndoCommand::redo()");
}

void RemoveControlPointDataUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = controlPointProject(project);
    if (!p || !record)
        return;
    p->projectSettings()->controlPointData.insert(cpId, record);
    undoLog("virtual void RemoveControlPointDataUndoCommand::undo()");
}
