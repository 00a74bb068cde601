// Clips, video panoramas, floor plans and maps in the tour description: a
// tour is written by the HTML5 writer and its description read back element
// by element; the number rules are checked on the writer's own elements.
#include <QDomDocument>
#include <QTemporaryDir>

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssautorotate.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmanimationsequence.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqkeyframe.h"
#include "datamodel/zqpanoinput.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skin.h"
#include "vistreltest.h"

namespace {
QString writePicture(const QString& file, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 150));
    return image.save(file) ? file : QString();
}

QSharedPointer<ZqKeyframe> keyframe(KeyframeProperty property, int time, double value,
                                    KeyframeType type = KeyframeTypeLinear)
{
    auto k = QSharedPointer<ZqKeyframe>::create();
    k->keyframeProperty = property;
    k->time = time;
    k->value = value;
    k->keyframeType = type;
    return k;
}

QSharedPointer<ZqPanoramaElementClip> addClip(const QSharedPointer<ZqPanoramaNode>& node, const QString& title,
                                              int length)
{
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = title;
    clip->length = length;
    clip->nodeId = node->id();
    node->elements.append(clip);
    return clip;
}

// The element at a path of names from `from`; "name[i]" picks the i-th of its kind.
QDomElement walk(QDomElement from, const QString& path)
{
    for (const QString& step : path.split('/', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = QRegularExpression("^(\\w+)(?:\\[(\\d+)\\])?$").match(step);
        QDomElement child = from.firstChildElement(m.captured(1));
        for (int i = 0; i < m.captured(2).toInt(); ++i)
            child = child.nextSiblingElement(m.captured(1));
        from = child;
    }
    return from;
}
} // namespace

class TestZqXmlDescription : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tourDescription_data();
    void tourDescription();
    void videoFilesCopiedOnce();
    void loopingClipCloses_data();
    void loopingClipCloses();
    void keyframeNumbers();
    void webMaps_data();
    void webMaps();
    void floorplanScale_data();
    void floorplanScale();

private:
    QDomDocument runOutput(QStringList* errors = nullptr);
    QDomElement writeFloorplans();

    QScopedPointer<QTemporaryDir> dir;
    QSharedPointer<VsrPanoramaProject> project;
    QDomDocument configDocument;
    std::unique_ptr<VsrConfigPanoramaOutputHtmlCss> output;
    QSharedPointer<Skin> skin;
    QVariantMap variables;
    QDomDocument description;
};

void TestZqXmlDescription::initTestCase()
{
    initVsrConfigMaps();
}

void TestZqXmlDescription::init()
{
    if (!description.isNull() && QByteArray(QTest::currentTestFunction()) == "tourDescription")
        return;
    dir.reset(new QTemporaryDir);
    project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(dir->filePath("tour.vsrt"));
    const auto hall = project->addNode(QStringLiteral("node1"));
    hall->input()->inputFile->rawName = writePicture(dir->filePath("hall.png"), 256, 128);
    const auto cinema = project->addNode(QStringLiteral("node2"));
    cinema->input()->inputFile->rawName = writePicture(dir->filePath("cinema.png"), 256, 128);

    // The video panorama: a local main file, a stream and an alternative without a file.
    ZqPanoInput& input = *cinema->input();
    QFile video(dir->filePath("media/pano.mp4"));
    QDir().mkpath(dir->filePath("media"));
    QVERIFY(video.open(QIODevice::WriteOnly));
    video.write(QByteArray(1000, 'v'));
    video.close();
    input.videoFile = QSharedPointer<ZqDMFile>::create(cinema.data(), QStringLiteral("media/pano.mp4"),
                                                        QStringLiteral("pano.mp4"));
    input.altVideoFiles = {QSharedPointer<ZqDMFile>::create(cinema.data(), QStringLiteral("https://cdn.example/p.m3u8"),
                                                             QStringLiteral("p.m3u8")),
                           QSharedPointer<ZqDMFile>::create(cinema.data(), QString(), QStringLiteral("x.mp4"))};
    input.videoType = ProjectionVideo3x2;
    input.videoEndAction = VideoEndOpenNode;
    input.nextNodeId = QStringLiteral("node1");
    input.targetView = QStringLiteral("10/0/70");
    input.startOnLoad = false;
    input.startMutedMobile = true;
    input.videoLevel = 0.5;

    // Clips: A (node1), a fly-in, B (node2) in one sequence; a loose clip; a video clip.
    const auto a = addClip(hall, QStringLiteral("A"), 50);
    a->keyframes = {keyframe(KeyframePropertyPan, 0, 12.5), keyframe(KeyframePropertyTilt, 0, -3),
                    keyframe(KeyframePropertyFov, 0, 70), keyframe(KeyframePropertyUnknown, 10, 1)};
    const auto flyIn = addClip(hall, QStringLiteral("Arrive"), 20);
    flyIn->flyIn = true;
    flyIn->keyframes = {keyframe(KeyframePropertyFov, 0, 120)};
    addClip(hall, QStringLiteral("Loose"), 10);
    const auto b = addClip(cinema, QStringLiteral("B"), 30);
    b->keyframes = {keyframe(KeyframePropertyPan, 0, 90, KeyframeTypeContinuousBezier),
                    keyframe(KeyframePropertyTilt, 0, 5), keyframe(KeyframePropertyFov, 0, 60),
                    keyframe(KeyframePropertyProjection, 0, 9)};
    b->keyframes.at(0)->valueIn = QPointF(-2, 90);
    b->keyframes.at(0)->valueOut = QPointF(3, 91.5);
    const auto v = addClip(cinema, QStringLiteral("__VideoPano"), 40);
    auto shown = QSharedPointer<ZqKeyframe>::create();
    shown->keyframeProperty = KeyframePropertyVariableValue;
    shown->variableName = QStringLiteral("lights");
    shown->valueString = QStringLiteral("on");
    shown->hotspotId = QStringLiteral("Point01");
    v->additionalTrackTypes.insert(QStringLiteral("lights"), SkinVariableType(1));
    v->keyframes = {shown};
    const auto sequence = project->projectAnimations()->findAnimation(QStringLiteral("Tour"));
    sequence->addSequenceElement(QStringLiteral("node1"), QStringLiteral("A"));
    sequence->addSequenceElement(QStringLiteral("node1"), QStringLiteral("Arrive"));
    sequence->addSequenceElement(QStringLiteral("node2"), QStringLiteral("B"));

    // A floor plan as the map tiling leaves it, and a web map.
    VsrConfigPanoramaFloorplanItem* plan = project->floorplans()->addNewFloorplan();
    plan->setId(QStringLiteral("plan1"));
    plan->setTitle(QStringLiteral("Ground floor"));
    plan->setType(1);
    plan->setFloorplanOutputFormat(1);
    plan->setFloorplanOutputCrispEdges(true);
    plan->setFloorplanNorth(12.25);
    plan->imageWidth = 1000;
    plan->imageHeight = 700;
    plan->zoomLevels = 3;
    VsrConfigPanoramaFloorplanItem* web = project->floorplans()->addNewFloorplan();
    web->setId(QStringLiteral("map1"));
    web->setTitle(QStringLiteral("Town"));
    web->setType(2);
    web->setMapProvider(MapProviderOpenStreetMap);
    web->setMapStyle(MapStyleOutdoors);
    web->setMapLimits(QStringLiteral("45|7|46|8"));
    auto position = QSharedPointer<ZqDMFloorplanCoordinates>::create();
    position->x = 512;
    position->y = 256;
    hall->userdata()->addNewFloorplanCoordinates(QStringLiteral("plan1"), position);
    hall->userdata()->addNewFloorplanCoordinates(QStringLiteral("gone"), position);

    QDomElement item = configDocument.createElement(QStringLiteral("htmlcss"));
    configDocument.appendChild(item);
    output = std::make_unique<VsrConfigPanoramaOutputHtmlCss>(item);
    output->setFilename(dir->filePath("out/pano.xml"));
    output->autorotate()->writeValueInteger("useAnimation", 1);
    output->autorotate()->writeValueString("animsequence", QStringLiteral("Tour"));
    skin = QSharedPointer<Skin>(new Skin(QSharedPointer<ZqProject>()));
    skin->skinWPtr = skin;
    skin->clear();
    for (const auto& node : project->allNodes())
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
}

void TestZqXmlDescription::cleanup()
{
    if (QByteArray(QTest::currentTestFunction()) == "tourDescription" && !QTest::currentTestFailed())
        return;
    output.reset();
    skin.reset();
    project.reset();
    dir.reset();
}

QDomDocument TestZqXmlDescription::runOutput(QStringList* errors)
{
    ZqHtmlPanorama writer(project, output.get(), &variables);
    writer.loadedSkins.append(skin);
    writer.createOutput(QSharedPointer<ZqProgress>::create());
    if (errors)
        *errors = writer.errors();
    QDomDocument document;
    QFile file(dir->filePath("out/pano.xml"));
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

void TestZqXmlDescription::tourDescription_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");
    const QString clipA = "panorama[0]/animation/clip[0]";
    QTest::newRow("autorotation") << "panorama[0]/animation" << "useinautorotation" << "1";
    QTest::newRow("sync") << "panorama[0]/animation" << "syncanimationwithvideo" << "0";
    QTest::newRow("sequence") << "panorama[0]/animation" << "animsequence" << "Tour";
    QTest::newRow("random") << "panorama[0]/animation" << "clipsrandom" << "0";
    QTest::newRow("A title") << clipA << "cliptitle" << "A";
    QTest::newRow("A sequence") << clipA << "animtitle" << "Tour";
    QTest::newRow("A node") << clipA << "nodeid" << "node1";
    QTest::newRow("A length") << clipA << "length" << "50";
    QTest::newRow("A next skips the fly-in") << clipA << "nextcliptitle" << "B";
    QTest::newRow("A next node") << clipA << "nextclipnodeid" << "node2";
    QTest::newRow("A next start view") << clipA << "nextclipstartview" << "90/5/60/9";
    QTest::newRow("unknown keyframe left out") << clipA + "/keyframe[3]" << "time" << "<absent>";
    QTest::newRow("keyframe value") << clipA + "/keyframe[0]" << "value" << "12.5";
    QTest::newRow("keyframe property") << clipA + "/keyframe[1]" << "property" << "1";
    QTest::newRow("linear has no handles") << clipA + "/keyframe[0]" << "bezierintime" << "<absent>";
    QTest::newRow("fly-in in the sequence") << "panorama[0]/animation/clip[1]" << "cliptitle" << "__FlyIn";
    QTest::newRow("fly-in's next") << "panorama[0]/animation/clip[1]" << "nextcliptitle" << "B";
    QTest::newRow("fly-in for itself") << "panorama[0]/animation/clip[2]" << "cliptitle" << "__FlyIn";
    QTest::newRow("fly-in no sequence") << "panorama[0]/animation/clip[2]" << "animtitle" << "";
    QTest::newRow("fly-in no next") << "panorama[0]/animation/clip[2]" << "nextcliptitle" << "";
    QTest::newRow("fly-in no start view") << "panorama[0]/animation/clip[2]" << "nextclipstartview" << "<absent>";
    QTest::newRow("loose clip not written") << "panorama[0]/animation/clip[3]" << "cliptitle" << "<absent>";
    QTest::newRow("B wraps to A") << "panorama[1]/animation/clip[0]" << "nextcliptitle" << "A";
    QTest::newRow("B start view of A") << "panorama[1]/animation/clip[0]" << "nextclipstartview" << "12.5/-3/70/4";
    QTest::newRow("bezier in time") << "panorama[1]/animation/clip[0]/keyframe[0]" << "bezierintime" << "-2";
    QTest::newRow("bezier out value") << "panorama[1]/animation/clip[0]/keyframe[0]" << "bezieroutvalue" << "91.5";
    QTest::newRow("video clip") << "panorama[1]/animation/clip[1]" << "cliptitle" << "__VideoPano";
    QTest::newRow("additional track") << "panorama[1]/animation/clip[1]/keyframe" << "additionaltrackid" << "lights";
    QTest::newRow("additional type") << "panorama[1]/animation/clip[1]/keyframe" << "additionaltracktype" << "1";
    QTest::newRow("value string") << "panorama[1]/animation/clip[1]/keyframe" << "valuestring" << "on";
    QTest::newRow("hotspot id") << "panorama[1]/animation/clip[1]/keyframe" << "hotspotid" << "Point01";
    QTest::newRow("video format") << "panorama[1]/input/video" << "format" << "3x2";
    QTest::newRow("video bleed") << "panorama[1]/input/video" << "bleed" << "4";
    QTest::newRow("video end opens node") << "panorama[1]/input/video" << "endaction" << "node1";
    QTest::newRow("video target view") << "panorama[1]/input/video" << "targetview" << "10/0/70";
    QTest::newRow("video start") << "panorama[1]/input/video" << "startonload" << "0";
    QTest::newRow("video muted") << "panorama[1]/input/video" << "startmutedmobile" << "1";
    QTest::newRow("video level") << "panorama[1]/input/video" << "level" << "0.5";
    QTest::newRow("main source copied") << "panorama[1]/input/video/source[0]" << "url" << "videos/pano.mp4";
    QTest::newRow("stream as it is") << "panorama[1]/input/video/source[1]" << "url" << "https://cdn.example/p.m3u8";
    QTest::newRow("empty alternative skipped") << "panorama[1]/input/video/source[2]" << "url" << "<absent>";
    QTest::newRow("sound from the video") << "" << "hassounds" << "1";
    QTest::newRow("no video without file") << "panorama[0]/input/video" << "format" << "<absent>";
    QTest::newRow("floor plan id") << "map[0]" << "id" << "plan1";
    QTest::newRow("floor plan index") << "map[0]" << "index" << "0";
    QTest::newRow("floor plan title") << "map[0]" << "title" << "Ground floor";
    QTest::newRow("floor plan type") << "map[0]" << "type" << "file";
    QTest::newRow("floor plan width") << "map[0]" << "width" << "1000";
    QTest::newRow("floor plan zoom") << "map[0]" << "zoomlevels" << "3";
    QTest::newRow("floor plan png") << "map[0]" << "tileformat" << "png";
    QTest::newRow("floor plan crisp") << "map[0]" << "crispedges" << "1";
    QTest::newRow("floor plan background") << "map[0]" << "bgcolor" << "rgba(255, 255, 255, 1)";
    QTest::newRow("floor plan opaque") << "map[0]" << "transparent" << "0";
    QTest::newRow("floor plan north") << "map[0]" << "floorplannorth" << "12.25";
    QTest::newRow("web map index") << "map[1]" << "index" << "1";
    QTest::newRow("web map provider") << "map[1]" << "mapprovider" << "openstreetmap";
    QTest::newRow("web map style") << "map[1]" << "mapstyle" << "outdoors";
    QTest::newRow("web map limits") << "map[1]" << "maplimits" << "45|7|46|8";
    QTest::newRow("web map zoom") << "map[1]" << "mapmaxzoom" << "18";
    QTest::newRow("position map") << "panorama[0]/userdata/mapcoords" << "mapid" << "plan1";
    QTest::newRow("position x") << "panorama[0]/userdata/mapcoords" << "x" << "1.40625";
    QTest::newRow("position y") << "panorama[0]/userdata/mapcoords" << "y" << "-0.703125";
    QTest::newRow("position x percent") << "panorama[0]/userdata/mapcoords" << "x_floorplan_percent" << "51.2";
    QTest::newRow("position y percent") << "panorama[0]/userdata/mapcoords" << "y_floorplan_percent" << "36.5714";
    QTest::newRow("missing plan skipped") << "panorama[0]/userdata/mapcoords[1]" << "mapid" << "<absent>";
}

void TestZqXmlDescription::tourDescription()
{
    QFETCH(QString, path);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    if (description.isNull()) {
        QStringList errors;
        QTest::ignoreMessage(QtDebugMsg, "Floorplan missing: gone");
        description = runOutput(&errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(description.documentElement().tagName(), QString("tour"));
    }
    const QDomElement e = walk(description.documentElement(), path);
    QCOMPARE(e.attribute(attribute, QStringLiteral("<absent>")), expected);
}

void TestZqXmlDescription::videoFilesCopiedOnce()
{
    QStringList errors;
    runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const QString copy = dir->filePath("out/videos/pano.mp4");
    QCOMPARE(QFileInfo(copy).size(), 1000);
    QVERIFY(variables.value("_zq_filelist").toStringList().contains("videos/pano.mp4"));
    // An unchanged source: the copy, not older, is left alone.
    const auto setTime = [](const QString& file, const QDateTime& time) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    setTime(dir->filePath("media/pano.mp4"), QDateTime::currentDateTime().addSecs(-200));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-100);
    setTime(copy, before);
    runOutput();
    QCOMPARE(QFileInfo(copy).lastModified(), before);

    // No safe name: the file's own name; a name with folders stays in "videos/";
    // a missing file is an error of the run and still referenced.
    ZqPanoInput& input = *project->node(1)->input();
    input.videoFile->safeName.clear();
    input.altVideoFiles = {QSharedPointer<ZqDMFile>::create(nullptr, QStringLiteral("media/pano.mp4"),
                                                             QStringLiteral("../../escape.mp4")),
                           QSharedPointer<ZqDMFile>::create(nullptr, QStringLiteral("media/none.mp4"),
                                                             QStringLiteral("none.mp4"))};
    input.videoType = ProjectionEqui;
    input.videoEndAction = VideoEndStop;
    const QDomDocument document = runOutput(&errors);
    const QDomElement video = walk(document.documentElement(), "panorama[1]/input/video");
    QCOMPARE(video.attribute("format"), QString("equi"));
    QVERIFY(!video.hasAttribute("bleed"));
    QCOMPARE(video.attribute("endaction"), QString("stop"));
    QCOMPARE(walk(video, "source[0]").attribute("url"), QString("videos/pano.mp4"));
    QCOMPARE(walk(video, "source[1]").attribute("url"), QString("videos/escape.mp4"));
    QVERIFY(QFile::exists(dir->filePath("out/videos/escape.mp4")));
    QVERIFY(!QFile::exists(dir->filePath("escape.mp4")));
    QCOMPARE(walk(video, "source[2]").attribute("url"), QString("videos/none.mp4"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().startsWith("Source file"));
}

void TestZqXmlDescription::loopingClipCloses_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<QString>("closing");
    QTest::newRow("10 then 350") << 10.0 << 350.0 << "370";
    QTest::newRow("350 then 10") << 350.0 << 10.0 << "-10";
}

void TestZqXmlDescription::loopingClipCloses()
{
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(QString, closing);
    const auto node = project->node(0);
    const auto clip = addClip(node, QStringLiteral("Round"), 100);
    clip->loop = true;
    clip->keyframes = {keyframe(KeyframePropertyPan, 0, first), keyframe(KeyframePropertyPan, 50, last, KeyframeTypeBezier),
                       keyframe(KeyframePropertyAdditional, 0, 4), keyframe(KeyframePropertyAdditional, 40, 8)};
    // The last pan keyframe's out handle reaches past the clip.
    clip->keyframes.at(1)->valueOut = QPointF(120, last);
    clip->keyframes.at(2)->additionalTrackId = QStringLiteral("Point01|pan");
    clip->keyframes.at(3)->additionalTrackId = QStringLiteral("Point01|pan");
    ZqXmlPanorama writer(project, output.get(), &variables);
    QDomElement parent = writer.document.createElement("panorama");
    writer.document.appendChild(parent);
    QDomElement animation = writer.document.createElement("animation");
    writer.addClipXml(animation, nullptr, clip, -1, nullptr);
    const QDomNodeList keys = animation.firstChildElement("clip").elementsByTagName("keyframe");
    // Four own keyframes, closing pan, then the hotspot's pan; no tilt or fov
    // track has keyframes to close.
    QCOMPARE(keys.size(), 6);
    QCOMPARE(keys.at(1).toElement().attribute("bezierouttime"), QString("65"));
    const QDomElement pan = keys.at(4).toElement();
    QCOMPARE(pan.attribute("time"), QString("100"));
    QCOMPARE(pan.attribute("value"), closing);
    QCOMPARE(pan.attribute("type"), QString("1"));
    QCOMPARE(pan.attribute("property"), QString("0"));
    QCOMPARE(pan.attribute("bezierintime"), QString("85"));
    QCOMPARE(pan.attribute("bezierinvalue"), closing);
    QCOMPARE(pan.attribute("bezierouttime"), QString("0"));
    QCOMPARE(pan.attribute("bezieroutvalue"), QString("0"));
    const QDomElement hotspot = keys.at(5).toElement();
    QCOMPARE(hotspot.attribute("property"), QString("6"));
    QCOMPARE(hotspot.attribute("value"), QString("4"));
    QCOMPARE(hotspot.attribute("hotspotid"), QString("Point01"));
    QCOMPARE(hotspot.attribute("bezierintime"), QString("82"));
}

void TestZqXmlDescription::keyframeNumbers()
{
    ZqXmlPanorama writer(project, output.get(), &variables);
    QDomElement clip = writer.document.createElement("clip");
    ZqKeyframe k;
    k.value = 1000000;
    k.transitionTime = 0.1;
    k.keyframeType = KeyframeTypeContinuousBezier;
    k.valueIn = QPointF(1.0 / 3.0, 2);
    k.variableName = QStringLiteral("unknown");
    ZqPanoramaElementClip owner;
    writer.writeKeyframeValues(clip, k, owner);
    const QDomElement e = clip.firstChildElement("keyframe");
    QCOMPARE(e.attribute("value"), QString("1e+06"));
    QCOMPARE(e.attribute("transitiontime"), QString("0.1"));
    QCOMPARE(e.attribute("bezierintime"), QString("0.333333"));
    QVERIFY(!e.hasAttribute("additionaltrackid") && !e.hasAttribute("additionaltracktype"));
    QVERIFY(!e.hasAttribute("hotspotid"));
}

QDomElement TestZqXmlDescription::writeFloorplans()
{
    ZqXmlPanorama writer(project, output.get(), &variables);
    QDomElement root = writer.document.createElement("tour");
    writer.document.appendChild(root);
    writer.addFloorplansXml(root);
    QDomDocument copy;
    copy.setContent(writer.document.toString());
    return copy.documentElement();
}

void TestZqXmlDescription::webMaps_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("layers");
    QTest::addColumn<QString>("limits");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");
    const QString json = QStringLiteral("[{\"featureType\":\"water\"}]");
    QTest::newRow("google with style") << "googlemap" << json << 0 << "" << "mapprovider" << "googlecustomstyle";
    QTest::newRow("google style names") << "googlemap" << json << 0 << "" << "mapstyle" << "roadmap";
    QTest::newRow("google invalid style") << "googlemap" << "{nope" << 0 << "" << "mapprovider" << "googlemap";
    QTest::newRow("custom style without code") << "googlecustomstyle" << "" << 0 << "" << "mapprovider" << "googlemap";
    QTest::newRow("custom layer names") << "custom" << "" << 2 << "" << "customlayernames" << "Base|Layer 2";
    QTest::newRow("custom layer zooms") << "custom" << "" << 2 << "" << "customlayermaxzooms" << "18|20";
    QTest::newRow("custom layer templates") << "custom" << "" << 2 << "" << "customlayerurltemplates" << "t1|t2";
    QTest::newRow("mapbox layers") << "mapbox" << "" << 2 << "" << "mapboxlayerstyleurls" << "t1|t2";
    QTest::newRow("google layers") << "googlemap" << json << 2 << "" << "googlelayerstyles" << "t1|t2";
    QTest::newRow("several layers, no template") << "custom" << "" << 2 << "" << "mapurltemplate" << "<absent>";
    QTest::newRow("several layers, none listed") << "custom" << "" << -1 << "" << "customlayernames" << "<absent>";
    QTest::newRow("default limits left out") << "openstreetmap" << "" << 0 << "|||" << "maplimits" << "<absent>";
    QTest::newRow("no latitude left out") << "openstreetmap" << "" << 0 << "95|7|46|8" << "maplimits" << "<absent>";
    QTest::newRow("no key, no style url") << "openstreetmap" << "" << 0 << "" << "styleurl" << "<absent>";
    QTest::newRow("key with style url") << "mapbox" << "" << 0 << "key" << "styleurl" << "";
}

void TestZqXmlDescription::webMaps()
{
    QFETCH(QString, provider);
    QFETCH(QString, style);
    QFETCH(int, layers);
    QFETCH(QString, limits);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    VsrConfigPanoramaFloorplanItem* web = project->floorplans()->floorplans().at(1);
    web->writeValueString("mapprovider", provider);
    web->setMapStyle(MapStyleStreets);
    web->setGoogleCustomStyleCode(style);
    if (limits == "key")
        web->setMapKey(QStringLiteral("abc"));
    else if (!limits.isEmpty())
        web->setMapLimits(limits);
    web->setUseMultiLayer(layers != 0 ? 1 : 0);
    for (int i = 0; i < layers; ++i) {
        VsrConfigPanoramaMapLayer* layer = web->addNewMapLayer();
        layer->setName(i == 0 ? QStringLiteral("Base") : QString());
        layer->setTemplateOrStyle(QStringLiteral("t%1").arg(i + 1));
        layer->setMaxZoom(i == 0 ? 18 : 20);
    }
    const QDomElement map = walk(writeFloorplans(), "map[1]");
    QCOMPARE(map.attribute("type"), QString("web"));
    QCOMPARE(map.attribute(attribute, QStringLiteral("<absent>")), expected);
}

void TestZqXmlDescription::floorplanScale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("x");
    QTest::addColumn<int>("format");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QString>("bgcolor");
    QTest::newRow("1000 x 700: 1024") << QSize(1000, 700) << "1.40625" << 1 << QColor(Qt::white) << "rgba(255, 255, 255, 1)";
    QTest::newRow("300 x 200: 512") << QSize(300, 200) << "2.8125" << 0 << QColor(0, 0, 0, 0) << "rgba(0, 0, 0, 0)";
    QTest::newRow("1024 x 1024: 1024") << QSize(1024, 1024) << "1.40625" << 0 << QColor(10, 20, 30, 128)
                                       << "rgba(10, 20, 30, 0.501960813999176)";
}

void TestZqXmlDescription::floorplanScale()
{
    QFETCH(QSize, size);
    QFETCH(QString, x);
    QFETCH(int, format);
    QFETCH(QColor, background);
    QFETCH(QString, bgcolor);
    VsrConfigPanoramaFloorplanItem* plan = project->floorplans()->floorplans().at(0);
    plan->imageWidth = size.width();
    plan->imageHeight = size.height();
    plan->setFloorplanOutputFormat(format);
    plan->setFloorplanOutputBackgroundColor(background);
    ZqXmlPanorama writer(project, output.get(), &variables);
    QDomElement userdata = writer.document.createElement("userdata");
    QTest::ignoreMessage(QtDebugMsg, "Floorplan missing: gone");
    writer.addFloorplanCoordsXml(project->node(0), userdata);
    QCOMPARE(userdata.firstChildElement("mapcoords").attribute("x"), x);
    // The scale stays on the item for later nodes and runs.
    plan->imageWidth = 100000;
    QDomElement again = writer.document.createElement("userdata");
    QTest::ignoreMessage(QtDebugMsg, "Floorplan missing: gone");
    writer.addFloorplanCoordsXml(project->node(0), again);
    QCOMPARE(again.firstChildElement("mapcoords").attribute("x"), x);

    const QDomElement map = walk(writeFloorplans(), "map[0]");
    QCOMPARE(map.attribute("tileformat"), QString(format ? "png" : "jpg"));
    QCOMPARE(map.attribute("crispedges"), QString(format == 1 ? "1" : "0"));
    QCOMPARE(map.attribute("bgcolor"), bgcolor);
    QCOMPARE(map.attribute("transparent"), QString(background.alpha() == 0 ? "1" : "0"));
}

VISTREL_TEST_MAIN(TestZqXmlDescription)
#include "tst_zqxmldescription.moc"
