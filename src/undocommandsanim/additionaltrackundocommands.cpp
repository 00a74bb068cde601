#include "additionaltrackundocommands.h"

#include "animundoframe.h"

namespace {

bool isHotspotTrack(const QString& trackId)
{
    return trackId.contains(QLatin1Char('|'));
}

QString hotspotOf(const QString& trackId)
{
    return trackId.section(QLatin1Char('|'), 0, 0);
}

// A hotspot keeps its entry while any of its tracks is left in the clip.
bool hasHotspotTrack(const ZqPanoramaElementClip& clip, const QString& hotspotId)
{
    for (auto it = clip.additionalTrackTitles.cbegin(); it != clip.additionalTrackTitles.cend(); ++it) {
        if (isHotspotTrack(it.key()) && hotspotOf(it.key()) == hotspotId)
            return true;
    }
    return false;
}

} // namespace

AddAdditionalTrackUndoCommand::AddAdditionalTrackUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                             QString nodeId_, QString clipTitle_, QString trackTitle_,
                                                             QString trackId_, SkinVariableType type_,
                                                             QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), clipTitle(clipTitle_), trackTitle(trackTitle_),
      trackId(trackId_), type(type_)
{
}

AddAdditionalTrackUndoCommand::~AddAdditionalTrackUndoCommand() = default;

void AddAdditionalTrackUndoCommand::addTrack(const QWeakPointer<VsrPanoramaProject>& project, const QString& nodeId,
                                             const QString& clipTitle, const QString& trackId, const QString& title,
                                             SkinVariableType type)
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.node)
        return;
    if (ZqPanoramaElementClip* clip = target.clip.data()) {
        if (!clip->additionalTrackTitles.contains(trackId)) {
            clip->additionalTrackTitles.insert(trackId, title);
            clip->additionalTrackTypes.insert(trackId, type);
        }
        if (isHotspotTrack(trackId)) {
            if (!clip->hotspotTrackIds.contains(hotspotOf(trackId)))
                clip->hotspotTrackIds.append(hotspotOf(trackId));
        } else if (!clip->variableTrackTitles.contains(trackId)) {
            clip->variableTrackTitles.insert(trackId, title);
            clip->variableTrackTypes.insert(trackId, type);
        }
    }
    target.project->emitAnimationUpdateClips();
}

void AddAdditionalTrackUndoCommand::removeTrack(const QWeakPointer<VsrPanoramaProject>& project,
                                                const QString& nodeId, const QString& clipTitle,
                                                const QString& trackId)
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.node)
        return;
    if (ZqPanoramaElementClip* clip = target.clip.data()) {
        clip->additionalTrackTitles.remove(trackId);
        clip->additionalTrackTypes.remove(trackId);
        if (isHotspotTrack(trackId)) {
            clip->hotspotTrackIds.removeAll(hotspotOf(trackId));
        } else {
            clip->variableTrackTitles.remove(trackId);
            clip->variableTrackTypes.remove(trackId);
        }
    }
    target.project->emitAnimationUpdateClips();
}

void AddAdditionalTrackUndoCommand::redo()
{
    addTrack(project, nodeId, clipTitle, trackId, trackTitle, type);
}

void AddAdditionalTrackUndoCommand::undo()
{
    removeTrack(project, nodeId, clipTitle, trackId);
}

EditAdditionalTrackUndoCommand::EditAdditionalTrackUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                               QString nodeId_, QString clipTitle_,
                                                               QString oldTrackId, QString newTrackTitle,
                                                               QString newTrackId, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), clipTitle(clipTitle_), newTitle(newTrackTitle),
      newId(newTrackId), oldId(oldTrackId)
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (target.clip)
        oldTitle = target.clip->additionalTrackTitles.value(oldId);
}

EditAdditionalTrackUndoCommand::~EditAdditionalTrackUndoCommand() = default;

void EditAdditionalTrackUndoCommand::move(const QString& fromId, const QString& toId, const QString& title)
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (!target.clip)
        return;
    ZqPanoramaElementClip& clip = *target.clip;
    const bool hadTitle = clip.additionalTrackTitles.contains(fromId);
    if (hadTitle) {
        clip.additionalTrackTitles.remove(fromId);
        clip.additionalTrackTitles.insert(toId, title);
    }
    const bool hadType = clip.additionalTrackTypes.contains(fromId);
    const SkinVariableType type = clip.additionalTrackTypes.take(fromId);
    if (hadType)
        clip.additionalTrackTypes.insert(toId, type);
    // Hotspot tracks stay out of the variable tables, as adding keeps them.
    if (hadTitle)
        clip.variableTrackTitles.remove(fromId);
    if (hadType)
        clip.variableTrackTypes.remove(fromId);
    if (!isHotspotTrack(toId)) {
        if (hadTitle)
            clip.variableTrackTitles.insert(toId, title);
        if (hadType)
            clip.variableTrackTypes.insert(toId, type);
    }
    if (isHotspotTrack(fromId) && !hasHotspotTrack(clip, hotspotOf(fromId)))
        clip.hotspotTrackIds.removeAll(hotspotOf(fromId));
    if (isHotspotTrack(toId) && !clip.hotspotTrackIds.contains(hotspotOf(toId)))
        clip.hotspotTrackIds.append(hotspotOf(toId));
    target.project->emitAnimationUpdateClips();
}

void EditAdditionalTrackUndoCommand::redo()
{
    move(oldId, newId, newTitle);
}

void EditAdditionalTrackUndoCommand::undo()
{
    move(newId, oldId, oldTitle);
}

RemoveAdditionalTrackUndoCommand::RemoveAdditionalTrackUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                                   QString nodeId_, QString clipTitle_,
                                                                   QString trackId_, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), nodeId(nodeId_), clipTitle(clipTitle_), trackId(trackId_)
{
    const AnimTarget target = AnimTarget::find(project, nodeId, clipTitle);
    if (target.clip) {
        trackTitle = target.clip->additionalTrackTitles.value(trackId);
        type = target.clip->additionalTrackTypes.value(trackId, SkinVariableType(0));
    }
}

RemoveAdditionalTrackUndoCommand::~RemoveAdditionalTrackUndoCommand() = default;

void RemoveAdditionalTrackUndoCommand::redo()
{
    AddAdditionalTrackUndoCommand::removeTrack(project, nodeId, clipTitle, trackId);
}

void RemoveAdditionalTrackUndoCommand::undo()
{
    AddAdditionalTrackUndoCommand::addTrack(project, nodeId, clipTitle, trackId, trackTitle, type);
}
