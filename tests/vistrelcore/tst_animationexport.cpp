// Video animation output: the timeline of clips, frames drawn from node views
// at the keyframes' values, clip transitions, the render run with ffmpeg, and
// what happens to frames and movie when the encoder fails or the run is cancelled.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProgressBar>

#include <cmath>

#include "vistreltest.h"

#include "animationexport/zqanimationexport.h"
#include "animationexport/zqanimationoutputclip.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmanimationsequence.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoremap/vsrpanorama.h"
#include "equirectpattern.h"
#include "zqsettings.h"
#include "zqtiledimage.h"

using Project = QSharedPointer<VsrPanoramaProject>;

namespace {
QSharedPointer<ZqImage> makeEquirect(int width)
{
    auto image = QSharedPointer<ZqImage>::create();
    paintEquirect(*image, width, smoothPatternColor);
    image->loadState = 3;
    return image;
}

QSharedPointer<ZqImage> solid(int width, int height, QColor color)
{
    auto image = QSharedPointer<ZqImage>::create();
    image->init(width, height, ZqImageFormat8,
                ZqColor(float(color.redF()), float(color.greenF()), float(color.blueF()), 1.0f));
    image->loadState = 3;
    return image;
}

ZqPanoramaNodeSPtr addNode(const Project& project, const QString& id, QSharedPointer<ZqImage> image,
                           PanoType type = PanoTypeEquirectangular)
{
    const ZqPanoramaNodeSPtr node = project->addNode(id);
    node->panorama()->setPanoType(type);
    node->panorama()->image = image;
    return node;
}

QSharedPointer<ZqKeyframe> key(KeyframeProperty property, int time, double value)
{
    auto k = QSharedPointer<ZqKeyframe>::create();
    k->keyframeProperty = property;
    k->time = time;
    k->value = value;
    return k;
}

// A clip with linear pan, tilt and fov tracks from the first to the second values.
QSharedPointer<ZqPanoramaElementClip> addClip(const ZqPanoramaNodeSPtr& node, const QString& title, int length,
                                              ZqPanTiltFov from, ZqPanTiltFov to)
{
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = title;
    clip->length = length;
    clip->keyframes = {key(KeyframePropertyPan, 0, from.pan),   key(KeyframePropertyPan, length, to.pan),
                       key(KeyframePropertyTilt, 0, from.tilt), key(KeyframePropertyTilt, length, to.tilt),
                       key(KeyframePropertyFov, 0, from.fov),   key(KeyframePropertyFov, length, to.fov)};
    node->elements.append(clip);
    return clip;
}

QSharedPointer<ZqDMAnimationSequence> sequence(const Project& project)
{
    return project->projectAnimations()->findAnimation(QStringLiteral("Animation01"));
}

// Two nodes of one colour each, a one-second clip on each, played in turn.
Project twoSolidNodes(QColor first, QColor second)
{
    const Project project = Project::create();
    addClip(addNode(project, "n1", solid(64, 32, first)), "c1", 10, {0, 0, 90}, {0, 0, 90});
    addClip(addNode(project, "n2", solid(64, 32, second)), "c1", 10, {0, 0, 90}, {0, 0, 90});
    sequence(project)->addSequenceElement("n1", "c1");
    sequence(project)->addSequenceElement("n2", "c1");
    return project;
}

// An output item writing small PNG frames into `folder`.
void setUpItem(VsrConfigPanoramaOutputAnimation& item, const QString& folder, const QString& name = "out.png")
{
    item.setWidth(48);
    item.setHeight(32);
    item.setFramerate(10);
    item.setFilename(QDir(folder).filePath(name));
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Mean absolute channel difference (0 to 255).
double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255.0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Cancels once the run has stepped `at` times.
class CancelAfterSteps : public ZqProgress
{
public:
    explicit CancelAfterSteps(int steps) : at(steps) {}
    void step() override
    {
        ZqProgress::step();
        if (value() >= at)
            setCanceled(true);
    }
    int at;
};

// An ffmpeg that is always given an option it does not know, so every encoding fails.
QString brokenFfmpeg(const QString& folder, const QString& ffmpeg)
{
    const QString path = QDir(folder).filePath(QStringLiteral("broken-ffmpeg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("#!/bin/sh\nexec '%1' -no_such_option_here 1 \"$@\"\n").arg(ffmpeg).toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class TestAnimationExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void timeline_data();
    void timeline();
    void frameMatchesViewAtTime();
    void nodeImagesAreLoadedFirst();
    void crossDissolveBetweenNodes();
    void motionBlurAveragesSamples();
    void flatImageView();
    void transitions_data();
    void transitions();
    void ffmpegOutputParsing();
    void ffmpegOutputInPieces();
    void movieHasTheItemsFramesSizeAndRate();
    void failedEncoderKeepsEveryFrame();
    void deletesOnlyItsOwnFrames();
    void missingFfmpegIsAnError();
    void cancelStopsBetweenFrames();
    void videoPanoramaFrames();
};

void TestAnimationExport::timeline_data()
{
    // Steps as "node:clip", one clip length for all; the expected layout as
    // "start-end" per output clip, then the frame count at 24 frames per second.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("zoomIn");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("frames");
    QTest::newRow("fly-in steps only") << QStringList{"a:__FlyIn", "b:__FlyIn2"} << 50 << "crossdissolve" << 0 << ""
                                       << 0;
    QTest::newRow("same node, no transition")
        << QStringList{"a:c1", "a:c2"} << 50 << "crossdissolve" << 0 << "0-50 50-100" << 240;
    QTest::newRow("fly-in between steps of one node")
        << QStringList{"a:c1", "a:__FlyIn", "a:c2"} << 50 << "crossdissolve" << 0 << "0-50 50-100" << 240;
    QTest::newRow("other node, one second dissolve")
        << QStringList{"a:c1", "b:c1"} << 50 << "crossdissolve" << 0 << "0-60 60-110" << 264;
    QTest::newRow("cut") << QStringList{"a:c1", "b:c1"} << 50 << "cut" << 0 << "0-50 50-100" << 240;
    // 90 to 20 degrees at speed 2: round(4.072 / 2 * 3) = 6 tenths of zoom-in.
    QTest::newRow("zoom-in before the transition")
        << QStringList{"a:c1", "b:c1"} << 50 << "crossdissolve" << 2 << "0-66 66-116" << 278;
    QTest::newRow("other prefixes are clips") << QStringList{"a:__VideoPano", "b:c1"} << 25 << "cut" << 0
                                              << "0-25 25-50" << 120;
    QTest::newRow("missing clip skipped") << QStringList{"a:c1", "a:nothing", "b:c1"} << 50 << "cut" << 0
                                          << "0-50 50-100" << 240;
}

void TestAnimationExport::timeline()
{
    QFETCH(QStringList, steps);
    QFETCH(int, length);
    QFETCH(QString, type);
    QFETCH(int, zoomIn);
    QFETCH(QString, layout);
    QFETCH(int, frames);
    const Project project = Project::create();
    for (const QString& id : {QStringLiteral("a"), QStringLiteral("b")}) {
        const auto node = addNode(project, id, makeEquirect(64));
        for (const char* title : {"c1", "c2", "__FlyIn", "__FlyIn2", "__VideoPano"})
            addClip(node, title, length, ZqPanTiltFov(0, 0, 90), ZqPanTiltFov(0, 0, 90));
    }
    for (const QString& step : steps)
        sequence(project)->addSequenceElement(step.section(':', 0, 0), step.section(':', 1));
    VsrConfigPanoramaOutputAnimation item;
    item.transition()->writeValueByteArray("transitiontype", type.toLatin1());
    item.transition()->setZoomInEnabled(zoomIn);
    ZqAnimationExport run(project, sequence(project), &item);
    QStringList got;
    int previousEnd = 0;
    for (ZqAnimationOutputClip* clip : run.clips()) {
        QCOMPARE(clip->start, previousEnd);
        QVERIFY(clip->end - clip->start >= clip->length);
        got.append(QStringLiteral("%1-%2").arg(clip->start).arg(clip->end));
        previousEnd = clip->end;
    }
    QCOMPARE(got.join(' '), layout);
    QCOMPARE(run.totalLength(), previousEnd);
    QCOMPARE(run.frameCount(), frames);
    if (!run.clips().isEmpty())
        QVERIFY(run.clips().last()->noTransition);
}

void TestAnimationExport::frameMatchesViewAtTime()
{
    QTemporaryDir folder;
    const Project project = Project::create();
    const auto node = addNode(project, "n1", makeEquirect(512));
    addClip(node, "c1", 20, ZqPanTiltFov(0, 0, 90), ZqPanTiltFov(60, 20, 50));
    sequence(project)->addSequenceElement("n1", "c1");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, folder.path());
    ZqAnimationExport run(project, sequence(project), &item);
    QCOMPARE(run.frameCount(), 20);
    // Frame 10 at 10 frames per second is one second in: half way along every track.
    QCOMPARE(run.renderAnimation(nullptr, {}, 10, 10, QString(), QString()), 0);
    QCOMPARE(run.writtenFrames(), QStringList{QDir(folder.path()).filePath("out-000010.png")});
    const QImage frame(run.writtenFrames().first());
    QCOMPARE(frame.size(), QSize(48, 32));

    // The same view rendered directly by the node's panorama.
    ZqRemapParameter p;
    p.projection = ProjectionRectilinear;
    p.pan = 30;
    p.tilt = 10;
    p.fov = 70;
    p.fovMode = project->fovMode();
    p.destination[0] = solid(48, 32, Qt::black);
    QCOMPARE(node->panorama()->remapPanoramaNew({}, p), 0);
    QVERIFY2(meanDifference(frame, p.destination[0]->toQImage()) < 2.0,
             qPrintable(QString::number(meanDifference(frame, p.destination[0]->toQImage()))));

    // And the centre of the frame shows the pattern's colour of that direction
    // (a positive pan turns left, towards smaller longitudes of the image).
    float r, g, b;
    smoothPatternColor(-30 * M_PI / 180, 10 * M_PI / 180, r, g, b);
    const QRgb centre = frame.pixel(24, 16);
    QVERIFY2(std::abs(qRed(centre) - r * 255) < 8 && std::abs(qGreen(centre) - g * 255) < 8
                 && std::abs(qBlue(centre) - b * 255) < 8,
             qPrintable(QString("%1 %2 %3 vs %4 %5 %6")
                            .arg(qRed(centre)).arg(qGreen(centre)).arg(qBlue(centre))
                            .arg(r * 255).arg(g * 255).arg(b * 255)));
}

void TestAnimationExport::nodeImagesAreLoadedFirst()
{
    QTemporaryDir folder;
    const QString picture = QDir(folder.path()).filePath("pano.png");
    QVERIFY(makeEquirect(256)->toQImage().save(picture));
    const Project project = Project::create();
    // Nodes known by their image files only, as a project read from disk.
    const ZqPanoramaNodeSPtr node = project->addNode("n1");
    node->input()->inputFile = QSharedPointer<ZqDMFile>::create(node.data(), picture);
    const ZqPanoramaNodeSPtr missing = project->addNode("n2");
    missing->input()->inputFile = QSharedPointer<ZqDMFile>::create(missing.data(), folder.filePath("gone.png"));
    addClip(node, "c1", 10, {0, 0, 90}, {0, 0, 90});
    addClip(missing, "c1", 10, {0, 0, 90}, {0, 0, 90});
    sequence(project)->addSequenceElement("n1", "c1");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, QDir(folder.path()).filePath("out"));
    ZqAnimationExport run(project, sequence(project), &item);
    QCOMPARE(run.renderAnimation(nullptr, QSharedPointer<ZqProgress>::create(), 0, 0, {}, {}), 0);
    QCOMPARE(run.writtenFrames().size(), 1);

    sequence(project)->addSequenceElement("n2", "c1");
    ZqAnimationExport broken(project, sequence(project), &item);
    auto progress = QSharedPointer<ZqProgress>::create();
    QCOMPARE(broken.renderAnimation(nullptr, progress, 0, -1, {}, {}), int(ZqAnimationExport::ResultImageMissing));
    QVERIFY2(progress->lastError().contains("gone.png"), qPrintable(progress->lastError()));
    QVERIFY(broken.writtenFrames().isEmpty());
}

void TestAnimationExport::crossDissolveBetweenNodes()
{
    QTemporaryDir folder;
    const Project project = twoSolidNodes(QColor(200, 0, 0), QColor(0, 0, 200));
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, folder.path());
    ZqAnimationExport run(project, sequence(project), &item);
    // n1 0..10, dissolve 10..20, n2 20..30: frame 15 is half way through the dissolve.
    QCOMPARE(run.totalLength(), 30);
    QCOMPARE(run.renderAnimation(nullptr, {}, 0, -1, QString(), QString()), 0);
    // Frame 30 lies on the end of the last clip: nothing drawn, no file.
    QCOMPARE(run.writtenFrames().size(), 30);
    const auto colourOf = [&](int frame) { return QImage(run.frameFileName(frame)).pixel(10, 10); };
    QCOMPARE(qRed(colourOf(5)), 200);
    QVERIFY(std::abs(qRed(colourOf(15)) - 100) <= 2 && std::abs(qBlue(colourOf(15)) - 100) <= 2);
    QCOMPARE(qBlue(colourOf(25)), 200);
}

void TestAnimationExport::motionBlurAveragesSamples()
{
    QTemporaryDir folder;
    const Project project = twoSolidNodes(QColor(255, 255, 255), QColor(0, 0, 0));
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, folder.path());
    item.transition()->writeValueByteArray("transitiontype", "cut");
    item.setEnableMotionBlur(true);
    item.setMotionBlurShutterAngle(360);
    item.setMotionBlurSamples(3);
    ZqAnimationExport run(project, sequence(project), &item);
    // Frame 10 samples 9.5, 10 and 10.5 tenths: one white and two black, in linear light.
    QCOMPARE(run.renderAnimation(nullptr, {}, 0, 10, QString(), QString()), 0);
    const int mixed = qRed(QImage(run.frameFileName(10)).pixel(5, 5));
    const int expected = int(std::lround(std::pow(1.0 / 3.0, 1.0 / 2.2) * 255));
    QVERIFY2(std::abs(mixed - expected) <= 3, qPrintable(QString::number(mixed)));
    QCOMPARE(qRed(QImage(run.frameFileName(0)).pixel(5, 5)), 255);
}

void TestAnimationExport::flatImageView()
{
    QTemporaryDir folder;
    const Project project = Project::create();
    // Left half red, right half blue; a view of the right half at full height.
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(100, 0, 100, 100, Qt::blue);
    auto image = QSharedPointer<ZqImage>::create();
    image->fromQImage(picture, ZqImageFormat8);
    image->loadState = 3;
    const auto node = addNode(project, "flat", image, PanoTypeFlat);
    node->viewingParameters()->minPan = -1000;
    node->viewingParameters()->maxPan = 1000;
    node->viewingParameters()->minTilt = -1000;
    node->viewingParameters()->maxTilt = 1000;
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, folder.path());
    item.setWidth(40);
    item.setHeight(40);
    ZqAnimationExport run(project, sequence(project), &item);
    auto target = QSharedPointer<ZqTiledImage>::create();
    // Centre at x = 100 - 100 * pan / 100 = 150 with pan -50; the height 80 % of the image.
    QCOMPARE(run.generateAnimationFrame({}, "flat", 40, 40, -50, 0, 80, ProjectionUnknown, ProjectionUnknown, 0, 0,
                                        target),
             0);
    QCOMPARE(QSize(target->width(), target->height()), QSize(40, 40));
    QCOMPARE(qBlue(target->pixelRgb(20, 20)), 255);
    QCOMPARE(qRed(target->pixelRgb(20, 20)), 0);
    // A node that does not exist leaves the target as it was.
    auto untouched = QSharedPointer<ZqTiledImage>::create();
    QCOMPARE(run.generateAnimationFrame({}, "none", 40, 40, 0, 0, 80, ProjectionUnknown, ProjectionUnknown, 0, 0,
                                        untouched),
             0);
    QCOMPARE(untouched->width(), 0);
}

void TestAnimationExport::transitions_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("softEdge");
    QTest::addColumn<double>("progress");
    // Expected red of pixels (0,0), (centre) and (last column, last row): top is
    // red 255, base red 0.
    QTest::addColumn<QList<int>>("reds");
    const QStringList types{"crossdissolve", "diptocolor", "irisround", "irisrectangular", "wipeleftright",
                            "wiperightleft", "wipetopbottom", "wipebottomtop", "irisroundcenter"};
    for (const QString& type : types) {
        QTest::addRow("%s soft 20 at 0", qPrintable(type)) << type << 20 << 0.0 << QList<int>{0, 0, 0};
        QTest::addRow("%s soft 20 at 1", qPrintable(type)) << type << 20 << 1.0 << QList<int>{255, 255, 255};
    }
    QTest::newRow("dissolve half way") << "crossdissolve" << 0 << 0.5 << QList<int>{128, 128, 128};
    QTest::newRow("dip half way is the colour") << "diptocolor" << 0 << 0.5 << QList<int>{255, 255, 255};
    QTest::newRow("hard wipe at 0 shows the first column") << "wipeleftright" << 0 << 0.0 << QList<int>{255, 0, 0};
    QTest::newRow("hard iris at 0 shows the centre") << "irisround" << 0 << 0.0 << QList<int>{0, 255, 0};
    QTest::newRow("rectangle at 0 is empty") << "irisrectangular" << 0 << 0.0 << QList<int>{0, 0, 0};
    QTest::newRow("wipe half way") << "wipeleftright" << 0 << 0.5 << QList<int>{255, 255, 0};
    QTest::newRow("unknown type without a direction") << "mesh" << 0 << 1.0 << QList<int>{0, 0, 0};
}

void TestAnimationExport::transitions()
{
    QFETCH(QString, type);
    QFETCH(int, softEdge);
    QFETCH(double, progress);
    QFETCH(QList<int>, reds);
    VsrConfigPanoramaOutputAnimation item;
    item.transition()->writeValueByteArray("transitiontype", type.toLatin1());
    item.transition()->setSoftEdge(softEdge);
    item.transition()->setTransitionColor(QColor(255, 0, 255));
    const Project project = Project::create();
    ZqAnimationExport run(project, sequence(project), &item);
    auto top = QSharedPointer<ZqTiledImage>::create();
    top->init(41, 31, ZqImageFormat8, ZqColor(1, 0, 0, 1));
    auto base = QSharedPointer<ZqTiledImage>::create();
    base->init(41, 31, ZqImageFormat8, ZqColor(0, 0, 1, 1));
    auto target = QSharedPointer<ZqTiledImage>::create();
    ZqAnimationOutputClip clip("n", QSharedPointer<ZqPanoramaElementClip>::create(), &item, false);
    run.renderTransition(&clip, top, base, progress, target);
    QCOMPARE(QSize(target->width(), target->height()), QSize(41, 31));
    const QList<int> got{qRed(target->pixelRgb(0, 0)), qRed(target->pixelRgb(20, 15)),
                         qRed(target->pixelRgb(40, 30))};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(got[i] - reds[i]) <= 1, qPrintable(QString("pixel %1: %2").arg(i).arg(got[i])));
}

void TestAnimationExport::ffmpegOutputParsing()
{
    VsrConfigPanoramaOutputAnimation item;
    const Project project = Project::create();
    ZqAnimationExport run(project, sequence(project), &item);
    run.ffmpegDialogInit("Extract animation frames:");
    run.parseFfmpegOutput("  Duration: 00:00:10.00, start: 0.000000, bitrate: 5 kb/s\n");
    QCOMPARE(run.ffmpegDuration(), 10000);
    run.parseFfmpegOutput("frame=  125 fps=0.0 q=-0.0 size=N/A time=00:00:05.00 bitrate=N/A");
    QCOMPARE(run.logProgressBar()->value(), 50);
    QVERIFY(run.frameRates().isEmpty());
}

void TestAnimationExport::ffmpegOutputInPieces()
{
    // An ffmpeg whose lines reach the pipe in pieces, cut inside the time code.
    QTemporaryDir folder;
    const QString script = QDir(folder.path()).filePath("ffmpeg");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nprintf '  Duration: 00:0'; sleep 0.3; printf '0:07.50, start: 0\\n'\n"
               "printf '    Stream #0:0: Video: h264, yuv420p, 64x32, 1200 kb/s, 29'; sleep 0.3;"
               " printf '.97 fps, 29.97 tbr\\n'\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    settings.setValue("ffmpeg/executable", script);
    const Project project = Project::create();
    const auto node = addNode(project, "vid", solid(64, 32, Qt::green));
    node->input()->videoFile = QSharedPointer<ZqDMFile>::create(nullptr, QDir(folder.path()).filePath("v.mp4"));
    addClip(node, "c1", 10, {0, 0, 90}, {0, 0, 90});
    sequence(project)->addSequenceElement("vid", "c1");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, QDir(folder.path()).filePath("out"));
    ZqAnimationExport run(project, sequence(project), &item);
    // The fake extraction writes no frames; only what was read of its output counts here.
    run.renderAnimation(nullptr, {}, 0, 0, {}, {});
    QCOMPARE(run.durations().value("vid"), 7500);
    QCOMPARE(run.frameRates().value("vid"), 29.97);
}

void TestAnimationExport::movieHasTheItemsFramesSizeAndRate()
{
    VISTREL_REQUIRE_TOOL(ffmpeg, "ffmpeg");
    VISTREL_REQUIRE_TOOL(ffprobe, "ffprobe");
    settings.setValue("ffmpeg/executable", ffmpeg);
    QTemporaryDir folder;
    const Project project = Project::create();
    addClip(addNode(project, "n1", makeEquirect(256)), "c1", 12, {0, 0, 90}, {90, 0, 60});
    sequence(project)->addSequenceElement("n1", "c1");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, folder.path());
    item.setFramerate(15);
    item.setGenerateMovie(true);
    item.setVideoQuality(VideoQualityHigh);
    QStringList errors;
    const int result = ZqAnimationExport::renderAnimation(project, &item, QSharedPointer<ZqProgress>::create(), &errors);
    QCOMPARE(result, 0);
    QVERIFY(errors.isEmpty());
    const QString movie = QDir(folder.path()).filePath("out.mp4");
    QVERIFY(QFileInfo(movie).size() > 0);
    // 1.2 s at 15 frames per second; frame 18 lies on the end and draws nothing.
    QCOMPARE(filesIn(folder.path()).filter(QRegularExpression("^out-\\d{6}\\.png$")).size(), 18);
    QByteArray out;
    QCOMPARE(VistrelTest::runTool(ffprobe,
                                  {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                   "stream=width,height,r_frame_rate,nb_read_frames,codec_name", "-of",
                                   "default=noprint_wrappers=1", movie},
                                  &out),
             0);
    const QString probe = QString::fromUtf8(out);
    for (const char* line : {"codec_name=h264", "width=48", "height=32", "r_frame_rate=15/1", "nb_read_frames=18"})
        QVERIFY2(probe.contains(line), qPrintable(probe));
    QVERIFY(!QFile::exists(QDir(folder.path()).filePath("out.partial.mp4")));
}

void TestAnimationExport::failedEncoderKeepsEveryFrame()
{
    VISTREL_REQUIRE_TOOL(ffmpeg, "ffmpeg");
    QTemporaryDir folder;
    const QString frames = QDir(folder.path()).filePath("frames");
    settings.setValue("ffmpeg/executable", brokenFfmpeg(folder.path(), ffmpeg));
    const Project project = Project::create();
    addClip(addNode(project, "n1", makeEquirect(128)), "c1", 5, {0, 0, 90}, {10, 0, 90});
    sequence(project)->addSequenceElement("n1", "c1");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, frames);
    item.setGenerateMovie(true);
    item.setDeleteFrames(true);
    ZqAnimationExport run(project, sequence(project), &item);
    const int result = run.renderAnimation(nullptr, QSharedPointer<ZqProgress>::create(), 0, -1, {}, {});
    QCOMPARE(result, int(ZqAnimationExport::ResultEncodingFailed));
    QVERIFY(!run.errors().isEmpty());
    QCOMPARE(run.writtenFrames().size(), 5);
    for (const QString& frame : run.writtenFrames())
        QVERIFY2(QFile::exists(frame), qPrintable(frame));
    QCOMPARE(filesIn(frames).filter(".mp4").size(), 0);
    QVERIFY(run.movieFile().isEmpty());
}

void TestAnimationExport::deletesOnlyItsOwnFrames()
{
    VISTREL_REQUIRE_TOOL(ffmpeg, "ffmpeg");
    settings.setValue("ffmpeg/executable", ffmpeg);
    QTemporaryDir folder;
    const Project project = Project::create();
    const auto node = addNode(project, "n1", makeEquirect(128));
    addClip(node, "c*", 4, {0, 0, 90}, {10, 0, 90});
    addClip(node, "c2", 4, {0, 0, 90}, {10, 0, 90});
    sequence(project)->addSequenceElement("n1", "c*");
    sequence(project)->addSequenceElement("n1", "c2");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, folder.path(), "shot*.png");
    item.setGenerateMovie(true);
    item.setDeleteFrames(true);
    // Files another run or the user left that a wildcard of the frame names would match.
    const QStringList others{"shotX-n1-c-000000.png", "shot*-n1-c-999999.png", "shot*-n1-c2-000001.png"};
    for (const QString& name : others) {
        QFile file(QDir(folder.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    ZqAnimationExport run(project, sequence(project), &item);
    QCOMPARE(run.renderAnimation(nullptr, {}, 0, -1, "c*", "n1"), 0);
    QCOMPARE(run.writtenFrames().size(), 4);
    QCOMPARE(QFileInfo(run.movieFile()).fileName(), QString("shot*-n1-c.mp4"));
    QVERIFY(QFileInfo(run.movieFile()).size() > 0);
    for (const QString& frame : run.writtenFrames())
        QVERIFY2(!QFile::exists(frame), qPrintable(frame));
    QStringList expected = others;
    expected.append("shot*-n1-c.mp4");
    expected.sort();
    QCOMPARE(filesIn(folder.path()), expected);
}

void TestAnimationExport::missingFfmpegIsAnError()
{
    QTemporaryDir folder;
    const Project project = Project::create();
    addClip(addNode(project, "n1", makeEquirect(128)), "c1", 3, {0, 0, 90}, {10, 0, 90});
    sequence(project)->addSequenceElement("n1", "c1");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, folder.path());
    item.setGenerateMovie(true);
    item.setDeleteFrames(true);
    for (const QString& path : {QString(), QStringLiteral("/nonexistent/ffmpeg")}) {
        settings.setValue("ffmpeg/executable", path);
        auto progress = QSharedPointer<ZqProgress>::create();
        QStringList errors;
        QCOMPARE(ZqAnimationExport::renderAnimation(project, &item, progress, &errors),
                 int(ZqAnimationExport::ResultFfmpegMissing));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith("FFmpeg failed to start!"), qPrintable(errors.first()));
        QCOMPARE(progress->lastError(), errors.first());
        QCOMPARE(filesIn(folder.path()).size(), 3);
    }
}

void TestAnimationExport::cancelStopsBetweenFrames()
{
    VISTREL_REQUIRE_TOOL(ffmpeg, "ffmpeg");
    settings.setValue("ffmpeg/executable", ffmpeg);
    QTemporaryDir folder;
    const Project project = Project::create();
    addClip(addNode(project, "n1", makeEquirect(128)), "c1", 40, {0, 0, 90}, {90, 0, 90});
    sequence(project)->addSequenceElement("n1", "c1");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, folder.path());
    item.setGenerateMovie(true);
    ZqAnimationExport run(project, sequence(project), &item);
    auto progress = QSharedPointer<CancelAfterSteps>::create(3);
    QCOMPARE(run.renderAnimation(nullptr, progress, 0, -1, {}, {}), int(ZqAnimationExport::ResultAborted));
    QCOMPARE(progress->maximum(), 40);
    QCOMPARE(run.writtenFrames().size(), 3);
    QCOMPARE(filesIn(folder.path()).size(), 3);
    QVERIFY(run.movieFile().isEmpty());
}

void TestAnimationExport::videoPanoramaFrames()
{
    VISTREL_REQUIRE_TOOL(ffmpeg, "ffmpeg");
    settings.setValue("ffmpeg/executable", ffmpeg);
    QTemporaryDir folder;
    // Two seconds at 5 frames per second: red for the first second, blue for the second.
    for (int i = 0; i < 10; ++i) {
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(i < 5 ? QColor(255, 0, 0) : QColor(0, 0, 255));
        QVERIFY(picture.save(QDir(folder.path()).filePath(QString("src%1.png").arg(i, 2, 10, QChar('0')))));
    }
    const QString video = QDir(folder.path()).filePath("video.mp4");
    QCOMPARE(VistrelTest::runTool(ffmpeg, {"-y", "-framerate", "5", "-i", QDir(folder.path()).filePath("src%02d.png"),
                                           "-c:v", "libx264", "-crf", "0", "-pix_fmt", "yuv444p", video}),
             0);
    const Project project = Project::create();
    // The node's own image is green: a frame from it would show the video was not used.
    const auto node = addNode(project, "vid", solid(64, 32, QColor(0, 255, 0)));
    node->input()->videoFile = QSharedPointer<ZqDMFile>::create(nullptr, video);
    addClip(node, "c1", 30, {0, 0, 60}, {0, 0, 60});
    sequence(project)->addSequenceElement("vid", "c1");
    VsrConfigPanoramaOutputAnimation item;
    setUpItem(item, QDir(folder.path()).filePath("out"));
    ZqAnimationExport run(project, sequence(project), &item);
    QCOMPARE(run.renderAnimation(nullptr, {}, 0, -1, {}, {}), 0);
    QCOMPARE(run.frameRates().value("vid"), 5.0);
    QCOMPARE(run.durations().value("vid"), 2000);
    const auto colourOf = [&](int frame) { return QColor(QImage(run.frameFileName(frame)).pixel(24, 16)); };
    // 0.5 s red, 1.5 s blue, 2.5 s wraps to 0.5 s: red again.
    for (const auto& [frame, colour] : {std::pair{5, QColor(255, 0, 0)}, {15, QColor(0, 0, 255)}, {25, QColor(255, 0, 0)}}) {
        const QColor got = colourOf(frame);
        QVERIFY2(std::abs(got.red() - colour.red()) < 10 && std::abs(got.green() - colour.green()) < 10
                     && std::abs(got.blue() - colour.blue()) < 10,
                 qPrintable(QString("frame %1: %2").arg(frame).arg(got.name())));
    }
}

VISTREL_TEST_MAIN(TestAnimationExport)
#include "tst_animationexport.moc"
