#include "animclipundocommands.h"

#include "animundoframe.h"
#include "datamodel/zqdmsequenceelement.h"
#include "datamodel/zqviewingparameters.h"

#include <algorithm>

ChangeAnimLengthUndoCommand::ChangeAnimLengthUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString nodeId_,
                                                         QString clipTitle_, int length, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), clipTitle(clipTitle_), newLength(length)
{
}

ChangeAnimLengthUndoCommand::~ChangeAnimLengthUndoCommand() = default;

void ChangeAnimLengthUndoCommand::redo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.clip)
        return;
    oldLength = target.clip->length;
    target.clip->length = newLength;
    target.project->emitAnimationChanged();
}

void ChangeAnimLengthUndoCommand::undo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.clip)
        return;
    target.clip->length = oldLength;
    target.project->emitAnimationChanged();
}

bool ChangeAnimLengthUndoCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const ChangeAnimLengthUndoCommand*>(other);
    if (!next || next->nodeId != nodeId || next->clipTitle != clipTitle)
        return false;
    newLength = next->newLength;
    return true;
}

CreateAnimClipUndoCommand::CreateAnimClipUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString nodeId_,
                                                     QString clipTitle_, bool flyIn_, bool videoPano_,
                                                     int videoLength_, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), clipTitle(clipTitle_), nodeId(nodeId_), flyIn(flyIn_),
      videoPano(videoPano_), videoLength(videoLength_)
{
}

CreateAnimClipUndoCommand::~CreateAnimClipUndoCommand() = default;

void CreateAnimClipUndoCommand::createInitKeyframes(ZqPanoramaElementClip* clip, ZqPanoramaNode* node)
{
    const QSharedPointer<ZqViewingParameters> view = node->viewingParameters();
    const struct
    {
        KeyframeProperty property;
        double value;
    } initial[] = {
        {KeyframePropertyPan, view ? view->defaultPan : 0},
        {KeyframePropertyTilt, view ? view->defaultTilt : 0},
        {KeyframePropertyFov, view ? view->defaultFov : 100},
        {KeyframePropertyProjection, view ? double(view->projection) : 0},
    };
    for (const auto& entry : initial) {
        const ZqKeyframeSPtr keyframe = clip->addNewKeyframe();
        keyframe->time = 0;
        keyframe->keyframeType = KeyframeTypeLinear;
        keyframe->keyframeProperty = entry.property;
        keyframe->value = entry.value;
        keyframe->transitionTime = 0;
    }
}

void CreateAnimClipUndoCommand::redo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.node)
        return;
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = clipTitle;
    clip->flyIn = flyIn;
    clip->videoPano = videoPano;
    if (!videoPano)
        createInitKeyframes(clip.data(), target.node.data());
    clip->length = videoPano && videoLength >= 1 ? videoLength : 100;
    if (uid.isEmpty())
        uid = clip->uid;
    clip->uid = uid;
    target.node->elements.append(clip);
    target.project->emitAnimationChanged();
}

void CreateAnimClipUndoCommand::removeClipByTitle(const QWeakPointer<VsrPanoramaProject>& weak, const QString& nodeId,
                                                  const QString& title)
{
    const QSharedPointer<VsrPanoramaProject> live = weak.toStrongRef();
    if (!live)
        return;
    const auto active = live->activeElement().dynamicCast<ZqPanoramaElementClip>();
    const bool activeIsClip = active && active->title == title;
    const ZqPanoramaNodeSPtr node = live->findNode(nodeId);
    if (!node)
        return;
    if (const auto clip = node->findAnimationClip(title))
        node->elements.removeAll(clip);
    if (activeIsClip)
        live->setActivePanoramaElement({}, true);
    live->emitAnimationChanged();
}

void CreateAnimClipUndoCommand::undo()
{
    removeClipByTitle(project, nodeId, clipTitle);
}

CopyAnimClipUndoCommand::CopyAnimClipUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString nodeId_,
                                                 QString sourceTitle_, QString copyTitle_, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), copyTitle(copyTitle_), sourceTitle(sourceTitle_)
{
}

CopyAnimClipUndoCommand::~CopyAnimClipUndoCommand() = default;

void CopyAnimClipUndoCommand::redo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, sourceTitle);
    if (!target.clip)
        return;
    const ZqPanoramaElementClip& source = *target.clip;
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = copyTitle;
    clip->length = source.length;
    clip->loop = source.loop;
    clip->additionalTrackTitles = source.additionalTrackTitles;
    clip->additionalTrackTypes = source.additionalTrackTypes;
    clip->variableTrackTitles = source.variableTrackTitles;
    clip->variableTrackTypes = source.variableTrackTypes;
    // The copy animates the same hotspots as its source at once, not only
    // after the project is read back.
    clip->hotspotTrackIds = source.hotspotTrackIds;
    for (const ZqKeyframeSPtr& from : source.keyframes) {
        const ZqKeyframeSPtr keyframe = clip->addNewKeyframe();
        *keyframe = *from;
        keyframe->clipTitle.clear();
    }
    if (source.videoPano)
        CreateAnimClipUndoCommand::createInitKeyframes(clip.data(), target.node.data());
    if (uid.isEmpty())
        uid = clip->uid;
    clip->uid = uid;
    target.node->elements.append(clip);
    target.project->emitAnimationChanged();
}

void CopyAnimClipUndoCommand::undo()
{
    CreateAnimClipUndoCommand::removeClipByTitle(project, nodeId, copyTitle);
}

ModifyAnimClipUndoCommand::ModifyAnimClipUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString nodeId_,
                                                     QString oldTitle_, QString newTitle_, bool loop,
                                                     QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), oldTitle(oldTitle_), newTitle(newTitle_),
      newLoop(loop)
{
    const AnimTarget target = AnimTarget::find(project, nodeId, oldTitle);
    oldLoop = target.clip && target.clip->loop;
}

ModifyAnimClipUndoCommand::~ModifyAnimClipUndoCommand() = default;

void ModifyAnimClipUndoCommand::apply(const QString& from, const QString& to, bool loop)
{
    const AnimTarget target = AnimTarget::find(project, nodeId, from);
    if (!target.node)
        return;
    if (target.clip) {
        target.clip->title = to;
        target.clip->loop = loop;
    }
    target.project->emitAnimationChanged();
}

void ModifyAnimClipUndoCommand::redo()
{
    apply(oldTitle, newTitle, newLoop);
}

void ModifyAnimClipUndoCommand::undo()
{
    apply(newTitle, oldTitle, oldLoop);
}

DeleteAnimClipUndoCommand::DeleteAnimClipUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString nodeId_,
                                                     QString clipTitle_, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), clipTitle(clipTitle_)
{
}

DeleteAnimClipUndoCommand::~DeleteAnimClipUndoCommand() = default;

void DeleteAnimClipUndoCommand::redo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.node)
        return;
    removed = target.clip;
    if (removed) {
        index = int(target.node->elements.indexOf(removed));
        if (index >= 0)
            target.node->elements.removeAt(index);
        if (target.project->activeElement() == removed)
            target.project->setActivePanoramaElement({}, true);
    }
    const auto step = target.project->activeAnimationSequenceClip();
    if (step && step->nodeId == nodeId && step->pTitle == clipTitle)
        target.project->setActiveAnimationSequenceClip({});
    target.project->emitAnimationChanged();
}

void DeleteAnimClipUndoCommand::undo()
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.node)
        return;
    // Back in its place, so that the node is saved as it was.
    if (removed)
        target.node->elements.insert(std::clamp<qsizetype>(index, 0, target.node->elements.size()), removed);
    target.project->emitAnimationChanged();
}
