#pragma once

#include "datamodel/zqkeyframe.h"

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

#include <memory>

class VsrPanoramaProject;

// Keyframe edits of one clip, found by node id and clip title at every run.
// The caller keeps its keyframes; the commands work on their own copies.
class CreateKeyframeUndoCommand : public QUndoCommand
{
public:
    CreateKeyframeUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                              const ZqKeyframe* keyframe, bool emitChanged, QUndoCommand* parent = nullptr);
    ~CreateKeyframeUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString clipTitle;
    std::unique_ptr<ZqKeyframe> keyframe;
    // The object the last redo added, so that undo removes exactly that one.
    QSharedPointer<ZqKeyframe> created;
    bool emitChanged;
};

class ModifyKeyframeUndoCommand : public QUndoCommand
{
public:
    ModifyKeyframeUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                              const ZqKeyframe* before, const ZqKeyframe* after, bool emitChanged,
                              QUndoCommand* parent = nullptr);
    ~ModifyKeyframeUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void setValues(const ZqKeyframe* source, const ZqKeyframe* target);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString clipTitle;
    std::unique_ptr<ZqKeyframe> before;
    std::unique_ptr<ZqKeyframe> after;
    bool emitChanged;
};

class DeleteKeyframeUndoCommand : public QUndoCommand
{
public:
    DeleteKeyframeUndoCommand(QSharedPointer<VsrPanoramaProject> project, QString nodeId, QString clipTitle,
                              const ZqKeyframe* keyframe, QUndoCommand* parent = nullptr);
    ~DeleteKeyframeUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString clipTitle;
    std::unique_ptr<ZqKeyframe> keyframe;
    QSharedPointer<ZqKeyframe> removed;
    int index = -1;
};
