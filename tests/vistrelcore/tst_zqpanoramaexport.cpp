// The output runner and the image transformation output. Images are read back
// by ImageMagick and exiftool; the geometry is checked against a source whose
// colour encodes the view direction, with the directions computed here.
#include <QDir>
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>

#include "cancelatprogress.h"
#include "modaldialogdriver.h"
#include "zqxmlpanorama/zqxmlbasicpanorama.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "datamodel/zqdmfile.h"
#include "panoramaexport/zqpanoramaexport.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skin.h"
#include "equirectpattern.h"
#include "vistreltest.h"
#include "zqimage.h"

namespace {
// An equirectangular TIFF of the pattern with an ICC profile and a title.
QString writePatternPanorama(const QString& file, int width)
{
    ZqImage image;
    paintEquirect(image, width, ripplePatternColor);
    image.profileData = ZqImage::getIccProfile(OutputProfileP3);
    image.metadata->setCopyright(QStringLiteral("Pattern Works"));
    return image.save(file, nullptr) ? file : QString();
}

// A view: centre at pan (positive to the left) and tilt (positive up), with a
// horizontal field of view; the direction through pixel (x, y) of w x h.
struct View
{
    double pan = 0;
    double tilt = 0;
    double hfov = 90;
};

void rectilinearDirection(const View& v, double x, double y, int w, int h, double& lambda, double& phi)
{
    const double l0 = -v.pan * M_PI / 180;
    const double t = v.tilt * M_PI / 180;
    const double k = std::tan(v.hfov * M_PI / 360);
    const double cx = (2 * (x + 0.5) / w - 1) * k;
    const double cy = (1 - 2 * (y + 0.5) / h) * k * h / w;
    const double f[3] = {std::cos(t) * std::sin(l0), std::sin(t), std::cos(t) * std::cos(l0)};
    const double r[3] = {std::cos(l0), 0, -std::sin(l0)};
    const double u[3] = {-std::sin(t) * std::sin(l0), std::cos(t), -std::sin(t) * std::cos(l0)};
    double d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = cx * r[i] + cy * u[i] + f[i];
    const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    lambda = std::atan2(d[0], d[2]);
    phi = std::asin(d[1] / n);
}

// Largest channel difference (0 to 255) between the image and the pattern
// over a grid of pixels away from the borders.
int worstDifference(const QImage& image, const std::function<void(int, int, double&, double&)>& direction)
{
    int worst = 0;
    for (int y = image.height() / 10; y < image.height() * 9 / 10; y += std::max(1, image.height() / 12))
        for (int x = image.width() / 10; x < image.width() * 9 / 10; x += std::max(1, image.width() / 12)) {
            double lambda, phi;
            direction(x, y, lambda, phi);
            float r, g, b;
            ripplePatternColor(lambda, phi, r, g, b);
            const QRgb p = image.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - int(std::lround(r * 255))),
                              std::abs(qGreen(p) - int(std::lround(g * 255))),
                              std::abs(qBlue(p) - int(std::lround(b * 255)))});
        }
    return worst;
}

QJsonObject exifTool(const QString& tool, const QString& file)
{
    QByteArray out;
    VistrelTest::runTool(tool, {"-j", "-G", file}, &out);
    return QJsonDocument::fromJson(out).array().first().toObject();
}

// A progress that keeps every reported error, its sub-progress objects
// reporting into it as the progress windows do.
class RecordingProgress : public ZqProgress
{
public:
    void reportError(const QString& message) override
    {
        ZqProgress::reportError(message);
        if (parent)
            parent->reportError(message);
        else
            errors << message;
    }
    QSharedPointer<ZqProgress> getSubProgress() override
    {
        auto child = QSharedPointer<RecordingProgress>::create();
        child->parent = this;
        return child;
    }
    RecordingProgress* parent = nullptr;
    QStringList errors;
};
} // namespace

class TestZqPanoramaExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutsNamesAndSizes_data();
    void layoutsNamesAndSizes();
    void metadataCarried();
    void geometry_data();
    void geometry();
    void whichNodes_data();
    void whichNodes();
    void failures_data();
    void failures();
    void cancelStopsTheRun();
    void sizeWarning();
    void dispatch();
    void animationItemGoesToTheRenderer();
    void htmlRun();
    void htmlPageName();
    void writerErrorsShown();

private:
    VsrConfigPanoramaOutputThumb* thumbItem(const QString& type, const QString& fileName, int width);
    int run(VsrConfigPanoramaOutputItem* item, QSharedPointer<ZqProgress> progress = QSharedPointer<RecordingProgress>::create());

    QScopedPointer<QTemporaryDir> dir;
    // The pattern panorama every row starts from, written once; rows get copies.
    QTemporaryDir patternDir;
    QString patternFile;
    QSharedPointer<VsrPanoramaProject> project;
    QDomDocument configDocument;
    std::vector<std::unique_ptr<VsrConfigPanoramaOutputItem>> items;
};

void TestZqPanoramaExport::initTestCase()
{
    initVsrConfigMaps();
    patternFile = writePatternPanorama(patternDir.filePath("pattern.tif"), 1024);
    QVERIFY(!patternFile.isEmpty());
}

void TestZqPanoramaExport::init()
{
    dir.reset(new QTemporaryDir);
    project = QSharedPointer<VsrPanoramaProject>::create();
    project->setProjectFilename(dir->filePath("tour.vsrt"));
    project->setFovMode(FovModeHorizontal);
    const QString source = dir->filePath("pattern.tif");
    QVERIFY(QFile::copy(patternFile, source));
    for (const QString& id : {QStringLiteral("hall"), QStringLiteral("yard")}) {
        const auto node = project->addNode(id);
        // The file's base name is the node's name in output file names.
        const QString file = dir->filePath(id + ".tif");
        QVERIFY(QFile::copy(source, file));
        node->input()->inputFile->rawName = file;
        node->userdata()->setTitle(id == "hall" ? QStringLiteral("Great Hall") : QStringLiteral("Yard"));
        node->userdata()->heading = 170;
        node->viewingParameters()->defaultPan = 0;
        node->viewingParameters()->defaultTilt = 0;
        node->viewingParameters()->defaultFov = 90;
    }
    project->setCurrentNode(0);
}

void TestZqPanoramaExport::cleanup()
{
    items.clear();
    project.reset();
    dir.reset();
}

VsrConfigPanoramaOutputThumb* TestZqPanoramaExport::thumbItem(const QString& type, const QString& fileName, int width)
{
    QDomElement e = configDocument.createElement(QStringLiteral("thumb"));
    configDocument.appendChild(e);
    auto* item = new VsrConfigPanoramaOutputThumb(e);
    items.emplace_back(item);
    item->writeValueString("type", type);
    item->setFilename(dir->filePath(fileName));
    item->setWidth(width);
    return item;
}

int TestZqPanoramaExport::run(VsrConfigPanoramaOutputItem* item, QSharedPointer<ZqProgress> progress)
{
    ZqPanoramaExport runner(project, item);
    runner.noGui = true;
    return runner.exportFile(progress);
}

void TestZqPanoramaExport::layoutsNamesAndSizes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("format");
    // Every kind of output type, each written in one of the file formats.
    QTest::newRow("equirectangular jpg") << "equirectangular" << "out/$n_equi.jpg" << 800
                                         << QStringList{"out/hall_equi.jpg", "out/yard_equi.jpg"} << QSize(800, 400) << "JPEG";
    QTest::newRow("equirectangular automatic") << "equirectangular" << "auto.png" << 0 << QStringList{"auto.png"}
                                               << QSize(1024, 512) << "PNG";
    QTest::newRow("rectilinear tif") << "rectilinear" << "rect.tif" << 300 << QStringList{"rect.tif"} << QSize(300, 300) << "TIFF";
    QTest::newRow("fisheye psd") << "fisheye" << "fish.psd" << 200 << QStringList{"fish.psd"} << QSize(200, 200) << "PSD";
    QTest::newRow("stereographic") << "stereographic" << "stereo.png" << 200 << QStringList{"stereo.png"} << QSize(200, 200) << "PNG";
    QTest::newRow("angular") << "angular" << "angular.png" << 200 << QStringList{"angular.png"} << QSize(200, 200) << "PNG";
    QTest::newRow("sphere") << "sphere" << "sphere.png" << 200 << QStringList{"sphere.png"} << QSize(200, 200) << "PNG";
    QTest::newRow("mirror ball") << "mirrorball" << "ball.png" << 200 << QStringList{"ball.png"} << QSize(200, 200) << "PNG";
    QTest::newRow("cylinder") << "cylinder" << "cyl.jpg" << 300 << QStringList{"cyl.jpg"} << QSize(300, 300) << "JPEG";
    QTest::newRow("mercator") << "mercator" << "merc.png" << 300 << QStringList{"merc.png"} << QSize(300, 300) << "PNG";
    QTest::newRow("vr180") << "vr180" << "vr180.jpg" << 400 << QStringList{"vr180.jpg"} << QSize(400, 200) << "JPEG";
    QTest::newRow("horizontal cross") << "hcross" << "hcross.jpg" << 400 << QStringList{"hcross.jpg"} << QSize(400, 300) << "JPEG";
    QTest::newRow("vertical cross") << "vcross" << "vcross.png" << 300 << QStringList{"vcross.png"} << QSize(300, 400) << "PNG";
    QTest::newRow("horizontal strip") << "hstrip" << "hstrip.jpg" << 600 << QStringList{"hstrip.jpg"} << QSize(600, 100) << "JPEG";
    QTest::newRow("vertical strip at tile size") << "vstrip" << "vstrip.jpg" << 0 << QStringList{"vstrip.jpg"}
                                                 << QSize(256, 1536) << "JPEG";
    QTest::newRow("3x2 video with borders") << "videostrip" << "video.jpg" << 264 << QStringList{"video.jpg"}
                                            << QSize(264, 176) << "JPEG";
    QTest::newRow("3x2") << "3x2strip" << "3x2.png" << 300 << QStringList{"3x2.png"} << QSize(300, 200) << "PNG";
    QTest::newRow("horizontal tee") << "htee" << "htee.png" << 400 << QStringList{"htee.png"} << QSize(400, 300) << "PNG";
    QTest::newRow("vertical tee") << "vtee" << "vtee.png" << 300 << QStringList{"vtee.png"} << QSize(300, 400) << "PNG";
    QTest::newRow("stereo equirectangular") << "stereoequi" << "stereoequi.png" << 400 << QStringList{"stereoequi.png"}
                                            << QSize(400, 400) << "PNG";
    QTest::newRow("strip vr") << "stripvr" << "stripvr.png" << 600 << QStringList{"stripvr.png"} << QSize(600, 100) << "PNG";
    QTest::newRow("cube faces default naming")
        << "cubeface" << "faces/cube.jpg" << 128
        << QStringList{"faces/cube_0.jpg", "faces/cube_1.jpg", "faces/cube_2.jpg", "faces/cube_3.jpg",
                       "faces/cube_4.jpg", "faces/cube_5.jpg"}
        << QSize(128, 128) << "JPEG";
}

void TestZqPanoramaExport::layoutsNamesAndSizes()
{
    QFETCH(QString, type);
    QFETCH(QString, fileName);
    QFETCH(int, width);
    QFETCH(QStringList, files);
    QFETCH(QSize, size);
    QFETCH(QString, format);
    VISTREL_REQUIRE_TOOL(identify, "identify");
    VsrConfigPanoramaOutputThumb* item = thumbItem(type, fileName, width);
    QCOMPARE(item->thumbnailType() != ThumbUnknown, true);
    auto progress = QSharedPointer<RecordingProgress>::create();
    QCOMPARE(run(item, progress), 0);
    QVERIFY2(progress->errors.isEmpty(), qPrintable(progress->errors.join('\n')));
    for (const QString& file : files) {
        QByteArray out;
        QCOMPARE(VistrelTest::runTool(identify, {"-format", "%m %w %h\\n", dir->filePath(file)}, &out), 0);
        const QByteArray expected = QStringLiteral("%1 %2 %3").arg(format).arg(size.width()).arg(size.height()).toLatin1();
        QCOMPARE(out.split('\n').first().trimmed(), expected);
    }
    // Nothing else was written (for example no file for the second node).
    QDir folder(QFileInfo(dir->filePath(files.first())).absolutePath());
    const QStringList written = folder.entryList(QDir::Files);
    int ours = 0;
    for (const QString& file : files)
        ours += written.contains(QFileInfo(file).fileName()) ? 1 : 0;
    QCOMPARE(ours, int(files.size()));
}

void TestZqPanoramaExport::metadataCarried()
{
    VISTREL_REQUIRE_TOOL(exiftool, "exiftool");
    // A camera JPEG: EXIF from the camera and a Display P3 profile.
    const QString camera = dir->filePath("camera.jpg");
    QVERIFY(QImage(project->node(0)->input()->inputFile->rawName).save(camera, "JPEG", 95));
    const QString profile = dir->filePath("p3.icc");
    {
        QFile file(profile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ZqImage::getIccProfile(OutputProfileP3));
    }
    QCOMPARE(VistrelTest::runTool(exiftool, {"-q", "-overwrite_original", "-EXIF:Make=Acme", "-EXIF:Model=Pano One",
                                             "-ICC_Profile<=" + profile, camera}),
             0);
    // The second node, not loaded yet, reads the camera file when it becomes current.
    project->node(1)->input()->inputFile->rawName = camera;
    project->setCurrentNode(1);

    VsrConfigPanoramaOutputThumb* equi = thumbItem("equirectangular", "equi.jpg", 600);
    equi->setDefaultView(false);
    equi->setPan(30);
    QCOMPARE(run(equi), 0);
    const QJsonObject e = exifTool(exiftool, dir->filePath("equi.jpg"));
    QCOMPARE(e.value("ICC_Profile:ProfileDescription").toString().left(10), QString("Display P3"));
    QCOMPARE(e.value("EXIF:Make").toString(), QString("Acme"));
    QCOMPARE(e.value("EXIF:Model").toString(), QString("Pano One"));
    // The node's user data and the panorama description of the view.
    QCOMPARE(e.value("XMP:Title").toString(), QString("Yard"));
    QCOMPARE(e.value("XMP:UsePanoramaViewer").toVariant().toString(), QString("true"));
    QCOMPARE(e.value("XMP:PoseHeadingDegrees").toDouble(), 140.0);
    QCOMPARE(e.value("XMP:PosePitchDegrees").toDouble(), 0.0);
    QCOMPARE(e.value("XMP:FullPanoWidthPixels").toInt(), 600);

    // Cube faces: named by the sequence, no panorama marking, the same profile.
    VsrConfigPanoramaOutputThumb* faces = thumbItem("cubeface", "faces/room.jpg", 64);
    faces->setCubeFaceNaming(QStringLiteral("dn"));
    QCOMPARE(run(faces), 0);
    const QStringList names{"ft", "rt", "bk", "lf", "up", "dn"};
    for (int i = 0; i < 6; ++i) {
        const QJsonObject f = exifTool(exiftool, dir->filePath("faces/room" + names.at(i) + ".jpg"));
        QCOMPARE(f.value("ICC_Profile:ProfileDescription").toString().left(10), QString("Display P3"));
        QCOMPARE(f.value("EXIF:Make").toString(), QString("Acme"));
        QVERIFY(!f.contains("XMP:UsePanoramaViewer") || f.value("XMP:UsePanoramaViewer").toVariant().toString() != "True");
    }
}

void TestZqPanoramaExport::geometry_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("pan");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("fov");
    QTest::newRow("equirectangular turned left") << "equirectangular" << 90.0 << 0.0 << 0.0;
    QTest::newRow("rectilinear up and left") << "rectilinear" << 40.0 << 30.0 << 100.0;
    QTest::newRow("rectilinear behind") << "rectilinear" << 180.0 << -20.0 << 60.0;
    QTest::newRow("cube faces turned") << "cubeface" << 30.0 << 0.0 << 0.0;
    QTest::newRow("horizontal cross") << "hcross" << 0.0 << 0.0 << 0.0;
}

void TestZqPanoramaExport::geometry()
{
    QFETCH(QString, type);
    QFETCH(double, pan);
    QFETCH(double, tilt);
    QFETCH(double, fov);
    VsrConfigPanoramaOutputThumb* item = thumbItem(type, "geo.png", type == "hcross" ? 512 : 256);
    item->setDefaultView(false);
    item->setPan(pan);
    item->setTilt(tilt);
    item->setFov(fov);
    QCOMPARE(run(item), 0);
    const int tolerance = 12;
    if (type == "equirectangular") {
        const QImage image(dir->filePath("geo.png"));
        QCOMPARE(image.size(), QSize(256, 128));
        const int worst = worstDifference(image, [&](int x, int y, double& lambda, double& phi) {
            lambda = (x + 0.5) / 256 * 2 * M_PI - M_PI - pan * M_PI / 180;
            phi = M_PI / 2 - (y + 0.5) / 128 * M_PI;
        });
        QVERIFY2(worst <= tolerance, qPrintable(QString::number(worst)));
    } else if (type == "rectilinear") {
        const QImage image(dir->filePath("geo.png"));
        const int worst = worstDifference(image, [&](int x, int y, double& lambda, double& phi) {
            rectilinearDirection(View{pan, tilt, fov}, x, y, image.width(), image.height(), lambda, phi);
        });
        QVERIFY2(worst <= tolerance, qPrintable(QString::number(worst)));
    } else {
        // Faces front, right, back, left, up, down, each a 90 degree view.
        const View views[6] = {{pan, 0, 90}, {pan - 90, 0, 90}, {pan - 180, 0, 90},
                               {pan + 90, 0, 90}, {pan, 90, 90}, {pan, -90, 90}};
        // The horizontal cross: left, front, right, back in the middle row, up above and down below the front.
        const QPoint cells[6] = {{1, 1}, {2, 1}, {3, 1}, {0, 1}, {1, 0}, {1, 2}};
        const QImage cross(dir->filePath("geo.png"));
        for (int face = 0; face < 6; ++face) {
            QImage image = type == "cubeface" ? QImage(dir->filePath(QStringLiteral("geo_%1.png").arg(face)))
                                               : cross.copy(cells[face].x() * 128, cells[face].y() * 128, 128, 128);
            QCOMPARE(image.size(), QSize(type == "cubeface" ? 256 : 128, type == "cubeface" ? 256 : 128));
            const int worst = worstDifference(image, [&](int x, int y, double& lambda, double& phi) {
                rectilinearDirection(views[face], x, y, image.width(), image.height(), lambda, phi);
            });
            QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("face %1: %2").arg(face).arg(worst)));
        }
    }
}

void TestZqPanoramaExport::whichNodes_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("singleNode");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("tour with $n: every node") << "$n.jpg" << false << QStringList{"hall.jpg", "yard.jpg"};
    QTest::newRow("tour without $: current node") << "single.jpg" << false << QStringList{"single.jpg"};
    QTest::newRow("one node with $n: that node") << "$n.jpg" << true << QStringList{"hall.jpg"};
}

void TestZqPanoramaExport::whichNodes()
{
    QFETCH(QString, fileName);
    QFETCH(bool, singleNode);
    QFETCH(QStringList, written);
    if (singleNode)
        QVERIFY(project->deleteNode(1, true));
    project->setCurrentNode(0);
    QCOMPARE(run(thumbItem("rectilinear", "nodes/" + fileName, 64)), 0);
    QCOMPARE(QDir(dir->filePath("nodes")).entryList(QDir::Files), written);
}

void TestZqPanoramaExport::failures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("no current node") << "nocurrent" << 1 << "An error occurred (Error code 1)!" << QStringList();
    QTest::newRow("type without projection") << "flat" << -2 << "An error occurred (Error code -2)!" << QStringList();
    QTest::newRow("too large for jpeg") << "large" << 1002 << "JPEG" << QStringList();
    QTest::newRow("image cannot load, later nodes not rendered")
        << "missing" << 1003 << "Cannot load the image" << QStringList();
    QTest::newRow("cannot save") << "unwritable" << -7 << "An error occurred (Error code -7)!" << QStringList();
    QTest::newRow("cube face cannot save") << "unwritablefaces" << -7 << "An error occurred (Error code -7)!"
                                           << QStringList();
}

void TestZqPanoramaExport::failures()
{
    QFETCH(QString, setup);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    VsrConfigPanoramaOutputThumb* item = thumbItem("rectilinear", "fail/$n.png", 64);
    if (setup == "nocurrent") {
        item->setFilename(dir->filePath("fail/one.png"));
        project->setCurrentNode(QSharedPointer<ZqPanoramaNode>());
    } else if (setup == "flat") {
        item->writeValueString("type", "flat");
    } else if (setup == "large") {
        item->setFilename(dir->filePath("fail/$n.jpg"));
        item->setWidth(70000);
    } else if (setup == "missing") {
        // The current node's image loads in the background from the start: let that load
        // end and drop the image, so the run has to read the missing file itself.
        const auto node = project->node(0);
        node->waitForImageLoaded(QSharedPointer<ZqProgress>::create());
        project->setCurrentNode(1);
        project->projectSettings()->unloadImages = true;
        node->unloadImages();
        node->input()->inputFile->rawName = dir->filePath("gone.tif");
    } else if (setup == "unwritable" || setup == "unwritablefaces") {
        // A file where the output folder should be.
        QFile blocker(dir->filePath("fail"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        if (setup == "unwritablefaces")
            item->writeValueString("type", "cubeface");
    }
    auto progress = QSharedPointer<RecordingProgress>::create();
    QCOMPARE(run(item, progress), result);
    const QString all = progress->errors.join('\n');
    QVERIFY2(all.contains(message), qPrintable(all));
    // Size and load failures carry their own message and no generic one.
    QCOMPARE(all.contains("An error occurred"), result != 1002 && result != 1003);
    QCOMPARE(QDir(dir->filePath("fail")).entryList(QDir::Files), written);
}

void TestZqPanoramaExport::cancelStopsTheRun()
{
    // Cancelled while the node renders: result 1, no message, nothing saved.
    auto progress = QSharedPointer<CancelAt>::create(2);
    QCOMPARE(run(thumbItem("equirectangular", "cancel/one.png", 2048), progress), 1);
    QVERIFY(progress->lastError().isEmpty());
    QCOMPARE(QDir(dir->filePath("cancel")).entryList(QDir::Files), QStringList());
}

void TestZqPanoramaExport::sizeWarning()
{
    ZqPanoramaExport none(project, thumbItem("equirectangular", "$n.psb", 0));
    QCOMPARE(none.transformationSizeWarning(), QString());
    ZqPanoramaExport wide(project, thumbItem("equirectangular", "$n.psb", 300002));
    QVERIFY(wide.transformationSizeWarning().startsWith("Node 'Great Hall': The image will be"));
    ZqPanoramaExport current(project, thumbItem("equirectangular", "one.psb", 300002));
    QVERIFY(current.transformationSizeWarning().startsWith("The image will be"));
    ZqPanoramaExport html(project, nullptr);
    QCOMPARE(html.transformationSizeWarning(), QString());
}

void TestZqPanoramaExport::dispatch()
{
    QDomElement e = configDocument.createElement(QStringLiteral("other"));
    auto* other = new VsrConfigPanoramaOutputItem(e);
    items.emplace_back(other);
    // Two nodes of one name get unique output names before the item is examined.
    project->node(1)->input()->inputFile->rawName = project->node(0)->input()->inputFile->rawName;
    QCOMPARE(run(other), -1);
    QVERIFY(project->node(0)->uqNodeName() != project->node(1)->uqNodeName());
    QCOMPARE(run(nullptr), -1);
    ZqPanoramaExport thumbAsHtml(project, thumbItem("equirectangular", "x.jpg", 64));
    QCOMPARE(thumbAsHtml.exportHtmlCssFile({}, {}), 2);
    QCOMPARE(thumbAsHtml.exportAnimationFile({}), 0);
    ZqPanoramaExport gone(project, thumbItem("equirectangular", "x.jpg", 64));
    project.reset();
    QCOMPARE(gone.exportFile({}), 1);
    QCOMPARE(gone.exportThumbFile({}), 1);
    QCOMPARE(gone.transformationSizeWarning(), QString());
}

void TestZqPanoramaExport::animationItemGoesToTheRenderer()
{
    QDomElement e = configDocument.createElement(QStringLiteral("animation"));
    auto* item = new VsrConfigPanoramaOutputAnimation(e);
    items.emplace_back(item);
    item->setFilename(dir->filePath("movie/tour.mp4"));
    item->setGenerateMovie(true);
    auto progress = QSharedPointer<RecordingProgress>::create();
    // An empty sequence gives no movie: the renderer's failure, with the runner's message last.
    const int result = run(item, progress);
    QVERIFY(result != 0);
    QVERIFY2(!progress->errors.isEmpty(), "a message says why");
    QCOMPARE(progress->errors.last(), QStringLiteral("An error occurred (Error code %1)!").arg(result));
    QVERIFY(!QFileInfo::exists(dir->filePath("movie/tour.mp4")));
    // The sequence the item names exists now, empty.
    QVERIFY(project->findAnimation(QStringLiteral("Animation01")));
}

void TestZqPanoramaExport::htmlRun()
{
    QDomElement e = configDocument.createElement(QStringLiteral("htmlcss"));
    auto* item = new VsrConfigPanoramaOutputHtmlCss(e);
    items.emplace_back(item);
    item->setFilename(dir->filePath("web/pano.xml"));
    QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
    skin->skinWPtr = skin;
    skin->clear();
    item->html()->setEnabled(false);

    // With the given skin and no page: the tour, no page, success.
    {
        ZqPanoramaExport runner(project, item);
        runner.noGui = true;
        auto progress = QSharedPointer<RecordingProgress>::create();
        QCOMPARE(runner.exportHtmlCssFile(progress, skin), 0);
        QVERIFY2(progress->errors.isEmpty(), qPrintable(progress->errors.join('\n')));
        QVERIFY(QFile::exists(dir->filePath("web/pano.xml")));
        QVERIFY(!QFile::exists(dir->filePath("web/index.html")));
    }
    // The skin file named by the item is missing: the writer's error is logged
    // once, reaches the progress object and the run is no success.
    {
        item->setSkinFile(dir->filePath("missing.zqsk"));
        ZqPanoramaExport runner(project, item);
        runner.noGui = true;
        auto progress = QSharedPointer<RecordingProgress>::create();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Unable to open skin"));
        QCOMPARE(runner.exportFile(progress), int(ZqPanoramaExport::ResultRunErrors));
        QCOMPARE(progress->errors.size(), 1);
    }
    // A project without nodes: the writer's failure with the generic message.
    {
        auto empty = QSharedPointer<VsrPanoramaProject>::create();
        empty->setProjectFilename(dir->filePath("empty.vsrt"));
        ZqPanoramaExport runner(empty, item);
        runner.noGui = true;
        auto progress = QSharedPointer<RecordingProgress>::create();
        QCOMPARE(runner.exportHtmlCssFile(progress, skin), -1);
        QCOMPARE(progress->errors, QStringList{"An error occurred (Error code -1)!"});
    }
    // Cancelled: 1, and no page even when pages are on.
    {
        item->html()->setEnabled(true);
        ZqPanoramaExport runner(project, item);
        runner.noGui = true;
        QCOMPARE(runner.exportHtmlCssFile(QSharedPointer<CancelAt>::create(0), skin), 1);
        QVERIFY(!QFile::exists(dir->filePath("web/index.html")));
    }
}

void TestZqPanoramaExport::htmlPageName()
{
    QDomElement e = configDocument.createElement(QStringLiteral("htmlcss"));
    auto* item = new VsrConfigPanoramaOutputHtmlCss(e);
    items.emplace_back(item);
    item->setFilename(QStringLiteral("web/pano.xml"));
    ZqPanoramaExport runner(project, item);
    QCOMPARE(runner.getHtmlFile(), dir->filePath("web/index.html"));
    item->html()->setFilename(dir->filePath("elsewhere/page.html"));
    QCOMPARE(runner.getHtmlFile(), dir->filePath("elsewhere/page.html"));
    item->html()->setTemplateValues({{"title", "T"}});
    QVariantMap values{{"title", "default"}, {"other", 1}};
    runner.addTemplateValues(values);
    QCOMPARE(values, (QVariantMap{{"title", "T"}, {"other", 1}}));
    runner.appendToFileList(QStringLiteral("a.html"));
    QVERIFY(item->fileList().list().contains("a.html"));
}

void TestZqPanoramaExport::writerErrorsShown()
{
    ZqXmlBasicPanorama writer(project);
    ZqPanoramaExport runner(project, nullptr);
    runner.noGui = true;
    runner.processExportErrors(&writer);  // nothing to show, nothing logged
    for (const char* message : {"first", "second", "third"})
        writer.addErrorMsg(QString::fromLatin1(message));
    // The command line: one warning with the messages on three lines.
    QTest::ignoreMessage(QtWarningMsg, "first\nsecond\nthird");
    runner.processExportErrors(&writer);
    // The interface: one message box with the count and the messages as details.
    runner.noGui = false;
    ModalDialogDriver driver;
    QString details;
    driver.custom([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        details = box->detailedText();
        box->accept();
    });
    runner.processExportErrors(&writer);
    QCOMPARE(driver.seen, QStringList{"3 errors occurred during build."});
    QCOMPARE(details, QString("first\nsecond\nthird"));
    QCOMPARE(driver.unexpected, 0);
}

VISTREL_TEST_MAIN(TestZqPanoramaExport)
#include "tst_zqpanoramaexport.moc"
