#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqPanoramaElementClip;
class ZqPanoramaNode;

// Clip edits of one node, the clip found by its title at every run.
class ChangeAnimLengthUndoCommand : public QUndoCommand
{
public:
    ChangeAnimLengthUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                                int length, QUndoCommand* parent = nullptr);
    ~ChangeAnimLengthUndoCommand() override;
    void undo() override;
    void redo() override;
    int id() const override { return 0x90000; }
    // Dragging the clip's end pushes a command per step: one undo step for all.
    bool mergeWith(const QUndoCommand* other) override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString clipTitle;
    int oldLength = 0;
    int newLength;
};

class CreateAnimClipUndoCommand : public QUndoCommand
{
public:
    CreateAnimClipUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                              bool flyIn, bool videoPano, int videoLength, QUndoCommand* parent = nullptr);
    ~CreateAnimClipUndoCommand() override;
    void undo() override;
    void redo() override;

    // Pan, tilt, field of view and projection of the node's default view at 0.
    static void createInitKeyframes(ZqPanoramaElementClip* clip, ZqPanoramaNode* node);
    // Removes the first clip of that title; shared by create and copy.
    static void removeClipByTitle(const QWeakPointer<VsrPanoramaProject>& project, const QString& nodeId,
                                  const QString& title);

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString clipTitle;
    QString nodeId;
    bool flyIn;
    bool videoPano;
    int videoLength;
    // The clip keeps its identity over undo and redo.
    QString uid;
};

class CopyAnimClipUndoCommand : public QUndoCommand
{
public:
    CopyAnimClipUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString sourceTitle,
                            QString copyTitle, QUndoCommand* parent = nullptr);
    ~CopyAnimClipUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString copyTitle;
    QString sourceTitle;
    QString uid;
};

class ModifyAnimClipUndoCommand : public QUndoCommand
{
public:
    ModifyAnimClipUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString oldTitle,
                              QString newTitle, bool loop, QUndoCommand* parent = nullptr);
    ~ModifyAnimClipUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void apply(const QString& from, const QString& to, bool loop);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString oldTitle;
    QString newTitle;
    bool oldLoop = false;
    bool newLoop;
};

class DeleteAnimClipUndoCommand : public QUndoCommand
{
public:
    DeleteAnimClipUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                              QUndoCommand* parent = nullptr);
    ~DeleteAnimClipUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString clipTitle;
    QSharedPointer<ZqPanoramaElementClip> removed;
    int index = -1;
};
