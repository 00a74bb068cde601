#include "vistreltest.h"

#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramanode/zqpanoramanode.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

// The node input record: defaults, model kinds, JSON and property copying.
class TestZqPanoInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void modelFileToType_data();
    void modelFileToType();
    void filterExtensions();
    void jsonRoundTrip();
    void jsonMissingAndWrongTypes();
    void jsonNodeValues();
    void copyIsDeep();
    void setFilenames();
    void copyVideoProjectionChangesType();
    void copyAnnouncements();
    void copyLevelling();
    void copyModelFile();
};

void TestZqPanoInput::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestZqPanoInput::defaults()
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    ZqPanoInput input;
    QCOMPARE(input.inputType, InputTypeAuto);
    QCOMPARE(input.modelScale, -1.0);
    QVERIFY(input.modelTransitions);
    QVERIFY(input.startOnLoad);
    QCOMPARE(input.videoEndAction, VideoEndLoop);
    QCOMPARE(input.videoType, ProjectionEqui);
    QCOMPARE(input.size, QSize(0, 0));
    QVERIFY(input.levelTimestamp >= before);
    QVERIFY(input.imageTimestamp >= before);
    QCOMPARE(input.bgColor, QColor("#808080"));
    QVERIFY(input.inputFile && input.videoFile && input.modelFile && input.modelPreviewFile && input.modelMobileFile);
    QCOMPARE(input.cubeFaceFiles.size(), 6);
}

void TestZqPanoInput::modelFileToType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("GLB upper") << "house.GLB" << int(InputModelGlb);
    QTest::newRow("gltf") << "a/b.c/house.gltf" << int(InputModelGlb);
    QTest::newRow("ply") << "cloud.ply" << int(InputModelSplat);
    QTest::newRow("json") << "tileset.JSON" << int(InputModel3dTiles);
    QTest::newRow("obj") << "mesh.obj" << int(InputModelUnknown);
    QTest::newRow("empty") << "" << int(InputModelUnknown);
    QTest::newRow("no dot") << "glb" << int(InputModelGlb);
}

void TestZqPanoInput::modelFileToType()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(int(ZqPanoInput::modelFileToType(name)), type);
}

void TestZqPanoInput::filterExtensions()
{
    QCOMPARE(ZqPanoInput::modelFileFilterExtensions(false), QStringLiteral("*.gltf *.glb *.json"));
    QCOMPARE(ZqPanoInput::modelFileFilterExtensions(true),
             QStringLiteral("*.gltf *.glb *.ksplat *.splat *.ply *.spz *.sog *.json"));
    ZqPanoInput input;
    input.modelType = InputModelSplat;
    input.modelFile->rawName = "x.glb";
    QCOMPARE(input.detectedModelType(), InputModelSplat);
    input.modelType = InputModelAuto;
    input.modelFile->rawName = "x.SPZ";
    QCOMPARE(input.detectedModelType(), InputModelSplat);
}

void TestZqPanoInput::jsonRoundTrip()
{
    ZqPanoInput a;
    a.inputType = InputTypeEquirectangularPartial;
    a.inputFile->rawName = "pano.jpg";
    a.inputFile->safeName = "pano_1.jpg";
    a.cubeFaceFiles[2] = "back.jpg";
    a.stereoLR = false;
    a.size = QSize(8000, 3000);
    a.hfov = 180;
    a.levelPitch = 1.5;
    a.levelRoll = -2;
    a.levelTimestamp = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
    a.hideInList = true;
    a.imageTimestamp = QDateTime();
    a.partialValues = QJsonObject{{"vFov", 90}, {"hOffset", 0}, {"vOffset", -10}};
    a.videoFile->rawName = "v.mp4";
    a.videoFile->safeName = "v_1.mp4";
    a.altVideoFiles = {QSharedPointer<ZqDMFile>::create(nullptr, "v.webm", "v.webm")};
    a.videoLevel = 0.5;
    a.videoType = ProjectionVr180;
    a.startOnLoad = false;
    a.startMutedMobile = true;
    a.videoEndAction = VideoEndOpenNode;
    a.nextNodeId = "node2";
    a.targetView = "10/20/70";
    a.modelType = InputModelGlb;
    a.modelFile->rawName = "m.glb";
    a.modelPreviewFile->rawName = "m.png";
    a.modelMobileFile->rawName = "m_small.glb";
    a.bgColor = QColor("#123456");
    a.modelPosition = ZqVector3d<double>(1, 2, 3);
    a.modelOrientation = ZqVector3d<double>(0, 90, 0);
    a.modelCenter = ZqVector3d<double>(-1, 0, 1);
    a.modelScale = 2;
    a.unitsPerMeter = 100;
    a.flightCameraSpeed = 3;
    a.modelTransitions = false;
    a.loadOnStart = true;
    a.textures = 2;
    a.revealType = 1;
    a.revealSpeed = 0.5;
    a.modelTags = "t1|t2";
    a.modelLocked = true;
    a.optimizeEnable = false;
    a.optimizeTimestamp = QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6), Qt::UTC);
    a.textureFormat = "jpg";
    a.textureQuality = 90;
    a.desktopMaxTexture = 2048;
    a.mobileMaxTexture = 512;
    a.removeTextures = true;

    const QJsonObject json = a.toJson();
    QCOMPARE(json.value("vFov"), QJsonValue(90));
    QCOMPARE(json.value("video").toObject().value("endAction"), QJsonValue("opennode"));
    QCOMPARE(json.value("imageTimestamp"), QJsonValue(""));
    ZqPanoInput b;
    b.fromJson(json);
    QCOMPARE(b.toJson(), json);
    QCOMPARE(b.videoEndAction, VideoEndOpenNode);
    QVERIFY(b.imageTimestamp.isNull());
    QCOMPARE(b.levelTimestamp, a.levelTimestamp);
}

void TestZqPanoInput::jsonMissingAndWrongTypes()
{
    ZqPanoInput a;
    a.cubeFaceFiles = QStringList{"f", "r", "b", "l", "u", "d"};
    const QJsonObject empty = ZqPanoInput().toJson();
    QVERIFY(!empty.contains("model"));
    QCOMPARE(empty.value("cubefiles").toArray().size(), 0);

    ZqPanoInput b;
    const double scale = b.modelScale;
    b.fromJson(QJsonDocument::fromJson(R"({"type":"Equirectangular","cubefiles":["1","2","3","4","5"],
        "model":{}, "video":{"type":"nope","endAction":"explode"},"hFov":"wide","size":{"width":"1"},
        "vFov":5,"levelling":7})").object());
    QCOMPARE(b.inputType, InputTypeAuto);
    QCOMPARE(b.cubeFaceFiles, QStringList(6, QString()));
    QCOMPARE(b.modelScale, scale);
    QCOMPARE(b.videoType, ProjectionEqui);
    QCOMPARE(b.videoEndAction, VideoEndLoop);
    QCOMPARE(b.videoLevel, 0.0);
    QVERIFY(b.startOnLoad);
    QVERIFY(!b.stereoLR);
    QCOMPARE(b.hfov, 360.0);
    QCOMPARE(b.size, QSize(0, 0));
    QVERIFY(b.partialValues.isEmpty());
    QVERIFY(b.levelTimestamp.isNull());

    // A model of type auto whose file ends in .glb reads back as glb.
    ZqPanoInput m;
    m.modelFile->rawName = "house.glb";
    const QJsonObject modelJson = m.toJson();
    QCOMPARE(modelJson.value("model").toObject().value("type"), QJsonValue("auto"));
    ZqPanoInput n;
    n.fromJson(modelJson);
    QCOMPARE(n.modelType, InputModelGlb);
    // An empty colour keeps the current one, a bad one is invalid.
    n.fromJson(QJsonDocument::fromJson(R"({"model":{"bgColor":""}})").object());
    QCOMPARE(n.bgColor, QColor("#808080"));
    n.fromJson(QJsonDocument::fromJson(R"({"model":{"bgColor":"notacolour"}})").object());
    QVERIFY(!n.bgColor.isValid());

    // Three imported alternatives with one name give one entry.
    ZqPanoInput alt;
    for (const char* name : {"", "b.webm", ""})
        alt.altVideoFiles.append(QSharedPointer<ZqDMFile>::create(nullptr, name));
    QCOMPARE(alt.toJson().value("video").toObject().value("alternatives").toArray().size(), 1);
}

void TestZqPanoInput::jsonNodeValues()
{
    VsrPanoramaProject project;
    auto node = QSharedPointer<ZqPanoramaNode>::create(&project, "n1");
    auto input = QSharedPointer<ZqPanoInput>::create(node.data());
    node->setInput(input);
    node->panorama()->setPanoType(PanoTypeCylindrical);
    node->panorama()->setMapType(ThumbHorizontalCross);
    input->hfov = 120;
    const QJsonObject json = input->toJson();
    QCOMPARE(json.value("panoType"), QJsonValue(panoTypeMap.value(PanoTypeCylindrical)));
    QVERIFY(json.value("mapType").toString() != QStringLiteral("unknown"));

    node->panorama()->setMapType(ThumbUnknown);
    input->fromJson(json);
    QCOMPARE(node->panorama()->mapType(), ThumbHorizontalCross);
    QCOMPARE(node->panorama()->hfov, 120.0);
    QJsonObject noMap = json;
    noMap.remove("mapType");
    input->fromJson(noMap);
    QCOMPARE(node->panorama()->mapType(), ThumbUnknown);

    // Without a node the node's keys are neither written nor read.
    ZqPanoInput lone;
    QVERIFY(!lone.toJson().contains("panoType"));
}

void TestZqPanoInput::copyIsDeep()
{
    auto node = QSharedPointer<ZqPanoramaNode>::create(nullptr, "n1");
    ZqPanoInput a(node.data());
    a.inputFile->rawName = "a.jpg";
    a.altVideoFiles.append(QSharedPointer<ZqDMFile>::create(node.data(), "x.webm"));
    ZqPanoInput b(a);
    QVERIFY(b.node.isNull());
    QCOMPARE(b.inputFile->node.data(), node.data());
    b.inputFile->rawName = "b.jpg";
    b.altVideoFiles.first()->rawName = "y.webm";
    QCOMPARE(a.inputFile->rawName, QStringLiteral("a.jpg"));
    QCOMPARE(a.altVideoFiles.first()->rawName, QStringLiteral("x.webm"));
    ZqPanoInput c;
    c = a;
    QVERIFY(c.node.isNull());
    QCOMPARE(c.inputFile->rawName, QStringLiteral("a.jpg"));
}

void TestZqPanoInput::setFilenames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList faces{"front", "right", "back", "left", "top", "bottom"};
    for (int i = 0; i < 5; ++i) {
        QFile f(dir.filePath("room_" + faces.at(i) + ".jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    auto node = QSharedPointer<ZqPanoramaNode>::create(nullptr, "n1");
    node->setBaseFolder(dir.path());
    ZqPanoInput input(node.data());
    input.inputFile->rawName = "room_front.jpg";
    input.inputType = InputTypeCubefaces;
    input.setFilenames(node, InputTypeAuto);
    QCOMPARE(input.inputFile->rawName, QStringLiteral("room_front.jpg"));
    QCOMPARE(input.cubeFaceFiles, QStringList(6, QString()));

    QFile last(dir.filePath("room_bottom.jpg"));
    QVERIFY(last.open(QIODevice::WriteOnly));
    input.setFilenames(node, InputTypeAuto);
    QVERIFY(input.inputFile->rawName.isEmpty());
    QCOMPARE(input.cubeFaceFiles.at(5), QDir(dir.path()).absoluteFilePath("room_bottom.jpg"));

    input.inputType = InputTypeAuto;
    input.setFilenames(node, InputTypeCubefaces);
    QCOMPARE(input.inputFile->rawName, QDir(dir.path()).absoluteFilePath("room_front.jpg"));
    QCOMPARE(input.cubeFaceFiles, QStringList(6, QString()));
    input.setFilenames(node, InputTypeCubefaces);
    QCOMPARE(input.inputFile->rawName, QDir(dir.path()).absoluteFilePath("room_front.jpg"));
}

void TestZqPanoInput::copyVideoProjectionChangesType()
{
    VsrPanoramaProject project;
    auto node = QSharedPointer<ZqPanoramaNode>::create(&project, "n1");
    ZqPanoInput target(node.data());
    target.inputType = InputTypeEquirectangular;
    ZqPanoInput source;
    source.inputType = InputTypeVr180;
    source.videoType = ProjectionVr180;
    QSignalSpy types(&project, &VsrPanoramaProject::inputTypeChanged);
    target.copyProperty(&source, PanoInputVideoProjection, node);
    QCOMPARE(target.inputType, InputTypeVr180);
    QCOMPARE(target.videoType, ProjectionVr180);
    QCOMPARE(types.count(), 1);
    QCOMPARE(project.reloadList, QList<QString>{QStringLiteral("n1")});

    // A node outside a project takes nothing.
    auto lone = QSharedPointer<ZqPanoramaNode>::create(nullptr, "n2");
    ZqPanoInput other(lone.data());
    other.copyProperty(&source, PanoInputVideoProjection, lone);
    QCOMPARE(other.videoType, ProjectionEqui);
}

void TestZqPanoInput::copyAnnouncements()
{
    VsrPanoramaProject project;
    auto node = QSharedPointer<ZqPanoramaNode>::create(&project, "n1");
    ZqPanoInput target(node.data());
    ZqPanoInput source;
    source.modelScale = 4;
    source.textures = 3;
    source.flightCameraSpeed = 2;
    source.modelTags = "x";
    source.modelLocked = true;
    QSignalSpy transforms(&project, &VsrPanoramaProject::modelTransformChanged);
    QSignalSpy tags(&project, &VsrPanoramaProject::tagsUpdated);
    QSignalSpy colors(&project, &VsrPanoramaProject::tagColorsChanged);
    QSignalSpy locked(&project, &VsrPanoramaProject::modelLockedToggled);
    QSignalSpy types(&project, &VsrPanoramaProject::inputTypeChanged);
    target.copyProperties(&source, {PanoInputModelPlacement, PanoInputFlightCameraSpeed, PanoInputTextures,
                                    PanoInputModelTags, PanoInputModelLocked}, node);
    QCOMPARE(transforms.count(), 3);
    QCOMPARE(tags.count(), 1);
    QCOMPARE(colors.count(), 1);
    QCOMPARE(locked.count(), 1);
    QCOMPARE(locked.first().first().toBool(), true);
    QCOMPARE(types.count(), 0);
    QCOMPARE(target.modelScale, 4.0);
    QCOMPARE(target.textures, 3);
    QCOMPARE(target.modelTags, QStringLiteral("x"));
}

void TestZqPanoInput::copyLevelling()
{
    VsrPanoramaProject project;
    auto node = QSharedPointer<ZqPanoramaNode>::create(&project, "n1");
    auto after = QSharedPointer<ZqPanoramaElementPatch>::create();
    after->applyAfterLevelling = true;
    auto before = QSharedPointer<ZqPanoramaElementPatch>::create();
    node->elements << after << before;
    ZqPanoInput target(node.data());
    target.levelTimestamp = QDateTime();
    ZqPanoInput source;
    source.levelPitch = 3;
    source.levelRoll = 4;
    QSignalSpy levelling(&project, &VsrPanoramaProject::levelingChanged);
    target.copyProperty(&source, PanoInputLevelPitch, node);
    QCOMPARE(target.levelPitch, 3.0);
    QCOMPARE(target.levelRoll, 0.0);
    QVERIFY(target.levelTimestamp.isValid());
    QVERIFY(after->lastModified.isValid());
    QVERIFY(!before->lastModified.isValid());
    QCOMPARE(levelling.count(), 1);
}

void TestZqPanoInput::copyModelFile()
{
    VsrPanoramaProject project;
    auto node = QSharedPointer<ZqPanoramaNode>::create(&project, "n1");
    ZqPanoInput& target = *node->input();
    target.modelFile->safeName = "keep.glb";
    ZqPanoInput source;
    source.modelFile->rawName = "cloud.ply";
    source.modelFile->safeName = "other.ply";
    source.modelType = InputModelGlb;
    // The node renews its stored preview from the new preview file.
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(dir.filePath("preview.png")));
    source.modelPreviewFile->rawName = dir.filePath("preview.png");
    QSignalSpy files(&project, &VsrPanoramaProject::modelFileChanged);
    QSignalSpy previews(node.data(), &ZqPanoramaNode::previewUpdated);
    target.copyProperties(&source, {PanoInputModelFile, PanoInputModelPreviewFile}, node);
    QCOMPARE(target.modelFile->rawName, QStringLiteral("cloud.ply"));
    QCOMPARE(target.modelFile->safeName, QStringLiteral("keep.glb"));
    QCOMPARE(target.modelType, InputModelSplat);
    QCOMPARE(files.count(), 1);
    QCOMPARE(previews.count(), 1);
}

VISTREL_TEST_MAIN(TestZqPanoInput)
#include "tst_zqpanoinput.moc"
