#include "vistreltest.h"

#include "zqpanoanimation/zqanimationtrack.h"

namespace {

struct Key
{
    int time;
    double value;
    KeyframeType type = KeyframeTypeLinear;
    QPointF in = {};
    QPointF out = {};
    double transition = 0;
};

ZqKeyframeTrack makeTrack(const QList<Key>& keys, KeyframeProperty property = KeyframePropertyPan)
{
    ZqKeyframeTrack track;
    for (const Key& key : keys) {
        auto k = ZqKeyframeSPtr::create();
        k->time = key.time;
        k->value = key.value;
        k->keyframeType = key.type;
        k->valueIn = key.in;
        k->valueOut = key.out;
        k->transitionTime = key.transition;
        k->keyframeProperty = property;
        track.insert(k->time, k);
    }
    return track;
}

} // namespace

Q_DECLARE_METATYPE(QList<Key>)

// Values of keyframe tracks at given times, wrap-around of looping clips and
// projection blends.
class TestZqAnimationTrack : public QObject
{
    Q_OBJECT
private slots:
    void trackValue_data();
    void trackValue();
    void emptyTrack();
    void loopKeyframe_data();
    void loopKeyframe();
    void loopLeavesKeyframe();
    void neighbours();
    void projection_data();
    void projection();
};

void TestZqAnimationTrack::trackValue_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("property");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");

    const QList<Key> linear{{0, 10}, {20, 30}};
    QTest::newRow("linear midway") << linear << 0 << 100 << false << 5.0 << 15.0 << 1e-9;
    QTest::newRow("linear fractional") << linear << 0 << 100 << false << 10.5 << 20.5 << 1e-9;
    QTest::newRow("on a keyframe") << linear << 0 << 100 << false << 20.0 << 30.0 << 0.0;
    QTest::newRow("after the last, no loop") << linear << 0 << 100 << false << 25.0 << 30.0 << 0.0;
    QTest::newRow("before the start") << linear << 0 << 100 << false << -3.0 << 10.0 << 0.0;

    const QList<Key> hold{{0, 10, KeyframeTypeHold}, {20, 30}};
    QTest::newRow("hold before next") << hold << 0 << 100 << false << 19.9 << 10.0 << 0.0;
    QTest::newRow("hold reaches next") << hold << 0 << 100 << false << 20.0 << 30.0 << 0.0;
    // A hold keyframe ends a linear segment like a linear one.
    const QList<Key> intoHold{{0, 0}, {10, 10, KeyframeTypeHold}};
    QTest::newRow("linear into hold") << intoHold << 1 << 100 << false << 4.0 << 4.0 << 1e-9;

    // Through (0,0), (3,0), (7,10), (10,10): symmetric, so the middle is 5.
    const QList<Key> bezierEnd{{0, 0}, {10, 10, KeyframeTypeBezier, {7, 10}, {13, 10}}};
    QTest::newRow("linear into bezier") << bezierEnd << 2 << 100 << false << 5.0 << 5.0 << 0.05;
    const QList<Key> bezierStart{{0, 0, KeyframeTypeBezier, {-3, 0}, {3, 0}}, {10, 10}};
    QTest::newRow("bezier into linear") << bezierStart << 2 << 100 << false << 5.0 << 5.0 << 0.05;
    // A steep out-handle lifts the start of the curve above the straight line.
    const QList<Key> steep{{0, 0, KeyframeTypeBezier, {-3, 0}, {3, 10}}, {10, 10, KeyframeTypeBezier, {7, 10}, {13, 10}}};
    QTest::newRow("steep bezier") << steep << 0 << 100 << false << 2.0 << 4.9 << 0.6;

    const QList<Key> late{{20, 7}};
    QTest::newRow("late first at -3") << late << 0 << 100 << false << -3.0 << 0.0 << 0.0;
    QTest::newRow("late first at 10.5") << late << 0 << 100 << false << 10.5 << 0.0 << 0.0;
    QTest::newRow("late first at 20") << late << 0 << 100 << false << 20.0 << 7.0 << 0.0;

    // Looping pan: 350 at 80 wraps to 370 at 100.
    const QList<Key> pan{{0, 10}, {80, 350}};
    QTest::newRow("loop at the end") << pan << 0 << 100 << true << 100.0 << 370.0 << 0.05;
    QTest::newRow("loop beyond the end") << pan << 0 << 100 << true << 120.0 << 370.0 << 0.05;
    QTest::newRow("loop midway") << pan << 0 << 100 << true << 90.0 << 360.0 << 0.05;
    QTest::newRow("no loop keeps last") << pan << 0 << 100 << false << 90.0 << 350.0 << 0.0;
    // Tilt wraps to the first value, whatever the angle.
    const QList<Key> tilt{{0, 10}, {80, 350}};
    QTest::newRow("tilt loop") << tilt << 1 << 100 << true << 100.0 << 10.0 << 0.05;
}

void TestZqAnimationTrack::trackValue()
{
    QFETCH(QList<Key>, keys);
    QFETCH(int, property);
    QFETCH(int, length);
    QFETCH(bool, loop);
    QFETCH(double, time);
    QFETCH(double, expected);
    QFETCH(double, tolerance);

    const ZqKeyframeTrack track = makeTrack(keys, KeyframeProperty(property));
    const double value = animationGetTrackValue(&track, time, KeyframeProperty(property), length, loop);
    QVERIFY2(qAbs(value - expected) <= tolerance, qPrintable(QStringLiteral("got %1").arg(value)));
}

void TestZqAnimationTrack::emptyTrack()
{
    const ZqKeyframeTrack empty;
    QCOMPARE(animationGetTrackValue(nullptr, 5, KeyframePropertyPan, 100, true), 0.0);
    QCOMPARE(animationGetTrackValue(&empty, 5, KeyframePropertyPan, 100, true), 0.0);
    Projection from = Projection(3), to = Projection(3);
    double blend = 0.7;
    animationGetProjectionValues(&empty, 5, from, to, blend);
    QCOMPARE(int(from), 0);
    QCOMPARE(int(to), 0);
    QCOMPARE(blend, 0.7);
}

void TestZqAnimationTrack::loopKeyframe_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<int>("property");
    QTest::addColumn<double>("expected");
    QTest::newRow("full turn") << 10.0 << 370.0 << 0 << 370.0;
    QTest::newRow("short way up") << 10.0 << 350.0 << 0 << 370.0;
    QTest::newRow("tie upwards") << 0.0 << 180.0 << 0 << 0.0;
    QTest::newRow("tie downwards") << 180.0 << 0.0 << 0 << 180.0;
    QTest::newRow("hotspot pan") << 10.0 << -340.0 << 6 << -350.0;
    QTest::newRow("tilt") << 10.0 << 350.0 << 1 << 10.0;
    QTest::newRow("variable") << 2.0 << 5.0 << 5 << 2.0;
}

void TestZqAnimationTrack::loopKeyframe()
{
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(int, property);
    QFETCH(double, expected);
    const ZqKeyframe k = animationGetLoopKeyframeIntern(first, last, 80, KeyframeProperty(property), QStringLiteral("P1|pan"), 100);
    QCOMPARE(k.value, expected);
    QCOMPARE(k.time, 100);
    QCOMPARE(k.keyframeType, KeyframeTypeBezier);
    QCOMPARE(k.valueIn, QPointF(94, expected));
    QCOMPARE(k.hotspotId, QStringLiteral("P1"));
    const ZqKeyframe variable = animationGetLoopKeyframeIntern(first, last, 80, KeyframeProperty(property), QStringLiteral("door"), 100);
    QCOMPARE(variable.variableName, QStringLiteral("door"));
}

void TestZqAnimationTrack::loopLeavesKeyframe()
{
    ZqKeyframeTrack track = makeTrack({{0, 0}, {50, 20, KeyframeTypeBezier, {45, 15}, {55, 30}}});
    const ZqKeyframeSPtr last = track.last();
    animationGetTrackValue(&track, 70, KeyframePropertyFov, 100, true);
    QCOMPARE(last->valueOut, QPointF(55, 30));
    // The wrap handle keeps the stored direction at 0.3 of the wrap segment.
    QCOMPARE(animationGetLoopOutHandle(last, 100), ZqVector2D(65, 50));
    last->keyframeType = KeyframeTypeLinear;
    QCOMPARE(animationGetLoopOutHandle(last, 100), ZqVector2D(65, 20));
    last->keyframeType = KeyframeTypeHold;
    QCOMPARE(animationGetLoopOutHandle(last, 100), ZqVector2D(0, 0));
    // A handle without direction stays flat instead of dividing by zero.
    last->keyframeType = KeyframeTypeBezier;
    last->valueOut = QPointF(50, 99);
    QCOMPARE(animationGetLoopOutHandle(last, 100), ZqVector2D(65, 20));
}

void TestZqAnimationTrack::neighbours()
{
    const ZqKeyframeTrack track = makeTrack({{0, 1}, {10, 2}, {20, 3}});
    const QList<ZqKeyframeSPtr> keys = track.values();
    QCOMPARE(animationGetNextKeyframe(&track, keys[0]), keys[1]);
    QVERIFY(animationGetNextKeyframe(&track, keys[2]).isNull());
    QCOMPARE(animationGetPreviousKeyframe(&track, keys[1]), keys[0]);
    QVERIFY(animationGetPreviousKeyframe(&track, keys[0]).isNull());
    auto stray = ZqKeyframeSPtr::create();
    stray->time = 15;
    QCOMPARE(animationGetPreviousKeyframe(&track, stray), keys[2]);
    QVERIFY(animationGetNextKeyframe(&track, stray).isNull());
}

void TestZqAnimationTrack::projection_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("blend");

    const QList<Key> blend{{0, 1}, {10, 4, KeyframeTypeLinear, {}, {}, 5}};
    QTest::newRow("inside the transition") << blend << 12.0 << 1 << 4 << 0.6;
    QTest::newRow("at the keyframe") << blend << 10.0 << 1 << 4 << 1.0;
    QTest::newRow("transition over") << blend << 15.0 << 4 << 4 << 0.0;
    QTest::newRow("before the start") << blend << -1.0 << 1 << 1 << 0.0;
    const QList<Key> instant{{0, 1}, {10, 4, KeyframeTypeLinear, {}, {}, 0.05}};
    QTest::newRow("short transition switches") << instant << 10.0 << 4 << 4 << 0.0;
    const QList<Key> single{{0, 2.9}};
    QTest::newRow("open end") << single << 99999.0 << 2 << 2 << 0.0;
    QTest::newRow("beyond the open end") << single << 100000.0 << 0 << 0 << -1.0;
}

void TestZqAnimationTrack::projection()
{
    QFETCH(QList<Key>, keys);
    QFETCH(double, time);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, blend);

    const ZqKeyframeTrack track = makeTrack(keys, KeyframePropertyProjection);
    Projection f = Projection(9), t = Projection(9);
    double b = -1;
    animationGetProjectionValues(&track, time, f, t, b);
    QCOMPARE(int(f), from);
    QCOMPARE(int(t), to);
    QVERIFY(qAbs(b - blend) < 1e-9);
}

VISTREL_TEST_MAIN(TestZqAnimationTrack)
#include "tst_zqanimationtrack.moc"
