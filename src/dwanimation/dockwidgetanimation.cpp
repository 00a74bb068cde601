#include "dockwidgetanimation.h"

#include "zqpanoanimation/zqanimationclip.h"

#include <QMessageBox>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

using ClipSPtr = QSharedPointer<ZqPanoramaElementClip>;

// Gives `target` the values of `source` that an edit changes; the track,
// clip title and editor flags stay.
void assignEditedValues(ZqKeyframe& target, const ZqKeyframe& source)
{
    target.time = source.time;
    target.value = source.value;
    target.valueString = source.valueString;
    target.transitionTime = source.transitionTime;
    target.keyframeType = source.keyframeType;
    target.valueIn = source.valueIn;
    target.valueOut = source.valueOut;
    target.additionalTrackId = source.additionalTrackId;
    target.variableName = source.variableName;
    target.hotspotId = source.hotspotId;
    target.rawJson = source.rawJson;
}

class AnimationCommand : public QUndoCommand
{
public:
    AnimationCommand(const QString& text, DockWidgetAnimation* dock, ClipSPtr clip, bool announce)
        : QUndoCommand(text)
        , dock(dock)
        , clip(std::move(clip))
        , announce(announce)
    {
    }

protected:
    void announced()
    {
        if (announce && dock)
            dock->announceAnimationsChanged();
    }

    QPointer<DockWidgetAnimation> dock;
    ClipSPtr clip;
    bool announce;
};

class CreateKeyframeCommand : public AnimationCommand
{
public:
    CreateKeyframeCommand(DockWidgetAnimation* dock, ClipSPtr clip, const ZqKeyframe& keyframe, bool announce)
        : AnimationCommand(QObject::tr("Create Keyframe"), dock, std::move(clip), announce)
        , source(keyframe)
    {
    }

    void redo() override
    {
        record = ZqKeyframeSPtr::create();
        record->keyframeProperty = source.keyframeProperty;
        record->time = source.time;
        record->value = source.value;
        record->valueString = source.valueString;
        record->transitionTime = source.transitionTime;
        record->keyframeType = source.keyframeType;
        if (source.keyframeType == KeyframeTypeBezier || source.keyframeType == KeyframeTypeContinuousBezier) {
            record->valueIn = source.valueIn;
            record->valueOut = source.valueOut;
        }
        record->additionalTrackId = source.additionalTrackId;
        record->variableName = source.variableName;
        record->hotspotId = source.hotspotId;
        record->rawJson = source.rawJson;
        record->clipTitle = source.clipTitle;
        clip->keyframes.append(record);
        announced();
    }

    void undo() override
    {
        clip->keyframes.removeOne(record);
        announced();
    }

private:
    ZqKeyframe source;
    ZqKeyframeSPtr record;
};

class ModifyKeyframeCommand : public AnimationCommand
{
public:
    ModifyKeyframeCommand(const QString& text, DockWidgetAnimation* dock, ClipSPtr clip, const ZqKeyframe& before,
                          const ZqKeyframe& after, bool announce)
        : AnimationCommand(text, dock, std::move(clip), announce)
        , before(before)
        , after(after)
    {
    }

    void redo() override { apply(before, after); }
    void undo() override { apply(after, before); }

private:
    void apply(const ZqKeyframe& from, const ZqKeyframe& to)
    {
        ZqKeyframeSPtr target = clip->findKeyframeExact(&to, to.additionalTrackId);
        if (!target)
            target = clip->findKeyframeExact(&from, from.additionalTrackId);
        if (!target)
            target = clip->findKeyframe(from.keyframeProperty, from.time, from.additionalTrackId);
        if (target)
            assignEditedValues(*target, to);
        announced();
    }

    ZqKeyframe before;
    ZqKeyframe after;
};

class DeleteKeyframeCommand : public AnimationCommand
{
public:
    DeleteKeyframeCommand(DockWidgetAnimation* dock, ClipSPtr clip, const ZqKeyframe& keyframe)
        : AnimationCommand(QObject::tr("Delete Keyframe"), dock, std::move(clip), true)
        , removed(keyframe)
    {
    }

    void redo() override
    {
        const ZqKeyframeSPtr target = clip->findKeyframe(removed.keyframeProperty, removed.time, removed.additionalTrackId);
        index = clip->keyframes.indexOf(target);
        if (index >= 0) {
            removed = *target;
            clip->keyframes.removeAt(index);
        }
        announced();
    }

    // The copy goes back where the keyframe was, so the clip's record reads as before.
    void undo() override
    {
        if (index >= 0)
            clip->keyframes.insert(qMin(index, int(clip->keyframes.size())), ZqKeyframeSPtr::create(removed));
        announced();
    }

private:
    ZqKeyframe removed;
    qsizetype index = -1;
};

class ClipLengthCommand : public AnimationCommand
{
public:
    ClipLengthCommand(DockWidgetAnimation* dock, ClipSPtr clip, int before, int after)
        : AnimationCommand(QObject::tr("Change Clip Duration"), dock, std::move(clip), true)
        , before(before)
        , after(after)
    {
    }

    int id() const override { return 0x4c454e; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const ClipLengthCommand*>(other);
        if (next->clip != clip)
            return false;
        after = next->after;
        return true;
    }
    void redo() override
    {
        clip->length = after;
        announced();
    }
    void undo() override
    {
        clip->length = before;
        announced();
    }

private:
    int before;
    int after;
};

ClipSPtr clipOf(ZqAnimationClip* controller)
{
    return controller ? controller->clip : ClipSPtr();
}

} // namespace

DockWidgetAnimation::DockWidgetAnimation(QUndoStack* undoStack, QObject* parent)
    : QObject(parent)
    , stack(undoStack)
{
}

void DockWidgetAnimation::showClip(ZqAnimationClip* clip)
{
    if (!clip)
        return;
    shownClips.append(clip);
    if (clip->clip)
        length = clip->clip->length;
}

void DockWidgetAnimation::updatePainter()
{
    emit painterUpdated();
}

void DockWidgetAnimation::currentValuesChanged()
{
    emit currentValuesUpdated();
}

void DockWidgetAnimation::showWarning(const QString& text)
{
    if (warningHandler)
        warningHandler(text);
    else
        QMessageBox::warning(nullptr, tr("Warning"), text, QMessageBox::Ok);
}

void DockWidgetAnimation::announceAnimationsChanged()
{
    for (const QPointer<ZqAnimationClip>& clip : std::as_const(shownClips)) {
        if (clip)
            clip->updateClip();
    }
    emit animationsChanged();
}

void DockWidgetAnimation::slotBeginUndoMacro(const QString& text)
{
    if (stack)
        stack->beginMacro(text);
}

void DockWidgetAnimation::slotEndUndoMacro()
{
    if (stack)
        stack->endMacro();
}

void DockWidgetAnimation::slotCreateKeyframe(ZqAnimationClip* clip, ZqKeyframeSPtr keyframe, bool emitSignal)
{
    const ClipSPtr target = clipOf(clip);
    if (!stack || !target || !keyframe)
        return;
    stack->push(new CreateKeyframeCommand(this, target, *keyframe, emitSignal));
    if (emitSignal)
        currentValuesChanged();
}

void DockWidgetAnimation::slotModifyKeyframe(const QString& modText, ZqAnimationClip* clip, ZqKeyframeSPtr oldKeyframe,
                                             ZqKeyframeSPtr newKeyframe, bool emitSignal)
{
    const ClipSPtr target = clipOf(clip);
    if (!stack || !target || !oldKeyframe || !newKeyframe)
        return;
    stack->push(new ModifyKeyframeCommand(modText, this, target, *oldKeyframe, *newKeyframe, emitSignal));
    if (emitSignal)
        currentValuesChanged();
}

void DockWidgetAnimation::slotDeleteKeyframe(ZqAnimationClip* clip, ZqKeyframeSPtr keyframe)
{
    const ClipSPtr target = clipOf(clip);
    if (!stack || !target || !keyframe)
        return;
    stack->push(new DeleteKeyframeCommand(this, target, *keyframe));
    currentValuesChanged();
}

void DockWidgetAnimation::animLengthChanged(ZqAnimationClip* clip, int newLength)
{
    const ClipSPtr target = clipOf(clip);
    if (!stack || !target || newLength == length)
        return;
    // The controller may have set the clip's length already; the shown one is the old.
    const int before = length < 0 ? target->length : length;
    length = newLength;
    stack->push(new ClipLengthCommand(this, target, before, newLength));
}

void DockWidgetAnimation::slotChangeClipLength(ZqAnimationClip* clip, int newLength)
{
    const ClipSPtr target = clipOf(clip);
    if (!stack || !target)
        return;
    length = newLength;
    stack->push(new ClipLengthCommand(this, target, target->length, newLength));
}
