#include "vistreltest.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmcustomproperty.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "zqconfigmaps.h"
#include "zqpanoanimation/zqanimationtrack.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTemporaryDir>

namespace {

// Two nodes on the equator, the second one degree east of the first.
struct Tour
{
    Tour()
        : project(QSharedPointer<VsrPanoramaProject>::create())
    {
        source = project->addNode(QStringLiteral("node1"));
        target = project->addNode(QStringLiteral("node2"));
        place(source, 0, 10);
        place(target, 0, 11);
        hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
        hotspot->nodeId = QStringLiteral("node1");
        hotspot->url = QStringLiteral("{node2}");
        hotspot->linkType = HotspotLinkNode;
        hotspot->autoPlace = true;
        source->elements.append(hotspot);
    }

    static void place(const QSharedPointer<ZqPanoramaNode>& node, double latitude, double longitude)
    {
        node->userdata()->latitude = latitude;
        node->userdata()->longitude = longitude;
    }

    QSharedPointer<VsrPanoramaProject> project;
    QSharedPointer<ZqPanoramaNode> source;
    QSharedPointer<ZqPanoramaNode> target;
    QSharedPointer<ZqPanoramaElementPointHotspot> hotspot;
};

} // namespace

// What hotspots and tracks take from the nodes and the project they live in.
class TestPanoramaElementsNodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initConfigMaps();
        initVariableConfigMaps();
        initVsrConfigMaps();
    }

    void autoPlacement();
    void autoPlacementRefused();
    void targetView();
    void trackStartValue();
    void mediaNames_data();
    void mediaNames();
    void mediaNamesKept();
    void animatedHotspot();
    void customImageTexture();
};

void TestPanoramaElementsNodes::autoPlacement()
{
    Tour tour;
    // The heading that turns the GPS direction into a calculated pan of 200.
    tour.source->userdata()->heading = 200 - getAngleBetweenNodes(tour.source, tour.target);
    QVERIFY(tour.hotspot->isAutoPlaced(tour.project.data()));
    QVERIFY(qAbs(tour.hotspot->getPanCalculated(tour.project.data()) - 200) < 1e-6);
    QCOMPARE(tour.hotspot->getTiltCalculated(tour.project.data()), 0.0);
    QVERIFY(tour.hotspot->updateAutoPlace(tour.project.data()));
    QVERIFY(qAbs(tour.hotspot->pan + 160) < 1e-6);
    QVERIFY(qAbs(tour.hotspot->tilt) < 1e-9);

    // Altitudes count only when the project says so.
    tour.target->userdata()->altitude = 1000;
    QCOMPARE(tour.hotspot->getTiltCalculated(tour.project.data()), 0.0);
    tour.project->projectSettings()->useAltitude = true;
    QVERIFY(tour.hotspot->getTiltCalculated(tour.project.data()) > 0.4);

    QFrame* frame = tour.hotspot->getTooltipWidget(tour.project);
    bool shown = false;
    for (QLabel* label : frame->findChildren<QLabel*>())
        shown |= label->text() == QStringLiteral("auto-placed") && !label->isHidden();
    delete frame;
    QVERIFY(shown);
}

void TestPanoramaElementsNodes::autoPlacementRefused()
{
    Tour noGps;
    noGps.target->userdata()->latitude = ZqDMUserdata().latitude;
    QVERIFY(!noGps.hotspot->isAutoPlaced(noGps.project.data()));
    noGps.hotspot->pan = 12;
    QVERIFY(!noGps.hotspot->updateAutoPlace(noGps.project.data()));
    QCOMPARE(noGps.hotspot->pan, 12.0);

    Tour missing;
    missing.hotspot->url = QStringLiteral("{node9}");
    QVERIFY(!missing.hotspot->isAutoPlaced(missing.project.data()));

    Tour master;
    auto masterNode = QSharedPointer<ZqPanoramaNode>::create(master.project.data(), QStringLiteral("master"));
    Tour::place(masterNode, 1, 1);
    master.project->setMasterNode(masterNode);
    master.hotspot->url = QStringLiteral("{master}");
    QVERIFY(!master.hotspot->isAutoPlaced(master.project.data()));
}

void TestPanoramaElementsNodes::targetView()
{
    Tour tour;
    tour.hotspot->target = QStringLiteral("90/10/60");
    ZqPanTiltFov view = tour.hotspot->calcTargetView(tour.source, tour.target);
    QCOMPARE(view.pan, 90.0);
    QCOMPARE(view.tilt, 10.0);
    QCOMPARE(view.fov, 60.0);

    // Backwards along the GPS direction, turned by the target's heading.
    tour.target->userdata()->heading = 270 - getAngleBetweenNodes(tour.source, tour.target);
    tour.hotspot->target = QStringLiteral("$bwd");
    view = tour.hotspot->calcTargetView(tour.source, tour.target);
    QVERIFY(qAbs(view.pan - 90) < 1e-6);
    QCOMPARE(view.tilt, 0.0);
    QCOMPARE(view.fov, 70.0);

    // Without GPS at the target its default view is taken.
    tour.target->userdata()->latitude = ZqDMUserdata().latitude;
    tour.target->viewingParameters()->defaultPan = 33;
    tour.target->viewingParameters()->defaultFov = 80;
    tour.hotspot->target = QStringLiteral("$fwd");
    view = tour.hotspot->calcTargetView(tour.source, tour.target);
    QCOMPARE(view.pan, 33.0);
    QCOMPARE(view.fov, 80.0);
}

void TestPanoramaElementsNodes::trackStartValue()
{
    Tour tour;
    auto number = QSharedPointer<ZqDMCustomProperty>::create();
    number->type = SkinVariableNumber;
    tour.project->projectSettings()->customProperties.insert(QStringLiteral("floor"), number);
    auto text = QSharedPointer<ZqDMCustomProperty>::create();
    text->type = SkinVariableText;
    tour.project->projectSettings()->customProperties.insert(QStringLiteral("label"), text);

    const auto addClip = [](const QSharedPointer<ZqPanoramaNode>& node, const QString& track, SkinVariableType type,
                            const QList<QPair<int, double>>& keys, const QString& valueString = QString()) {
        auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
        clip->additionalTrackTitles.insert(track, track);
        clip->additionalTrackTypes.insert(track, type);
        for (const auto& [time, value] : keys) {
            ZqKeyframeSPtr k = clip->addNewKeyframe();
            k->keyframeProperty = KeyframePropertyVariableValue;
            k->additionalTrackId = track;
            k->variableName = track;
            k->time = time;
            k->value = value;
            k->valueString = valueString;
        }
        node->elements.append(clip);
    };
    // The first clip's track has the wrong type and is skipped.
    addClip(tour.source, QStringLiteral("floor"), SkinVariableText, {{0, 7}});
    addClip(tour.source, QStringLiteral("floor"), SkinVariableNumber, {{20, 0.5}, {10, 1234567}});
    addClip(tour.target, QStringLiteral("label"), SkinVariableText, {{0, 0}}, QStringLiteral("Hall"));
    QCOMPARE(getAdditionalTrackStartValue(tour.project, QStringLiteral("floor")), QStringLiteral("1.23457e+06"));
    QCOMPARE(getAdditionalTrackStartValue(tour.project, QStringLiteral("label")), QStringLiteral("Hall"));
    QCOMPARE(getAdditionalTrackStartValue(tour.project, QStringLiteral("other")), QString());
}

void TestPanoramaElementsNodes::mediaNames_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    const QString none;
    QTest::newRow("sound, suffix lower-cased") << "file" << int(SoundItemAudio) << none << "/t/a/Track#1.MP3"
                                               << "Track1.mp3";
    QTest::newRow("clash with another file") << "file" << int(SoundItemImage) << "/t/a/pic.jpg" << "/t/b/pic.jpg"
                                             << "pic-1.jpg";
    QTest::newRow("same file again") << "file" << int(SoundItemImage) << "/t/a/pic.jpg" << "/t/a/pic.jpg"
                                     << "pic.jpg";
    QTest::newRow("nothing safe, sound") << "file" << int(SoundItemAudio) << none << "/t/@@.mp3" << "sound.mp3";
    QTest::newRow("nothing safe, image") << "file" << int(SoundItemImage) << none << "/t/@@.png" << "image.png";
    QTest::newRow("nothing safe, video") << "file" << int(SoundItemVideo) << none << "/t/@@.mp4" << "video.mp4";
    QTest::newRow("nothing safe, web") << "file" << int(SoundItemWebElement) << none << "/t/@@.htm" << "media.htm";
    QTest::newRow("prefix taken") << "file" << int(SoundItemVideo) << "/t/x/video.mp4" << "/t/@@.mp4"
                                  << "video-1.mp4";
    QTest::newRow("empty name clears") << "file" << int(SoundItemAudio) << none << none << none;
    QTest::newRow("alternative file") << "alt" << int(SoundItemVideo) << none << "/t/@@.webm" << "video.webm";
    QTest::newRow("alternative emptied") << "alt" << int(SoundItemVideo) << none << none << none;
    QTest::newRow("preview of a video") << "preview" << int(SoundItemVideo) << none << "/t/@@.jpg" << "image.jpg";
    QTest::newRow("custom image") << "custom" << 0 << none << "/t/@@.png" << "image.png";
    QTest::newRow("custom image emptied") << "custom" << 0 << none << none << none;
    QTest::newRow("image link") << "url" << int(HotspotLinkImage) << none << "/t/@@.png" << "image.png";
    QTest::newRow("video link") << "url" << int(HotspotLinkVideo) << none << "/t/@@.mp4" << "video.mp4";
    QTest::newRow("pdf link") << "url" << int(HotspotLinkPdf) << none << "/t/@@.pdf" << "document.pdf";
    QTest::newRow("info link") << "url" << int(HotspotLinkInfo) << none << "/t/@@.txt" << "media.txt";
    QTest::newRow("relative file") << "url" << int(HotspotLinkUrl) << none << "page.html" << "page.html";
    // Links that are no local files keep the name they had.
    QTest::newRow("web address") << "url" << int(HotspotLinkUrl) << none << "https://example.com/a.html" << "old";
    QTest::newRow("node link") << "url" << int(HotspotLinkNode) << none << "{node2}" << "old";
}

void TestPanoramaElementsNodes::mediaNames()
{
    QFETCH(QString, setter);
    QFETCH(int, kind);
    QFETCH(QString, earlier);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    Tour tour;
    VsrPanoramaProject* project = tour.project.data();
    if (!earlier.isEmpty())
        project->getUniqueMediaFilename(earlier, QStringLiteral("media"));

    const QString old = QStringLiteral("old");
    QString result;
    if (setter == QLatin1String("url")) {
        ZqPanoramaElementHotspot hotspot;
        hotspot.linkType = HotspotLinkType(kind);
        hotspot.safeUrl = old;
        hotspot.setUrl(name, project);
        QCOMPARE(hotspot.url, name);
        result = hotspot.safeUrl;
    } else if (setter == QLatin1String("custom")) {
        ZqPanoramaElementPointHotspot hotspot;
        hotspot.urlSafeCustomImage = old;
        hotspot.setCustomImage(name, project);
        QCOMPARE(hotspot.customImage, name);
        result = hotspot.urlSafeCustomImage;
    } else {
        ZqPanoramaElementPinnedMedia media;
        media.itemType = SoundItemType(kind);
        media.urlSafeFileName = old;
        media.urlSafePreviewFile = old;
        media.urlSafeAltFiles[2] = old;
        if (setter == QLatin1String("file")) {
            media.setFilename(name, project);
            QCOMPARE(media.fileName, name);
            result = media.urlSafeFileName;
        } else if (setter == QLatin1String("alt")) {
            media.setAltFilename(2, name, project);
            QCOMPARE(media.altFiles.at(2), name);
            QCOMPARE(media.urlSafeAltFiles.at(0), QString());
            result = media.urlSafeAltFiles.at(2);
        } else {
            media.setPreviewFile(name, project);
            QCOMPARE(media.previewFile, name);
            result = media.urlSafePreviewFile;
        }
    }
    QCOMPARE(result, expected);
}

void TestPanoramaElementsNodes::mediaNamesKept()
{
    Tour tour;
    VsrPanoramaProject* project = tour.project.data();

    // Without a project only the file changes.
    ZqPanoramaElementPinnedMedia media;
    media.itemType = SoundItemAudio;
    media.urlSafeFileName = QStringLiteral("old.mp3");
    media.setFilename(QStringLiteral("/t/new.mp3"), nullptr);
    media.setPreviewFile(QStringLiteral("/t/new.jpg"), nullptr);
    QCOMPARE(media.fileName, QStringLiteral("/t/new.mp3"));
    QCOMPARE(media.urlSafeFileName, QStringLiteral("old.mp3"));
    QCOMPARE(media.urlSafePreviewFile, QString());
    QCOMPARE(media.generateUrlSafeFilename(nullptr, QStringLiteral("/t/new.mp3")), QString());

    // Slots outside the three are ignored, not written past the lists.
    media.setAltFilename(3, QStringLiteral("/t/x.mp3"), project);
    media.setAltFilename(-1, QStringLiteral("/t/x.mp3"), project);
    QCOMPARE(media.altFiles, QStringList(3, QString()));
    media.altFiles.clear();
    media.setAltFilename(1, QStringLiteral("/t/x.ogg"), project);
    QCOMPARE(media.altFiles, QStringList({QString(), QStringLiteral("/t/x.ogg"), QString()}));
    QCOMPARE(media.urlSafeAltFiles.at(1), QStringLiteral("x.ogg"));

    // Two elements naming different files of one base name never share an output name.
    ZqPanoramaElementPointHotspot first;
    ZqPanoramaElementPointHotspot second;
    first.setCustomImage(QStringLiteral("/t/a/icon.png"), project);
    second.setCustomImage(QStringLiteral("/t/b/icon.png"), project);
    first.setCustomImage(QStringLiteral("/t/a/icon.png"), project);
    QCOMPARE(first.urlSafeCustomImage, QStringLiteral("icon.png"));
    QCOMPARE(second.urlSafeCustomImage, QStringLiteral("icon-1.png"));
    second.setCustomImage(QStringLiteral("/t/c/icon.png"), nullptr);
    QCOMPARE(second.urlSafeCustomImage, QStringLiteral("icon-1.png"));

    ZqPanoramaElementHotspot hotspot;
    QCOMPARE(hotspot.generateSafeUrl(nullptr, QStringLiteral("a.png")), QString());
    QCOMPARE(hotspot.generateSafeUrl(project, QString()), QString());
}

void TestPanoramaElementsNodes::animatedHotspot()
{
    Tour tour;
    VsrPanoramaProject* project = tour.project.data();
    project->loader()->cancel(); // the current node is not to be loaded here
    tour.hotspot->id = QStringLiteral("Point01");
    tour.hotspot->autoPlace = false;
    tour.hotspot->pan = 5;
    tour.hotspot->tilt = 6;
    tour.hotspot->animatedPan = 50;
    tour.hotspot->animatedTilt = 60;
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = QStringLiteral("Walk");
    clip->hotspotTrackIds = {QStringLiteral("Point01")};
    tour.source->elements.append(clip);
    auto other = QSharedPointer<ZqPanoramaElementClip>::create();
    other->title = QStringLiteral("Other");
    tour.source->elements.append(other);

    // Nothing open, or a clip without a track for it: the stored direction.
    QVERIFY(!tour.hotspot->isAnimated(project));
    project->setCurrentNode(tour.source);
    project->setCurOpenAnimationClip(QStringLiteral("Other"));
    QVERIFY(!tour.hotspot->isAnimated(project));
    QCOMPARE(tour.hotspot->getPanCalculated(project), 5.0);

    project->setCurOpenAnimationClip(QStringLiteral("Walk"));
    QVERIFY(tour.hotspot->isAnimated(project));
    QCOMPARE(tour.hotspot->getPanCalculated(project), 50.0);
    QCOMPARE(tour.hotspot->getTiltCalculated(project), 60.0);
    QCOMPARE(tour.hotspot->getPanCalculated(nullptr), 5.0);

    // Track ids compare case-sensitively; a hotspot of a node without the clip is not animated.
    tour.hotspot->id = QStringLiteral("point01");
    QVERIFY(!tour.hotspot->isAnimated(project));
    tour.hotspot->id = QStringLiteral("Point01");
    tour.hotspot->nodeId = QStringLiteral("node2");
    QVERIFY(!tour.hotspot->isAnimated(project));
}

void TestPanoramaElementsNodes::customImageTexture()
{
    QTemporaryDir dir;
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    picture.setPixelColor(0, 0, Qt::red);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("icon.png"))));

    Tour tour;
    tour.hotspot->customImage = dir.filePath(QStringLiteral("icon.png"));
    // The texture takes the picture upside down.
    const QImage image = tour.hotspot->customImageForTexture(tour.source);
    QCOMPARE(image.size(), QSize(4, 2));
    QCOMPARE(image.pixelColor(0, 1), QColor(Qt::red));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::blue));

    ZqPanoramaElementPointHotspot missing;
    missing.customImage = dir.filePath(QStringLiteral("gone.png"));
    QVERIFY(missing.customImageForTexture(tour.source).isNull());
    QVERIFY(missing.customImageForTexture(nullptr).isNull());

    // Without a current context nothing is made and nothing breaks.
    tour.hotspot->createCustomImageTexture(tour.source);
    QCOMPARE(tour.hotspot->customImageTexture, GLuint(0));

    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        QSKIP("no OpenGL context on this platform");
    QOpenGLFunctions* gl = context.functions();
    tour.hotspot->createCustomImageTexture(tour.source);
    const GLuint texture = tour.hotspot->customImageTexture;
    QVERIFY(gl->glIsTexture(texture));
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    GLint filter = 0;
    gl->glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    QCOMPARE(filter, GLint(GL_LINEAR_MIPMAP_LINEAR));
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    missing.createCustomImageTexture(tour.source);
    QCOMPARE(missing.customImageTexture, GLuint(0));
    // A new image or an assignment deletes the texture, to be made again on the next paint.
    tour.hotspot->setCustomImage(dir.filePath(QStringLiteral("icon.png")), nullptr);
    QCOMPARE(tour.hotspot->customImageTexture, GLuint(0));
    QVERIFY(!gl->glIsTexture(texture));
    tour.hotspot->createCustomImageTexture(tour.source);
    QVERIFY(tour.hotspot->customImageTexture);
    *tour.hotspot = missing;
    QCOMPARE(tour.hotspot->customImageTexture, GLuint(0));
    context.doneCurrent();
}

VISTREL_TEST_MAIN(TestPanoramaElementsNodes)
#include "tst_panoramaelementsnodes.moc"
