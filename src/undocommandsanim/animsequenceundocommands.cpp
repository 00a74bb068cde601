#include "animsequenceundocommands.h"

#include "datamodel/zqdmanimationsequence.h"
#include "panoramaproject/vsrpanoramaproject.h"

namespace {

// Runs `edit` on the sequence (null when missing) and signals the change
// while the project lives.
template<typename Edit>
void onSequence(const QWeakPointer<VsrPanoramaProject>& weak, const QString& title, Edit edit)
{
    const QSharedPointer<VsrPanoramaProject> live = weak.toStrongRef();
    if (!live)
        return;
    edit(live->findAnimation(title));
    live->emitAnimationChanged();
}

void insertOrAppend(QList<QSharedPointer<ZqDMSequenceElement>>& steps, int index,
                    const QSharedPointer<ZqDMSequenceElement>& step)
{
    if (index >= 0 && index <= steps.size())
        steps.insert(index, step);
    else
        steps.append(step);
}

} // namespace

AnimSequenceUndoCommand::AnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString sequenceTitle_,
                                                 QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), sequenceTitle(sequenceTitle_)
{
}

AppendAnimSequenceUndoCommand::AppendAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                             QString sequenceTitle_, QString nodeId_,
                                                             QString clipTitle_, QUndoCommand* parent)
    : AnimSequenceUndoCommand(project_, sequenceTitle_, parent), nodeId(nodeId_), clipTitle(clipTitle_)
{
}

AppendAnimSequenceUndoCommand::~AppendAnimSequenceUndoCommand() = default;

void AppendAnimSequenceUndoCommand::redo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        if (sequence)
            appended = sequence->addSequenceElement(nodeId, clipTitle);
    });
}

void AppendAnimSequenceUndoCommand::undo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        if (sequence && appended)
            sequence->removeSequenceElement(appended);
    });
}

ModifyAnimSequenceUndoCommand::ModifyAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                             QString sequenceTitle_, int index_, QString clipTitle,
                                                             QUndoCommand* parent)
    : AnimSequenceUndoCommand(project_, sequenceTitle_, parent), index(index_), newTitle(clipTitle)
{
    const auto sequence = project_ ? project_->findAnimation(sequenceTitle) : nullptr;
    if (sequence && index >= 0 && index < sequence->sequenceElements.size())
        oldTitle = sequence->sequenceElements.at(index)->pTitle;
}

ModifyAnimSequenceUndoCommand::~ModifyAnimSequenceUndoCommand() = default;

void ModifyAnimSequenceUndoCommand::redo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        step.reset();
        if (!sequence || index < 0 || index >= sequence->sequenceElements.size())
            return;
        step = sequence->sequenceElements.at(index);
        step->pTitle = newTitle;
    });
}

void ModifyAnimSequenceUndoCommand::undo()
{
    const QSharedPointer<VsrPanoramaProject> live = project.toStrongRef();
    if (!live)
        return;
    if (step)
        step->pTitle = oldTitle;
    live->emitAnimationChanged();
}

DuplicateAnimSequenceUndoCommand::DuplicateAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                                   QString sequenceTitle_, int index_,
                                                                   QUndoCommand* parent)
    : AnimSequenceUndoCommand(project_, sequenceTitle_, parent), index(index_)
{
}

DuplicateAnimSequenceUndoCommand::~DuplicateAnimSequenceUndoCommand() = default;

void DuplicateAnimSequenceUndoCommand::redo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        copy.reset();
        if (!sequence || index < 0 || index >= sequence->sequenceElements.size())
            return;
        const auto source = sequence->sequenceElements.at(index);
        copy = sequence->addSequenceElement(source->nodeId, source->pTitle);
    });
}

void DuplicateAnimSequenceUndoCommand::undo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        if (sequence && copy)
            sequence->removeSequenceElement(copy);
    });
}

RearrangeAnimSequenceUndoCommand::RearrangeAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                                   QString sequenceTitle_, int from_, int target_,
                                                                   QUndoCommand* parent)
    : AnimSequenceUndoCommand(project_, sequenceTitle_, parent), from(from_), target(target_)
{
}

RearrangeAnimSequenceUndoCommand::~RearrangeAnimSequenceUndoCommand() = default;

void RearrangeAnimSequenceUndoCommand::redo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        step.reset();
        if (!sequence || from < 0 || from >= sequence->sequenceElements.size())
            return;
        insertIndex = target;
        step = sequence->sequenceElements.takeAt(from);
        if (from < target)
            --insertIndex;
        insertOrAppend(sequence->sequenceElements, insertIndex, step);
    });
}

void RearrangeAnimSequenceUndoCommand::undo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        if (!sequence || !step || sequence->sequenceElements.isEmpty())
            return;
        auto& steps = sequence->sequenceElements;
        steps.removeAt(insertIndex >= 0 && insertIndex < steps.size() ? insertIndex : steps.size() - 1);
        insertOrAppend(steps, from, step);
    });
}

RemoveAnimSequenceUndoCommand::RemoveAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                             QString sequenceTitle_, int index_, QUndoCommand* parent)
    : AnimSequenceUndoCommand(project_, sequenceTitle_, parent), index(index_)
{
}

RemoveAnimSequenceUndoCommand::~RemoveAnimSequenceUndoCommand() = default;

void RemoveAnimSequenceUndoCommand::redo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        removed.reset();
        if (!sequence || index < 0 || index >= sequence->sequenceElements.size())
            return;
        removed = sequence->sequenceElements.at(index);
        sequence->removeSequenceElement(removed);
    });
}

void RemoveAnimSequenceUndoCommand::undo()
{
    onSequence(project, sequenceTitle, [&](const QSharedPointer<ZqDMAnimationSequence>& sequence) {
        if (sequence && removed)
            insertOrAppend(sequence->sequenceElements, index, removed);
    });
}
