// Tours for the player's browser tests, written by the HTML5 output itself. The browser
// test makes the source files and names their folder; the tour goes to the target folder.
#include <QDomDocument>
#include <QImage>
#include <QTemporaryDir>

#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputflyintransition.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssautorotate.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmanimationsequence.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqkeyframe.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "vistreltest.h"

class TestPlayerMediaFixtures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void modelFixture();
    void clipFixture();
    void mediaFixture();
};

namespace {
// The folders the browser test names; none when it did not ask for a tour.
struct FixtureFolders
{
    QString target = qEnvironmentVariable("VISTREL_PLAYER_OUTPUT_DIR");
    QString sources = qEnvironmentVariable("VISTREL_PLAYER_SOURCE_DIR");
    bool asked() const { return !target.isEmpty() && !sources.isEmpty(); }
};

// The output settings of the fixtures' tours, with the tour going to the test's folder.
struct FixtureOutput
{
    explicit FixtureOutput(const QString& target)
        : item(config.createElement(QStringLiteral("htmlcss"))), output((config.appendChild(item), item))
    {
        output.setFilename(target + "/pano.xml");
    }
    QDomDocument config;
    QDomElement item;
    VsrConfigPanoramaOutputHtmlCss output;
};

QSharedPointer<VsrPanoramaProject> fixtureProject(const QTemporaryDir& work)
{
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(work.filePath("tour.vsrt"));
    return project;
}

// Writes the project's tour; the run's errors, with a line of its own when the run failed.
QStringList writeTour(const QSharedPointer<VsrPanoramaProject>& project, FixtureOutput& out)
{
    QVariantMap variables;
    ZqHtmlPanorama run(project, &out.output, &variables);
    QStringList errors = run.createOutput(QSharedPointer<ZqProgress>::create()) == 0
                             ? QStringList()
                             : QStringList{QStringLiteral("the output run failed")};
    return errors + run.errors();
}

// A plain grey equirectangular picture for a node that only needs some panorama.
QString writeGreyPanorama(const QString& file)
{
    QImage image(256, 128, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    return image.save(file) ? file : QString();
}

QSharedPointer<ZqKeyframe> linearKeyframe(KeyframeProperty property, int time, double value,
                                          const QString& hotspotId = QString())
{
    auto k = QSharedPointer<ZqKeyframe>::create();
    k->keyframeProperty = property;
    k->time = time;
    k->value = value;
    k->hotspotId = hotspotId;
    if (!hotspotId.isEmpty())
        k->additionalTrackId = hotspotId + (property == KeyframePropertyHotspotPan ? "|pan" : "|tilt");
    return k;
}

QSharedPointer<ZqPanoramaElementClip> addClip(const QSharedPointer<ZqPanoramaNode>& node, const QString& title,
                                              int length, QList<QSharedPointer<ZqKeyframe>> keyframes)
{
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = title;
    clip->length = length;
    clip->nodeId = node->id();
    clip->keyframes = keyframes;
    node->elements.append(clip);
    return clip;
}
} // namespace

// Model nodes, one per source file: "red.glb" (its textures re-encoded on the way, as the
// output does by default), "green.glb" (copied as it is), "cloud.splat", the tileset
// "tiles/tileset.json" and "gone.glb", which does not exist.
void TestPlayerMediaFixtures::modelFixture()
{
    const FixtureFolders folders;
    if (!folders.asked())
        QSKIP("the player's browser test asks for this tour");
    QTemporaryDir work;
    const auto project = fixtureProject(work);
    const struct {
        const char* id;
        const char* file;
        bool optimize;
    } models[] = {
        {"red", "red.glb", true},       {"green", "green.glb", false},         {"splat", "cloud.splat", false},
        {"tiles", "tiles/tileset.json", false}, {"gone", "gone.glb", false},
    };
    for (const auto& m : models) {
        const auto node = project->addNode(QString::fromLatin1(m.id));
        node->input()->inputType = InputTypeUnknown;
        node->input()->modelFile->rawName = folders.sources + "/" + QLatin1String(m.file);
        node->input()->optimizeEnable = m.optimize;
    }
    FixtureOutput out(folders.target);
    // The missing model is the only complaint.
    const QStringList errors = writeTour(project, out);
    QVERIFY2(errors.size() == 1 && errors.first().contains(QStringLiteral("gone.glb")), qPrintable(errors.join('\n')));
}

// Two nodes with clips, times in tenths of a second: node "a" has the clip "one" (pan 0 to 40
// over 2 s, the hotspot "spot" from 0/0 to 60/15 over 3 s) and a fly-in clip (pan -30 to 0,
// fov 100 to 60 over 4 s); node "b" has "two" (pan 100 to 160 over 3 s) and, with the video
// panorama "pano.mp4" from the sources, a video clip (pan 0 to 120 over the video's 6 s). The
// sequence "Tour" runs one, two and "three" (node "a", pan 200 to 220 over 2 s); autorotation
// after 2 s plays it, its clips in random order; the tour starts flying in.
void TestPlayerMediaFixtures::clipFixture()
{
    const FixtureFolders folders;
    if (!folders.asked())
        QSKIP("the player's browser test asks for this tour");
    QTemporaryDir work;
    const auto project = fixtureProject(work);
    const auto a = project->addNode(QStringLiteral("a"));
    const auto b = project->addNode(QStringLiteral("b"));
    for (const auto& node : {a, b}) {
        node->input()->inputType = InputTypeEquirectangular;
        node->input()->inputFile->rawName = writeGreyPanorama(work.filePath(node->id() + ".png"));
    }
    auto spot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    spot->id = QStringLiteral("spot");
    spot->nodeId = QStringLiteral("a");
    a->elements.append(spot);
    const QString spotId = spot->id;
    // As the editor makes them, clips start with the pan, tilt and field of view they open with.
    addClip(a, QStringLiteral("one"), 30,
            {linearKeyframe(KeyframePropertyPan, 0, 0), linearKeyframe(KeyframePropertyTilt, 0, 0),
             linearKeyframe(KeyframePropertyFov, 0, 70), linearKeyframe(KeyframePropertyPan, 20, 40),
             linearKeyframe(KeyframePropertyHotspotPan, 0, 0, spotId),
             linearKeyframe(KeyframePropertyHotspotPan, 30, 60, spotId),
             linearKeyframe(KeyframePropertyHotspotTilt, 0, 0, spotId),
             linearKeyframe(KeyframePropertyHotspotTilt, 30, 15, spotId)});
    addClip(a, QStringLiteral("three"), 20,
            {linearKeyframe(KeyframePropertyPan, 0, 200), linearKeyframe(KeyframePropertyTilt, 0, 0),
             linearKeyframe(KeyframePropertyFov, 0, 70), linearKeyframe(KeyframePropertyPan, 20, 220)});
    addClip(a, QStringLiteral("__FlyIn"), 40,
            {linearKeyframe(KeyframePropertyPan, 0, -30), linearKeyframe(KeyframePropertyTilt, 0, 0),
             linearKeyframe(KeyframePropertyFov, 0, 100), linearKeyframe(KeyframePropertyPan, 40, 0),
             linearKeyframe(KeyframePropertyFov, 40, 60)});
    addClip(b, QStringLiteral("two"), 30,
            {linearKeyframe(KeyframePropertyPan, 0, 100), linearKeyframe(KeyframePropertyTilt, 0, 0),
             linearKeyframe(KeyframePropertyFov, 0, 70), linearKeyframe(KeyframePropertyPan, 30, 160)});
    addClip(b, QStringLiteral("Camera"), 60,
            {linearKeyframe(KeyframePropertyPan, 0, 0), linearKeyframe(KeyframePropertyTilt, 0, 0),
             linearKeyframe(KeyframePropertyFov, 0, 70), linearKeyframe(KeyframePropertyPan, 60, 120)})
        ->videoPano = true;
    b->input()->videoFile = QSharedPointer<ZqDMFile>::create(b.data(), folders.sources + "/pano.mp4", QStringLiteral("pano.mp4"));
    const auto sequence = project->projectAnimations()->findAnimation(QStringLiteral("Tour"));
    sequence->addSequenceElement(QStringLiteral("a"), QStringLiteral("one"));
    sequence->addSequenceElement(QStringLiteral("b"), QStringLiteral("two"));
    sequence->addSequenceElement(QStringLiteral("a"), QStringLiteral("three"));
    for (const auto& node : project->allNodes())
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));

    FixtureOutput out(folders.target);
    VsrConfigPanoramaOutputHtmlCssAutorotate* autorotate = out.output.autorotate();
    autorotate->writeValueInteger("enabled", 1);
    autorotate->writeValueFloat("delay", 2);
    autorotate->writeValueInteger("useAnimation", 1);
    autorotate->writeValueString("animsequence", QStringLiteral("Tour"));
    autorotate->writeValueInteger("clipsrandom", 1);
    out.output.flyInTransition()->writeValueInteger("enabled", 1);
    const QStringList errors = writeTour(project, out);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

// One node "m" with pinned images of "pic.png" (from the sources) turned about their own axes,
// images that pop out in each mode, two videos of "clip.mp4" that pop out and back, and two
// lens flares. Pans and tilts keep every element apart in a view 60 degrees high.
void TestPlayerMediaFixtures::mediaFixture()
{
    const FixtureFolders folders;
    if (!folders.asked())
        QSKIP("the player's browser test asks for this tour");
    QTemporaryDir work;
    const auto project = fixtureProject(work);
    project->projectSettings()->fovMode = FovModeVertical;
    const auto node = project->addNode(QStringLiteral("m"));
    node->input()->inputType = InputTypeEquirectangular;
    node->input()->inputFile->rawName = writeGreyPanorama(work.filePath("m.png"));
    const auto pinned = [&](const QString& id, SoundItemType kind, const QString& file, double pan, double tilt,
                            QSize size) {
        auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
        media->id = id;
        media->nodeId = node->id();
        media->itemType = kind;
        media->setFilename(folders.sources + "/" + file, project.data());
        media->pan = pan;
        media->tilt = tilt;
        media->vrFov = 20;
        media->vrDimensions = size;
        node->elements.append(media);
        return media;
    };
    const struct {
        const char* id;
        double x, y, z;
    } turns[] = {{"rx", 50, 0, 0}, {"ry", 0, 50, 0}, {"rz", 0, 0, 20}, {"rxyz", 30, -40, 15}};
    double pan = 0;
    for (const auto& t : turns) {
        const auto image = pinned(QString::fromLatin1(t.id), SoundItemImage, QStringLiteral("pic.png"), pan, 0, {200, 100});
        image->vrRotX = t.x;
        image->vrRotY = t.y;
        image->vrRotZ = t.z;
        pan += 45;
    }
    const struct {
        const char* id;
        ClickMode mode;
        QSize size;
    } pops[] = {{"fit", ClickModePopout, {200, 100}},
                {"original", ClickModePopoutNormal, {200, 100}},
                {"max", ClickModePopoutMax, {200, 100}},
                {"across", ClickModePopoutHorizontal, {100, 200}}};
    for (const auto& p : pops) {
        const auto image = pinned(QString::fromLatin1(p.id), SoundItemImage, QStringLiteral("pic.png"), pan, 0, p.size);
        image->clickMode = p.mode;
        image->popoutScaling = p.mode == ClickModePopout ? 50 : 100;
        pan += 45;
    }
    pinned(QStringLiteral("upward"), SoundItemImage, QStringLiteral("pic.png"), 0, 60, {200, 100})->clickMode =
        ClickModePopoutVertical;
    for (const auto& [id, back, at] : {std::tuple{"stopper", PopBackStop, 0.0}, std::tuple{"muter", PopBackKeepPlayingMuted, 180.0}}) {
        const auto video = pinned(QString::fromLatin1(id), SoundItemVideo, QStringLiteral("clip.mp4"), at, -60, {160, 120});
        video->clickMode = ClickModePopout;
        video->popBackMode = back;
        video->loop = -1;
    }
    for (const auto& [id, type, at, colour] :
         {std::tuple{"sun", LensflareBrightSun, 0.0, QColor(Qt::white)}, std::tuple{"red", LensflareGeneric1, 180.0, QColor(Qt::red)}}) {
        auto flare = QSharedPointer<ZqPanoramaElementPinnedLensflare>::create();
        flare->id = QString::fromLatin1(id);
        flare->nodeId = node->id();
        flare->lensflareType = type;
        flare->pan = at;
        flare->tilt = 30;
        flare->alpha = 100;
        flare->blinding = 100;
        flare->color = colour;
        node->elements.append(flare);
    }
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));

    FixtureOutput out(folders.target);
    const QStringList errors = writeTour(project, out);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

VISTREL_TEST_MAIN(TestPlayerMediaFixtures)
#include "tst_playermediafixtures.moc"
