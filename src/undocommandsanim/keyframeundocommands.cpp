#include "keyframeundocommands.h"

#include "animundoframe.h"

#include <algorithm>

namespace {

std::unique_ptr<ZqKeyframe> copyOf(const ZqKeyframe* keyframe)
{
    return keyframe ? std::make_unique<ZqKeyframe>(*keyframe) : nullptr;
}

void removeObject(QList<ZqKeyframeSPtr>& list, const ZqKeyframeSPtr& keyframe)
{
    const qsizetype index = list.indexOf(keyframe);
    if (keyframe && index >= 0)
        list.removeAt(index);
}

} // namespace

CreateKeyframeUndoCommand::CreateKeyframeUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString nodeId_,
                                                     QString clipTitle_, const ZqKeyframe* keyframe_,
                                                     bool emitChanged_, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), clipTitle(clipTitle_), keyframe(copyOf(keyframe_)),
      emitChanged(emitChanged_)
{
}

CreateKeyframeUndoCommand::~CreateKeyframeUndoCommand() = default;

void CreateKeyframeUndoCommand::redo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.node)
        return;
    if (target.clip && keyframe) {
        created = target.clip->addNewKeyframe();
        ZqKeyframe& k = *created;
        k.clipTitle = keyframe->clipTitle;
        k.keyframeProperty = keyframe->keyframeProperty;
        k.time = keyframe->time;
        k.value = keyframe->value;
        k.valueString = keyframe->valueString;
        k.transitionTime = keyframe->transitionTime;
        k.keyframeType = keyframe->keyframeType;
        if (k.keyframeType == KeyframeTypeBezier || k.keyframeType == KeyframeTypeContinuousBezier) {
            k.valueIn = keyframe->valueIn;
            k.valueOut = keyframe->valueOut;
        }
        k.additionalTrackId = keyframe->additionalTrackId;
        k.variableName = keyframe->variableName;
        k.hotspotId = keyframe->hotspotId;
        k.rawJson = keyframe->rawJson;
    }
    if (emitChanged)
        target.project->emitAnimationChanged();
}

void CreateKeyframeUndoCommand::undo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.node)
        return;
    if (target.clip)
        removeObject(target.clip->keyframes, created);
    if (emitChanged)
        target.project->emitAnimationChanged();
}

ModifyKeyframeUndoCommand::ModifyKeyframeUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString nodeId_,
                                                     QString clipTitle_, const ZqKeyframe* before_,
                                                     const ZqKeyframe* after_, bool emitChanged_,
                                                     QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), clipTitle(clipTitle_), before(copyOf(before_)),
      after(copyOf(after_)), emitChanged(emitChanged_)
{
}

ModifyKeyframeUndoCommand::~ModifyKeyframeUndoCommand() = default;

void ModifyKeyframeUndoCommand::undo()
{
    setValues(after.get(), before.get());
}

void ModifyKeyframeUndoCommand::redo()
{
    setValues(before.get(), after.get());
}

void ModifyKeyframeUndoCommand::setValues(const ZqKeyframe* source, const ZqKeyframe* target)
{
    if (!source || !target)
        return;
    const AnimTarget found = AnimTarget::find(project, nodeId, clipTitle);
    if (!found.clip)
        return;
    // The caller may already have written the new values into the live keyframe.
    ZqKeyframeSPtr keyframe = found.clip->findKeyframeExact(target, target->additionalTrackId);
    if (!keyframe)
        keyframe = found.clip->findKeyframeExact(source, source->additionalTrackId);
    if (!keyframe)
        keyframe = found.clip->findKeyframe(source->keyframeProperty, source->time, source->additionalTrackId);
    if (!keyframe)
        return;
    keyframe->time = target->time;
    keyframe->value = target->value;
    keyframe->valueString = target->valueString;
    keyframe->transitionTime = target->transitionTime;
    keyframe->keyframeType = target->keyframeType;
    keyframe->valueIn = target->valueIn;
    keyframe->valueOut = target->valueOut;
    keyframe->additionalTrackId = target->additionalTrackId;
    keyframe->variableName = target->variableName;
    keyframe->hotspotId = target->hotspotId;
    keyframe->rawJson = target->rawJson;
    if (emitChanged)
        found.project->emitAnimationChanged();
}

DeleteKeyframeUndoCommand::DeleteKeyframeUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString nodeId_,
                                                     QString clipTitle_, const ZqKeyframe* keyframe_,
                                                     QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), clipTitle(clipTitle_), keyframe(copyOf(keyframe_))
{
}

DeleteKeyframeUndoCommand::~DeleteKeyframeUndoCommand() = default;

void DeleteKeyframeUndoCommand::redo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.clip || !keyframe)
        return;
    removed = target.clip->findKeyframe(keyframe->keyframeProperty, keyframe->time, keyframe->additionalTrackId);
    index = int(target.clip->keyframes.indexOf(removed));
    removeObject(target.clip->keyframes, removed);
    target.project->emitAnimationChanged();
}

void DeleteKeyframeUndoCommand::undo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.clip)
        return;
    // Back in its place, so that the clip is saved as it was.
    if (removed)
        target.clip->keyframes.insert(std::clamp<qsizetype>(index, 0, target.clip->keyframes.size()), removed);
    target.project->emitAnimationChanged();
}
