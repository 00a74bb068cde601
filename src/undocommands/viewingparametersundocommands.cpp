#include "viewingparametersundocommands.h"

#include "undolog.h"

#include "datamodel/zqviewingparameters.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/platform/panoramaprojectnimbrelsync.h"

#include <QDateTime>
#include <QSet>

namespace {

// Edits of the default view renew the stamp by which outputs see a new start view.
bool renewsTimestamp(ViewingParametersProperty property)
{
    return (property >= ViewingParametersDefaultView && property <= ViewingParametersDefaultFov)
        || property == ViewingParametersProjection;
}

// Taken at the first redo and kept, so that every redo leaves the same project.
void stampDefaultView(ViewingParametersProperty property, ZqViewingParameters& values, QDateTime& stamp)
{
    if (!renewsTimestamp(property))
        return;
    values.defaultViewTimestamp = UndoCommandTools::stampOfFirstRedo(stamp);
}

} // namespace

ModifyViewingParametersUndoCommand::ModifyViewingParametersUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                       ZqPanoramaNodeSPtr node,
                                                                       ZqViewingParametersSPtr values,
                                                                       ViewingParametersProperty property_,
                                                                       QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , newValues(values)
    , oldValues(ZqViewingParametersSPtr::create(*node->viewingParameters()))
    , property(property_)
{
    // A default pan outside the current limits takes the limits a whole turn along.
    if (property == ViewingParametersDefaultView || property == ViewingParametersDefaultPan) {
        const double minPan = oldValues->minPan;
        const double maxPan = oldValues->maxPan;
        const double pan = newValues->defaultPan;
        if (!(minPan == 0 && maxPan == 360)) {
            if (minPan > pan) {
                newValues->minPan -= 360;
                newValues->maxPan -= 360;
            } else if (pan > maxPan) {
                newValues->minPan += 360;
                newValues->maxPan += 360;
            }
        }
    }
    undoLog("ModifyViewingParametersUndoCommand::ModifyViewingParametersUndoCommand(VsrPanoramaProjectSPtr, "
            "ZqPanoramaNodeSPtr, ZqViewingParametersSPtr, ViewingParametersProperty, QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Viewing Parameters Property: " << int(property);
}

void ModifyViewingParametersUndoCommand::undo()
{
    copyProperties(oldValues, false);
}

void ModifyViewingParametersUndoCommand::redo()
{
    copyProperties(newValues, true);
}

void ModifyViewingParametersUndoCommand::copyProperties(ZqViewingParametersSPtr values, bool stamped)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    *node->viewingParameters() = *values;
    if (stamped)
        stampDefaultView(property, *node->viewingParameters(), stamp);
    if (UndoCommandTools::forwardToCloud(p))
        p->sync()->updateNode(node, ZqPanoramaNode::ExportView);
    emit node->viewingParametersChanged();
    undoLog("void ModifyViewingParametersUndoCommand::copyProperties(ZqViewingParametersSPtr)")
        << " | NodeId: " << nodeId << " | Viewing Parameters Property: " << int(property);
}

int ModifyViewingParametersUndoCommand::id() const
{
    return 0x20000 + int(property);
}

bool ModifyViewingParametersUndoCommand::mergeWith(const QUndoCommand* other)
{
    static const QSet<int> mergeable = {2, 3, 4, 7, 8, 9, 10, 12, 13, 14, 15, 21, 22, 23, 24};
    const auto* newer = dynamic_cast<const ModifyViewingParametersUndoCommand*>(other);
    if (!newer || newer->nodeId != nodeId)
        return false;
    if (!UndoCommandTools::findNode(project.toStrongRef(), nodeId))
        return false;
    if (!mergeable.contains(int(property)))
        return false;
    *newValues = *newer->newValues;
    stamp = newer->stamp;
    return true;
}

CopyViewingParameterToTourNodesUndoCommand::CopyViewingParameterToTourNodesUndoCommand(
    VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr node, ZqViewingParameters* values,
    ViewingParametersProperty property_, QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , sourceValues(std::make_unique<ZqViewingParameters>(*values))
    , savedValues(std::make_unique<ZqViewingParameters>(*node->viewingParameters()))
    , property(property_)
{
    undoLog("CopyViewingParameterToTourNodesUndoCommand::CopyViewingParameterToTourNodesUndoCommand("
            "VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, ZqViewingParameters *, ViewingParametersProperty, "
            "QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Viewing Parameters Property: " << int(property);
}

CopyViewingParameterToTourNodesUndoCommand::~CopyViewingParameterToTourNodesUndoCommand() = default;

void CopyViewingParameterToTourNodesUndoCommand::undo()
{
    apply(savedValues.get(), false, "virtual void CopyViewingParameterToTourNodesUndoCommand::undo()");
}

void CopyViewingParameterToTourNodesUndoCommand::redo()
{
    apply(sourceValues.get(), true, "virtual void CopyViewingParameterToTourNodesUndoCommand::redo()");
}

void CopyViewingParameterToTourNodesUndoCommand::apply(ZqViewingParameters* source, bool stamped,
                                                       const char* signature)
{
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(project.toStrongRef(), nodeId);
    if (!node)
        return;
    ZqViewingParameters* destination = node->viewingParameters().data();
    copyPropery(property, destination, source);
    if (stamped)
        stampDefaultView(property, *destination, stamp);
    else if (renewsTimestamp(property))
        destination->defaultViewTimestamp = source->defaultViewTimestamp;
    undoLog(signature) << " | NodeId: " << nodeId << " | Viewing Parameters Property: " << int(property);
}

void CopyViewingParameterToTourNodesUndoCommand::copyPropery(ViewingParametersProperty property,
                                                             ZqViewingParameters* destination,
                                                             ZqViewingParameters* source)
{
    switch (property) {
    case ViewingParametersDefaultPan:
        destination->defaultPan = source->defaultPan;
        break;
    case ViewingParametersDefaultTilt:
        destination->defaultTilt = source->defaultTilt;
        break;
    case ViewingParametersDefaultFov:
        destination->defaultFov = source->defaultFov;
        break;
    case ViewingParametersMinPan:
        destination->minPan = source->minPan;
        break;
    case ViewingParametersMaxPan:
        destination->maxPan = source->maxPan;
        break;
    case ViewingParametersMinTilt:
        destination->minTilt = source->minTilt;
        break;
    case ViewingParametersMaxTilt:
        destination->maxTilt = source->maxTilt;
        break;
    case ViewingParametersMinFov:
        destination->minFov = source->minFov;
        destination->fovMinUnit = source->fovMinUnit != FovMinUnit(0) ? FovMinUnit(1) : FovMinUnit(0);
        break;
    case ViewingParametersMaxFov:
        destination->maxFov = source->maxFov;
        break;
    case ViewingParametersMaxFovStereographic:
        destination->maxFovStereographic = source->maxFovStereographic;
        break;
    case ViewingParametersMaxFovFisheye:
        destination->maxFovFisheye = source->maxFovFisheye;
        break;
    case ViewingParametersScaleToFit:
        destination->scaleToFit = source->scaleToFit;
        break;
    case ViewingParametersProjection:
        destination->projection = source->projection;
        break;
    case ViewingParametersFlyIn:
        destination->flyInProjection = source->flyInProjection;
        destination->flyInPan = source->flyInPan;
        destination->flyInTilt = source->flyInTilt;
        destination->flyInFov = source->flyInFov;
        break;
    default:
        break;
    }
}
