#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqDMSequenceElement;

// Step edits of one animation sequence, found by its title at every run.
class AnimSequenceUndoCommand : public QUndoCommand
{
protected:
    AnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString sequenceTitle, QUndoCommand* parent);

    QWeakPointer<VsrPanoramaProject> project;
    QString sequenceTitle;
};

class AppendAnimSequenceUndoCommand : public AnimSequenceUndoCommand
{
public:
    AppendAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString sequenceTitle, QString nodeId,
                                  QString clipTitle, QUndoCommand* parent = nullptr);
    ~AppendAnimSequenceUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QString nodeId;
    QString clipTitle;
    QSharedPointer<ZqDMSequenceElement> appended;
};

class ModifyAnimSequenceUndoCommand : public AnimSequenceUndoCommand
{
public:
    ModifyAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString sequenceTitle, int index,
                                  QString clipTitle, QUndoCommand* parent = nullptr);
    ~ModifyAnimSequenceUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QSharedPointer<ZqDMSequenceElement> step;
    int index;
    QString newTitle;
    QString oldTitle;
};

class DuplicateAnimSequenceUndoCommand : public AnimSequenceUndoCommand
{
public:
    DuplicateAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString sequenceTitle, int index,
                                     QUndoCommand* parent = nullptr);
    ~DuplicateAnimSequenceUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    int index;
    QSharedPointer<ZqDMSequenceElement> copy;
};

class RearrangeAnimSequenceUndoCommand : public AnimSequenceUndoCommand
{
public:
    // The step lands before the step that stood at `target`, or last.
    RearrangeAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString sequenceTitle, int from,
                                     int target, QUndoCommand* parent = nullptr);
    ~RearrangeAnimSequenceUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QSharedPointer<ZqDMSequenceElement> step;
    int from;
    int target;
    int insertIndex = -1;
};

class RemoveAnimSequenceUndoCommand : public AnimSequenceUndoCommand
{
public:
    RemoveAnimSequenceUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString sequenceTitle, int index,
                                  QUndoCommand* parent = nullptr);
    ~RemoveAnimSequenceUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    int index;
    QSharedPointer<ZqDMSequenceElement> removed;
};
