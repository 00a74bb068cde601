#include "vistreltest.h"

#include "dwanimation/dockwidgetanimation.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "zqconfigmaps.h"
#include "zqpanoanimation/zqanimationclip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUndoStack>

#include <memory>

namespace {

struct Key
{
    KeyframeProperty property;
    int time;
    double value;
    KeyframeType type = KeyframeTypeLinear;
    QString track = {};
};

void setKey(const ZqKeyframeSPtr& k, const Key& key)
{
    k->keyframeProperty = key.property;
    k->time = key.time;
    k->value = key.value;
    k->keyframeType = key.type;
    k->additionalTrackId = key.track;
    if (key.property == KeyframePropertyVariableValue)
        k->variableName = key.track;
    else if (!key.track.isEmpty())
        k->hotspotId = key.track.section(QLatin1Char('|'), 0, 0);
}

// A clip shown by a timeline on an undo stack, as the editing operations see it.
struct Fixture
{
    explicit Fixture(const QList<Key>& keys, int length = 100)
        : dock(&stack)
        , clip(QSharedPointer<ZqPanoramaElementClip>::create())
    {
        clip->title = QStringLiteral("Clip");
        clip->length = length;
        for (const Key& key : keys)
            setKey(clip->addNewKeyframe(), key);
        controller = std::make_unique<ZqAnimationClip>(&dock, QSharedPointer<ZqPanoramaNode>(), clip);
        // Bezier keys get the handles a new keyframe would have.
        for (const ZqKeyframeSPtr& k : std::as_const(clip->keyframes)) {
            if (k->keyframeType == KeyframeTypeBezier)
                controller->setInitBezierHandles(k);
        }
        dock.showClip(controller.get());
        dock.setWarningHandler([this](const QString& text) { warnings << text; });
    }

    QByteArray state() const
    {
        return QJsonDocument(clip->toJson(nullptr)).toJson(QJsonDocument::Compact);
    }

    // A new keyframe made through the controller, as the timeline makes one.
    void create(const Key& key)
    {
        auto k = ZqKeyframeSPtr::create();
        setKey(k, key);
        controller->createKeyframe(k);
    }

    ZqKeyframeSPtr at(KeyframeProperty property, int time, const QString& track = QString()) const
    {
        return clip->findKeyframe(property, time, track);
    }

    void select(const QList<ZqKeyframeSPtr>& keys)
    {
        for (const ZqKeyframeSPtr& k : keys)
            k->selected = true;
        controller->setKeyframesSelectionChanged();
    }

    // Undo and redo leave the clip as it was before and after the edit.
    void checkUndoRedo(const QByteArray& before, const QString& text)
    {
        const QByteArray after = state();
        QVERIFY(after != before);
        QCOMPARE(stack.undoText(), text);
        stack.undo();
        QCOMPARE(state(), before);
        stack.redo();
        QCOMPARE(state(), after);
    }

    QUndoStack stack;
    DockWidgetAnimation dock;
    QSharedPointer<ZqPanoramaElementClip> clip;
    std::unique_ptr<ZqAnimationClip> controller;
    QStringList warnings;
};

QList<int> times(const ZqKeyframeTrack* track)
{
    return track ? track->keys() : QList<int>();
}

} // namespace

// Keyframe editing of a clip: maps, selection, creation, drags, deletions,
// type changes, inversion and the clipboard, each undone and redone.
class TestZqAnimationClip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initConfigMaps();
        initVariableConfigMaps();
        initVsrConfigMaps();
    }

    void mapsAndFlags();
    void selection();
    void createReplacesExisting();
    void createClipsBezierNeighbours();
    void dragMoveTime();
    void dragRefusals_data();
    void dragRefusals();
    void dragProjectionSpan();
    void dragNeighbourHandles();
    void dragValueAndCancel();
    void stretch();
    void deleteKeyframes();
    void changeType();
    void invert();
    void copyAndPaste();
    void pasteSkipsOverlap();
};

void TestZqAnimationClip::mapsAndFlags()
{
    Fixture f({{KeyframePropertyPan, 20, 2},
               {KeyframePropertyPan, 0, 1},
               {KeyframePropertyHotspotPan, 10, 5, KeyframeTypeLinear, QStringLiteral("A|pan")},
               {KeyframePropertyHotspotPan, 10, 6, KeyframeTypeLinear, QStringLiteral("B|pan")},
               {KeyframePropertyHotspotPan, 30, 7, KeyframeTypeLinear, QStringLiteral("A|pan")},
               {KeyframePropertyUnknown, 5, 0}});
    ZqAnimationClip& c = *f.controller;
    QCOMPARE(times(c.propertyMaps.value(KeyframePropertyPan)), (QList<int>{0, 20}));
    QCOMPARE(times(c.propertyMaps.value(KeyframePropertyHotspotPan)), (QList<int>{10, 10, 30}));
    QCOMPARE(times(c.additionalTrackMaps.value(QStringLiteral("A|pan"))), (QList<int>{10, 30}));
    QVERIFY(!c.propertyMaps.contains(KeyframePropertyUnknown));
    QVERIFY(f.at(KeyframePropertyPan, 0)->firstInClip && !f.at(KeyframePropertyPan, 20)->firstInClip);
    QVERIFY(f.at(KeyframePropertyPan, 20)->lastInClip);
    QVERIFY(f.at(KeyframePropertyHotspotPan, 10, QStringLiteral("B|pan"))->firstInClip);
    QVERIFY(f.at(KeyframePropertyHotspotPan, 10, QStringLiteral("B|pan"))->lastInClip);

    // Removing one hotspot's key leaves the other's at the same time.
    c.removeKeyframe(f.at(KeyframePropertyHotspotPan, 10, QStringLiteral("A|pan")));
    const ZqKeyframeTrack* shared = c.propertyMaps.value(KeyframePropertyHotspotPan);
    QCOMPARE(times(shared), (QList<int>{10, 30}));
    QCOMPARE(shared->first()->additionalTrackId, QStringLiteral("B|pan"));

    ZqKeyframeTrack* fresh = c.getKeyframesPerTrack(KeyframePropertyVariableValue, QStringLiteral("nothing"));
    QVERIFY(fresh && fresh->isEmpty());
    QCOMPARE(c.getKeyframesPerTrack(KeyframePropertyVariableValue, QStringLiteral("nothing")), fresh);
    QCOMPARE(c.findKeyframeBeforeTime(KeyframePropertyPan, 20, QString()), f.at(KeyframePropertyPan, 0));
    QCOMPARE(c.findKeyframeAfterTime(KeyframePropertyPan, 0, QString()), f.at(KeyframePropertyPan, 20));

    double pan = -1, tilt = -1, fov = -1;
    c.getValuesForTime(10, pan, tilt, fov);
    QCOMPARE(pan, 1.5);
    QCOMPARE(tilt, 0.0);
}

void TestZqAnimationClip::selection()
{
    Fixture f({{KeyframePropertyPan, 0, 1},
               {KeyframePropertyVariableValue, 0, 1, KeyframeTypeLinear, QStringLiteral("v")},
               {KeyframePropertyVariableValue, 10, 2, KeyframeTypeLinear, QStringLiteral("v")},
               {KeyframePropertyHotspotPan, 0, 1, KeyframeTypeLinear, QStringLiteral("P|pan")},
               {KeyframePropertyHotspotTilt, 0, 1, KeyframeTypeLinear, QStringLiteral("P|tilt")},
               {KeyframePropertyUnknown, 3, 0}});
    ZqAnimationClip& c = *f.controller;
    c.selectAllKeyframes();
    QVERIFY(c.multiTrackSelection);
    QCOMPARE(c.numSelectedKeyframes(), 5);
    QVERIFY(!f.clip->keyframes.last()->selected);
    c.deselectKeyframes();
    f.select({f.at(KeyframePropertyVariableValue, 0, QStringLiteral("v")), f.at(KeyframePropertyVariableValue, 10, QStringLiteral("v"))});
    QVERIFY(!c.multiTrackSelection);
    QCOMPARE(c.numSelectedKeyframes(KeyframePropertyVariableValue, QStringLiteral("v")), 2);
    QCOMPARE(c.getSelectedKeyframes().keys(), (QList<int>{0, 10}));
    c.deselectKeyframes();
    f.select({f.at(KeyframePropertyHotspotPan, 0, QStringLiteral("P|pan")), f.at(KeyframePropertyHotspotTilt, 0, QStringLiteral("P|tilt"))});
    QVERIFY(c.multiTrackSelection);
    c.deselectKeyframesPerProp(KeyframePropertyHotspotTilt, QStringLiteral("P|tilt"));
    QVERIFY(!c.multiTrackSelection);
    QCOMPARE(c.numSelectedKeyframes(), 1);
}

void TestZqAnimationClip::createReplacesExisting()
{
    Fixture f({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 10}, {KeyframePropertyPan, 20, 0}});
    const QByteArray before = f.state();
    f.create({KeyframePropertyPan, 10, 14, KeyframeTypeBezier});
    QCOMPARE(f.clip->keyframes.size(), 3);
    const ZqKeyframeSPtr changed = f.at(KeyframePropertyPan, 10);
    QCOMPARE(changed->value, 14.0);
    QCOMPARE(changed->keyframeType, KeyframeTypeLinear); // the type stays
    QCOMPARE(f.stack.count(), 1);
    f.checkUndoRedo(before, QStringLiteral("Modify Keyframe"));
}

void TestZqAnimationClip::createClipsBezierNeighbours()
{
    Fixture f({{KeyframePropertyPan, 0, 0, KeyframeTypeBezier}, {KeyframePropertyPan, 20, 10, KeyframeTypeBezier}});
    QCOMPARE(f.at(KeyframePropertyPan, 0)->valueOut, QPointF(6, 0));
    QCOMPARE(f.at(KeyframePropertyPan, 20)->valueIn, QPointF(14, 10));
    const QByteArray before = f.state();
    f.create({KeyframePropertyPan, 10, 5, KeyframeTypeBezier});
    QCOMPARE(f.clip->keyframes.size(), 3);
    QCOMPARE(f.at(KeyframePropertyPan, 0)->valueOut, QPointF(3, 0));
    QCOMPARE(f.at(KeyframePropertyPan, 20)->valueIn, QPointF(17, 10));
    const ZqKeyframeSPtr created = f.at(KeyframePropertyPan, 10);
    QCOMPARE(created->valueIn, QPointF(7, 5));
    QCOMPARE(created->valueOut, QPointF(13, 5));
    QCOMPARE(f.stack.count(), 1);
    f.checkUndoRedo(before, QStringLiteral("Create Keyframe"));
    QCOMPARE(f.controller->propertyMaps.value(KeyframePropertyPan)->size(), 3);

    // Between linear neighbours only the creation is recorded; the last key
    // of a track gets its out-handle far after it.
    Fixture g({{KeyframePropertyTilt, 0, 0}});
    g.create({KeyframePropertyTilt, 30, 3, KeyframeTypeBezier});
    QCOMPARE(g.stack.count(), 1);
    QCOMPARE(g.at(KeyframePropertyTilt, 30)->valueOut, QPointF(10030, 3));
}

void TestZqAnimationClip::dragMoveTime()
{
    Fixture f({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 40, 10}, {KeyframePropertyPan, 60, 20},
               {KeyframePropertyTilt, 0, 0}, {KeyframePropertyTilt, 50, 5}});
    const QByteArray before = f.state();
    f.select({f.at(KeyframePropertyPan, 60), f.at(KeyframePropertyTilt, 50)});
    ZqAnimationClip& c = *f.controller;
    c.initTmpDragKeyframes();
    QVERIFY(c.tryMoveKeyframesTime(20));
    QVERIFY(c.tryMoveKeyframesTime(40));
    QCOMPARE(f.clip->keyframes.at(2)->time, 120);
    QCOMPARE(f.clip->keyframes.at(4)->time, 110);
    QCOMPARE(f.stack.count(), 0); // nothing recorded while dragging
    c.commitMoveKeyframes(false);
    QCOMPARE(f.clip->length, 120);
    QCOMPARE(f.stack.count(), 1);
    f.checkUndoRedo(before, QStringLiteral("Move Keyframes"));
    QCOMPARE(f.clip->length, 120);
    f.stack.undo();
    QCOMPARE(f.clip->length, 100);
    QCOMPARE(times(c.propertyMaps.value(KeyframePropertyPan)), (QList<int>{0, 40, 60}));
}

void TestZqAnimationClip::dragRefusals_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("times");
    // Pan keys at 0, 10, 20 and 30.
    QTest::newRow("onto an unselected key") << QList<int>{20} << -10 << false << QList<int>{0, 10, 20, 30};
    QTest::newRow("onto a selected key") << QList<int>{20, 30} << 10 << true << QList<int>{0, 10, 30, 40};
    QTest::newRow("past an unselected key") << QList<int>{20} << 15 << true << QList<int>{0, 10, 30, 35};
    QTest::newRow("the first key") << QList<int>{0, 10} << 2 << false << QList<int>{0, 10, 20, 30};
    QTest::newRow("below zero") << QList<int>{10} << -11 << false << QList<int>{0, 10, 20, 30};
}

void TestZqAnimationClip::dragRefusals()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, offset);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, times);
    Fixture f({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 1}, {KeyframePropertyPan, 20, 2}, {KeyframePropertyPan, 30, 3}});
    for (int t : selected)
        f.at(KeyframePropertyPan, t)->selected = true;
    f.controller->initTmpDragKeyframes();
    QCOMPARE(f.controller->tryMoveKeyframesTime(offset), accepted);
    QCOMPARE(::times(f.controller->propertyMaps.value(KeyframePropertyPan)), times);
    // Refused steps leave the value drag working.
    f.controller->moveKeyframesValue(KeyframePropertyPan, 100);
    for (int t : selected)
        QVERIFY(f.clip->findKeyframe(KeyframePropertyPan, t + (accepted ? offset : 0), QString())->value >= 100);

    // Hotspots share a map but not a track: another hotspot's time is free.
    Fixture h({{KeyframePropertyHotspotPan, 0, 0, KeyframeTypeLinear, QStringLiteral("A|pan")},
               {KeyframePropertyHotspotPan, 10, 0, KeyframeTypeLinear, QStringLiteral("A|pan")},
               {KeyframePropertyHotspotPan, 0, 0, KeyframeTypeLinear, QStringLiteral("B|pan")},
               {KeyframePropertyHotspotPan, 20, 0, KeyframeTypeLinear, QStringLiteral("B|pan")}});
    h.at(KeyframePropertyHotspotPan, 10, QStringLiteral("A|pan"))->selected = true;
    h.controller->initTmpDragKeyframes();
    QVERIFY(h.controller->tryMoveKeyframesTime(10));
    QVERIFY(!h.controller->tryMoveKeyframesTime(-20));
}

void TestZqAnimationClip::dragProjectionSpan()
{
    for (const auto& [transition, step, accepted] :
         {std::tuple{5.0, 5, true}, std::tuple{5.0, 6, false}, std::tuple{0.0, 9, true}, std::tuple{0.0, 10, false}}) {
        Fixture f({{KeyframePropertyProjection, 0, 1}, {KeyframePropertyProjection, 20, 2}, {KeyframePropertyProjection, 30, 3}});
        f.at(KeyframePropertyProjection, 20)->transitionTime = transition;
        f.at(KeyframePropertyProjection, 20)->selected = true;
        f.controller->initTmpDragKeyframes();
        QCOMPARE(f.controller->tryMoveKeyframesTime(step), accepted);
    }
}

void TestZqAnimationClip::dragNeighbourHandles()
{
    Fixture f({{KeyframePropertyFov, 0, 90, KeyframeTypeBezier}, {KeyframePropertyFov, 10, 60}, {KeyframePropertyFov, 40, 70}});
    const ZqKeyframeSPtr neighbour = f.at(KeyframePropertyFov, 0);
    neighbour->valueOut = QPointF(8, 80);
    const QByteArray before = f.state();
    f.select({f.at(KeyframePropertyFov, 10)});
    ZqAnimationClip& c = *f.controller;
    c.initTmpDragKeyframes();
    QVERIFY(c.tryMoveKeyframesTime(-5));
    // Shortened to end just before the moving key, keeping its direction.
    QCOMPARE(neighbour->valueOut.x(), 4.999);
    QVERIFY(qAbs(neighbour->valueOut.y() - (90 - 4.999 * 10 / 8)) < 1e-9);
    QVERIFY(c.tryMoveKeyframesTime(15));
    QCOMPARE(neighbour->valueOut, QPointF(8, 80)); // restored when room is back
    QVERIFY(c.tryMoveKeyframesTime(-17));
    c.commitMoveKeyframes(false);
    QCOMPARE(f.stack.count(), 1);
    f.checkUndoRedo(before, QStringLiteral("Move Keyframe"));
    QCOMPARE(f.stack.command(0)->childCount(), 2); // the move and the neighbour
}

void TestZqAnimationClip::dragValueAndCancel()
{
    Fixture f({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 5, KeyframeTypeBezier}, {KeyframePropertyPan, 20, 0}});
    const ZqKeyframeSPtr k = f.at(KeyframePropertyPan, 10);
    const QPointF in = k->valueIn;
    f.select({k});
    ZqAnimationClip& c = *f.controller;
    c.initTmpDragKeyframes();
    c.moveKeyframesValue(KeyframePropertyPan, 3);
    c.moveKeyframesValue(KeyframePropertyPan, 4); // counted from the drag start
    QCOMPARE(k->value, 9.0);
    QCOMPARE(k->valueIn, in + QPointF(0, 4));
    c.cancelMoveKeyframes();
    QCOMPARE(f.stack.count(), 0);
    QVERIFY(c.tmpDragKeyframes.value(KeyframePropertyPan)->isEmpty());
}

void TestZqAnimationClip::stretch()
{
    Fixture f({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 1}, {KeyframePropertyPan, 20, 2}, {KeyframePropertyPan, 31, 3}});
    const QByteArray before = f.state();
    f.select({f.at(KeyframePropertyPan, 10), f.at(KeyframePropertyPan, 20), f.at(KeyframePropertyPan, 31)});
    ZqAnimationClip& c = *f.controller;
    c.initTmpDragKeyframes();
    QVERIFY(!c.canStretchKeyframes(KeyframePropertyPan, 10, -1));
    c.tryStretchKeyframes(10, -0.5);
    QCOMPARE(times(c.propertyMaps.value(KeyframePropertyPan)), (QList<int>{0, 10, 15, 20}));
    c.commitMoveKeyframes(true);
    f.checkUndoRedo(before, QStringLiteral("Stretch Keyframes"));

    // The unselected key at 20 would meet the one stretched from 31.
    Fixture g({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 1}, {KeyframePropertyPan, 20, 2}, {KeyframePropertyPan, 31, 3}});
    g.select({g.at(KeyframePropertyPan, 10), g.at(KeyframePropertyPan, 31)});
    g.controller->initTmpDragKeyframes();
    g.controller->tryStretchKeyframes(10, -0.5);
    QCOMPARE(times(g.controller->propertyMaps.value(KeyframePropertyPan)), (QList<int>{0, 10, 20, 31}));
}

void TestZqAnimationClip::deleteKeyframes()
{
    Fixture f({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 1}, {KeyframePropertyPan, 20, 2},
               {KeyframePropertyTilt, 0, 0}, {KeyframePropertyTilt, 5, 1}});
    const QByteArray before = f.state();
    f.controller->selectAllKeyframes();
    f.controller->deleteKeyframe();
    QCOMPARE(f.warnings.size(), 1);
    QCOMPARE(f.clip->keyframes.size(), 2);
    QVERIFY(f.at(KeyframePropertyPan, 0) && f.at(KeyframePropertyTilt, 0));
    f.checkUndoRedo(before, QStringLiteral("Delete Keyframes"));

    Fixture g({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 1}});
    g.controller->deleteKeyframeAtTime(0, KeyframePropertyPan, QString());
    QCOMPARE(g.warnings.size(), 1);
    g.controller->deleteKeyframeAtTime(7, KeyframePropertyPan, QString());
    const QByteArray kept = g.state();
    g.controller->deleteKeyframeAtTime(10, KeyframePropertyPan, QString());
    QCOMPARE(g.clip->keyframes.size(), 1);
    g.checkUndoRedo(kept, QStringLiteral("Delete Keyframe"));
}

void TestZqAnimationClip::changeType()
{
    Fixture f({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 1}, {KeyframePropertyPan, 20, 2, KeyframeTypeBezier}});
    const QByteArray before = f.state();
    f.select({f.at(KeyframePropertyPan, 10), f.at(KeyframePropertyPan, 20)});
    f.controller->changeKeyframeType(KeyframeTypeBezier);
    QCOMPARE(f.at(KeyframePropertyPan, 10)->keyframeType, KeyframeTypeBezier);
    QCOMPARE(f.at(KeyframePropertyPan, 10)->valueIn, QPointF(7, 1));
    QCOMPARE(f.at(KeyframePropertyPan, 10)->valueOut, QPointF(13, 1));
    QCOMPARE(f.stack.command(0)->childCount(), 1);
    f.checkUndoRedo(before, QStringLiteral("Change Keyframe Types"));

    // Continuous Bezier to Bezier keeps its handles.
    Fixture g({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 1, KeyframeTypeContinuousBezier}});
    g.at(KeyframePropertyPan, 10)->valueIn = QPointF(4, 9);
    g.select({g.at(KeyframePropertyPan, 10)});
    g.controller->changeKeyframeType(KeyframeTypeBezier);
    QCOMPARE(g.at(KeyframePropertyPan, 10)->valueIn, QPointF(4, 9));
    QCOMPARE(g.stack.undoText(), QStringLiteral("Change Keyframe Type"));
}

void TestZqAnimationClip::invert()
{
    Fixture f({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 10, 1, KeyframeTypeBezier}, {KeyframePropertyPan, 30, 2},
               {KeyframePropertyPan, 40, 3}});
    f.at(KeyframePropertyPan, 10)->valueIn = QPointF(7, 1);
    f.at(KeyframePropertyPan, 10)->valueOut = QPointF(13, 1);
    const QByteArray before = f.state();
    f.select({f.at(KeyframePropertyPan, 10), f.at(KeyframePropertyPan, 30), f.at(KeyframePropertyPan, 40)});
    f.controller->initTmpDragKeyframes();
    f.controller->timeInvertKeyframes();
    QCOMPARE(f.clip->keyframes.size(), 4);
    QCOMPARE(f.at(KeyframePropertyPan, 40)->value, 1.0);
    QCOMPARE(f.at(KeyframePropertyPan, 40)->valueIn, QPointF(37, 1));
    QCOMPARE(f.at(KeyframePropertyPan, 20)->value, 2.0);
    QCOMPARE(f.at(KeyframePropertyPan, 10)->value, 3.0);
    f.checkUndoRedo(before, QStringLiteral("Invert Keyframes"));

    // A variable track that would start late gets a key at 0.
    Fixture g({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 50, 5},
               {KeyframePropertyVariableValue, 20, 7, KeyframeTypeLinear, QStringLiteral("v")},
               {KeyframePropertyVariableValue, 30, 8, KeyframeTypeLinear, QStringLiteral("v")}});
    g.controller->selectAllKeyframes();
    g.controller->initTmpDragKeyframes();
    g.controller->timeInvertKeyframes();
    QCOMPARE(g.at(KeyframePropertyPan, 0)->value, 5.0);
    QCOMPARE(g.at(KeyframePropertyVariableValue, 30, QStringLiteral("v"))->value, 7.0);
    const ZqKeyframeSPtr start = g.at(KeyframePropertyVariableValue, 0, QStringLiteral("v"));
    QVERIFY(start);
    QCOMPARE(start->value, 8.0);
    QCOMPARE(start->variableName, QStringLiteral("v"));
    QCOMPARE(g.clip->keyframes.size(), 5);
}

void TestZqAnimationClip::copyAndPaste()
{
    Fixture source({{KeyframePropertyPan, 0, 0}, {KeyframePropertyPan, 50, 1}, {KeyframePropertyPan, 60, 2},
                    {KeyframePropertyVariableValue, 80, 3, KeyframeTypeBezier, QStringLiteral("v")}});
    source.clip->variableTrackTitles.insert(QStringLiteral("v"), QStringLiteral("Volume"));
    source.clip->variableTrackTypes.insert(QStringLiteral("v"), SkinVariableNumber);
    source.controller->copyKeyframe();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("{\"keyframes\":{\"keyframes\":[]}}"));

    source.select({source.at(KeyframePropertyPan, 50), source.at(KeyframePropertyPan, 60),
                   source.at(KeyframePropertyVariableValue, 80, QStringLiteral("v"))});
    source.controller->copyKeyframe();
    const QJsonObject inner = QJsonDocument::fromJson(QGuiApplication::clipboard()->text().toUtf8()).object()
                                  .value(QStringLiteral("keyframes")).toObject();
    const QJsonArray tracks = inner.value(QStringLiteral("additionalTracks")).toArray();
    QCOMPARE(tracks.size(), 1);
    QCOMPARE(tracks.at(0).toObject().value(QStringLiteral("type")).toString(), QStringLiteral("number"));
    QCOMPARE(tracks.at(0).toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Volume"));

    QList<ZqKeyframeSPtr> records;
    for (const QJsonValue& entry : inner.value(QStringLiteral("keyframes")).toArray()) {
        auto k = ZqKeyframeSPtr::create();
        k->fromJson(entry);
        records.append(k);
    }
    QCOMPARE(records.size(), 3);

    // Into a clip that has a pan key at 20 already and is shorter than the paste.
    Fixture target({{KeyframePropertyPan, 0, 9}, {KeyframePropertyPan, 20, 9}, {KeyframePropertyPan, 30, 9}}, 30);
    const QByteArray before = target.state();
    target.controller->pasteKeyframes(records, 10);
    QCOMPARE(target.at(KeyframePropertyPan, 10)->value, 1.0);
    QCOMPARE(target.at(KeyframePropertyPan, 20)->value, 2.0); // replaced
    QCOMPARE(target.clip->keyframes.size(), 5);
    const ZqKeyframeSPtr pasted = target.at(KeyframePropertyVariableValue, 40, QStringLiteral("v"));
    QVERIFY(pasted);
    QCOMPARE(pasted->variableName, QStringLiteral("v"));
    QCOMPARE(pasted->clipTitle, QStringLiteral("Clip"));
    QCOMPARE(pasted->valueOut.x(), 40 + (records.last()->valueOut.x() - 80));
    QCOMPARE(target.clip->length, 40);
    QCOMPARE(target.stack.count(), 1);
    target.checkUndoRedo(before, QStringLiteral("Paste Keyframes"));
}

void TestZqAnimationClip::pasteSkipsOverlap()
{
    Fixture f({{KeyframePropertyProjection, 0, 0}, {KeyframePropertyProjection, 55, 1}});
    auto record = ZqKeyframeSPtr::create();
    record->keyframeProperty = KeyframePropertyProjection;
    record->time = 3;
    record->value = 2;
    record->transitionTime = 10;
    const QByteArray before = f.state();
    f.controller->pasteKeyframes({record}, 50);
    QCOMPARE(f.state(), before);
    QCOMPARE(f.stack.undoText(), QStringLiteral("Paste Keyframe"));
}

VISTREL_TEST_MAIN(TestZqAnimationClip)
#include "tst_zqanimationclip.moc"
