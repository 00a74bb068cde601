// Animation undo commands: keyframes, clips, sequence steps, sequences and
// additional tracks, addressed by name and found again at every run.
#include "vistreltest.h"

#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "undocommandsanim/additionaltrackundocommands.h"
#include "undocommandsanim/animationundocommands.h"
#include "undocommandsanim/animclipundocommands.h"
#include "undocommandsanim/animsequenceundocommands.h"
#include "undocommandsanim/keyframeundocommands.h"

#include <QSignalSpy>
#include <QUndoStack>

using Project = QSharedPointer<VsrPanoramaProject>;

namespace {

Project makeProject()
{
    auto project = Project::create();
    const auto node = project->addNode(QStringLiteral("node1"));
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = QStringLiteral("Clip01");
    clip->length = 40;
    node->elements.append(clip);
    const auto sequence = project->projectAnimations()->addNewAnimation(QStringLiteral("Walk"));
    for (const char* step : {"A", "B", "C", "D"})
        sequence->addSequenceElement(QStringLiteral("node1"), QLatin1String(step));
    return project;
}

QSharedPointer<ZqPanoramaElementClip> clip(const Project& project, const QString& title = QStringLiteral("Clip01"))
{
    return project->findNode(QStringLiteral("node1"))->findAnimationClip(title);
}

QString steps(const Project& project)
{
    QString text;
    for (const auto& step : project->findAnimation(QStringLiteral("Walk"))->sequenceElements)
        text += step->pTitle;
    return text;
}

QStringList titles(const Project& project)
{
    QStringList result;
    for (const auto& sequence : project->projectAnimations()->animations)
        result.append(sequence->title);
    return result;
}

} // namespace

class TestAnimUndoCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void rearrangeSteps_data();
    void rearrangeSteps();
    void duplicateSequenceTitle_data();
    void duplicateSequenceTitle();
    void lengthChangesMerge();
    void keyframeUndoRemovesItsOwnObject();
    void modifyKeyframeFindsLiveValues();
    void newClipStartsAtTheDefaultView();
    void hotspotTracks();
    void missingTargetsChangeNothing();
    void projectGone();
};

void TestAnimUndoCommands::rearrangeSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("order");
    QTest::newRow("first before last") << 0 << 3 << "BCAD";
    QTest::newRow("last to front") << 3 << 0 << "DABC";
    QTest::newRow("first past the end") << 0 << 4 << "BCDA";
    QTest::newRow("onto itself") << 1 << 1 << "ABCD";
    QTest::newRow("before its follower") << 1 << 2 << "ABCD";
    QTest::newRow("outside") << 7 << 0 << "ABCD";
}

void TestAnimUndoCommands::rearrangeSteps()
{
    QFETCH(int, from);
    QFETCH(int, target);
    QFETCH(QString, order);
    const Project project = makeProject();
    QUndoStack stack;
    stack.push(new RearrangeAnimSequenceUndoCommand(project, QStringLiteral("Walk"), from, target));
    QCOMPARE(steps(project), order);
    stack.undo();
    QCOMPARE(steps(project), QStringLiteral("ABCD"));
    stack.redo();
    QCOMPARE(steps(project), order);
}

void TestAnimUndoCommands::duplicateSequenceTitle_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("copy");
    QTest::newRow("first copy") << QStringList{"Walk"} << "Walk" << "Walk_1";
    QTest::newRow("next free number") << QStringList{"Walk", "Walk_1"} << "Walk" << "Walk_2";
    QTest::newRow("copy of a copy") << QStringList{"Walk", "Walk_1"} << "Walk_1" << "Walk_1_1";
    QTest::newRow("default sequence") << QStringList{"Animation01"} << "Animation01" << "Default Sequence_1";
}

void TestAnimUndoCommands::duplicateSequenceTitle()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, source);
    QFETCH(QString, copy);
    const Project project = makeProject();
    project->projectAnimations()->removeAllAnimations();
    for (const QString& title : existing)
        project->projectAnimations()->addNewAnimation(title)->addSequenceElement(QStringLiteral("node1"), title);
    QUndoStack stack;
    stack.push(new DuplicateAnimationUndoCommand(project, source));
    QCOMPARE(titles(project), existing + QStringList{copy});
    QCOMPARE(project->findAnimation(copy)->sequenceElements.first()->pTitle, source);
    stack.undo();
    QCOMPARE(titles(project), existing);
}

void TestAnimUndoCommands::lengthChangesMerge()
{
    const Project project = makeProject();
    QUndoStack stack;
    for (int length : {50, 60, 70})
        stack.push(new ChangeAnimLengthUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"), length));
    // Another clip title does not merge.
    stack.push(new ChangeAnimLengthUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Other"), 5));
    QCOMPARE(stack.count(), 2);
    QCOMPARE(clip(project)->length, 70);
    stack.undo();
    stack.undo();
    QCOMPARE(clip(project)->length, 40);
    stack.redo();
    QCOMPARE(clip(project)->length, 70);
}

void TestAnimUndoCommands::keyframeUndoRemovesItsOwnObject()
{
    const Project project = makeProject();
    ZqKeyframe keyframe;
    keyframe.time = 10;
    keyframe.value = 3;
    const auto twin = clip(project)->addNewKeyframe();
    *twin = keyframe;
    QUndoStack stack;
    stack.push(new CreateKeyframeUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"), &keyframe, true));
    QCOMPARE(clip(project)->keyframes.size(), 2);
    stack.undo();
    QCOMPARE(clip(project)->keyframes, QList<ZqKeyframeSPtr>{twin});
    stack.redo();
    QCOMPARE(clip(project)->keyframes.size(), 2);

    // Deleted and restored: the same object, in its place.
    const auto first = clip(project)->keyframes.first();
    stack.push(new DeleteKeyframeUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"), first.data()));
    QCOMPARE(clip(project)->keyframes.size(), 1);
    stack.undo();
    QCOMPARE(clip(project)->keyframes.first(), first);
}

void TestAnimUndoCommands::modifyKeyframeFindsLiveValues()
{
    const Project project = makeProject();
    const auto live = clip(project)->addNewKeyframe();
    live->time = 10;
    live->value = 1;
    const ZqKeyframe before = *live;
    // The editor already wrote the new values into the keyframe.
    live->value = 9;
    live->time = 20;
    const ZqKeyframe after = *live;
    QSignalSpy changed(project.data(), &VsrPanoramaProject::animationChanged);
    QUndoStack stack;
    stack.push(new ModifyKeyframeUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"), &before, &after,
                                             true));
    QCOMPARE(changed.size(), 1);
    stack.undo();
    QCOMPARE(live->time, 10);
    QCOMPARE(live->value, 1.0);
    stack.redo();
    QCOMPARE(live->time, 20);

    // The property of a keyframe never changes through a modification.
    ZqKeyframe other = after;
    other.keyframeProperty = KeyframePropertyTilt;
    other.value = 5;
    stack.push(new ModifyKeyframeUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"), &after, &other,
                                             true));
    QCOMPARE(live->value, 5.0);
    QCOMPARE(live->keyframeProperty, KeyframePropertyPan);
}

void TestAnimUndoCommands::newClipStartsAtTheDefaultView()
{
    const Project project = makeProject();
    const auto node = project->findNode(QStringLiteral("node1"));
    node->viewingParameters()->defaultPan = 30;
    node->viewingParameters()->defaultTilt = -10;
    node->viewingParameters()->defaultFov = 80;
    QUndoStack stack;
    stack.push(new CreateAnimClipUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Fly"), true, false, 0));
    const auto fly = clip(project, QStringLiteral("Fly"));
    QVERIFY(fly && fly->flyIn);
    QCOMPARE(fly->length, 100);
    QList<double> values;
    for (const auto& keyframe : fly->keyframes)
        values.append(keyframe->value);
    QCOMPARE(values.mid(0, 3), (QList<double>{30, -10, 80}));
    QCOMPARE(fly->keyframes.at(3)->keyframeProperty, KeyframePropertyProjection);

    stack.push(new CreateAnimClipUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Video"), false, true, 0));
    QVERIFY(clip(project, QStringLiteral("Video"))->keyframes.isEmpty());
    // The copy of a video clip is an ordinary clip that starts at the default view.
    stack.push(new CopyAnimClipUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Fly"), QStringLiteral("Fly2")));
    QVERIFY(!clip(project, QStringLiteral("Fly2"))->flyIn);
    QCOMPARE(clip(project, QStringLiteral("Fly2"))->keyframes.size(), 4);
}

void TestAnimUndoCommands::hotspotTracks()
{
    const Project project = makeProject();
    QUndoStack stack;
    const auto add = [&](const QString& id) {
        stack.push(new AddAdditionalTrackUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"), id, id,
                                                     SkinVariableHotspot));
    };
    add(QStringLiteral("hs1|pan"));
    add(QStringLiteral("hs1|tilt"));
    QCOMPARE(clip(project)->hotspotTrackIds, QStringList{"hs1"});
    QVERIFY(clip(project)->variableTrackTitles.isEmpty());
    stack.push(new RemoveAdditionalTrackUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"),
                                                    QStringLiteral("hs1|pan")));
    QVERIFY(clip(project)->hotspotTrackIds.isEmpty());
    stack.undo();
    QCOMPARE(clip(project)->additionalTrackTypes.value(QStringLiteral("hs1|pan")), SkinVariableHotspot);
    QCOMPARE(clip(project)->hotspotTrackIds, QStringList{"hs1"});

    // A variable track keeps its type under its new id.
    stack.push(new AddAdditionalTrackUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"),
                                                 QStringLiteral("Caption"), QStringLiteral("caption"), SkinVariableText));
    stack.push(new EditAdditionalTrackUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"),
                                                  QStringLiteral("caption"), QStringLiteral("Subtitle"),
                                                  QStringLiteral("subtitle")));
    QCOMPARE(clip(project)->variableTrackTitles.value(QStringLiteral("subtitle")), QStringLiteral("Subtitle"));
    QCOMPARE(clip(project)->variableTrackTypes.value(QStringLiteral("subtitle")), SkinVariableText);
    QVERIFY(!clip(project)->additionalTrackTitles.contains(QStringLiteral("caption")));
    stack.undo();
    QCOMPARE(clip(project)->additionalTrackTitles.value(QStringLiteral("caption")), QStringLiteral("Caption"));
}

void TestAnimUndoCommands::missingTargetsChangeNothing()
{
    const Project project = makeProject();
    QSignalSpy changed(project.data(), &VsrPanoramaProject::animationChanged);
    QUndoStack stack;
    ZqKeyframe keyframe;
    // A missing clip: nothing added, the change is still announced.
    stack.push(new CreateKeyframeUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Nope"), &keyframe, true));
    QCOMPARE(changed.size(), 1);
    stack.push(new AppendAnimSequenceUndoCommand(project, QStringLiteral("Nope"), QStringLiteral("node1"),
                                                 QStringLiteral("A")));
    QCOMPARE(steps(project), QStringLiteral("ABCD"));
    stack.push(new DeleteAnimClipUndoCommand(project, QStringLiteral("node9"), QStringLiteral("Clip01")));
    QVERIFY(clip(project));
    stack.push(new RemoveAnimSequenceUndoCommand(project, QStringLiteral("Walk"), 2));
    QCOMPARE(steps(project), QStringLiteral("ABD"));
    stack.undo();
    QCOMPARE(steps(project), QStringLiteral("ABCD"));
}

void TestAnimUndoCommands::projectGone()
{
    QUndoStack stack;
    {
        const Project project = makeProject();
        ZqKeyframe keyframe;
        stack.push(new CreateKeyframeUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"), &keyframe,
                                                 true));
        stack.push(new RemoveAnimationUndoCommand(project, QStringLiteral("Walk")));
        stack.push(new AddAdditionalTrackUndoCommand(project, QStringLiteral("node1"), QStringLiteral("Clip01"),
                                                     QStringLiteral("t"), QStringLiteral("t"), SkinVariableText));
    }
    stack.undo();
    stack.undo();
    stack.undo();
    stack.redo();
    QCOMPARE(stack.index(), 1);
}

VISTREL_TEST_MAIN(TestAnimUndoCommands)
#include "tst_animundocommands.moc"
