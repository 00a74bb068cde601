// The HTML5 output's maps, floor plans, pinned media, sounds and 3D models:
// a project holding every kind is written, its files are checked against a
// table of output paths and its description field by field; a second run
// rewrites nothing; the GLB texture conversion is checked in the glTF library;
// models that reach outside their folder are refused.
#include <QDirIterator>
#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputhtml.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "htmlpanorama/glbtextures.h"
#include "htmlpanorama/html5outputrun.h"
#include "htmlpanorama/medialeveling.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skin.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "skin/skinelementmap.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementvideo.h"
#include "skin/skinsound.h"
#include "html5testtools.h"
#include "vistreltest.h"
#include "zqsettings.h"

// The glTF library's code comes with the program's library.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

using namespace Html5TestTools;

namespace {
const QString tricky = QStringLiteral("A \"quoted\" & <b>bold</b> 'one'\nsecond line </script>");


QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Three MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz, mono or stereo.
QString writeMp3(const QString& file, bool mono)
{
    QByteArray frame(417, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0x90);
    frame[3] = char(mono ? 0xc0 : 0x00);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(frame + frame + frame);
    return file;
}

QString writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? file : QString();
}

QByteArray padded(QByteArray bytes, char fill)
{
    while (bytes.size() % 4)
        bytes.append(fill);
    return bytes;
}

// A binary glTF whose images lie in buffer views of one buffer, followed by a
// view of 8 bytes of other data ("geometry") that must survive the conversion.
QString writeGlb(const QString& file, const QList<QByteArray>& images, int brokenImageLength = 0)
{
    QByteArray bin;
    QJsonArray views, imageList, textures;
    for (int i = 0; i < images.size(); ++i) {
        const qsizetype offset = bin.size();
        bin += padded(images.at(i), '\0');
        views.append(QJsonObject{{"buffer", 0}, {"byteOffset", offset},
                                 {"byteLength", brokenImageLength ? brokenImageLength : images.at(i).size()}});
        imageList.append(QJsonObject{{"bufferView", i}, {"mimeType", "image/png"}});
        textures.append(QJsonObject{{"source", i}});
    }
    views.append(QJsonObject{{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", 8}});
    bin += QByteArray("GEOMETRY");
    const QJsonObject json{{"asset", QJsonObject{{"version", "2.0"}}},
                           {"buffers", QJsonArray{QJsonObject{{"byteLength", bin.size()}}}},
                           {"bufferViews", views},
                           {"images", imageList},
                           {"textures", textures}};
    const QByteArray text = padded(QJsonDocument(json).toJson(QJsonDocument::Compact), ' ');
    auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    QByteArray glb = "glTF" + le32(2) + le32(quint32(12 + 8 + text.size() + 8 + bin.size()));
    glb += le32(quint32(text.size())) + "JSON" + text;
    glb += le32(quint32(bin.size())) + QByteArray("BIN\0", 4) + bin;
    return writeBytes(file, glb);
}

bool keepBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
               int size, void*)
{
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

struct LoadedModel
{
    bool ok = false;
    tinygltf::Model model;
    QList<QSize> sizes;  // decoded size of every image
    QByteArray geometry; // the bytes of the last view
};

LoadedModel loadGlb(const QString& file)
{
    LoadedModel result;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&keepBytes, nullptr);
    std::string error, warning;
    result.ok = loader.LoadBinaryFromFile(&result.model, &error, &warning, file.toStdString());
    if (!result.ok)
        return result;
    for (const auto& image : result.model.images) {
        QByteArray bytes;
        if (image.bufferView >= 0) {
            const auto& view = result.model.bufferViews.at(size_t(image.bufferView));
            const auto& data = result.model.buffers.at(size_t(view.buffer)).data;
            bytes = QByteArray(reinterpret_cast<const char*>(data.data() + view.byteOffset), qsizetype(view.byteLength));
        } else if (!image.image.empty()) {
            bytes = QByteArray(reinterpret_cast<const char*>(image.image.data()), qsizetype(image.image.size()));
        } else if (image.uri.rfind("data:", 0) == 0) {
            // The glTF library reads no WebP data addresses; a browser does.
            const QByteArray uri = QByteArray::fromStdString(image.uri);
            bytes = QByteArray::fromBase64(uri.mid(uri.indexOf(',') + 1));
        }
        result.sizes << QImage::fromData(bytes).size();
    }
    if (!result.model.bufferViews.empty()) {
        const auto& view = result.model.bufferViews.back();
        const auto& data = result.model.buffers.at(size_t(view.buffer)).data;
        result.geometry = QByteArray(reinterpret_cast<const char*>(data.data() + view.byteOffset), qsizetype(view.byteLength));
    }
    return result;
}


} // namespace

class TestHtml5OutputMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void outputFiles_data();
    void outputFiles();
    void description_data();
    void description();
    void translatedMediaNames();
    void secondRunRewritesNothing();
    void mapLibrariesFollowTheSkin_data();
    void mapLibrariesFollowTheSkin();
    void overlayIsLimitedInWidth();
    void skinSoundStaysInMediaFolder();
    void textureSizes_data();
    void textureSizes();
    void textureLayoutAndFormats();
    void modelFilesArePlaced_data();
    void modelFilesArePlaced();
    void modelOutsideItsFolderIsRefused_data();
    void modelOutsideItsFolderIsRefused();
    void levelling_data();
    void levelling();
    void pageFixture();

private:
    void buildProject();
    QDomDocument runOutput(QStringList* errors = nullptr);
    void writeOutputOnce();
    QSharedPointer<ZqPanoramaElementPinnedMedia> addMedia(const QSharedPointer<ZqPanoramaNode>& node,
                                                          const QString& id, SoundItemType type,
                                                          const QString& file);
    void writeTranslations();
    bool sharesTheWrittenOutput() const;

    // Pictures made once for the whole run, copied into each test's folder.
    PictureCache pictures;
    QScopedPointer<QTemporaryDir> dir;
    QSharedPointer<VsrPanoramaProject> project;
    QDomDocument configDocument;
    std::unique_ptr<VsrConfigPanoramaOutputHtmlCss> output;
    QVariantMap variables;
    QString outFolder;
    QDomDocument document;
    QStringList runErrors;
};

void TestHtml5OutputMedia::initTestCase()
{
    initVsrConfigMaps();
    initConfigMaps();
}

// The tests that read the output of the project as built, written once: the
// rows of the tables, the translated names, and last the second run.
bool TestHtml5OutputMedia::sharesTheWrittenOutput() const
{
    const QByteArray name = QTest::currentTestFunction();
    return name == "outputFiles" || name == "description" || name == "translatedMediaNames"
           || name == "secondRunRewritesNothing";
}

void TestHtml5OutputMedia::init()
{
    if (!document.isNull() && sharesTheWrittenOutput())
        return;
    document = QDomDocument();
    dir.reset(new QTemporaryDir);
    outFolder = dir->filePath("out");
    // The texture conversions read only files of their own.
    const QByteArray name = QTest::currentTestFunction();
    if (name == "textureSizes" || name == "textureLayoutAndFormats")
        return;
    buildProject();
}

void TestHtml5OutputMedia::cleanup()
{
    const QByteArray name = QTest::currentTestFunction();
    if (sharesTheWrittenOutput() && name != "secondRunRewritesNothing" && !QTest::currentTestFailed())
        return;
    document = QDomDocument();
    output.reset();
    project.reset();
    dir.reset();
}

QSharedPointer<ZqPanoramaElementPinnedMedia> TestHtml5OutputMedia::addMedia(const QSharedPointer<ZqPanoramaNode>& node,
                                                                            const QString& id, SoundItemType type,
                                                                            const QString& file)
{
    auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    media->id = id;
    media->itemType = type;
    media->fileName = file;
    media->nodeId = node->id();
    node->elements.append(media);
    return media;
}

void TestHtml5OutputMedia::writeTranslations()
{
    // German versions of the pinned sound and image, as the translation
    // catalogues of the project give them.
    const QString folder = dir->filePath("lang");
    QDir().mkpath(folder);
    const QString sound = dir->filePath("sound.mp3");
    const QString photo = dir->filePath("photo.png");
    auto entry = [](const QString& id, const QString& text) {
        return QStringLiteral("msgid \"%1\"\nmsgstr \"%2\"\n\n").arg(id, text);
    };
    QVERIFY(!writeBytes(folder + "/tour.pot", (entry(sound, "") + entry(photo, "")).toUtf8()).isEmpty());
    QVERIFY(!writeBytes(folder + "/de.po",
                        ("msgid \"\"\nmsgstr \"Language: de\\n\"\n\n" + entry(sound, dir->filePath("sound_de.mp3"))
                         + entry(photo, dir->filePath("photo_de.png")))
                            .toUtf8())
                 .isEmpty());
    project->projectSettings()->translation.path = folder;
    writeMp3(dir->filePath("sound_de.mp3"), true);
    pictures.picture(dir->filePath("photo_de.png"), 2400, 1200, 7);
}

void TestHtml5OutputMedia::buildProject()
{
    project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(dir->filePath("tour.vsrt"));
    project->projectSettings()->title = QStringLiteral("Media");
    project->setMasterNode(ZqPanoramaNodeSPtr::create(project.data(), QStringLiteral("master")));

    const auto node1 = project->addNode(QStringLiteral("node1"));
    node1->input()->inputFile->rawName = pictures.picture(dir->filePath("hall.png"), 512, 256);
    const auto model = project->addNode(QStringLiteral("node2"));
    model->input()->inputType = InputTypeUnknown;
    model->input()->modelFile->rawName = writeGlb(dir->filePath("scene.glb"), {pngBytes(2048, 512)});
    model->input()->modelOrientation = ZqVector3d<double>(0, 90, 0);
    model->input()->modelPosition = ZqVector3d<double>(0, 1.5, 0);
    const auto node3 = project->addNode(QStringLiteral("node3"));
    node3->input()->inputFile->rawName = pictures.picture(dir->filePath("yard.png"), 512, 256, 3);
    node3->input()->levelPitch = 10;

    // Every kind of pinned media on the first node.
    auto sound = addMedia(node1, "snd1", SoundItemAudio, writeMp3(dir->filePath("sound.mp3"), true));
    sound->pan = 270;
    sound->level = 0.8;
    sound->mode = 2;
    auto video = addMedia(node1, "vid1", SoundItemVideo, writeBytes(dir->filePath("clip.mp4"), "not a film"));
    video->previewFile = pictures.picture(dir->filePath("poster.jpg"), 64, 32);
    video->maskFile = pictures.picture(dir->filePath("mask.png"), 32, 32);
    video->level = 0.5;
    video->vrStretch = 150;
    auto image = addMedia(node1, "img1", SoundItemImage, pictures.picture(dir->filePath("photo.png"), 2400, 1200));
    image->urlSafeFileName = QStringLiteral("photo-2.png");
    image->altFilesAuto = true;
    auto web = addMedia(node1, "web1", SoundItemWebElement, QString());
    web->webContent = tricky;
    auto flare = QSharedPointer<ZqPanoramaElementPinnedLensflare>::create();
    flare->id = QStringLiteral("flare1");
    flare->color = QColor(255, 0, 0);
    flare->pan = 12.5;
    node1->elements.append(flare);
    // Levelling is baked into what is pinned to the third node.
    auto levelled = addMedia(node3, "lvl", SoundItemImage, pictures.picture(dir->filePath("sign.png"), 40, 20));
    levelled->pan = 90;
    // Shared by every panorama node; the project's background sound goes to the first.
    addMedia(project->masterNode(), "msnd", SoundItemAudio, writeMp3(dir->filePath("ambient.mp3"), false));
    auto background = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    background->id = QStringLiteral("_background");
    background->itemType = SoundItemAudio;
    background->fileName = writeMp3(dir->filePath("bg.mp3"), false);
    project->projectSettings()->backgroundSound = background;
    writeTranslations();

    // A floor plan (simple, tiled and as geo overlay) and a web map.
    VsrConfigPanoramaFloorplanItem* plan = project->floorplans()->addNewFloorplan();
    plan->setId(QStringLiteral("fp1"));
    plan->setTitle(QStringLiteral("Ground floor"));
    plan->setType(1);
    plan->setFloorplanFileName(pictures.picture(dir->filePath("plan.v2.png"), 1500, 800, 4));
    plan->setFloorplanLatitude(QStringLiteral("48.2"));
    plan->setFloorplanLongitude(QStringLiteral("16.37"));
    plan->setFloorplanNorth(90);
    VsrConfigPanoramaFloorplanItem* map = project->floorplans()->addNewFloorplan();
    map->setId(QStringLiteral("map1"));
    map->setType(2);
    map->setMapProvider(MapProviderOpenStreetMap);

    configDocument = QDomDocument();
    QDomElement item = configDocument.createElement(QStringLiteral("htmlcss"));
    configDocument.appendChild(item);
    output = std::make_unique<VsrConfigPanoramaOutputHtmlCss>(item);
    output->setFilename(outFolder + "/pano.xml");

    QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
    skin->skinWPtr = skin;
    skin->clear();
    auto simple = SkinElement::create<SkinElementMap>(skin);
    simple->id = QStringLiteral("simpleplan");
    simple->isFloorplan = true;
    simple->simpleFloorplan = true;
    simple->mapId = QStringLiteral("_firstfloorplan");
    skin->rootElement->addElement(simple);
    auto tiled = SkinElement::create<SkinElementMap>(skin);
    tiled->id = QStringLiteral("tiledplan");
    tiled->isFloorplan = true;
    tiled->simpleFloorplan = false;
    tiled->mapId = QStringLiteral("fp1");
    skin->rootElement->addElement(tiled);
    auto webMap = SkinElement::create<SkinElementMap>(skin);
    webMap->id = QStringLiteral("webmap");
    webMap->mapId = QStringLiteral("_firstmap");
    webMap->mapApi = MapApiAuto;
    webMap->markerClustering = true;
    webMap->floorplanOverlay = QStringLiteral("fp1");
    skin->rootElement->addElement(webMap);
    auto skinVideo = SkinElement::create<SkinElementVideo>(skin);
    skinVideo->id = QStringLiteral("intro");
    skinVideo->fileOrUrl = writeBytes(dir->filePath("intro.mp4"), "not a film either");
    skinVideo->posterFile = pictures.picture(dir->filePath("intro.jpg"), 32, 16);
    skinVideo->muted = true;
    skin->rootElement->addElement(skinVideo);
    auto pdf = SkinElement::create<SkinElementPdf>(skin);
    pdf->id = QStringLiteral("guide");
    pdf->pdfFile = writeBytes(dir->filePath("guide.pdf"), "%PDF-1.4 stub");
    skin->rootElement->addElement(pdf);
    auto click = new SkinSound(skin);
    click->id = QStringLiteral("click");
    click->level = 0.5f;
    click->data = QByteArray("ID3 click sound");
    skin->sounds.append(click);
    const QString skinFile = dir->filePath("media.zqsk");
    QCOMPARE(skin->save(skinFile, false), 0);
    output->setSkinFile(skinFile);

    for (const auto& node : {node1, node3})
        QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
}

QDomDocument TestHtml5OutputMedia::runOutput(QStringList* errors)
{
    variables.clear();
    ZqHtmlPanorama run(project, output.get(), &variables);
    const int code = run.createOutput(QSharedPointer<ZqProgress>::create());
    if (errors)
        *errors = run.errors();
    QDomDocument result;
    if (code != 0)
        return result;
    QFile file(outFolder + "/pano.xml");
    if (file.open(QIODevice::ReadOnly))
        result.setContent(&file);
    return result;
}

// The output of the project as built, written by the first test that reads it.
void TestHtml5OutputMedia::writeOutputOnce()
{
    if (!document.isNull())
        return;
    document = runOutput(&runErrors);
    QVERIFY(!document.isNull());
    QVERIFY2(runErrors.isEmpty(), qPrintable(runErrors.join('\n')));
}

void TestHtml5OutputMedia::outputFiles_data()
{
    QTest::addColumn<QString>("path");
    for (const char* path :
         {// maps: libraries beside the skin script, the pin, simple floor plans, the overlay
          "3rdparty/leaflet/leaflet.js", "3rdparty/leaflet/leaflet.css", "3rdparty/leaflet/images/marker-icon.png",
          "3rdparty/leaflet_markercluster/leaflet.markercluster.js",
          "3rdparty/leaflet_markercluster/MarkerCluster.css",
          "3rdparty/leaflet_markercluster/MarkerCluster.Default.css", "images/_zqMapPin.png",
          "images/maptiles/fp1_2.jpg", "images/maptiles/fp1_1.jpg", "images/plan.jpg",
          // pinned media with their translations and size variants
          "media/sound.mp3", "media/sound_de.mp3", "media/clip.mp4", "media/poster.jpg", "media/mask.png",
          "media/photo-2.png", "media/photo-2__s1.png", "media/photo-2__s2.png", "media/photo_de.png",
          "media/photo_de__s1.png", "media/photo_de__s2.png", "media/sign.png", "media/ambient.mp3", "media/bg.mp3",
          // skin sounds and the files of skin elements
          "media/skin_snd_click.mp3", "media/intro.mp4", "media/intro.jpg", "media/guide.pdf",
          // the model with its desktop and mobile copies, and the decoders the player's loader asks for
          "models/node2.glb", "models/node2_mobile.glb", "media/testsound.mp3", "3rdparty/draco/draco_decoder.js",
          "3rdparty/draco/draco_decoder.wasm", "3rdparty/draco/draco_wasm_wrapper.js",
          "3rdparty/basis/basis_transcoder.js", "3rdparty/basis/basis_transcoder.wasm"})
        QTest::newRow(path) << QString::fromLatin1(path);
    // Map tiles: one folder per zoom level, from 7 (one tile) up.
    for (const char* level : {"7", "8", "9", "10"})
        QTest::newRow(level) << QStringLiteral("images/maptiles/fp1/%1/").arg(level);
}

void TestHtml5OutputMedia::outputFiles()
{
    QFETCH(QString, path);
    writeOutputOnce();
    if (QTest::currentTestFailed())
        return;
    const QString file = outFolder + "/" + path;
    if (path.endsWith('/')) {
        QDirIterator tiles(file, QDir::Files);
        QVERIFY2(tiles.hasNext(), qPrintable(path));
        QVERIFY(QFileInfo(tiles.next()).size() > 0);
        return;
    }
    QVERIFY2(QFileInfo(file).size() > 0, qPrintable(path));
    QVERIFY2(output->fileList().list().contains(QFileInfo(file).absoluteFilePath()), qPrintable(path));
}

void TestHtml5OutputMedia::description_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");
    // path: element names from the root, "name[i]" picks the i-th of its kind.
    QTest::newRow("hassounds") << "" << "hassounds" << "1";
    QTest::newRow("master sound first") << "panorama[0]/media/sound[0]" << "id" << "msnd";
    QTest::newRow("stereo") << "panorama[0]/media/sound[0]/source" << "mono" << "0";
    QTest::newRow("sound") << "panorama[0]/media/sound[1]" << "id" << "snd1";
    QTest::newRow("sound level") << "panorama[0]/media/sound[1]" << "level" << "0.800";
    QTest::newRow("sound mode") << "panorama[0]/media/sound[1]" << "mode" << "2";
    QTest::newRow("sound pan through direction") << "panorama[0]/media/sound[1]" << "pan" << "-90.000";
    QTest::newRow("sound url") << "panorama[0]/media/sound[1]/source" << "url" << "media/sound.mp3";
    QTest::newRow("mono") << "panorama[0]/media/sound[1]/source" << "mono" << "1";
    QTest::newRow("video url") << "panorama[0]/media/video/source" << "url" << "media/clip.mp4";
    QTest::newRow("poster") << "panorama[0]/media/video" << "poster" << "media/poster.jpg";
    QTest::newRow("mask") << "panorama[0]/media/video" << "maskimage" << "media/mask.png";
    QTest::newRow("stretch") << "panorama[0]/media/video" << "stretch" << "1.500";
    QTest::newRow("image") << "panorama[0]/media/image/source[0]" << "url" << "media/photo-2.png";
    QTest::newRow("image width") << "panorama[0]/media/image/source[0]" << "width" << "2400";
    QTest::newRow("variant 1") << "panorama[0]/media/image/source[1]" << "url" << "media/photo-2__s1.png";
    QTest::newRow("variant 1 width") << "panorama[0]/media/image/source[1]" << "width" << "1200";
    QTest::newRow("variant 2 height") << "panorama[0]/media/image/source[2]" << "height" << "300";
    QTest::newRow("no variant 3") << "panorama[0]/media/image/source[2]" << "url" << "media/photo-2__s2.png";
    QTest::newRow("web code") << "panorama[0]/media/webelement" << "code" << tricky;
    QTest::newRow("web has no source") << "panorama[0]/media/webelement/source" << "url" << "<missing>";
    QTest::newRow("flare colour") << "panorama[0]/media/lensflare" << "color" << "0xff0000";
    QTest::newRow("flare blinding") << "panorama[0]/media/lensflare" << "blinding" << "50.000";
    QTest::newRow("flare pan") << "panorama[0]/media/lensflare" << "pan" << "12.500";
    QTest::newRow("background") << "panorama[0]/media/sound[2]" << "id" << "_background";
    QTest::newRow("background url") << "panorama[0]/media/sound[2]/source" << "url" << "media/bg.mp3";
    QTest::newRow("skin sound") << "panorama[0]/media/sound[3]" << "url" << "media/skin_snd_click.mp3";
    QTest::newRow("skin sound mode") << "panorama[0]/media/sound[3]" << "mode" << "7";
    QTest::newRow("skin sound level") << "panorama[0]/media/sound[3]" << "level" << "0.500";
    // A model node has no master media; the background went to the first node.
    QTest::newRow("model media") << "panorama[1]/media/sound[0]" << "id" << "click";
    QTest::newRow("model file") << "panorama[1]/model" << "file" << "models/node2.glb";
    QTest::newRow("model mobile") << "panorama[1]/model" << "mobilefile" << "models/node2_mobile.glb";
    QTest::newRow("model type") << "panorama[1]/model" << "type" << "glb";
    QTest::newRow("model orientation") << "panorama[1]/model" << "orientation" << "(0,90,0)";
    QTest::newRow("model position") << "panorama[1]/model" << "position"
                                    << "(0.0000000000000000,1.5000000000000000,0.0000000000000000)";
    QTest::newRow("model reveal") << "panorama[1]/model" << "revealspeed" << "1.00";
    QTest::newRow("model background") << "panorama[1]/model" << "bgcolor" << "0x808080";
    QTest::newRow("third node master sound") << "panorama[2]/media/sound[0]" << "id" << "msnd";
    QTest::newRow("no second background") << "panorama[2]/media/sound[1]" << "id" << "click";
    QTest::newRow("levelled pan") << "panorama[2]/media/image" << "pan" << "90.000";
    QTest::newRow("levelled tilt") << "panorama[2]/media/image" << "tilt" << "0.000";
    QTest::newRow("levelled roll") << "panorama[2]/media/image" << "rotz" << "-10.000";
}

void TestHtml5OutputMedia::description()
{
    QFETCH(QString, path);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    writeOutputOnce();
    if (QTest::currentTestFailed())
        return;
    QDomElement e = document.documentElement();
    QCOMPARE(e.tagName(), QString("tour"));
    for (const QString& step : path.split('/', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = QRegularExpression("^(\\w+)(?:\\[(\\d+)\\])?$").match(step);
        QVERIFY(m.hasMatch());
        QDomElement child = e.firstChildElement(m.captured(1));
        for (int i = 0; i < m.captured(2).toInt(); ++i)
            child = child.nextSiblingElement(m.captured(1));
        if (child.isNull() && expected == QLatin1String("<missing>"))
            return;
        QVERIFY2(!child.isNull(), qPrintable(step));
        e = child;
    }
    QCOMPARE(e.attribute(attribute, QStringLiteral("<absent>")), expected);
}

void TestHtml5OutputMedia::translatedMediaNames()
{
    // The description's translation tables name the output files: the German
    // sound and image, and each size variant its German variant.
    writeOutputOnce();
    if (QTest::currentTestFailed())
        return;
    const QString text = document.documentElement().firstChildElement("masternode")
                             .firstChildElement("translations").firstChildElement("json").text();
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(json.value("languages").toArray(), QJsonArray{"de"});
    const QJsonObject phrases = json.value("translations").toObject();
    QCOMPARE(phrases.value("media/sound.mp3").toArray(), QJsonArray{"media/sound_de.mp3"});
    QCOMPARE(phrases.value("media/photo-2.png").toArray(), QJsonArray{"media/photo_de.png"});
    QCOMPARE(phrases.value("media/photo-2__s1.png").toArray(), QJsonArray{"media/photo_de__s1.png"});
    QCOMPARE(ZqImage::getImageSize(outFolder + "/media/photo_de__s2.png"), QSize(600, 300));
}

void TestHtml5OutputMedia::secondRunRewritesNothing()
{
    writeOutputOnce();
    if (QTest::currentTestFailed())
        return;
    QStringList errors;
    // The model's copies: textures within 4096 for desktops, 1024 for mobiles.
    const LoadedModel desktop = loadGlb(outFolder + "/models/node2.glb");
    const LoadedModel mobile = loadGlb(outFolder + "/models/node2_mobile.glb");
    QVERIFY(desktop.ok && mobile.ok);
    QCOMPARE(desktop.sizes, QList<QSize>{QSize(2048, 512)});
    QCOMPARE(mobile.sizes, QList<QSize>{QSize(1024, 256)});
    QCOMPARE(mobile.model.images.at(0).mimeType, std::string("image/webp"));

    const QStringList kept{"images/maptiles/fp1_2.jpg", "images/maptiles/fp1_1.jpg", "media/photo-2__s1.png",
                           "media/photo_de__s2.png", "models/node2.glb", "models/node2_mobile.glb"};
    QMap<QString, QDateTime> times;
    for (const QString& file : kept)
        times.insert(file, modified(outFolder + "/" + file));
    QTest::qSleep(1100);
    runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    for (const QString& file : kept)
        QVERIFY2(modified(outFolder + "/" + file) == times.value(file), qPrintable(file));

    // Another JPEG quality rewrites every level of the simple floor plan.
    project->floorplans()->findFloorplanById("fp1")->setFloorplanOutputQuality(50);
    runOutput(&errors);
    for (const char* file : {"images/maptiles/fp1_2.jpg", "images/maptiles/fp1_1.jpg"})
        QVERIFY2(modified(outFolder + "/" + file) > times.value(QString::fromLatin1(file)), file);
    ZqImage written;
    QVERIFY(written.loadMeta(outFolder + "/images/maptiles/fp1_1.jpg"));
    QCOMPARE(written.textEntries.value("q"), QString("50"));
    QCOMPARE(ZqImage::getImageSize(outFolder + "/images/maptiles/fp1_1.jpg"), QSize(750, 400));
}

void TestHtml5OutputMedia::mapLibrariesFollowTheSkin_data()
{
    QTest::addColumn<QString>("kind"); // floorplan, simple, google or none (mapid "_none")
    QTest::addColumn<bool>("clustering");
    QTest::addColumn<QString>("projectKey");
    QTest::addColumn<QString>("google");
    QTest::addColumn<QString>("leaflet");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("absent");
    const QString pin = QStringLiteral("images/_zqMapPin.png");
    const QString leafletJs = QStringLiteral("3rdparty/leaflet/leaflet.js");
    QTest::newRow("nothing shown") << "none" << true << "" << "0" << "0" << "<absent>" << QStringList()
                                   << QStringList() << QStringList{pin, leafletJs};
    QTest::newRow("simple floor plan") << "simple" << false << "" << "0" << "0" << "<absent>" << QStringList()
                                       << QStringList{pin, "images/maptiles/fp1_1.jpg"} << QStringList{leafletJs};
    QTest::newRow("tiled floor plan") << "floorplan" << false << "" << "0" << "1" << "<absent>"
                                      << QStringList{leafletJs} << QStringList{pin, leafletJs}
                                      << QStringList{"images/maptiles/fp1_1.jpg"};
    QTest::newRow("google with clusters")
        << "google" << true << "" << "1" << "0" << "k&y=\"</script>"
        << QStringList{"https://maps.googleapis.com/maps/api/js?v=3&key=k%26y%3D%22%3C%2Fscript%3E",
                       "3rdparty/google_markerclusterer/markerclusterer.js"}
        << QStringList{"3rdparty/google_markerclusterer/markerclusterer.js"} << QStringList{pin, leafletJs};
    QTest::newRow("project key wins") << "google" << false << "project" << "1" << "0" << "project"
                                      << QStringList{"https://maps.googleapis.com/maps/api/js?v=3&key=project"}
                                      << QStringList() << QStringList{pin};
}

void TestHtml5OutputMedia::mapLibrariesFollowTheSkin()
{
    QFETCH(QString, kind);
    QFETCH(bool, clustering);
    QFETCH(QString, projectKey);
    QFETCH(QString, google);
    QFETCH(QString, leaflet);
    QFETCH(QString, key);
    QFETCH(QStringList, scripts);
    QFETCH(QStringList, files);
    QFETCH(QStringList, absent);
    project->projectSettings()->googleApiKey = projectKey;
    QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
    skin->skinWPtr = skin;
    skin->clear();
    auto map = SkinElement::create<SkinElementMap>(skin);
    map->mapId = kind == "none" ? QStringLiteral("_none") : kind == "google" ? QStringLiteral("map1") : "fp1";
    map->isFloorplan = kind == "floorplan" || kind == "simple";
    map->simpleFloorplan = kind == "simple";
    map->mapApi = MapApiGoogle;
    map->markerClustering = clustering;
    map->apiKey = kind == "simple" || kind == "floorplan" ? QString() : QStringLiteral("k&y=\"</script>");
    skin->rootElement->addElement(map);

    variables.clear();
    ZqHtmlPanorama run(project, output.get(), &variables);
    QDir().mkpath(outFolder);
    run.addApiElements(nullptr, outFolder + "/skin.js", skin);
    QCOMPARE(variables.value("_zq_google_maps_api").toString(), google);
    QCOMPARE(variables.value("_zq_leafjs_api").toString(), leaflet);
    QCOMPARE(variables.value("_zq_google_maps_api_key", "<absent>").toString(), key);
    QCOMPARE(run.externalJs, scripts);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
    for (const QString& file : files)
        QVERIFY2(QFileInfo(outFolder + "/" + file).size() > 0, qPrintable(file));
    for (const QString& file : absent)
        QVERIFY2(!QFile::exists(outFolder + "/" + file), qPrintable(file));
}

void TestHtml5OutputMedia::overlayIsLimitedInWidth()
{
    // Named up to its first dot, rotated by north, at most 5000 pixels wide.
    VsrConfigPanoramaFloorplanItem* plan = project->floorplans()->findFloorplanById("fp1");
    QImage wide(2000, 8000, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    QVERIFY(wide.save(dir->filePath("wide.old.png")));
    plan->setFloorplanFileName(dir->filePath("wide.old.png"));
    plan->setFloorplanNorth(90);
    QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
    skin->skinWPtr = skin;
    skin->clear();
    auto map = SkinElement::create<SkinElementMap>(skin);
    map->mapId = QStringLiteral("map1");
    map->mapApi = MapApiLeaflet;
    map->floorplanOverlay = QStringLiteral("fp1");
    skin->rootElement->addElement(map);
    ZqHtmlPanorama run(project, output.get(), &variables);
    QDir().mkpath(outFolder);
    run.addApiElements(nullptr, outFolder + "/skin.js", skin);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
    QCOMPARE(ZqImage::getImageSize(outFolder + "/images/wide.jpg"), QSize(5000, 1250));
}

void TestHtml5OutputMedia::skinSoundStaysInMediaFolder()
{
    // A skin from elsewhere names its sounds; the name must not lead the file
    // out of the output's media folder.
    ZqHtmlPanorama run(project, output.get(), &variables);
    QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
    SkinSound sound(skin);
    sound.id = QStringLiteral("../../escape");
    sound.data = QByteArray("sound");
    QDomElement element = run.document.createElement("sound");
    run.addSkinMedia(element, &sound);
    QCOMPARE(element.attribute("url"), QString("media/skin_snd_.._.._escape.mp3"));
    QCOMPARE(QFileInfo(outFolder + "/media/skin_snd_.._.._escape.mp3").size(), qint64(5));
    QVERIFY(!QFile::exists(dir->filePath("escape.mp3")));
    QVERIFY(run.errors().isEmpty());
}

void TestHtml5OutputMedia::textureSizes_data()
{
    QTest::addColumn<QSize>("texture");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("wide") << QSize(256, 64) << 128 << QSize(128, 32);
    QTest::newRow("tall") << QSize(64, 256) << 128 << QSize(32, 128);
    QTest::newRow("fits") << QSize(96, 96) << 128 << QSize(96, 96);
    QTest::newRow("wider than the maximum, taller still") << QSize(160, 640) << 128 << QSize(128, 512);
    QTest::newRow("no textures") << QSize(64, 64) << 0 << QSize(1, 1);
}

void TestHtml5OutputMedia::textureSizes()
{
    QFETCH(QSize, texture);
    QFETCH(int, maximum);
    QFETCH(QSize, expected);
    const QString source = writeGlb(dir->filePath("in.glb"), {pngBytes(texture.width(), texture.height())});
    const QString target = dir->filePath("out.glb");
    ZqMesh mesh;
    QVERIFY(mesh.changeGlbTextures(source, target, maximum, "webp", 70, nullptr));
    const LoadedModel loaded = loadGlb(target);
    QVERIFY(loaded.ok);
    QCOMPARE(loaded.sizes, QList<QSize>{expected});
    QCOMPARE(loaded.model.images.at(0).mimeType, std::string("image/webp"));
    QCOMPARE(loaded.geometry, QByteArray("GEOMETRY"));
}

void TestHtml5OutputMedia::textureLayoutAndFormats()
{
    // Two textures that change size in one buffer: the data behind them stays
    // where its view says, and the webp extension is listed once.
    const QString source = writeGlb(dir->filePath("two.glb"), {pngBytes(300, 200), pngBytes(10, 10)});
    const QString target = dir->filePath("two_out.glb");
    ZqMesh mesh;
    QVERIFY(mesh.changeGlbTextures(source, target, 150, "webp", 50, nullptr));
    LoadedModel loaded = loadGlb(target);
    QVERIFY(loaded.ok);
    QCOMPARE(loaded.sizes, (QList<QSize>{QSize(150, 100), QSize(10, 10)}));
    QCOMPARE(loaded.geometry, QByteArray("GEOMETRY"));
    QCOMPARE(loaded.model.bufferViews.back().byteOffset % 4, size_t(0));
    QCOMPARE(std::count(loaded.model.extensionsUsed.begin(), loaded.model.extensionsUsed.end(), "EXT_texture_webp"), 1);
    QCOMPARE(std::count(loaded.model.extensionsRequired.begin(), loaded.model.extensionsRequired.end(),
                        "EXT_texture_webp"),
             1);
    // Converting the result again keeps one entry; JPEG adds none.
    QVERIFY(mesh.changeGlbTextures(target, dir->filePath("again.glb"), 150, "webp", 50, nullptr));
    loaded = loadGlb(dir->filePath("again.glb"));
    QCOMPARE(std::count(loaded.model.extensionsUsed.begin(), loaded.model.extensionsUsed.end(), "EXT_texture_webp"), 1);
    QVERIFY(mesh.changeGlbTextures(source, dir->filePath("jpeg.glb"), 150, "jpeg", 80, nullptr));
    loaded = loadGlb(dir->filePath("jpeg.glb"));
    QVERIFY(loaded.model.extensionsUsed.empty());
    QCOMPARE(loaded.model.images.at(1).mimeType, std::string("image/jpeg"));
    QCOMPARE(loaded.sizes.at(0), QSize(150, 100));

    // An image whose range runs past the end of its buffer is not read.
    const QString broken = writeGlb(dir->filePath("broken.glb"), {pngBytes(16, 16)}, 1 << 20);
    QVERIFY(!mesh.changeGlbTextures(broken, dir->filePath("broken_out.glb"), 150, "webp", 50, nullptr));
    QVERIFY(!QFile::exists(dir->filePath("broken_out.glb")));

    // A cancelled conversion writes nothing.
    auto progress = QSharedPointer<ZqProgress>::create();
    progress->setCanceled(true);
    QVERIFY(!mesh.changeGlbTextures(source, dir->filePath("cancelled.glb"), 150, "webp", 50, progress));
    QVERIFY(!QFile::exists(dir->filePath("cancelled.glb")));
}

void TestHtml5OutputMedia::modelFilesArePlaced_data()
{
    QTest::addColumn<QString>("model"); // relative to the test folder, or an address
    QTest::addColumn<bool>("optimize");
    QTest::addColumn<bool>("removeTextures");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("type");
    QTest::newRow("splat") << "scan.PLY" << true << false << "models/node2.ply" << "<absent>" << "splat";
    QTest::newRow("tileset") << "city/tileset.json" << true << false << "models/node2/tileset.json" << "<absent>"
                             << "3dtiles";
    QTest::newRow("address") << "https://example.org/a.glb" << false << false << "https://example.org/a.glb"
                             << "<absent>" << "glb";
    // An optimised model given by address is not fetched for conversion.
    QTest::newRow("address, optimised") << "https://example.org/a.glb" << true << false
                                        << "https://example.org/a.glb" << "<absent>" << "glb";
    QTest::newRow("glb not optimised") << "scene.glb" << false << false << "models/node2.glb" << "<absent>" << "glb";
    QTest::newRow("textures removed") << "scene.glb" << true << true << "models/node2.glb" << "<absent>" << "glb";
}

void TestHtml5OutputMedia::modelFilesArePlaced()
{
    QFETCH(QString, model);
    QFETCH(bool, optimize);
    QFETCH(bool, removeTextures);
    QFETCH(QString, file);
    QFETCH(QString, mobile);
    QFETCH(QString, type);
    writeBytes(dir->filePath("scan.PLY"), "ply\nformat ascii 1.0\n");
    QDir().mkpath(dir->filePath("city/sub"));
    writeBytes(dir->filePath("city/tileset.json"), "{\"asset\":{\"version\":\"1.0\"}}");
    writeBytes(dir->filePath("city/sub/tile.b3dm"), "b3dm");
    ZqPanoInput& input = *project->node(1)->input();
    input.modelFile->rawName = model.contains("://") ? model : dir->filePath(model);
    input.optimizeEnable = optimize;
    input.removeTextures = removeTextures;
    QStringList errors;
    const QDomDocument description = runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const QDomElement element = description.documentElement().firstChildElement("panorama").nextSiblingElement().firstChildElement("model");
    QCOMPARE(element.attribute("file"), file);
    QCOMPARE(element.attribute("mobilefile", "<absent>"), mobile);
    QCOMPARE(element.attribute("type"), type);
    if (!file.contains("://"))
        QVERIFY(QFileInfo(outFolder + "/" + file).size() > 0);
    if (type == "3dtiles")
        QVERIFY(QFile::exists(outFolder + "/models/node2/sub/tile.b3dm"));
    if (removeTextures) {
        const LoadedModel loaded = loadGlb(outFolder + "/" + file);
        QCOMPARE(loaded.sizes, QList<QSize>{QSize(1, 1)});
        QCOMPARE(loaded.model.images.at(0).mimeType, std::string("image/png"));
        QVERIFY(!QFile::exists(outFolder + "/models/node2_mobile.glb"));
    }
}

void TestHtml5OutputMedia::modelOutsideItsFolderIsRefused_data()
{
    QTest::addColumn<QString>("uri");
    QTest::newRow("parent folder") << "../secret.png";
    QTest::newRow("encoded parent") << "..%2Fsecret.png";
    QTest::newRow("absolute path") << "<absolute>";
    QTest::newRow("file address") << "file:///etc/hostname";
}

void TestHtml5OutputMedia::modelOutsideItsFolderIsRefused()
{
    QFETCH(QString, uri);
    const QString secret = writePicture(dir->filePath("secret.png"), 8, 8);
    if (uri == "<absolute>")
        uri = secret;
    QDir().mkpath(dir->filePath("shared"));
    const QJsonObject json{{"asset", QJsonObject{{"version", "2.0"}}},
                           {"images", QJsonArray{QJsonObject{{"uri", uri}}}},
                           {"textures", QJsonArray{QJsonObject{{"source", 0}}}}};
    const QString model = writeBytes(dir->filePath("shared/scene.gltf"), QJsonDocument(json).toJson());
    project->node(1)->input()->modelFile->rawName = model;
    QStringList errors;
    const QDomDocument description = runOutput(&errors);
    QVERIFY(!description.isNull());
    const QStringList refused = errors.filter("outside its own folder");
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.first().contains("scene.gltf"), qPrintable(refused.first()));
    QVERIFY(!QFile::exists(outFolder + "/models/node2.glb"));

    // Inside its folder the same model is converted, the image embedded.
    writePicture(dir->filePath("shared/texture.png"), 8, 8);
    QJsonObject inside = json;
    inside["images"] = QJsonArray{QJsonObject{{"uri", "texture.png"}}};
    writeBytes(model, QJsonDocument(inside).toJson());
    runOutput(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const LoadedModel loaded = loadGlb(outFolder + "/models/node2.glb");
    QVERIFY(loaded.ok);
    QCOMPARE(loaded.sizes, QList<QSize>{QSize(8, 8)});
    QVERIFY(loaded.model.images.at(0).uri.empty() || loaded.model.images.at(0).uri.rfind("data:", 0) == 0);
}

void TestHtml5OutputMedia::levelling_data()
{
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<QList<double>>("placement"); // pan, tilt, rotX, rotY, rotZ
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("roll") << 10.0 << 0.0 << QList<double>{0, 0, 0, 0, 5} << QList<double>{0, 0, 0, 0, 15};
    QTest::newRow("pitch ahead") << 0.0 << 10.0 << QList<double>{0, 0, 0, 0, 0} << QList<double>{0, 10, 0, 0, 0};
    QTest::newRow("pitch aside") << 0.0 << 10.0 << QList<double>{90, 0, 0, 0, 0} << QList<double>{90, 0, 0, 0, -10};
    QTest::newRow("mirrored rotY") << 0.0 << 1e-9 << QList<double>{0, 0, 0, 120, 0}
                                   << QList<double>{0, 0, 180, 60, 180};
}

void TestHtml5OutputMedia::levelling()
{
    QFETCH(double, roll);
    QFETCH(double, pitch);
    QFETCH(QList<double>, placement);
    QFETCH(QList<double>, expected);
    double pan = placement[0], tilt = placement[1], rx = placement[2], ry = placement[3], rz = placement[4];
    bakeLevelingOutOfCSS(pan, tilt, rx, ry, rz, roll, pitch);
    const QList<double> got{pan, tilt, rx, ry, rz};
    for (int i = 0; i < 5; ++i) {
        // Angles of 180 degrees may come back as -180.
        const double difference = std::remainder(got[i] - expected[i], 360.0);
        QVERIFY2(std::abs(difference) < 1e-6, qPrintable(QStringLiteral("value %1: %2").arg(i).arg(got[i])));
    }

    // Sounds only turn their direction: pan 0, tilt 100 is behind, tilted back.
    const auto node = project->node(0);
    double soundPan = 0, soundTilt = 100;
    levelDirection(node, soundPan, soundTilt);
    QVERIFY(std::abs(std::abs(soundPan) - 180) < 1e-9);
    QVERIFY(std::abs(soundTilt - 80) < 1e-9);
}

void TestHtml5OutputMedia::pageFixture()
{
    const QString target = qEnvironmentVariable("VISTREL_HTML5_MEDIA_DIR");
    if (target.isEmpty())
        QSKIP("the browser test asks for this page");
    output->setFilename(target + "/pano.xml");
    outFolder = target;
    const QString templates = dir->filePath("templates");
    installTemplates(templates);
    ZqSettings().setValue("general/html/dir8", templates);
    output->html()->setTemplateValues(QVariantMap{{"htmltitle", "$(upt)"}, {"parseanchor", true},
                                                  {"jsxml", false}, {"fitcover", false}, {"cachebust", true}});
    QStringList errors;
    QCOMPARE(runHtml5Output(project, output.get(), nullptr, QString(), &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

VISTREL_TEST_MAIN(TestHtml5OutputMedia)
#include "tst_html5outputmedia.moc"
