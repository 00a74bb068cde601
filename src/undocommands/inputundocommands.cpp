#include "inputundocommands.h"

#include "undolog.h"

#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"

namespace {

// The log shows property numbers.
QSet<int> propertyNumbers(const PanoInputPropertySet& properties)
{
    QSet<int> numbers;
    for (PanoInputProperty property : properties)
        numbers.insert(int(property));
    return numbers;
}

} // namespace

ModifyInputUndoCommand::ModifyInputUndoCommand(VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr node,
                                               ZqPanoInput* input, PanoInputPropertySet properties_,
                                               QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , newInput(input)
    , savedInput(std::make_unique<ZqPanoInput>(*node->input()))
    , properties(properties_)
{
    undoLog("ModifyInputUndoCommand::ModifyInputUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, "
            "ZqPanoInput *, PanoInputPropertySet, QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Input Property: " << propertyNumbers(properties);
}

ModifyInputUndoCommand::~ModifyInputUndoCommand() = default;

void ModifyInputUndoCommand::undo()
{
    apply(savedInput.get(), "virtual void ModifyInputUndoCommand::undo()");
}

void ModifyInputUndoCommand::redo()
{
    apply(newInput.get(), "virtual void ModifyInputUndoCommand::redo()");
}

void ModifyInputUndoCommand::apply(ZqPanoInput* source, const char* signature)
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(p, nodeId);
    if (!node)
        return;
    node->input()->copyProperties(source, properties, node);
    if (properties.contains(PanoInputUnitsPerMeter))
        emit p->modelUnitChanged(node->input()->unitsPerMeter);
    undoLog(signature) << " | NodeId: " << nodeId << " | Input Property: " << propertyNumbers(properties);
}

int ModifyInputUndoCommand::id() const
{
    return 0x40000;
}

bool ModifyInputUndoCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = dynamic_cast<const ModifyInputUndoCommand*>(other);
    if (!newer || newer->nodeId != nodeId || newer->properties != properties)
        return false;
    PanoInputPropertySet rest = properties;
    for (PanoInputProperty single : {PanoInputHFov, PanoInputLevelling, PanoInputLevelPitch, PanoInputLevelRoll,
                                     PanoInputVideoLevel})
        rest.remove(single);
    if (!rest.isEmpty())
        return false;
    *newInput = *newer->newInput;
    return true;
}

CopyInputParameterToTourNodesUndoCommand::CopyInputParameterToTourNodesUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                                   ZqPanoramaNodeSPtr node,
                                                                                   ZqPanoInput* input,
                                                                                   PanoInputProperty property_,
                                                                                   QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node->id())
    , sourceInput(std::make_unique<ZqPanoInput>())
    , savedInput(std::make_unique<ZqPanoInput>(*node->input()))
    , property(property_)
{
    *sourceInput = *input;
    undoLog("CopyInputParameterToTourNodesUndoCommand::CopyInputParameterToTourNodesUndoCommand("
            "VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, ZqPanoInput *, PanoInputProperty, QUndoCommand *)")
        << " | NodeId: " << nodeId << " | Input Property: " << int(property);
}

CopyInputParameterToTourNodesUndoCommand::~CopyInputParameterToTourNodesUndoCommand() = default;

void CopyInputParameterToTourNodesUndoCommand::undo()
{
    apply(savedInput.get(), "virtual void CopyInputParameterToTourNodesUndoCommand::undo()");
}

void CopyInputParameterToTourNodesUndoCommand::redo()
{
    apply(sourceInput.get(), "virtual void CopyInputParameterToTourNodesUndoCommand::redo()");
}

void CopyInputParameterToTourNodesUndoCommand::apply(ZqPanoInput* source, const char* signature)
{
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(project.toStrongRef(), nodeId);
    if (!node)
        return;
    node->input()->copyProperty(source, property, node);
    undoLog(signature) << " | NodeId: " << nodeId << " | Input Property: " << int(property);
}
