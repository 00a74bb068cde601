#include "streetviewundocommands.h"

#include "undolog.h"

#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmstreetviewlevel.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramanode/zqpanoramanode.h"

namespace {

constexpr double keepPanOffset = -99999;

void appendUnique(QStringList& list, const QString& entry)
{
    if (!list.contains(entry))
        list.append(entry);
}

void replaceFirst(QStringList& list, const QString& from, const QString& to)
{
    const qsizetype at = list.indexOf(from);
    if (at >= 0)
        list[at] = to;
}

// Runs `change` on the project's Street View settings, then signals.
template <typename Change>
void editStreetViewSettings(const QWeakPointer<VsrPanoramaProject>& weak, Change change)
{
    const VsrPanoramaProjectSPtr project = weak.toStrongRef();
    if (!project)
        return;
    change(project->projectSettings()->streetView);
    emit project->streetviewDataChanged();
}

// Runs `change` on the Street View record of the node with `nodeId`, then
// signals; nothing when project or node are gone.
template <typename Change>
void editNodeStreetView(const QWeakPointer<VsrPanoramaProject>& weak, const QString& nodeId, Change change)
{
    const VsrPanoramaProjectSPtr project = weak.toStrongRef();
    const ZqPanoramaNodeSPtr node = UndoCommandTools::findNode(project, nodeId);
    if (!node)
        return;
    change(*node->streetView());
    emit project->streetviewDataChanged();
}

// The same for a node the command holds itself.
template <typename Change>
void editHeldNodeStreetView(const QWeakPointer<VsrPanoramaProject>& weak, const ZqPanoramaNodeSPtr& node, Change change)
{
    const VsrPanoramaProjectSPtr project = weak.toStrongRef();
    if (!project)
        return;
    change(*node->streetView());
    emit project->streetviewDataChanged();
}

} // namespace

StreetviewAddPlaceIdUndoCommand::StreetviewAddPlaceIdUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                                                 QString placeId_)
    : project(project), nodeId(node->id()), placeId(placeId_)
{
}

void StreetviewAddPlaceIdUndoCommand::redo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { appendUnique(sv.placeIds, placeId); });
}

void StreetviewAddPlaceIdUndoCommand::undo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { sv.placeIds.removeOne(placeId); });
}

StreetviewRemovePlaceIdUndoCommand::StreetviewRemovePlaceIdUndoCommand(VsrPanoramaProjectSPtr project,
                                                                       ZqPanoramaNodeSPtr node, QString placeId_)
    : project(project), nodeId(node->id()), placeId(placeId_)
{
}

void StreetviewRemovePlaceIdUndoCommand::redo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { sv.placeIds.removeOne(placeId); });
}

void StreetviewRemovePlaceIdUndoCommand::undo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { appendUnique(sv.placeIds, placeId); });
}

StreetviewAddReplacePlaceIdUndoCommand::StreetviewAddReplacePlaceIdUndoCommand(VsrPanoramaProjectSPtr project,
                                                                               ZqPanoramaNodeSPtr node,
                                                                               QString placeId_)
    : project(project), nodeId(node->id()), placeId(placeId_), formerPlaceIds(node->streetView()->placeIds)
{
}

void StreetviewAddReplacePlaceIdUndoCommand::redo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { sv.placeIds = QStringList{placeId}; });
}

void StreetviewAddReplacePlaceIdUndoCommand::undo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { sv.placeIds = formerPlaceIds; });
}

StreetviewChangePlaceIdUndoCommand::StreetviewChangePlaceIdUndoCommand(VsrPanoramaProjectSPtr project,
                                                                       ZqPanoramaNodeSPtr node, QString oldPlaceId_,
                                                                       QString newPlaceId_)
    : project(project), nodeId(node->id()), oldPlaceId(oldPlaceId_), newPlaceId(newPlaceId_)
{
}

void StreetviewChangePlaceIdUndoCommand::redo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { replaceFirst(sv.placeIds, oldPlaceId, newPlaceId); });
}

void StreetviewChangePlaceIdUndoCommand::undo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { replaceFirst(sv.placeIds, newPlaceId, oldPlaceId); });
}

StreetviewRearrangePlaceIdUndoCommand::StreetviewRearrangePlaceIdUndoCommand(VsrPanoramaProjectSPtr project,
                                                                             ZqPanoramaNodeSPtr node, int sourceIndex_,
                                                                             int targetIndex_)
    : project(project), nodeId(node->id()), sourceIndex(sourceIndex_), targetIndex(targetIndex_)
{
}

void StreetviewRearrangePlaceIdUndoCommand::redo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) {
        formerPlaceIds = sv.placeIds;
        // Indices outside the list leave it as it is.
        if (sourceIndex >= 0 && sourceIndex < sv.placeIds.size() && targetIndex >= 0
            && targetIndex < sv.placeIds.size())
            sv.placeIds.move(sourceIndex, targetIndex);
    });
}

void StreetviewRearrangePlaceIdUndoCommand::undo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) { sv.placeIds = formerPlaceIds; });
}

StreetviewSetPhotoIdUndoCommand::StreetviewSetPhotoIdUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                                                 QString photoId, QDateTime uploadTime, double panOffset)
    : project(project), nodeId(node->id())
    , newPhotoId(photoId)
    , newUploadTime(uploadTime)
    , newPanOffset(panOffset)
    , oldPhotoId(node->streetView()->photoId)
    , oldUploadTime(node->streetView()->uploadTimestamp)
    , oldPanOffset(node->streetView()->panOffset)
{
}

void StreetviewSetPhotoIdUndoCommand::redo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) {
        sv.photoId = newPhotoId;
        sv.uploadTimestamp = newUploadTime;
        if (newPanOffset != keepPanOffset)
            sv.panOffset = newPanOffset;
        else if (newPhotoId.isEmpty())
            sv.panOffset = 0;
    });
}

void StreetviewSetPhotoIdUndoCommand::undo()
{
    editNodeStreetView(project, nodeId, [this](ZqDMStreetView& sv) {
        sv.photoId = oldPhotoId;
        sv.uploadTimestamp = oldUploadTime;
        sv.panOffset = oldPanOffset;
    });
}

StreetviewAddExternalLinkUndoCommand::StreetviewAddExternalLinkUndoCommand(VsrPanoramaProjectSPtr project,
                                                                           ZqPanoramaNodeSPtr node, QString link_)
    : project(project), node(node), link(link_)
{
}

void StreetviewAddExternalLinkUndoCommand::redo()
{
    editHeldNodeStreetView(project, node, [this](ZqDMStreetView& sv) { appendUnique(sv.externalLinks, link); });
}

void StreetviewAddExternalLinkUndoCommand::undo()
{
    editHeldNodeStreetView(project, node, [this](ZqDMStreetView& sv) { sv.externalLinks.removeOne(link); });
}

StreetviewRemoveExternalLinkUndoCommand::StreetviewRemoveExternalLinkUndoCommand(VsrPanoramaProjectSPtr project,
                                                                                 ZqPanoramaNodeSPtr node, QString link_)
    : project(project), node(node), link(link_)
{
}

void StreetviewRemoveExternalLinkUndoCommand::redo()
{
    editHeldNodeStreetView(project, node, [this](ZqDMStreetView& sv) { sv.externalLinks.removeOne(link); });
}

void StreetviewRemoveExternalLinkUndoCommand::undo()
{
    editHeldNodeStreetView(project, node, [this](ZqDMStreetView& sv) { appendUnique(sv.externalLinks, link); });
}

StreetviewModifyExternalLinkUndoCommand::StreetviewModifyExternalLinkUndoCommand(VsrPanoramaProjectSPtr project,
                                                                                 ZqPanoramaNodeSPtr node,
                                                                                 QString oldLink_, QString newLink_)
    : project(project), node(node), oldLink(oldLink_), newLink(newLink_)
{
}

void StreetviewModifyExternalLinkUndoCommand::redo()
{
    editHeldNodeStreetView(project, node, [this](ZqDMStreetView& sv) { replaceFirst(sv.externalLinks, oldLink, newLink); });
}

void StreetviewModifyExternalLinkUndoCommand::undo()
{
    editHeldNodeStreetView(project, node, [this](ZqDMStreetView& sv) { replaceFirst(sv.externalLinks, newLink, oldLink); });
}

StreetviewSetGoogleAccountUndoCommand::StreetviewSetGoogleAccountUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                             QString accountId)
    : project(project_), newAccountId(accountId), oldAccountId(project_->projectSettings()->streetView.accountId)
{
}

void StreetviewSetGoogleAccountUndoCommand::redo()
{
    apply(newAccountId);
}

void StreetviewSetGoogleAccountUndoCommand::undo()
{
    apply(oldAccountId);
}

void StreetviewSetGoogleAccountUndoCommand::apply(const QString& value)
{
    editStreetViewSettings(project, [&value](ZqProjectSettings::StreetView& sv) { sv.accountId = value; });
}

StreetviewAddLevelUndoCommand::StreetviewAddLevelUndoCommand(VsrPanoramaProjectSPtr project_, QString tag_,
                                                             QString title_, double index_)
    : project(project_), tag(tag_), title(title_), index(index_)
{
}

void StreetviewAddLevelUndoCommand::redo()
{
    editStreetViewSettings(project, [this](ZqProjectSettings::StreetView& sv) {
        level = QSharedPointer<ZqDMStreetViewLevel>::create();
        level->tag = tag;
        level->title = title;
        level->index = index;
        sv.levels.append(level);
    });
}

void StreetviewAddLevelUndoCommand::undo()
{
    editStreetViewSettings(project, [this](ZqProjectSettings::StreetView& sv) { sv.levels.removeOne(level); });
}

StreetviewModifyLevelUndoCommand::StreetviewModifyLevelUndoCommand(VsrPanoramaProjectSPtr project_, QString oldTag_,
                                                                   QString newTag_, QString newTitle_, double newIndex_)
    : project(project_), oldTag(oldTag_), newTag(newTag_), newTitle(newTitle_), newIndex(newIndex_)
{
    for (const auto& level : std::as_const(project_->projectSettings()->streetView.levels)) {
        if (level && level->tag == oldTag) {
            oldTitle = level->title;
            oldIndex = level->index;
        }
    }
}

void StreetviewModifyLevelUndoCommand::redo()
{
    apply(oldTag, newTag, newTitle, newIndex);
}

void StreetviewModifyLevelUndoCommand::undo()
{
    apply(newTag, oldTag, oldTitle, oldIndex);
}

void StreetviewModifyLevelUndoCommand::apply(const QString& from, const QString& tag, const QString& title,
                                             double index)
{
    editStreetViewSettings(project, [&](ZqProjectSettings::StreetView& sv) {
        for (const auto& level : std::as_const(sv.levels)) {
            if (level && level->tag == from) {
                level->tag = tag;
                level->title = title;
                level->index = index;
            }
        }
    });
}

StreetviewRemoveLevelUndoCommand::StreetviewRemoveLevelUndoCommand(VsrPanoramaProjectSPtr project_,
                                                                   QSharedPointer<ZqDMStreetViewLevel> level_)
    : project(project_), level(level_)
{
}

void StreetviewRemoveLevelUndoCommand::redo()
{
    editStreetViewSettings(project, [this](ZqProjectSettings::StreetView& sv) { sv.levels.removeOne(level); });
}

void StreetviewRemoveLevelUndoCommand::undo()
{
    editStreetViewSettings(project, [this](ZqProjectSettings::StreetView& sv) { sv.levels.append(level); });
}
