// Node image loading from generated files: every input kind, cube faces as
// files and layouts, stereo inputs, errors, metadata into the user data,
// previews and thumbnails.
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "vistreltest.h"
#include "config/keywords/vsrconfigmaps.h"
#include "zqimagemetadata.h"
#include "zqprogress.h"
#include "zqsettings.h"
#include "zqtiledimage.h"

namespace {
// A picture whose quarters differ, so that a cut or a turn shows.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x < width / 2) == (y < height / 2) ? 200 : 40));
    return image;
}

QString writeImage(const QTemporaryDir& dir, const QString& name, int width, int height)
{
    const QString file = dir.filePath(name);
    const bool saved = pattern(width, height).save(file);
    return saved ? file : QString();
}
} // namespace

class TestZqPanoramaNodeLoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void inputKinds_data();
    void inputKinds();
    void sixCubeFaceFiles();
    void autoSquareWithSiblingFaces();
    void cubefaceCheck();
    void loadFailures_data();
    void loadFailures();
    void metadataIntoUserdata();
    void metadataFromTaggedFile();
    void metadataOutToImage();
    void googleCrop();
    void thumbnails_data();
    void thumbnails();
    void previews();
    void storedPreview();
    void tileSizes_data();
    void tileSizes();
    void unloadAndQueue();
    void convertToCubic();
    void tiledTiffLoadsLazily();
    void fullReadIsAnnouncedAlsoWhenThePassFails();

private:
    QTemporaryDir dir;
};

void TestZqPanoramaNodeLoad::inputKinds_data()
{
    QTest::addColumn<int>("inputType");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("videoType");
    QTest::addColumn<int>("panoType");
    QTest::addColumn<int>("mapType");
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QSize>("partSize");  // main image, or face 0 of cubes

    QTest::newRow("auto equirectangular") << 1 << 64 << 32 << 1 << 1 << 7 << false << QSize(64, 32);
    QTest::newRow("auto h-strip") << 1 << 96 << 16 << 1 << 2 << 10 << false << QSize(16, 16);
    QTest::newRow("auto h-cross") << 1 << 64 << 48 << 1 << 2 << 8 << false << QSize(16, 16);
    QTest::newRow("auto v-cross") << 1 << 48 << 64 << 1 << 2 << 9 << false << QSize(16, 16);
    QTest::newRow("auto v-strip") << 1 << 16 << 96 << 1 << 2 << 11 << false << QSize(16, 16);
    QTest::newRow("auto stereo h-strip") << 1 << 192 << 16 << 1 << 2 << 23 << true << QSize(16, 16);
    QTest::newRow("auto cylinder") << 1 << 80 << 16 << 1 << 3 << 16 << false << QSize(80, 16);
    QTest::newRow("auto over-under stereo") << 1 << 32 << 32 << 1 << 1 << 7 << true << QSize(32, 16);
    QTest::newRow("auto vr180") << 1 << 32 << 32 << 15 << 5 << 26 << false << QSize(32, 32);
    QTest::newRow("equirectangular side by side") << 2 << 64 << 16 << 1 << 1 << 7 << true << QSize(32, 16);
    QTest::newRow("cross") << 9 << 64 << 48 << 1 << 2 << 8 << false << QSize(16, 16);
    QTest::newRow("tee") << 10 << 64 << 48 << 1 << 2 << 14 << false << QSize(16, 16);
    QTest::newRow("strip 3:1 is stereo") << 7 << 48 << 16 << 1 << 2 << 23 << true << QSize(8, 8);
    QTest::newRow("strip vr") << 8 << 96 << 16 << 1 << 2 << 21 << false << QSize(16, 16);
    QTest::newRow("vr180 stereo") << 11 << 64 << 32 << 1 << 5 << 26 << true << QSize(32, 32);
    QTest::newRow("cylindrical overrides") << 4 << 64 << 32 << 1 << 3 << 16 << false << QSize(64, 32);
    QTest::newRow("flat") << 5 << 40 << 30 << 1 << 4 << 17 << false << QSize(40, 30);
}

void TestZqPanoramaNodeLoad::inputKinds()
{
    QFETCH(int, inputType);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, videoType);
    QFETCH(int, panoType);
    QFETCH(int, mapType);
    QFETCH(bool, stereo);
    QFETCH(QSize, partSize);

    const QString file = writeImage(dir, QStringLiteral("kind%1x%2_%3.png").arg(width).arg(height).arg(inputType),
                                    width, height);
    QVERIFY(!file.isEmpty());
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    node->input()->inputType = InputType(inputType);
    node->input()->videoType = Projection(videoType);
    node->input()->inputFile->rawName = file;
    node->input()->hfov = 120;

    auto progress = QSharedPointer<ZqProgress>::create();
    QVERIFY2(node->loadImageMetadata(progress), qPrintable(progress->lastError()));
    QCOMPARE(int(node->panorama()->panoType()), panoType == 5 && inputType == 1 ? 5 : panoType);

    QSignalSpy updates(node.data(), &ZqPanoramaNode::imageUpdated);
    QSignalSpy previews(node.data(), &ZqPanoramaNode::previewUpdated);
    QVERIFY(node->loadImage(progress));
    const VsrPanorama& set = *node->panorama();
    QCOMPARE(int(set.panoType()), panoType);
    QCOMPARE(int(set.mapType()), mapType);
    QCOMPARE(set.stereo, stereo);
    QVERIFY(set.isComplete());
    QVERIFY(set.imageLoaded);
    QVERIFY(!set.loading);
    QVERIFY(updates.count() >= 2);
    QVERIFY(!previews.isEmpty());
    const QSharedPointer<ZqImage> part = panoType == 2 ? set.cubeFaces[0] : set.image;
    QCOMPARE(QSize(part->width(), part->height()), partSize);
    if (stereo) {
        const QSharedPointer<ZqImage> other = panoType == 2 ? set.cubeFaces[6] : set.image2;
        QCOMPARE(QSize(other->width(), other->height()), partSize);
        // Each eye comes from its own part of the picture.
        QVERIFY(other->toQImage() != part->toQImage());
    }
    if (panoType == 3)
        QCOMPARE(set.hfov, 120.0);
    QCOMPARE(node->input()->imageTimestamp, QFileInfo(file).lastModified());

    // The front face of a cut layout holds the layout's pixels.
    if (mapType == 10) {
        const QImage face = set.cubeFaces[0]->toQImage();
        QCOMPARE(face.pixelColor(8, 8).rgb(), pattern(width, height).pixelColor(8, 8).rgb());
        const QImage right = set.cubeFaces[1]->toQImage();
        QCOMPARE(right.pixelColor(8, 8).rgb(), pattern(width, height).pixelColor(24, 8).rgb());
    }
}

void TestZqPanoramaNodeLoad::sixCubeFaceFiles()
{
    const QStringList suffixes{"front", "right", "back", "left", "top", "bottom"};
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    node->input()->inputType = InputTypeCubefaces;
    for (int i = 0; i < 6; ++i) {
        QImage face(24, 24, QImage::Format_RGB32);
        face.fill(QColor(i * 40, 255 - i * 40, 100));
        const QString file = dir.filePath("cube_" + suffixes.at(i) + ".png");
        QVERIFY(face.save(file));
        node->input()->cubeFaceFiles[i] = file;
    }
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
    const VsrPanorama& set = *node->panorama();
    QCOMPARE(int(set.panoType()), 2);
    QCOMPARE(int(set.mapType()), 19);
    QVERIFY(set.isComplete());
    for (int i = 0; i < 6; ++i)
        QCOMPARE(set.cubeFaces[i]->toQImage().pixelColor(5, 5), QColor(i * 40, 255 - i * 40, 100));
    QCOMPARE(node->input()->size, QSize(24, 24));
    QCOMPARE(node->nodeName(false), QString("cube"));

    // All names empty: no panorama, no message.
    auto empty = project.addNode("node2");
    empty->input()->inputType = InputTypeCubefaces;
    auto progress = QSharedPointer<ZqProgress>::create();
    QVERIFY(!empty->loadImageMetadata(progress));
    QVERIFY(progress->lastError().isEmpty());
}

void TestZqPanoramaNodeLoad::autoSquareWithSiblingFaces()
{
    QTemporaryDir faces;
    for (const char* suffix : {"f", "r", "b", "l", "u", "d"})
        QVERIFY(!writeImage(faces, QStringLiteral("room_%1.png").arg(suffix), 20, 20).isEmpty());
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    node->input()->inputFile->rawName = faces.filePath("room_f.png");
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>::create()));
    QCOMPARE(int(node->panorama()->panoType()), 2);
    QCOMPARE(int(node->panorama()->mapType()), 19);
    QVERIFY(node->panorama()->isComplete());
    QCOMPARE(node->panorama()->cubeFaces[5]->width(), 20);
    QCOMPARE(node->nodeName(false), QString("room"));
}

void TestZqPanoramaNodeLoad::cubefaceCheck()
{
    ZqPanoramaNode node;
    QVERIFY(node.cubefaceCheck(QString(), false).isEmpty());
    const QStringList names = node.cubefaceCheck("/a/pano_front.tif", false);
    QCOMPARE(names.size(), 12);
    QCOMPARE(names.at(0), QString("/a/pano_front.tif"));
    QCOMPARE(names.at(4), QString("/a/pano_top.tif"));
    QCOMPARE(names.at(11), QString("/a/pano_down.tif"));
    QVERIFY(node.cubefaceCheck("/a/pano_front.tif", true).isEmpty());
}

void TestZqPanoramaNodeLoad::loadFailures_data()
{
    QTest::addColumn<int>("inputType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << 1 << "missing.png" << "File '%1' does not exist!";
    QTest::newRow("movie") << 1 << "clip.mov" << "File '%1' can't be opened!";
    QTest::newRow("quicktime") << 3 << "pano.png" << "File '%1' can't be opened!";
    QTest::newRow("not an image") << 1 << "text.png" << "File '%1' can't be opened!";
    QTest::newRow("unknown type") << 0 << "pano.png" << "";
}

void TestZqPanoramaNodeLoad::loadFailures()
{
    QFETCH(int, inputType);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString file = dir.filePath(name);
    if (name == "clip.mov" || name == "pano.png") {
        const QString png = writeImage(dir, "movie.png", 64, 32);
        QFile::remove(file);
        QVERIFY(QFile::copy(png, file));
    }
    if (name == "text.png") {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
    }
    ZqPanoramaNode node;
    node.input()->inputType = InputType(inputType);
    node.input()->inputFile->rawName = file;
    auto progress = QSharedPointer<ZqProgress>::create();
    QVERIFY(!node.loadImageMetadata(progress));
    QCOMPARE(progress->lastError(), message.isEmpty() ? QString() : message.arg(file));
    QVERIFY(node.panorama()->isEmpty());
}

void TestZqPanoramaNodeLoad::metadataIntoUserdata()
{
    const QString file = writeImage(dir, "meta.png", 64, 32);
    ZqPanoramaNode node;
    node.input()->inputFile->rawName = file;
    QVERIFY(node.loadImageMetadata(QSharedPointer<ZqProgress>()));
    ZqImageMetadata& meta = *node.panorama()->image->metadata;
    meta.setTitle(QStringLiteral("  Hall\0 ") );
    meta.setDescription("Main hall");
    meta.setAuthor("Ann");
    meta.latitude = 47.123456789;
    meta.longitude = 15.5;
    meta.altitude = -1000000;
    meta.heading = 33;
    meta.pitch = 1.5;
    meta.roll = -2;
    meta.initialHorizontalFov = 80;
    meta.initialViewHeading = 20;
    meta.initialViewPitch = 5;
    meta.tags = {"tag one", "#two"};
    meta.gpsDateTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    meta.captureDateTime = QDateTime(QDate(2023, 1, 1), QTime(0, 0), Qt::UTC);

    node.readImageMetaData();
    node.addImageCaptureDateTime();
    const ZqDMUserdata& u = *node.userdata();
    QCOMPARE(u.title(), QString("Hall"));
    QCOMPARE(u.description, QString("Main hall"));
    QCOMPARE(u.author, QString("Ann"));
    QCOMPARE(u.latitude, 47.12345679);
    QCOMPARE(u.longitude, 15.5);
    QCOMPARE(u.altitude, -10000.0);
    QCOMPARE(u.heading, 33.0);
    QCOMPARE(u.tags, QStringList({"tagone", "two"}));
    QCOMPARE(u.captureDateTime, meta.gpsDateTime);
    QVERIFY(!u.dateTime.isEmpty());
    QCOMPARE(node.viewingParameters()->defaultPan, -20.0);
    QCOMPARE(node.viewingParameters()->defaultFov, 80.0);
    QCOMPARE(node.input()->levelPitch, 1.5);
    QCOMPARE(node.input()->levelRoll, -2.0);

    // A set title keeps title and description; no GPS in the file keeps the position.
    meta.setTitle("Other");
    meta.setDescription("Other text");
    meta.latitude = 0;
    meta.longitude = 0;
    meta.heading = 90;
    node.readImageMetaData();
    QCOMPARE(u.title(), QString("Hall"));
    QCOMPARE(u.description, QString("Main hall"));
    QCOMPARE(u.latitude, 47.12345679);
    QCOMPARE(u.heading, 90.0);

    // Only a description becomes the title of a node without one.
    ZqPanoramaNode second;
    second.input()->inputFile->rawName = file;
    QVERIFY(second.loadImageMetadata(QSharedPointer<ZqProgress>()));
    second.panorama()->image->metadata->setDescription("Only text");
    second.readImageMetaData();
    QCOMPARE(second.userdata()->title(), QString("Only text"));
    QVERIFY(second.userdata()->description.isEmpty());
    // Without a capture time the file's time is taken.
    second.addImageCaptureDateTime();
    QCOMPARE(second.userdata()->captureDateTime, QFileInfo(file).lastModified());
}

// EXIF and XMP written by a peer tool reach the node's user data, view and levelling.
void TestZqPanoramaNodeLoad::metadataFromTaggedFile()
{
    const QString exiftool = VistrelTest::findTool("exiftool");
    if (exiftool.isEmpty())
        QSKIP("exiftool is not installed");
    const QString file = dir.filePath("tagged.jpg");
    QVERIFY(pattern(128, 64).save(file, "JPEG"));
    QCOMPARE(VistrelTest::runTool(exiftool,
                                  {"-overwrite_original", "-DocumentName=Harbour", "-ImageDescription=Quay at dusk",
                                   "-Artist=Ann Example", "-GPSLatitude=47.5", "-GPSLatitudeRef=N",
                                   "-GPSLongitude=15.25", "-GPSLongitudeRef=W", "-GPSAltitude=350",
                                   "-GPSAltitudeRef=0", "-GPSImgDirection=33", "-GPSImgDirectionRef=T",
                                   "-DateTimeOriginal=2023:04:05 06:07:08", "-XMP-dc:Subject=boats",
                                   "-XMP-dc:Subject=old town", "-XMP-GPano:ProjectionType=equirectangular",
                                   "-XMP-GPano:PosePitchDegrees=1.5",
                                   "-XMP-GPano:PoseRollDegrees=-2", "-XMP-GPano:InitialHorizontalFOVDegrees=80",
                                   "-XMP-GPano:InitialViewHeadingDegrees=20", "-XMP-GPano:InitialViewPitchDegrees=5",
                                   file}),
             0);

    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    node->input()->inputFile->rawName = file;
    QVERIFY(node->loadImageMetadata(QSharedPointer<ZqProgress>::create()));
    node->readImageMetaData();
    node->addImageCaptureDateTime();
    const ZqDMUserdata& u = *node->userdata();
    QCOMPARE(u.title(), QString("Harbour"));
    QCOMPARE(u.description, QString("Quay at dusk"));
    QCOMPARE(u.author, QString("Ann Example"));
    QCOMPARE(u.latitude, 47.5);
    QCOMPARE(u.longitude, -15.25);
    QCOMPARE(u.altitude, 350.0);
    QCOMPARE(u.heading, 33.0);
    QCOMPARE(u.tags, QStringList({"boats", "oldtown"}));
    QCOMPARE(u.captureDateTime.date(), QDate(2023, 4, 5));
    QCOMPARE(u.captureDateTime.time(), QTime(6, 7, 8));
    QCOMPARE(node->viewingParameters()->defaultPan, -20.0);
    QCOMPARE(node->viewingParameters()->defaultTilt, 5.0);
    QCOMPARE(node->viewingParameters()->defaultFov, 80.0);
    QCOMPARE(node->input()->levelPitch, 1.5);
    QCOMPARE(node->input()->levelRoll, -2.0);
}

void TestZqPanoramaNodeLoad::metadataOutToImage()
{
    ZqPanoramaNode node;
    node.userdata()->setTitle(" Title ");
    node.userdata()->setLatitude(10);
    node.userdata()->setLongitude(20);
    node.userdata()->altitude = -10000;
    node.userdata()->heading = 12;
    node.viewingParameters()->defaultPan = 30;
    node.viewingParameters()->defaultFov = 75;
    auto image = QSharedPointer<ZqImage>::create(8, 4, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    image->metadata = QSharedPointer<ZqImageMetadata>::create();
    node.applyMetaDataToImage(image);
    QCOMPARE(image->metadata->title, QString("Title"));
    QCOMPARE(image->metadata->latitude, 10.0);
    QCOMPARE(image->metadata->altitude, -100000.0);
    QCOMPARE(image->metadata->initialViewHeading, -30.0);
    QCOMPARE(image->metadata->initialHorizontalFov, 75.0);
    QCOMPARE(image->metadata->heading, 12.0);
}

void TestZqPanoramaNodeLoad::googleCrop()
{
    ZqPanoramaNode node;
    node.viewingParameters()->minPan = -90;
    node.viewingParameters()->maxPan = 90;
    node.viewingParameters()->minTilt = -45;
    node.viewingParameters()->maxTilt = 45;
    node.userdata()->heading = 10;
    auto output = QSharedPointer<ZqImage>(VsrPanorama::newImage());
    QVERIFY(output->init(400, 200, ZqImageFormat8, ZqColor(1, 0, 0, 1)));
    output->metadata = QSharedPointer<ZqImageMetadata>::create();
    ZqRemapParameter parameter;
    parameter.projection = ProjectionEqui;
    parameter.pan = 0;
    auto cropped = node.applyGoogleMetadata(output, parameter, true, QSharedPointer<ZqProgress>());
    QCOMPARE(QSize(cropped->width(), cropped->height()), QSize(200, 100));
    QCOMPARE(cropped->metadata->croppedAreaTopLeft, QPoint(100, 50));
    QCOMPARE(cropped->metadata->fullPanoSize, QSize(400, 200));
    QVERIFY(cropped->metadata->equirectangular);
    QCOMPARE(cropped->metadata->heading, 10.0);

    // At pan 135 the window (columns 250 to 449) crosses the right edge and
    // continues from the left one without a seam.
    parameter.pan = 135;
    output->metadata = QSharedPointer<ZqImageMetadata>::create();
    output->setPixel(5, 100, 0, 1, 0, 1);
    cropped = node.applyGoogleMetadata(output, parameter, true, QSharedPointer<ZqProgress>());
    QCOMPARE(cropped->metadata->croppedAreaTopLeft.x(), 100);
    QVERIFY(cropped->pixel(400 - 250 + 5, 50).g > 0.9f);
    QVERIFY(cropped->pixel(400 - 250 + 5, 50).r < 0.1f);
    QVERIFY(cropped->pixel(400 - 250 - 1, 50).r > 0.9f);
    QCOMPARE(cropped->metadata->heading, 10.0);

    // Full limits: unchanged and declared a full panorama; other projections are not equirectangular.
    node.viewingParameters()->minPan = 0;
    node.viewingParameters()->maxPan = 360;
    node.viewingParameters()->minTilt = -90;
    node.viewingParameters()->maxTilt = 90;
    auto same = node.applyGoogleMetadata(output, parameter, true, QSharedPointer<ZqProgress>());
    QCOMPARE(same.data(), output.data());
    QCOMPARE(same->metadata->croppedAreaSize, QSize(400, 200));
    parameter.projection = ProjectionRectilinear;
    same = node.applyGoogleMetadata(output, parameter, true, QSharedPointer<ZqProgress>());
    QVERIFY(!same->metadata->equirectangular);
}

void TestZqPanoramaNodeLoad::thumbnails_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("equirectangular") << 7 << 200 << 0 << QSize(200, 100);
    QTest::newRow("rectilinear") << 6 << 120 << 80 << QSize(120, 80);
    QTest::newRow("horizontal cross") << 8 << 128 << 0 << QSize(128, 96);
    QTest::newRow("3x2 video") << 12 << 120 << 0 << QSize(120, 80);
    QTest::newRow("mirror ball") << 5 << 64 << 0 << QSize(64, 64);
    QTest::newRow("flat without projection") << 17 << 64 << 64 << QSize(0, 0);
}

void TestZqPanoramaNodeLoad::thumbnails()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, expected);
    const QString file = writeImage(dir, "thumbsource.png", 256, 128);
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    node->input()->inputFile->rawName = file;
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>()));
    const auto thumb = node->getThumbnail(ThumbnailType(type), width, height, false, 0, 0, 0, 90,
                                          QSharedPointer<ZqProgress>());
    QVERIFY(thumb);
    QCOMPARE(QSize(thumb->width(), thumb->height()), expected);
    if (expected.isEmpty())
        return;
    // Rendered pixels, not the empty fill.
    const QImage picture = thumb->toQImage();
    QVERIFY(qAlpha(picture.pixel(expected.width() / 2, expected.height() / 2)) > 0);
}

void TestZqPanoramaNodeLoad::previews()
{
    const QString file = writeImage(dir, "preview.png", 256, 128);
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    node->input()->inputFile->rawName = file;
    QVERIFY(node->loadImageMetadata(QSharedPointer<ZqProgress>()));
    // Not loaded yet: the source thumbnail (transparent without an embedded one).
    QImage preview = node->getPreviewImage(0, 0, false, QSharedPointer<ZqProgress>());
    QCOMPARE(preview.size(), QSize(640, 480));
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>()));
    preview = node->getPreviewImage(160, 120, false, QSharedPointer<ZqProgress>());
    QCOMPARE(preview.size(), QSize(160, 120));
    QVERIFY(qAlpha(preview.pixel(80, 60)) > 0);
    QVERIFY(node->waitForImageLoaded(QSharedPointer<ZqProgress>()));

    // Source thumbnails from the embedded thumbnails of a cube: a horizontal cross.
    ZqPanoramaNode cube;
    cube.panorama()->setPanoType(PanoTypeCubic);
    for (int i = 0; i < 6; ++i) {
        QImage small(10, 10, QImage::Format_RGB32);
        small.fill(QColor(i * 40, 0, 0));
        cube.panorama()->cubeFaces[i]->setThumb(small);
    }
    QImage cross = cube.getSourceThumbnail(410, 300);
    QCOMPARE(cross.size(), QSize(410, 300));
    QCOMPARE(qAlpha(cross.pixel(2, 150)), 0);                     // left of the cross
    QCOMPARE(QColor(cross.pixel(5 + 150, 150)).red(), 0);         // front
    QCOMPARE(QColor(cross.pixel(5 + 250, 150)).red(), 40);        // right
    QCOMPARE(QColor(cross.pixel(5 + 150, 50)).red(), 160);        // up
    QCOMPARE(qAlpha(cross.pixel(5 + 50, 50)), 0);                 // corner

    // An equirectangular thumbnail of 2:1 centred in a square.
    ZqPanoramaNode equi;
    equi.input()->inputFile->rawName = file;
    QVERIFY(equi.loadImageMetadata(QSharedPointer<ZqProgress>()));
    QImage wide(40, 20, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    equi.panorama()->image->setThumb(wide);
    const QImage square = equi.getSourceThumbnail(200, 200);
    QCOMPARE(qAlpha(square.pixel(100, 40)), 0);
    QCOMPARE(QColor(square.pixel(100, 100)), QColor(Qt::blue));

    // A 3D-model node: its thumbnail is the middle of the model's preview picture.
    QImage shot(300, 100, QImage::Format_RGB32);
    shot.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 300; ++x)
            shot.setPixel(x, y, x < 200 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
    QVERIFY(shot.save(dir.filePath("model-preview.png")));
    VsrPanoramaProject modelProject;
    const auto model = modelProject.addNode("node2");
    model->input()->modelFile->rawName = dir.filePath("model.glb");
    model->input()->modelPreviewFile->rawName = dir.filePath("model-preview.png");
    const auto modelThumb = model->getThumbnail(ThumbnailType(6), 100, 100, false, 0, 0, 0, 90,
                                                QSharedPointer<ZqProgress>());
    QCOMPARE(QSize(modelThumb->width(), modelThumb->height()), QSize(100, 100));
    const QImage middle = modelThumb->toQImage();
    QCOMPARE(QColor(middle.pixel(2, 50)), QColor(0, 255, 0));
    QCOMPARE(QColor(middle.pixel(97, 50)), QColor(0, 255, 0));
    model->updateNodePreviewImage(false);
    QCOMPARE(model->previewImage().size(), QSize(190, 63));
}

void TestZqPanoramaNodeLoad::storedPreview()
{
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    QVERIFY(!node->hasPreviewImage());
    QCOMPARE(node->previewImage().size(), QSize(190, 125));

    QSignalSpy spy(node.data(), &ZqPanoramaNode::previewUpdated);
    QImage picture(190, 125, QImage::Format_RGB32);
    picture.fill(Qt::red);
    node->setPreviewImage(picture);
    QVERIFY(node->hasPreviewImage());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(project.previewChangeCount.load(), 1);
    const auto snapshot = node->previewImageSnapshot();
    QVERIFY(!snapshot.bytes.isEmpty());
    QVERIFY(snapshot.timeStamp.isValid());
    // The same image again: nothing.
    node->setPreviewImage(picture);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(project.previewChangeCount.load(), 1);

    // Raw bytes into another node; the same bytes and no time stamp change nothing.
    const auto other = project.addNode("node2");
    other->setPreviewImageRaw(snapshot.bytes, snapshot.timeStamp);
    QCOMPARE(other->previewImage().size(), QSize(190, 125));
    QCOMPARE(other->previewImageSnapshot().timeStamp, snapshot.timeStamp);
    const qint64 count = project.previewChangeCount.load();
    other->setPreviewImageRaw(snapshot.bytes, QDateTime());
    QCOMPARE(project.previewChangeCount.load(), count);
    const QDateTime later = snapshot.timeStamp.addSecs(60);
    other->setPreviewImageRaw(snapshot.bytes, later);
    QCOMPARE(other->previewImageSnapshot().timeStamp, later);
    QCOMPARE(project.previewChangeCount.load(), count + 1);

    // Clearing.
    node->setPreviewImage(QImage());
    QVERIFY(!node->hasPreviewImage());
    QVERIFY(node->previewImageRaw().isEmpty());
    QCOMPARE(spy.count(), 2);
}

void TestZqPanoramaNodeLoad::tileSizes_data()
{
    QTest::addColumn<int>("panoType");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("pi");
    QTest::addColumn<int>("expected");
    QTest::newRow("equi") << 1 << 8000 << false << 2000;
    QTest::newRow("equi pi") << 1 << 8000 << true << 2546;
    QTest::newRow("tiny") << 1 << 2 << false << 1;
    QTest::newRow("vr180") << 5 << 4000 << false << 2000;
    QTest::newRow("cube") << 2 << 1500 << false << 1500;
    QTest::newRow("unknown") << 0 << 1500 << false << 0;
}

void TestZqPanoramaNodeLoad::tileSizes()
{
    QFETCH(int, panoType);
    QFETCH(int, width);
    QFETCH(bool, pi);
    QFETCH(int, expected);
    settings.setValue("general/usepioutput", pi);
    ZqPanoramaNode node;
    node.panorama()->setPanoType(PanoType(panoType));
    node.input()->size = QSize(width, width / 2);
    QCOMPARE(node.getTileSize(), expected);
    settings.remove("general/usepioutput");
}

void TestZqPanoramaNodeLoad::unloadAndQueue()
{
    const QString file = writeImage(dir, "unload.png", 64, 32);
    VsrPanoramaProject project;
    project.loader()->cancel(); // the queue is inspected, not worked off
    const auto node = project.addNode("node1");
    node->input()->inputFile->rawName = file;
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>()));
    // Unloading only when the settings ask for it, and never the current node.
    QVERIFY(!node->unloadImages());
    project.projectSettings()->unloadImages = true;
    project.setCurrentNode(node);
    QVERIFY(!node->unloadImages());
    // The project unloads the node it leaves; loaded again for the check below.
    project.setCurrentNode(QSharedPointer<ZqPanoramaNode>());
    QVERIFY(node->panorama()->unloaded);
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>()));
    QSignalSpy spy(node.data(), &ZqPanoramaNode::imageUpdated);
    QVERIFY(node->unloadImages());
    QCOMPARE(spy.count(), 1);
    QVERIFY(node->panorama()->unloaded);
    QVERIFY(!node->isEmpty());
    QVERIFY(!node->panorama()->isComplete());
    // A load after unloading runs the metadata pass again.
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>()));
    QVERIFY(node->panorama()->isComplete());

    // Queueing: with unloading on, a node with a stored preview stays out of the
    // queue, and one without is loaded for its preview only.
    QVERIFY(node->hasPreviewImage());
    QVERIFY(node->queueLoadImages(false));
    QVERIFY(!project.isInLoadingQueue(node));
    node->setPreviewImage(QImage());
    QVERIFY(node->queueLoadImages(false));
    QVERIFY(project.isInLoadingQueue(node));
    QVERIFY(project.loader()->unloadsAfterLoading(node));
    const auto second = project.addNode("node2");
    project.setCurrentNode(second);
    second->queueLoadImages(false);
    QCOMPARE(project.loader()->queuedNodes().first(), second);
    QVERIFY(!project.loader()->unloadsAfterLoading(second));
    project.imageLoadingDisabled = true;
    const auto third = project.addNode("node3");
    third->queueLoadImages(false);
    QVERIFY(!project.isInLoadingQueue(third));
}

void TestZqPanoramaNodeLoad::convertToCubic()
{
    const QString file = writeImage(dir, "tocube.png", 128, 64);
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    node->input()->inputFile->rawName = file;
    QVERIFY(node->loadImage(QSharedPointer<ZqProgress>()));
    QCOMPARE(node->convertToCubic(0, QSharedPointer<ZqProgress>(), QDateTime(), false), 32);
    QCOMPARE(node->panorama()->cubeFaces[5]->width(), 32);
    node->clearCache();
    QCOMPARE(node->convertToCubic(16, QSharedPointer<ZqProgress>(), QDateTime(), true), 16);
}

// A tiled TIFF with its pyramid is opened without reading its pixels: the
// views get the small levels, level 0 is read tile by tile when shown.
void TestZqPanoramaNodeLoad::tiledTiffLoadsLazily()
{
    const QImage picture = pattern(2048, 1024);
    const QString file = dir.filePath("lazy.tif");
    {
        ZqTiledImage source;
        source.fromQImage(picture, ZqImageFormat8);
        QVERIFY(source.save(file, nullptr));
    }
    VsrPanoramaProject project;
    const auto node = project.addNode("node1");
    node->input()->inputType = InputType(1);
    node->input()->inputFile->rawName = file;
    auto progress = QSharedPointer<ZqProgress>::create();
    QVERIFY(node->loadImageMetadata(progress));
    QVERIFY(node->loadImage(progress));
    const auto image = node->panorama()->image.objectCast<ZqTiledImage>();
    QVERIFY(image);
    QCOMPARE(QSize(image->width(), image->height()), picture.size());
    QVERIFY(image->hasPyramid());
    QVERIFY(!node->previewImage().isNull());

    auto unread = [&image](int row) {
        int count = 0;
        for (int x = 0; x < image->widthTiles(); ++x)
            count += image->getTile(x + row * image->widthTiles())->state == TileUnread ? 1 : 0;
        return count;
    };
    QCOMPARE(unread(0), 4);
    QCOMPARE(unread(1), 4);
    // Showing a pixel reads its tile, and only that.
    QCOMPARE(image->pixelRgb(700, 600), picture.pixel(700, 600));
    QCOMPARE(unread(1), 3);
    QCOMPARE(unread(0), 4);
    QCOMPARE(image->pixelRgb(2047, 0), picture.pixel(2047, 0));
}

// An input that has to be read in full (no reader gives its metadata alone)
// renews the preview and tells the views, also when the pass then fails.
void TestZqPanoramaNodeLoad::fullReadIsAnnouncedAlsoWhenThePassFails()
{
    const QString file = dir.filePath("full.bmp");
    QVERIFY(pattern(64, 32).save(file));
    ZqPanoramaNode node;
    QSignalSpy updates(&node, &ZqPanoramaNode::imageUpdated);
    // A cross must be 4:3 or 3:4: no layout is found after the read.
    node.input()->inputType = InputType(9);
    node.input()->inputFile->rawName = file;
    QVERIFY(!node.loadImageMetadata(QSharedPointer<ZqProgress>::create()));
    QCOMPARE(updates.count(), 1);
    node.input()->inputType = InputType(1);
    QVERIFY(node.loadImageMetadata(QSharedPointer<ZqProgress>::create()));
    QCOMPARE(updates.count(), 2);
}

VISTREL_TEST_MAIN(TestZqPanoramaNodeLoad)
#include "tst_zqpanoramanodeload.moc"
