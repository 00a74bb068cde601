#pragma once

#include "datamodel/zqdmsequenceelement.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqDMAnimationSequence;

// Edits of the project's list of animation sequences, found by title.
class AddAnimationUndoCommand : public QUndoCommand
{
public:
    AddAnimationUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString title, QUndoCommand* parent = nullptr);
    ~AddAnimationUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString title;
};

class RemoveAnimationUndoCommand : public QUndoCommand
{
public:
    RemoveAnimationUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString title,
                               QUndoCommand* parent = nullptr);
    ~RemoveAnimationUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString title;
    // The steps as the constructor found them; undo rebuilds the sequence in
    // the place it had.
    QList<ZqDMSequenceElement> steps;
    int index = -1;
};

class ModifyAnimationTitleUndoCommand : public QUndoCommand
{
public:
    ModifyAnimationTitleUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString oldTitle, QString newTitle,
                                    QUndoCommand* parent = nullptr);
    ~ModifyAnimationTitleUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void rename(const QString& from, const QString& to);

    QWeakPointer<VsrPanoramaProject> project;
    QString oldTitle;
    QString newTitle;
};

class DuplicateAnimationUndoCommand : public QUndoCommand
{
public:
    DuplicateAnimationUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString title,
                                  QUndoCommand* parent = nullptr);
    ~DuplicateAnimationUndoCommand() override;
    void undo() override;
    void redo() override;

    QString copyTitle() const { return title; }

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString title;
    QSharedPointer<ZqDMAnimationSequence> source;
    QSharedPointer<ZqDMAnimationSequence> created;
};
