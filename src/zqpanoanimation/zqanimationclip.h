#pragma once

#include "zqanimationtrack.h"

#include <QMultiMap>
#include <QObject>

class DockWidgetAnimation;
class ZqPanoramaNode;

// Editing controller of one clip while the animation timeline shows it: keeps
// per-track keyframe maps in step with the clip, marks the first and last
// keyframe of every track, holds the selection and turns keyframe edits into
// undoable edits through the timeline. Only a drag changes keyframes live; it
// is recorded when it ends. Track maps are owned here and rebuilt by updateClip.
class ZqAnimationClip : public QObject
{
    Q_OBJECT
public:
    ZqAnimationClip(DockWidgetAnimation* dock, QSharedPointer<ZqPanoramaNode> node,
                    QSharedPointer<ZqPanoramaElementClip> clip);
    ~ZqAnimationClip() override;

    bool multiTrackSelection = false;
    QSharedPointer<ZqPanoramaNode> node;
    QSharedPointer<ZqPanoramaElementClip> clip;
    QMultiMap<KeyframeProperty, ZqKeyframeTrack*> propertyMaps;
    // Drag state: copies of the selected keyframes as at the drag start, filed
    // under the current times of the keyframes they stand for.
    QMultiMap<KeyframeProperty, ZqKeyframeTrack*> tmpDragKeyframes;
    QMultiMap<QString, ZqKeyframeTrack*> additionalTrackMaps;
    bool videoPanoWithoutKeyframes = false;
    DockWidgetAnimation* dock = nullptr;
    // Drag state: unselected Bezier neighbours as before a time drag clipped them.
    QMultiMap<KeyframeProperty, ZqKeyframeTrack*> tmpNeighbourKeyframes;
    bool rebuilding = false;
    bool internalEdit = false;

    void clearKeyframeMaps();
    void initKeyframeMaps();
    void initKeyframe(ZqKeyframeSPtr keyframe);
    void removeKeyframe(ZqKeyframeSPtr keyframe);
    void removeOneKeyframeFromMulti(ZqKeyframeTrack* track, ZqKeyframeSPtr keyframe);
    void removeKeyframeFromAdditionalTrack(ZqKeyframeSPtr keyframe);
    void setKeyframeFirstInClip(ZqKeyframeSPtr keyframe);
    void setKeyframeLastInClip(ZqKeyframeSPtr keyframe);
    void updateFirstInClip();
    void updateLastInClip();
    void setInitBezierHandles(ZqKeyframeSPtr keyframe);
    void clipBezierHandlesAtTime(ZqKeyframeSPtr keyframe, double time);

    ZqKeyframeSPtr getPrevKeyframeInClip(ZqKeyframeSPtr keyframe) const;
    ZqKeyframeSPtr getNextKeyframeInClip(ZqKeyframeSPtr keyframe) const;
    ZqKeyframeTrack* getKeyframesPerTrack(KeyframeProperty property, const QString& id);
    ZqKeyframeSPtr findOneKeyframeInMulti(const ZqKeyframeTrack* track, int time, const QString& id) const;
    ZqKeyframeSPtr findKeyframeBeforeTime(KeyframeProperty property, int time, const QString& id);
    ZqKeyframeSPtr findKeyframeAfterTime(KeyframeProperty property, int time, const QString& id);
    int numSelectedKeyframes() const;
    int numSelectedKeyframes(KeyframeProperty property, const QString& id) const;
    QMultiMap<int, ZqKeyframeSPtr> getSelectedKeyframes() const;
    QMultiMap<int, ZqKeyframeSPtr> getSelectedKeyframesPerProp(KeyframeProperty property, const QString& id) const;
    void getValuesForTime(double time, double& pan, double& tilt, double& fov) const;
    void getProjectionForTime(int time, Projection& from, Projection& to, double& blend) const;

    // Drag, move and stretch.
    void initTmpDragKeyframes();
    bool tryMoveKeyframesTime(int offset);
    bool canMoveKeyframesTime(KeyframeProperty property, int offset);
    void moveKeyframesTime(KeyframeProperty property, int offset);
    void moveKeyframesValue(KeyframeProperty property, double offset);
    void tryStretchKeyframes(int pivot, double factor);
    bool canStretchKeyframes(KeyframeProperty property, int pivot, double factor);
    void stretchKeyframes(KeyframeProperty property, int pivot, double factor);
    void commitMoveKeyframes(bool stretch);
    void cancelMoveKeyframes();
    // Keeps the handles between the keyframe's neighbours in its track.
    void clipBezierHandles(ZqKeyframeSPtr keyframe);
    void checkExpandClipLength();

    void timeInvertKeyframes();
    void beginUndoMacro(const QString& text);
    void endUndoMacro();
    void setClipValuesChanged();

public slots:
    void updateClip();
    void selectAllKeyframes();
    void deselectKeyframes();
    void deselectKeyframesPerProp(KeyframeProperty prop, const QString& additionalTrackId);
    void setKeyframesSelectionChanged();
    void createKeyframeInternal(ZqKeyframeSPtr keyframe);
    void createKeyframe(ZqKeyframeSPtr keyframe);
    void modifyKeyframe(const QString& modText, ZqKeyframeSPtr oldKeyframe, ZqKeyframeSPtr newKeyframe);
    void modifyKeyframeInternal(const QString& modText, ZqKeyframeSPtr oldKeyframe, ZqKeyframeSPtr newKeyframe);
    void deleteKeyframe();
    void deleteKeyframeAtTime(int time, KeyframeProperty prop, const QString& additionalTrackId);
    void changeKeyframeType(KeyframeType type);
    void copyKeyframe();
    void pasteKeyframes(QList<ZqKeyframeSPtr> keyframes, int pasteTime);
    void setClipLength(int length);

private:
    ZqKeyframeTrack* innerMap(QMultiMap<KeyframeProperty, ZqKeyframeTrack*>& maps, KeyframeProperty property);
    bool sameTrack(const ZqKeyframe& a, const ZqKeyframe& b) const;
    bool hasSelected(KeyframeProperty property) const;
    // Takes the selected keyframes of a property out of the maps, each with its
    // drag-start copy (a copy of its current state when it has none), and
    // empties the start copies.
    void takeSelected(ZqKeyframeTrack* track, ZqKeyframeTrack* starts, QList<ZqKeyframeSPtr>& moved,
                      QList<ZqKeyframeSPtr>& startCopies);
};
