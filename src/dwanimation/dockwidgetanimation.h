#pragma once

#include "panoramaelements/zqpanoramaelementclip.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QUndoStack;
class ZqAnimationClip;

// The services of the animation timeline that the clip editing controller
// calls: undo macros and undoable keyframe and length edits on the project's
// undo stack, repaints, current values and warnings. Each recorded edit is
// executed at once; an edit recorded with the announcement flag has the
// shown controllers rebuild their track maps each time it is applied or undone.
class DockWidgetAnimation : public QObject
{
    Q_OBJECT
public:
    explicit DockWidgetAnimation(QUndoStack* undoStack, QObject* parent = nullptr);

    QUndoStack* undoStack() const { return stack; }
    // The timeline shows this controller's clip: its length becomes the shown
    // length, and announcements rebuild its maps.
    void showClip(ZqAnimationClip* clip);
    int shownLength() const { return length; }
    // Replaces the modal message box, for callers that must not block.
    void setWarningHandler(std::function<void(const QString&)> handler) { warningHandler = std::move(handler); }

    void updatePainter();
    void currentValuesChanged();
    void showWarning(const QString& text);
    // The project's announcement that its animations changed.
    void announceAnimationsChanged();

public slots:
    void slotBeginUndoMacro(const QString& text);
    void slotEndUndoMacro();
    void slotCreateKeyframe(ZqAnimationClip* clip, ZqKeyframeSPtr keyframe, bool emitSignal);
    void slotModifyKeyframe(const QString& modText, ZqAnimationClip* clip, ZqKeyframeSPtr oldKeyframe,
                            ZqKeyframeSPtr newKeyframe, bool emitSignal);
    void slotDeleteKeyframe(ZqAnimationClip* clip, ZqKeyframeSPtr keyframe);
    void animLengthChanged(ZqAnimationClip* clip, int length);
    void slotChangeClipLength(ZqAnimationClip* clip, int length);

signals:
    void animationsChanged();
    void painterUpdated();
    void currentValuesUpdated();

private:
    QUndoStack* stack = nullptr;
    QList<QPointer<ZqAnimationClip>> shownClips;
    int length = -1;
    std::function<void(const QString&)> warningHandler;
};
