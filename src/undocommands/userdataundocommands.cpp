#include "userdataundocommands.h"

#include "undolog.h"

#include "datamodel/zqdmuserdata.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/platform/panoramaprojectnimbrelsync.h"

ModifyUserdataUndoCommand::ModifyUserdataUndoCommand(VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr node,
                                                     ZqDMUserdataSPtr values, QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , newValues(values)
    , oldValues(ZqDMUserdataSPtr::create(*node->userdata()))
{
    undoLog("ModifyUserdataUndoCommand::ModifyUserdataUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, "
            "ZqDMUserdataSPtr, QUndoCommand *)")
        << " | NodeId: " << nodeId;
}

void ModifyUserdataUndoCommand::undo()
{
    copyProperties(oldValues);
}

void ModifyUserdataUndoCommand::redo()
{
    copyProperties(newValues);
}

void ModifyUserdataUndoCommand::copyProperties(ZqDMUserdataSPtr values)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    const ZqDMUserdataSPtr record = node->userdata();
    if (record != values) {
        int groups = 0;
        const bool onlyHeading = record->isEqualUserdata(*values) && !qFuzzyCompare(record->heading, values->heading)
            && qFuzzyCompare(record->latitude, values->latitude) && qFuzzyCompare(record->longitude, values->longitude)
            && qFuzzyCompare(record->altitude, values->altitude);
        if (!record->isEqualUserdata(*values) || record->captureDateTime != values->captureDateTime) {
            record->setTitle(values->title());
            record->description = values->description;
            record->author = values->author;
            record->dateTime = values->dateTime;
            record->copyright = values->copyright;
            record->source = values->source;
            record->information = values->information;
            record->comment = values->comment;
            record->captureDateTime = values->captureDateTime;
            record->customNodeId = values->customNodeId;
            record->tags = values->tags;
            groups |= ZqPanoramaNode::ExportUserdata;
        }
        if (!record->isEqualLocation(*values)) {
            record->setLatitude(values->latitude);
            record->setLongitude(values->longitude);
            record->altitude = values->altitude;
            record->heading = values->heading;
            groups |= ZqPanoramaNode::ExportGeoRef;
            if (onlyHeading)
                node->emitHeadingUpdated();
            else
                node->emitLocationUpdated();
        }
        if (!onlyHeading)
            emit node->userdataUpdated(nodeId);
        if (oldValues->customNodeId != newValues->customNodeId)
            emit node->customNodeIdUpdated();
        if (oldValues->title() != newValues->title())
            emit node->titleUpdated();
        if (oldValues->tags.join(QLatin1Char('|')) != newValues->tags.join(QLatin1Char('|'))) {
            emit p->tagsUpdated();
            emit node->tagsUpdated();
            emit p->tagColorsChanged();
        }
        if (oldValues->hasGps() != newValues->hasGps())
            p->updateConnections();
        if (UndoCommandTools::forwardToCloud(p))
            p->sync()->updateNode(node, groups);
    }
    undoLog("void ModifyUserdataUndoCommand::copyProperties(ZqDMUserdataSPtr)") << " | NodeId: " << nodeId;
}

int ModifyUserdataUndoCommand::id() const
{
    if (!oldValues->isEqualUserdata(*newValues))
        return -1;
    const bool latitude = oldValues->latitude != newValues->latitude;
    const bool longitude = oldValues->longitude != newValues->longitude;
    const bool altitude = oldValues->altitude != newValues->altitude;
    const bool heading = oldValues->heading != newValues->heading;
    if (altitude && !latitude && !longitude && !heading)
        return 0x30000;
    if (heading && !latitude && !longitude && !altitude)
        return 0x30001;
    return -1;
}

bool ModifyUserdataUndoCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const ModifyUserdataUndoCommand*>(other);
    if (!newer || newer->nodeId != nodeId || !project.toStrongRef())
        return false;
    *newValues = *newer->newValues;
    return true;
}

CopyUserdataToTourNodesUndoCommand::CopyUserdataToTourNodesUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                       ZqPanoramaNodeSPtr node,
                                                                       ZqDMUserdataSPtr values, UserDataField field_,
                                                                       QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , sourceValues(values)
    , savedValues(ZqDMUserdataSPtr::create(*node->userdata()))
    , field(field_)
{
    undoLog("CopyUserdataToTourNodesUndoCommand::CopyUserdataToTourNodesUndoCommand(VsrPanoramaProjectSPtr, "
            "ZqPanoramaNodeSPtr, ZqDMUserdataSPtr, UserDataField, QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Userdata Property: " << int(field);
}

void CopyUserdataToTourNodesUndoCommand::undo()
{
    apply(savedValues, "virtual void CopyUserdataToTourNodesUndoCommand::undo()");
}

void CopyUserdataToTourNodesUndoCommand::redo()
{
    apply(sourceValues, "virtual void CopyUserdataToTourNodesUndoCommand::redo()");
}

void CopyUserdataToTourNodesUndoCommand::apply(const ZqDMUserdataSPtr& source, const char* signature)
{
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(project.toStrongRef(), nodeId);
    if (!node)
        return;
    ZqDMUserdata* target = node->userdata().data();
    switch (int(field)) {
    case UserDataTitle:
        target->setTitle(source->title());
        break;
    case UserDataDescription:
        target->description = source->description;
        break;
    case UserDataAuthor:
        target->author = source->author;
        break;
    case UserDataDateTime:
        target->dateTime = source->dateTime;
        break;
    case UserDataCopyright:
        target->copyright = source->copyright;
        break;
    case UserDataSource:
        target->source = source->source;
        break;
    case UserDataInformation:
        target->information = source->information;
        break;
    case UserDataComment:
        target->comment = source->comment;
        break;
    case UserDataLatLng:
        target->setLatitude(source->latitude);
        target->setLongitude(source->longitude);
        break;
    case 12: // heading
        target->heading = source->heading;
        break;
    case UserDataCaptureDateTime:
        target->captureDateTime = source->captureDateTime;
        break;
    default:
        break;
    }
    undoLog(signature) << " | NodeId: " << nodeId << " | Userdata Property: " << int(field);
}
