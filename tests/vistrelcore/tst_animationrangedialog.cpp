// The range dialog of a video animation: frames, time and timecode converted
// into each other, and every choice handed to the renderer as first frame, last
// frame and clip. The dialog is driven through its widgets without exec().
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "vistreltest.h"

#include "modaldialogdriver.h"

#include "animationexport/zqanimationexport.h"
#include "animationexport/zqanimationrangedialog.h"
#include "animationexport/zqtimecodeedit.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmanimationsequence.h"
#include "datamodel/zqdmuserdata.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoremap/vsrpanorama.h"

using Project = QSharedPointer<VsrPanoramaProject>;
using Clips = QList<std::pair<QString, QString>>;

namespace {

void enter(QSpinBox* spin, int value)
{
    spin->setValue(value);
    QTest::keyClick(spin, Qt::Key_Return);
}

void enter(ZqTimecodeEdit* edit, const QString& text)
{
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// One node with two clips of one second each in the sequence, rendered at 10
// frames per second into tiny frames: 20 frames in all.
Project makeProject()
{
    const Project project = Project::create();
    const ZqPanoramaNodeSPtr node = project->addNode(QStringLiteral("n1"));
    node->panorama()->setPanoType(PanoTypeEquirectangular);
    auto image = QSharedPointer<ZqImage>::create();
    image->init(64, 32, ZqImageFormat8, ZqColor(0.5f, 0.5f, 0.5f, 1.0f));
    image->loadState = 3;
    node->panorama()->image = image;
    const auto sequence = project->projectAnimations()->findAnimation(QStringLiteral("Animation01"));
    for (const char* title : {"c1", "c2"}) {
        auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
        clip->title = QLatin1String(title);
        clip->length = 10;
        node->elements.append(clip);
        sequence->addSequenceElement(QStringLiteral("n1"), clip->title);
    }
    return project;
}

} // namespace

class TestAnimationRangeDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void framesToTime_data();
    void framesToTime();
    void framesFromTime_data();
    void framesFromTime();
    void choiceReachesRenderer_data();
    void choiceReachesRenderer();
    void rangeStaysOrdered();
    void timeUnitRoundsToSeconds();
    void invalidTimeIsRefused();
    void clipsOfMissingNodesLeftOut();
};

void TestAnimationRangeDialog::framesToTime_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("timecode");
    QTest::addColumn<QString>("text");
    QTest::newRow("one minute") << 1500 << false << "01:00";
    QTest::newRow("timecode frames") << 1503 << true << "01:00:03";
    QTest::newRow("time drops frames") << 1524 << false << "01:00";
    QTest::newRow("zero") << 0 << true << "00:00:00";
    QTest::newRow("seconds") << 25 * 75 + 7 << true << "01:15:07";
    QTest::newRow("frame count is empty") << 3000 << true << "";
}

void TestAnimationRangeDialog::framesToTime()
{
    QFETCH(int, frames);
    QFETCH(bool, timecode);
    QFETCH(QString, text);
    ZqAnimationRangeDialog dialog(Project::create(), 3000, 25, {});
    QCOMPARE(dialog.framesToTime(frames, timecode), text);
}

void TestAnimationRangeDialog::framesFromTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("frames");
    QTest::newRow("time") << "01:00" << 1500;
    QTest::newRow("timecode") << "01:00:03" << 1503;
    QTest::newRow("one digit minutes") << "1:02:07" << 1557;
    QTest::newRow("empty is the frame count") << "" << 3000;
    QTest::newRow("not a number counts 0") << "xx:05" << 125;
}

void TestAnimationRangeDialog::framesFromTime()
{
    QFETCH(QString, text);
    QFETCH(int, frames);
    ZqAnimationRangeDialog dialog(Project::create(), 3000, 25, {});
    QCOMPARE(dialog.framesFromTime(text), frames);
    if (!text.isEmpty() && !text.startsWith('x'))
        QCOMPARE(dialog.framesFromTime(dialog.framesToTime(frames, text.count(':') == 2)), frames);
}

void TestAnimationRangeDialog::choiceReachesRenderer_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("all frames") << "all" << QStringList{"out-000000.png", "out-000019.png"};
    QTest::newRow("frame range") << "frames" << QStringList{"out-000003.png", "out-000005.png"};
    QTest::newRow("range to the last frame") << "frames to end" << QStringList{"out-000017.png", "out-000019.png"};
    QTest::newRow("time range") << "time" << QStringList{"out-000010.png", "out-000019.png"};
    QTest::newRow("timecode range") << "timecode" << QStringList{"out-000004.png", "out-000012.png"};
    QTest::newRow("second clip") << "clip" << QStringList{"out-n1-c2-000000.png", "out-n1-c2-000009.png"};
}

void TestAnimationRangeDialog::choiceReachesRenderer()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, frames);
    QTemporaryDir folder;
    const Project project = makeProject();
    VsrConfigPanoramaOutputAnimation item;
    item.setWidth(16);
    item.setHeight(8);
    item.setFramerate(10);
    item.setFilename(QDir(folder.path()).filePath("out.png"));
    ZqAnimationExport run(project, project->findAnimation("Animation01"), &item);
    QCOMPARE(run.frameCount(), 20);
    ZqAnimationRangeDialog dialog(project, run.frameCount(), item.framerate(), run.clipChoices());
    if (choice == "clip") {
        dialog.clipButton->setChecked(true);
        dialog.clipCombo->setCurrentIndex(1);
    } else if (choice.startsWith("frames")) {
        dialog.rangeButton->setChecked(true);
        enter(dialog.startSpin, choice == "frames" ? 3 : 17);
        if (choice == "frames")
            enter(dialog.endSpin, 5);
    } else if (choice == "time") {
        dialog.rangeButton->setChecked(true);
        dialog.unitCombo->setCurrentIndex(1);
        enter(dialog.startTime, "00:01");
    } else if (choice == "timecode") {
        dialog.rangeButton->setChecked(true);
        dialog.unitCombo->setCurrentIndex(2);
        enter(dialog.startTime, "00:00:04");
        enter(dialog.endTime, "00:01:02");
    }
    QCOMPARE(dialog.clipSelected, choice == "clip");
    QCOMPARE(dialog.rangeSelected, choice != "clip" && choice != "all");
    QCOMPARE(run.renderAnimation(nullptr, {}, dialog.startFrame, dialog.endFrame, dialog.clipName,
                                 dialog.clipNodeId),
             0);
    QStringList written;
    for (const QString& file : run.writtenFrames())
        written.append(QFileInfo(file).fileName());
    QVERIFY(!written.isEmpty());
    QCOMPARE(QStringList({written.first(), written.last()}), frames);
}

void TestAnimationRangeDialog::rangeStaysOrdered()
{
    ZqAnimationRangeDialog dialog(Project::create(), 200, 25, {});
    QCOMPARE(dialog.startFrame, 0);
    QCOMPARE(dialog.endFrame, 200);
    dialog.rangeButton->setChecked(true);
    QCOMPARE(dialog.endFrame, 200);
    enter(dialog.endSpin, 50);
    enter(dialog.startSpin, 80);
    QCOMPARE(dialog.endSpin->value(), 80);
    QCOMPARE(dialog.endFrame, 80);
    enter(dialog.endSpin, 30);
    QCOMPARE(dialog.startSpin->value(), 30);
    QCOMPARE(dialog.startFrame, 30);
    // Time fields: an end before the start snaps to the start, an empty end is the last frame.
    dialog.unitCombo->setCurrentIndex(1);
    enter(dialog.endTime, "");
    enter(dialog.startTime, "00:04");
    QCOMPARE(dialog.startFrame, 100);
    enter(dialog.endTime, "00:02");
    QCOMPARE(dialog.endFrame, 100);
    QCOMPARE(dialog.endTime->text(), QString("00:04"));
    enter(dialog.endTime, "");
    QCOMPARE(dialog.endFrame, 200);
    // An empty start stands for the last frame, so it moves up to the end.
    enter(dialog.startTime, "");
    QCOMPARE(dialog.startFrame, 200);
}

void TestAnimationRangeDialog::timeUnitRoundsToSeconds()
{
    ZqAnimationRangeDialog dialog(Project::create(), 3000, 25, {});
    dialog.rangeButton->setChecked(true);
    enter(dialog.startSpin, 1512);
    QVERIFY(dialog.startTime->isHidden());
    dialog.unitCombo->setCurrentIndex(2);
    QCOMPARE(dialog.startTime->text(), QString("01:00:12"));
    QCOMPARE(dialog.endTime->text(), QString());
    QCOMPARE(dialog.startFrame, 1512);
    dialog.unitCombo->setCurrentIndex(1);
    QCOMPARE(dialog.startTime->text(), QString("01:00"));
    QCOMPARE(dialog.startFrame, 1500);
    QVERIFY(dialog.startSpin->isHidden());
    dialog.unitCombo->setCurrentIndex(0);
    QCOMPARE(dialog.startSpin->value(), 1500);
    QCOMPARE(dialog.endSpin->value(), -1);
}

void TestAnimationRangeDialog::invalidTimeIsRefused()
{
    ZqAnimationRangeDialog dialog(Project::create(), 3000, 25, {});
    dialog.rangeButton->setChecked(true);
    dialog.unitCombo->setCurrentIndex(1);
    enter(dialog.startTime, "00:08");
    QCOMPARE(dialog.startFrame, 200);
    ModalDialogDriver driver;
    driver.press(QMessageBox::Ok);
    enter(dialog.startTime, "1:2");
    QCOMPARE(driver.seen.size(), 1);
    QVERIFY(driver.seen.first().startsWith("Your input was invalid.\nTime must be entered as MM:SS"));
    QCOMPARE(dialog.startTime->text(), QString("00:08"));
    QCOMPARE(dialog.startFrame, 200);
}

void TestAnimationRangeDialog::clipsOfMissingNodesLeftOut()
{
    const Project project = makeProject();
    project->findNode("n1")->userdata()->setTitle("Hall");
    ZqAnimationRangeDialog dialog(project, 20, 10, Clips{{"n1", "c1"}, {"gone", "c9"}, {"n1", "c2"}});
    QCOMPARE(dialog.clipCombo->count(), 2);
    QCOMPARE(dialog.clipCombo->itemText(1), QString("Hall-c2"));
    QVERIFY(!dialog.clipCombo->isEnabled());
    dialog.clipButton->setChecked(true);
    QVERIFY(dialog.clipCombo->isEnabled());
    QCOMPARE(dialog.clipName, QString("c1"));
    QCOMPARE(dialog.clipNodeId, QString("n1"));
    dialog.allFramesButton->setChecked(true);
    QVERIFY(dialog.clipName.isEmpty());
    QCOMPARE(dialog.endFrame, 20);
}

VISTREL_TEST_MAIN(TestAnimationRangeDialog)
#include "tst_animationrangedialog.moc"
