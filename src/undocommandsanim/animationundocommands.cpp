#include "animationundocommands.h"

#include "datamodel/zqdmanimations.h"
#include "panoramaproject/vsrpanoramaproject.h"

#include <QCoreApplication>

AddAnimationUndoCommand::AddAnimationUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString title_,
                                                 QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), title(title_)
{
}

AddAnimationUndoCommand::~AddAnimationUndoCommand() = default;

void AddAnimationUndoCommand::redo()
{
    if (const auto live = project.toStrongRef()) {
        live->projectAnimations()->addNewAnimation(title);
        live->emitAnimationChanged();
    }
}

void AddAnimationUndoCommand::undo()
{
    if (const auto live = project.toStrongRef()) {
        if (const auto sequence = live->findAnimation(title))
            live->projectAnimations()->removeAnimation(sequence);
        live->emitAnimationChanged();
    }
}

RemoveAnimationUndoCommand::RemoveAnimationUndoCommand(QSharedPointer<VsrPanoramaProject> project_, QString title_,
                                                       QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), title(title_)
{
    if (const auto sequence = project_ ? project_->findAnimation(title) : nullptr) {
        for (const auto& step : std::as_const(sequence->sequenceElements))
            steps.append(*step);
    }
}

RemoveAnimationUndoCommand::~RemoveAnimationUndoCommand() = default;

void RemoveAnimationUndoCommand::redo()
{
    if (const auto live = project.toStrongRef()) {
        const auto sequence = live->findAnimation(title);
        index = int(live->projectAnimations()->animations.indexOf(sequence));
        if (sequence)
            live->projectAnimations()->removeAnimation(sequence);
        live->emitAnimationChanged();
    }
}

void RemoveAnimationUndoCommand::undo()
{
    if (const auto live = project.toStrongRef()) {
        auto& list = live->projectAnimations()->animations;
        const auto sequence = live->projectAnimations()->addNewAnimation(title);
        for (const ZqDMSequenceElement& step : std::as_const(steps))
            sequence->addSequenceElement(step.nodeId, step.pTitle);
        if (index >= 0 && index < list.size() - 1)
            list.move(list.size() - 1, index);
        live->emitAnimationChanged();
    }
}

ModifyAnimationTitleUndoCommand::ModifyAnimationTitleUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                                 QString oldTitle_, QString newTitle_,
                                                                 QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), oldTitle(oldTitle_), newTitle(newTitle_)
{
}

ModifyAnimationTitleUndoCommand::~ModifyAnimationTitleUndoCommand() = default;

void ModifyAnimationTitleUndoCommand::rename(const QString& from, const QString& to)
{
    if (const auto live = project.toStrongRef()) {
        if (const auto sequence = live->findAnimation(from))
            sequence->title = to;
        live->emitAnimationChanged();
    }
}

void ModifyAnimationTitleUndoCommand::redo()
{
    rename(oldTitle, newTitle);
}

void ModifyAnimationTitleUndoCommand::undo()
{
    rename(newTitle, oldTitle);
}

DuplicateAnimationUndoCommand::DuplicateAnimationUndoCommand(QSharedPointer<VsrPanoramaProject> project_,
                                                             QString sourceTitle, QUndoCommand* parent)
    : QUndoCommand(parent), project(project_)
{
    source = project_ ? project_->findAnimation(sourceTitle) : nullptr;
    if (!source)
        return;
    const QString base = source->title == QLatin1String("Animation01")
        ? QCoreApplication::translate("Animation", "Default Sequence")
        : source->title;
    const auto count = [&](const QString& candidate) {
        int n = 0;
        for (const auto& sequence : std::as_const(project_->projectAnimations()->animations))
            n += sequence->title == candidate ? 1 : 0;
        return n;
    };
    int number = 1;
    title = QStringLiteral("%1_%2").arg(base).arg(number);
    for (int taken = count(title); taken > 0; taken = count(title)) {
        number += taken;
        title = QStringLiteral("%1_%2").arg(base).arg(number);
    }
}

DuplicateAnimationUndoCommand::~DuplicateAnimationUndoCommand() = default;

void DuplicateAnimationUndoCommand::redo()
{
    const auto live = project.toStrongRef();
    if (!live || !source)
        return;
    created = live->projectAnimations()->addNewAnimation(title);
    for (const auto& step : std::as_const(source->sequenceElements))
        created->addSequenceElement(step->nodeId, step->pTitle);
    live->emitAnimationChanged();
}

void DuplicateAnimationUndoCommand::undo()
{
    const auto live = project.toStrongRef();
    if (!live || !source)
        return;
    live->projectAnimations()->removeAnimation(created);
    live->emitAnimationChanged();
}
