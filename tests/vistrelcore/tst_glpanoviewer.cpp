// The viewer's drawing, checked by behaviour: a panorama whose pixels encode
// their own direction is drawn through each painter and display projection,
// and the read-back frame is compared with the remap engine's render of the
// same view. Runs under Xvfb with Mesa's software renderer.
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QThreadPool>

#include <cmath>
#include <vector>

#include <QHash>
#include <QLibrary>

#include <lcms2.h>
#include <xcb/xcb.h>

#include "glpanowidget/glpanoloadworker.h"
#include "glpanowidget/platform/zqscreenprofile.h"
#include "glpanowidget/glpanoviewer.h"
#include "glpanowidget/glpanoviewerpainterequicyl.h"
#include "glpanowidget/glpanoviewerpainterflat.h"
#include "glpanowidget/glpanoviewerpainterremap.h"
#include "remap/mrxremap.h"
#include "remap/steps/mrxremapactioncombine.h"
#include "remap/steps/mrxremapactioncylindrical.h"
#include "remap/steps/mrxremapactionequirectangular.h"
#include "remap/steps/mrxremapactionrectilinear.h"
#include "remap/steps/mrxremapactionrotate.h"
#include "vistreltest.h"
#include "zqsettings.h"
#include "zqtiledimage.h"

namespace {
constexpr int viewWidth = 320;
constexpr int viewHeight = 240;

// One angle's share of a direction colour: the fixtures work it out once per
// column (longitude) and once per row (latitude), not for every pixel.
struct AngleTerms
{
    double angle = 0, sine = 0, cosine = 0;
    bool onGrid = false;  // on a dark line, every 30 degrees
};

AngleTerms angleTerms(double angle)
{
    const double deg = 180.0 / M_PI;
    return {angle, std::sin(angle), std::cos(angle), std::fmod(std::abs(angle * deg) + 0.4, 30.0) < 0.8};
}

// Colour from the direction (longitude lambda, latitude phi), so that a turn or
// mirror shows as a large difference, with a dark line every 30 degrees and a
// red disc straight ahead so that a screenshot shows orientation at a glance.
ZqColor directionColor(const AngleTerms& lambda, const AngleTerms& phi)
{
    float r = float(0.5 + 0.4 * lambda.sine * phi.cosine);
    float g = float(0.5 + 0.4 * phi.sine);
    float b = float(0.5 + 0.4 * lambda.cosine * phi.cosine);
    const double deg = 180.0 / M_PI;
    if (lambda.onGrid || phi.onGrid)
        r = g = b = 0.1f;
    if (std::hypot(lambda.angle * deg, phi.angle * deg) < 5)
        return ZqColor(0.9f, 0.1f, 0.1f, 1);
    return ZqColor(r, g, b, 1);
}

// A plain w x h image, every pixel in the direction colour of its column's
// longitude and its row's latitude.
template <typename Longitude, typename Latitude>
QSharedPointer<ZqImage> directionPicture(int w, int h, Longitude longitude, Latitude latitude)
{
    auto picture = QSharedPointer<ZqImage>::create();
    picture->init(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    std::vector<AngleTerms> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        columns[size_t(x)] = angleTerms(longitude(x));
    for (int y = 0; y < h; ++y) {
        const AngleTerms row = angleTerms(latitude(y));
        for (int x = 0; x < w; ++x) {
            const ZqColor c = directionColor(columns[size_t(x)], row);
            picture->setPixel(x, y, c.r, c.g, c.b, c.a);
        }
    }
    return picture;
}

// A tiled image with the picture's pixels and its pyramid, as the viewer gets a
// loaded panorama. The pixels are written into the plain picture first, where
// a pixel costs no tile lock, and copied over row by row.
QSharedPointer<ZqImage> tiledCopy(const QSharedPointer<ZqImage>& picture)
{
    QSharedPointer<ZqImage> image = VsrPanorama::newImage();
    image->init(picture->width(), picture->height(), ZqImageFormat8, ZqColor(0, 0, 0, 1));
    image->copyFrom(picture, 0, 0, -1, -1, 0, 0);
    image->buildPyramid({});
    image->loadState = 3;
    return image;
}

// A fresh image each call; the pattern of each width is painted once.
QSharedPointer<ZqImage> equirectImage(int width)
{
    static QHash<int, QSharedPointer<ZqImage>> pictures;
    QSharedPointer<ZqImage>& picture = pictures[width];
    if (!picture)
        picture = directionPicture(
            width, width / 2, [&](int x) { return (x + 0.5) / width * 2 * M_PI - M_PI; },
            [&](int y) { return M_PI / 2 - (y + 0.5) / (width / 2) * M_PI; });
    return tiledCopy(picture);
}

QSharedPointer<VsrPanorama> equirectPanorama()
{
    static QSharedPointer<VsrPanorama> pano;
    if (!pano) {
        pano = QSharedPointer<VsrPanorama>::create();
        pano->setPanoType(PanoTypeEquirectangular);
        pano->image = equirectImage(2048);
    }
    return pano;
}

QSharedPointer<VsrPanorama> cubePanorama()
{
    static QSharedPointer<VsrPanorama> cube;
    if (!cube) {
        QSharedPointer<VsrPanorama> equi = equirectPanorama();
        const int result = equi->remapEquiToCube({}, 700, 0, 0);
        if (result != 0)
            return {};
        cube = QSharedPointer<VsrPanorama>::create();
        cube->setPanoType(PanoTypeCubic);
        for (int face = 0; face < 6; ++face) {
            cube->cubeFaces[face] = equi->cubeFaces[face];
            cube->cubeFaces[face]->buildPyramid({});
            cube->cubeFaces[face]->loadState = 3;
        }
    }
    return cube;
}

// 120 degrees wide, linear in height on the cylinder.
QSharedPointer<VsrPanorama> cylinderPanorama()
{
    static QSharedPointer<VsrPanorama> pano;
    if (!pano) {
        pano = QSharedPointer<VsrPanorama>::create();
        pano->setPanoType(PanoTypeCylindrical);
        pano->hfov = 120;
        const int w = 1536;
        const int h = 1024;
        const double perRadian = w / (2 * M_PI / 3);
        pano->image = tiledCopy(directionPicture(
            w, h, [&](int x) { return (x + 0.5 - w / 2.0) / perRadian; },
            [&](int y) { return std::atan((h / 2.0 - y - 0.5) / perRadian); }));
    }
    return pano;
}

QSharedPointer<VsrPanorama> flatPanorama()
{
    auto pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(PanoTypeFlat);
    const int w = 1200;
    const int h = 600;
    pano->image = tiledCopy(directionPicture(
        w, h, [&](int x) { return (x - w / 2.0) / w * 3.0; }, [&](int y) { return (h / 2.0 - y) / h * 1.5; }));
    return pano;
}

// The remap engine's render of a view: display projection, the viewer's turn, source projection.
QImage engineView(const QSharedPointer<ZqImage>& source, Projection projection, double hfov, double pan, double tilt,
                  MrxRemapAction* sourceStep, bool wraps)
{
    MrxRemap remap;
    remap.addAction(MrxRemapAction::getProjectionAction(projection, float(hfov), 1));
    auto* rotate = new MrxRemapActionRotate(0, 0, 0);
    rotate->setIdentity();
    rotate->rotY(float(-pan));
    rotate->rotX(float(-tilt));
    remap.addAction(rotate);
    remap.addAction(sourceStep);
    QSharedPointer<ZqImage> destination = QSharedPointer<ZqImage>::create();
    destination->init(viewWidth, viewHeight, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    remap.setSource(0, source, true);
    remap.setDestination(0, destination);
    remap.sourceWraps = wraps;
    remap.prepare();
    VsrPanorama::executeRempapping({}, remap);
    return destination->toQImage().convertToFormat(QImage::Format_RGB32);
}

struct FrameDifference
{
    double mean = 0;
    double largeShare = 0;  // share of pixels off by more than 40 levels
};

FrameDifference difference(const QImage& a, const QImage& b)
{
    FrameDifference d;
    qint64 sum = 0;
    int large = 0;
    const int n = a.width() * a.height();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int e = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            sum += e;
            large += e > 40 ? 1 : 0;
        }
    d.mean = double(sum) / n;
    d.largeShare = double(large) / n;
    return d;
}

// Shows the viewer and draws frames until the tiles it asked for are uploaded.
QImage settledFrame(GlPanoViewer& viewer)
{
    QImage frame;
    for (int i = 0; i < 8; ++i) {
        frame = viewer.grabFramebuffer();
        QThreadPool::globalInstance()->waitForDone();
    }
    return frame.convertToFormat(QImage::Format_RGB32);
}

QSharedPointer<VsrPanorama> uniformPanorama(QColor colour, const QByteArray& profile)
{
    auto pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(PanoTypeEquirectangular);
    auto picture = QSharedPointer<ZqImage>::create();
    picture->init(1024, 512, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 1024; ++x)
            picture->setPixel(x, y, float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1);
    // Written pixels: tiles that only have a fill colour hold no data to show.
    pano->image = tiledCopy(picture);
    pano->image->profileData = profile;
    pano->image->loadState = 3;
    return pano;
}

// Sets or, with an empty profile, removes the X11 root window's _ICC_PROFILE.
bool setRootProfile(const QByteArray& profile)
{
    QLibrary library(QStringLiteral("xcb"), 1);
    if (!library.load())
        return false;
    auto connect = reinterpret_cast<decltype(&xcb_connect)>(library.resolve("xcb_connect"));
    auto disconnect = reinterpret_cast<decltype(&xcb_disconnect)>(library.resolve("xcb_disconnect"));
    auto setup = reinterpret_cast<decltype(&xcb_get_setup)>(library.resolve("xcb_get_setup"));
    auto roots = reinterpret_cast<decltype(&xcb_setup_roots_iterator)>(library.resolve("xcb_setup_roots_iterator"));
    auto intern = reinterpret_cast<decltype(&xcb_intern_atom)>(library.resolve("xcb_intern_atom"));
    auto internReply = reinterpret_cast<decltype(&xcb_intern_atom_reply)>(library.resolve("xcb_intern_atom_reply"));
    auto change = reinterpret_cast<decltype(&xcb_change_property_checked)>(library.resolve("xcb_change_property_checked"));
    auto remove = reinterpret_cast<decltype(&xcb_delete_property_checked)>(library.resolve("xcb_delete_property_checked"));
    auto check = reinterpret_cast<decltype(&xcb_request_check)>(library.resolve("xcb_request_check"));
    if (!connect || !disconnect || !setup || !roots || !intern || !internReply || !change || !remove || !check)
        return false;
    xcb_connection_t* connection = connect(nullptr, nullptr);
    const xcb_window_t root = roots(setup(connection)).data->root;
    xcb_intern_atom_reply_t* atom = internReply(connection, intern(connection, 0, 12, "_ICC_PROFILE"), nullptr);
    xcb_generic_error_t* error = profile.isEmpty()
                                     ? check(connection, remove(connection, root, atom->atom))
                                     : check(connection, change(connection, XCB_PROP_MODE_REPLACE, root, atom->atom,
                                                                XCB_ATOM_CARDINAL, 8, uint32_t(profile.size()),
                                                                profile.constData()));
    free(atom);
    free(error);
    disconnect(connection);
    return !error;
}

// Direction of pan and tilt in the viewer's panorama space (pan grows to the left).
ZqClipPoint<double> direction(double pan, double tilt)
{
    const double p = pan * M_PI / 180;
    const double t = tilt * M_PI / 180;
    return ZqClipPoint<double>(-std::sin(p) * std::cos(t), std::sin(t), -std::cos(p) * std::cos(t));
}

// Screen point of a direction by the remap engine: the chain of a view run backward.
QPointF engineScreenPoint(double pan, double tilt, const GlPanoViewer& viewer)
{
    MrxRemap remap;
    remap.addAction(MrxRemapAction::getProjectionAction(ProjectionRectilinear, float(viewer.hFov()), 1));
    auto* rotate = new MrxRemapActionRotate(0, 0, 0);
    rotate->setIdentity();
    rotate->rotY(float(-viewer.view.pan));
    rotate->rotX(float(-viewer.view.tilt));
    remap.addAction(rotate);
    remap.addAction(new MrxRemapActionEquirectangular(360));
    remap.prepare();
    MrxRemapperState state;
    state.stage = 1;
    state.dst[0] = -pan / 180.0;
    state.dst[1] = -tilt / 180.0;
    bool ok = true;
    for (qsizetype k = remap.actions().size() - 1; k >= 0 && ok; --k)
        ok = remap.actions()[k]->executeInv(&state);
    const double w = viewer.width();
    return ok ? QPointF((state.src[0] * 0.5 + 0.5) * w, viewer.height() / 2.0 + state.src[1] * w / 2)
              : QPointF(-1, -1);
}

// Draws a polygon over the panorama, clipped by the frustum of the view, as an editing viewer does.
class OverlayViewer : public GlPanoViewer
{
public:
    ZqPolygon3d<double> polygon;
    int gridDivisions = 0;

protected:
    void paintGL() override
    {
        GlPanoViewer::paintGL();
        if (gridDivisions > 0) {
            paintGrid(gridDivisions, Qt::blue);
            paintCenterMarker(Qt::yellow);
        }
        ZqPolygon3d<double> clipped = polygon;
        equiCylPainter->getFrustum().clip(clipped);
        if (clipped.isEmpty())
            return;
        QList<ZqVector3d<double>> points(clipped.begin(), clipped.end());
        setupColor3DShader();
        paintPolygon3D(points.data(), unsigned(points.size()), QColor(255, 0, 255), 1.0f, false);
        disableColor3DShader();
    }
};

QPointF magentaCentre(const QImage& frame, int* count)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if (qRed(p) > 240 && qBlue(p) > 240 && qGreen(p) < 20) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
        }
    *count = n;
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

void saveScreenshot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

class TestGlPanoViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void matchesRemapEngine_data();
    void matchesRemapEngine();
    void flatMatchesRemapEngine();
    void projectionBlendMatchesRemapEngine();
    void lockedTileFallsBackToCoarserLevel();
    void loadsOnlyTilesInView();
    void swappedTileComesBackThroughLoader();
    void startsAtMostHundredTilesPerFrame();
    void shaderHeadersFollowContext();
    void placeholderWhenNothingToShow();
    void screenProfileFromRootWindow();
    void colourManaged_data();
    void colourManaged();
    void overlayPolygonAtItsDirection_data();
    void overlayPolygonAtItsDirection();
    void overlayGridAndMarker();
};

void TestGlPanoViewer::initTestCase()
{
    QOpenGLContext context;
    if (!context.create())
        QFAIL("no OpenGL context on this platform");
}

void TestGlPanoViewer::matchesRemapEngine_data()
{
    QTest::addColumn<int>("input");  // 0 equirectangular, 1 cube, 2 cylinder
    QTest::addColumn<int>("projection");
    QTest::addColumn<double>("pan");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("fov");
    QTest::addColumn<QString>("painter");
    QTest::newRow("equirect rectilinear") << 0 << int(ProjectionRectilinear) << 30.0 << 20.0 << 90.0 << "equicyl";
    QTest::newRow("equirect rectilinear seam down") << 0 << int(ProjectionRectilinear) << 175.0 << -60.0 << 100.0 << "equicyl";
    QTest::newRow("equirect fisheye") << 0 << int(ProjectionFisheye) << -40.0 << 10.0 << 150.0 << "remap";
    QTest::newRow("equirect stereographic") << 0 << int(ProjectionStereo) << 120.0 << 45.0 << 140.0 << "remap";
    QTest::newRow("cylinder rectilinear") << 2 << int(ProjectionRectilinear) << 20.0 << 5.0 << 60.0 << "equicyl";
    QTest::newRow("cylinder fisheye") << 2 << int(ProjectionFisheye) << -20.0 << -5.0 << 70.0 << "remap";
    QTest::newRow("cube rectilinear") << 1 << int(ProjectionRectilinear) << 45.0 << 30.0 << 100.0 << "remap";
    QTest::newRow("cube fisheye") << 1 << int(ProjectionFisheye) << -100.0 << -20.0 << 160.0 << "remap";
    QTest::newRow("cube stereographic") << 1 << int(ProjectionStereo) << 0.0 << 80.0 << 130.0 << "remap";
}

void TestGlPanoViewer::matchesRemapEngine()
{
    QFETCH(int, input);
    QFETCH(int, projection);
    QFETCH(double, pan);
    QFETCH(double, tilt);
    QFETCH(double, fov);
    QFETCH(QString, painter);
    const QSharedPointer<VsrPanorama> pano =
        input == 0 ? equirectPanorama() : (input == 1 ? cubePanorama() : cylinderPanorama());
    QVERIFY(pano);
    GlPanoViewer viewer;
    viewer.resize(viewWidth, viewHeight);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama(pano);
    viewer.setProjection(Projection(projection), ProjectionUnknown, 1.0);
    viewer.setFovMode(FovModeHorizontal);
    viewer.setFov(fov, true);
    viewer.setPan(pan);
    viewer.setTilt(tilt);
    const QImage frame = settledFrame(viewer);
    QCOMPARE(frame.size(), QSize(viewWidth, viewHeight));
    void* expectedPainter = painter == "equicyl" ? static_cast<void*>(viewer.equiCylPainter)
                                                 : static_cast<void*>(viewer.remapPainter);
    QCOMPARE(viewer.lastPainter, expectedPainter);
    // The reference renders a cube view from the equirectangular source: it
    // must show the same scene. The view is the viewer's after its limits.
    const QImage reference =
        input == 2 ? engineView(pano->image, Projection(projection), viewer.hFov(), viewer.view.pan, viewer.view.tilt,
                                new MrxRemapActionCylindrical(120), false)
                   : engineView(equirectPanorama()->image, Projection(projection), viewer.hFov(), viewer.view.pan,
                                viewer.view.tilt, new MrxRemapActionEquirectangular(360), true);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    saveScreenshot(frame, QStringLiteral("viewer-") + name);
    saveScreenshot(reference, QStringLiteral("engine-") + name);
    const FrameDifference d = difference(frame, reference);
    // Bilinear texture lookup against the engine's Catmull-Rom kernel: small
    // differences everywhere, large ones only along the thin grid lines (about
    // 8 percent of the frame). Sampling half a pixel off gives a mean above 6,
    // a turn or mirror of the view one above 40.
    QVERIFY2(d.mean < 4 && d.largeShare < 0.045,
             qPrintable(QStringLiteral("mean %1, large %2").arg(d.mean).arg(d.largeShare)));
}

void TestGlPanoViewer::flatMatchesRemapEngine()
{
    const QSharedPointer<VsrPanorama> pano = flatPanorama();
    GlPanoViewer viewer;
    viewer.resize(viewWidth, viewHeight);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama(pano);
    viewer.setFovRange(1, 1000, false);
    // At a field of view of 100 the image height fills the viewport height.
    viewer.setFov(100, true);
    viewer.setPan(0);
    viewer.setTilt(0);
    const QImage frame = settledFrame(viewer);
    QCOMPARE(viewer.lastPainter, static_cast<void*>(viewer.flatPainter));
    // The same as a plane seen through a rectilinear view: the image spans
    // 2 x 240 = 480 viewport pixels across its 90-degree rectilinear width.
    const double hfov = 2 * std::atan(double(viewWidth) / (2.0 * viewHeight)) * 180 / M_PI;
    const QImage reference =
        engineView(pano->image, ProjectionRectilinear, hfov, 0, 0, new MrxRemapActionRectilinear(90), false);
    saveScreenshot(frame, QStringLiteral("viewer-flat"));
    saveScreenshot(reference, QStringLiteral("engine-flat"));
    const FrameDifference d = difference(frame, reference);
    QVERIFY2(d.mean < 4 && d.largeShare < 0.045,
             qPrintable(QStringLiteral("mean %1, large %2").arg(d.mean).arg(d.largeShare)));
}

void TestGlPanoViewer::projectionBlendMatchesRemapEngine()
{
    GlPanoViewer viewer;
    viewer.resize(viewWidth, viewHeight);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama(equirectPanorama());
    viewer.setFov(120, true);
    viewer.setPan(-30);
    viewer.setTilt(15);
    // Halfway through a change from stereographic to rectilinear.
    viewer.setProjection(ProjectionRectilinear, ProjectionStereo, 0.4);
    const QImage frame = settledFrame(viewer);
    QCOMPARE(viewer.lastPainter, static_cast<void*>(viewer.remapPainter));
    MrxRemap remap;
    auto* combine = new MrxRemapActionCombine();
    combine->first = MrxRemapAction::getProjectionAction(ProjectionRectilinear, 90, 1);
    combine->second = MrxRemapAction::getProjectionAction(ProjectionStereo, 90, 1);
    combine->f = 0.4f;
    combine->updateHFov(float(viewer.hFov()));
    remap.addAction(combine);
    auto* rotate = new MrxRemapActionRotate(0, 0, 0);
    rotate->setIdentity();
    rotate->rotY(float(-viewer.view.pan));
    rotate->rotX(float(-viewer.view.tilt));
    remap.addAction(rotate);
    remap.addAction(new MrxRemapActionEquirectangular(360));
    QSharedPointer<ZqImage> destination = QSharedPointer<ZqImage>::create();
    destination->init(viewWidth, viewHeight, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    remap.setSource(0, equirectPanorama()->image, true);
    remap.setDestination(0, destination);
    remap.sourceWraps = true;
    remap.prepare();
    VsrPanorama::executeRempapping({}, remap);
    const QImage reference = destination->toQImage().convertToFormat(QImage::Format_RGB32);
    saveScreenshot(frame, QStringLiteral("viewer-blend"));
    saveScreenshot(reference, QStringLiteral("engine-blend"));
    const FrameDifference d = difference(frame, reference);
    QVERIFY2(d.mean < 4 && d.largeShare < 0.045,
             qPrintable(QStringLiteral("mean %1, large %2").arg(d.mean).arg(d.largeShare)));
}

void TestGlPanoViewer::lockedTileFallsBackToCoarserLevel()
{
    const QSharedPointer<VsrPanorama> pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(PanoTypeEquirectangular);
    pano->image = equirectImage(4096);
    auto* image = qobject_cast<ZqTiledImage*>(pano->image.data());
    QVERIFY(image && image->levelCount() >= 3);
    GlPanoViewer viewer;
    viewer.resize(viewWidth, viewHeight);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama(pano);
    viewer.setFov(30, true);
    viewer.setPan(0);
    viewer.setTilt(0);
    // The finest tile under the view centre, with its lock held by the test.
    ZqImageTileLevel* level0 = image->level(0);
    const int column = int(level0->width / 2 / 512);
    const int row = int(level0->height / 2 / 512);
    const QSharedPointer<ZqImageTile> tile = image->getTileSPtr(int(level0->firstTile) + column + row * int(level0->widthTiles));
    QVERIFY(tile);
    const QSharedPointer<QMutex> mutex = tile->tileMutex();
    mutex->lock();
    QImage frame;
    for (int i = 0; i < 4; ++i)
        frame = viewer.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // Frames complete; the locked tile's record waits without a texture while
    // the coarser tiles under it are drawn.
    {
        QMutexLocker locker(&viewer.tileImages[0].mutex);
        const QSharedPointer<ZqImageTileGl> record = viewer.tileImages[0].tiles.value(tile->index);
        QVERIFY(record);
        QCOMPARE(record->texture, GLuint(0));
        bool coarserUploaded = false;
        for (const QSharedPointer<ZqImageTileGl>& other : std::as_const(viewer.tileImages[0].tiles))
            coarserUploaded |= other->uploaded && other->tile->index >= int(image->level(1)->firstTile);
        QVERIFY(coarserUploaded);
    }
    const QRgb centre = frame.pixel(viewWidth / 2, viewHeight / 2);
    QVERIFY2(qRed(centre) > 180 && qGreen(centre) < 80, "the red disc ahead shows from a coarser level");
    mutex->unlock();
    frame = settledFrame(viewer);
    QMutexLocker locker(&viewer.tileImages[0].mutex);
    QVERIFY(viewer.tileImages[0].tiles.value(tile->index)->uploaded);
}

void TestGlPanoViewer::loadsOnlyTilesInView()
{
    const QSharedPointer<VsrPanorama> pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(PanoTypeEquirectangular);
    pano->image = equirectImage(4096);
    auto* image = qobject_cast<ZqTiledImage*>(pano->image.data());
    GlPanoViewer viewer;
    viewer.resize(viewWidth, viewHeight);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama(pano);
    viewer.setFov(20, true);
    viewer.setPan(90);
    viewer.setTilt(0);
    settledFrame(viewer);
    // A 20-degree view at 320 pixels needs about 16 pixels per degree, level 0
    // of a 4096 image (11 per degree is too coarse); it covers 20 x 15 degrees,
    // at most 2 x 2 of the 8 x 4 finest tiles, all to the left of the image centre.
    QMutexLocker locker(&viewer.tileImages[0].mutex);
    int finest = 0;
    for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(viewer.tileImages[0].tiles)) {
        int column = 0;
        int row = 0;
        int level = 0;
        image->findTileLevel(record->tile->index, &column, &row, &level);
        if (level == 0) {
            ++finest;
            QVERIFY2(column >= 1 && column <= 3 && row >= 1 && row <= 2,
                     qPrintable(QStringLiteral("tile %1,%2").arg(column).arg(row)));
        }
    }
    QVERIFY(finest >= 1 && finest <= 4);
}

void TestGlPanoViewer::swappedTileComesBackThroughLoader()
{
    const QSharedPointer<VsrPanorama> pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(PanoTypeEquirectangular);
    pano->image = equirectImage(4096);
    auto* image = qobject_cast<ZqTiledImage*>(pano->image.data());
    GlPanoViewer viewer;
    viewer.resize(viewWidth, viewHeight);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.grabFramebuffer();
    // The loader thread is stopped so that its passes are driven by the test.
    QVERIFY(viewer.loader);
    viewer.loader->stopRequested = true;
    viewer.loader->wait();
    ZqImageTileLevel* level0 = image->level(0);
    const int index = int(level0->firstTile) + int(level0->width / 2 / 512) + int(level0->height / 2 / 512) * int(level0->widthTiles);
    ZqImageTile* tile = image->getTile(index);
    image->saveTile(tile);
    QCOMPARE(tile->state.load(), TileSwapped);
    viewer.setupPanorama(pano);
    viewer.setFov(30, true);
    viewer.setPan(0);
    viewer.setTilt(0);
    for (int i = 0; i < 3; ++i) {
        viewer.grabFramebuffer();
        QThreadPool::globalInstance()->waitForDone();
    }
    {
        QMutexLocker locker(&viewer.tileImages[0].mutex);
        const QSharedPointer<ZqImageTileGl> record = viewer.tileImages[0].tiles.value(index);
        QVERIFY(record && record->wanted);
        QCOMPARE(record->texture, GLuint(0));  // painting leaves swapped tiles to the loader
    }
    QCOMPARE(tile->state.load(), TileSwapped);
    QVERIFY(viewer.loader->loadPass());
    QCOMPARE(tile->state.load(), TileRestored);
    viewer.grabFramebuffer();
    QThreadPool::globalInstance()->waitForDone();
    viewer.grabFramebuffer();
    QMutexLocker locker(&viewer.tileImages[0].mutex);
    QVERIFY(viewer.tileImages[0].tiles.value(index)->uploaded);
}

void TestGlPanoViewer::startsAtMostHundredTilesPerFrame()
{
    // 8192 x 4096: 128 tiles at level 0 and 32 at level 1, all with pixels in memory.
    const QSharedPointer<VsrPanorama> pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(PanoTypeEquirectangular);
    QSharedPointer<ZqImage> image = VsrPanorama::newImage();
    image->init(8192, 4096, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < 4096; y += 512)
        for (int x = 0; x < 8192; x += 512)
            image->setPixel(x, y, 1, 1, 1, 1);
    image->buildPyramid({});
    image->loadState = 3;
    pano->image = image;
    auto* tiled = qobject_cast<ZqTiledImage*>(image.data());
    GlPanoViewer viewer;
    viewer.resize(64, 64);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama(pano);
    viewer.grabFramebuffer();
    QThreadPool::globalInstance()->waitForDone();
    viewer.makeCurrent();
    viewer.releaseAllTextures();
    {
        QMutexLocker locker(&viewer.tileImages[0].mutex);
        const int finer = int(tiled->level(2)->firstTile);
        for (int index = 0; index < finer; ++index) {
            auto record = QSharedPointer<ZqImageTileGl>::create(tiled->getTileSPtr(index));
            record->wanted = true;
            viewer.tileImages[0].tiles.insert(index, record);
        }
        QCOMPARE(viewer.tileImages[0].tiles.size(), 160);
    }
    bool changed = false;
    viewer.bindMultiresTiles(changed);
    QVERIFY(changed);
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(viewer.countTileTextures(), 100);
    changed = false;
    viewer.bindMultiresTiles(changed);
    QVERIFY(changed);
    QCOMPARE(viewer.countTileTextures(), 160);
    viewer.doneCurrent();
}

void TestGlPanoViewer::placeholderWhenNothingToShow()
{
    GlPanoViewer viewer;
    viewer.resize(viewWidth, viewHeight);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama({});
    QCOMPARE(viewer.shownPanorama(), getHolodeckPano());
    QSignalSpy spy(&viewer, &GlPanoViewer::changed);
    viewer.setupPanorama({});
    QCOMPARE(spy.count(), 0);
    // A panorama whose image has no size is not shown either.
    auto empty = QSharedPointer<VsrPanorama>::create();
    empty->setPanoType(PanoTypeEquirectangular);
    empty->image = VsrPanorama::newImage();
    viewer.setupPanorama(empty);
    QCOMPARE(viewer.shownPanorama(), getHolodeckPano());
    viewer.setFov(100, true);
    viewer.setPan(45);
    viewer.setTilt(20);
    const QImage frame = settledFrame(viewer);
    saveScreenshot(frame, QStringLiteral("placeholder"));
    QCOMPARE(viewer.lastPainter, static_cast<void*>(viewer.remapPainter));
    int lit = 0;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4)
            lit += qGray(frame.pixel(x, y)) > 20 ? 1 : 0;
    QVERIFY2(lit > frame.width() * frame.height() / 16 / 2, "the placeholder grid fills the view");
}

void TestGlPanoViewer::shaderHeadersFollowContext()
{
    GlPanoViewer viewer;
    viewer.resize(100, 100);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.grabFramebuffer();
    const bool es = viewer.context()->isOpenGLES();
    QCOMPARE(viewer.vertexHeader(), QStringList{es ? "#version 100" : "#version 110"});
    QCOMPARE(viewer.fragmentHeader().first(), es ? QString("#version 100") : QString("#version 120"));
    QVERIFY(viewer.textureProgram && viewer.textureProgram->isLinked());
    QVERIFY(viewer.stippleProgram && viewer.stippleProgram->isLinked());
    QVERIFY(viewer.colorVertex3DProgram && viewer.colorVertex3DProgram->isLinked());
    QVERIFY(viewer.loader && viewer.loader->isRunning());
    QVERIFY(!viewer.noGLFunctions());
    QCOMPARE(viewer.checkGLErrors(), 0);
}

void TestGlPanoViewer::screenProfileFromRootWindow()
{
    const QByteArray p3 = ZqImage::getIccProfile(ProfileDisplayP3);
    QVERIFY(!p3.isEmpty());
    QVERIFY(zqX11RootIccProfile().isEmpty());
    QVERIFY(setRootProfile(p3));
    QCOMPARE(zqX11RootIccProfile(), p3);
    GlPanoViewer viewer;
    viewer.resize(200, 100);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.grabFramebuffer();
    QCOMPARE(viewer.screenIccProfile, p3);
    // Without the property the setting names the profile file; without either, sRGB (empty).
    QVERIFY(setRootProfile({}));
    QVERIFY(zqX11RootIccProfile().isEmpty());
    const QString path = QDir::temp().filePath(QStringLiteral("screen.icc"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ZqImage::getIccProfile(ProfileAdobeRGB));
    file.close();
    settings.setValue(QStringLiteral("viewer/screenprofile"), path);
    QCOMPARE(zqScreenIccProfile(&viewer), ZqImage::getIccProfile(ProfileAdobeRGB));
    settings.remove(QStringLiteral("viewer/screenprofile"));
    QVERIFY(zqScreenIccProfile(&viewer).isEmpty());
}

void TestGlPanoViewer::colourManaged_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("tagged");
    QTest::newRow("saturated red") << QColor(230, 40, 30) << true;
    QTest::newRow("saturated green") << QColor(40, 200, 60) << true;
    QTest::newRow("mid grey") << QColor(128, 128, 128) << true;
    QTest::newRow("untagged shows as stored") << QColor(230, 40, 30) << false;
}

void TestGlPanoViewer::colourManaged()
{
    QFETCH(QColor, colour);
    QFETCH(bool, tagged);
    const QByteArray adobe = ZqImage::getIccProfile(ProfileAdobeRGB);
    const QSharedPointer<VsrPanorama> pano = uniformPanorama(colour, tagged ? adobe : QByteArray());
    GlPanoViewer viewer;
    viewer.resize(64, 64);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama(pano);
    QVERIFY(viewer.screenIccProfile.isEmpty());  // an sRGB screen
    const QImage frame = settledFrame(viewer);
    const QRgb shown = frame.pixel(32, 32);
    uchar expected[4] = {uchar(colour.red()), uchar(colour.green()), uchar(colour.blue()), 255};
    if (tagged) {
        cmsHPROFILE source = cmsOpenProfileFromMem(adobe.constData(), cmsUInt32Number(adobe.size()));
        cmsHPROFILE target = cmsCreate_sRGBProfile();
        cmsHTRANSFORM transform =
            cmsCreateTransform(source, TYPE_RGBA_8, target, TYPE_RGBA_8, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA);
        uchar input[4] = {expected[0], expected[1], expected[2], 255};
        cmsDoTransform(transform, input, expected, 1);
        cmsDeleteTransform(transform);
        cmsCloseProfile(source);
        cmsCloseProfile(target);
    }
    // One level for the texture filter and GL's rounding.
    const int error = std::max({std::abs(qRed(shown) - expected[0]), std::abs(qGreen(shown) - expected[1]),
                                std::abs(qBlue(shown) - expected[2])});
    QVERIFY2(error <= 1, qPrintable(QStringLiteral("shown %1 %2 %3, expected %4 %5 %6")
                                        .arg(qRed(shown))
                                        .arg(qGreen(shown))
                                        .arg(qBlue(shown))
                                        .arg(expected[0])
                                        .arg(expected[1])
                                        .arg(expected[2])));
    if (tagged && colour.red() != colour.green())
        QVERIFY2(std::abs(qRed(shown) - colour.red()) + std::abs(qGreen(shown) - colour.green()) > 10,
                 "a saturated Adobe RGB colour differs from the same numbers in sRGB");
}

void TestGlPanoViewer::overlayPolygonAtItsDirection_data()
{
    QTest::addColumn<double>("pan");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<bool>("partlyBehind");
    QTest::newRow("up and to the left") << 35.0 << 20.0 << false;
    QTest::newRow("down and to the right") << -5.0 << -15.0 << false;
    QTest::newRow("crossing the view edge") << 60.0 << 0.0 << true;
}

void TestGlPanoViewer::overlayPolygonAtItsDirection()
{
    QFETCH(double, pan);
    QFETCH(double, tilt);
    QFETCH(bool, partlyBehind);
    OverlayViewer viewer;
    viewer.resize(viewWidth, viewHeight);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setupPanorama(equirectPanorama());
    viewer.setFov(90, true);
    viewer.setPan(20);
    viewer.setTilt(10);
    const double s = partlyBehind ? 30 : 3;
    // A square of directions around (pan, tilt); the crossing one reaches far out of the view.
    viewer.polygon = {direction(pan + s, tilt - s), direction(pan - s, tilt - s), direction(pan - s, tilt + s),
                      direction(pan + s, tilt + s)};
    const QImage frame = settledFrame(viewer);
    saveScreenshot(frame, QStringLiteral("overlay-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    int count = 0;
    const QPointF drawn = magentaCentre(frame, &count);
    QVERIFY(count > 20);
    if (partlyBehind) {
        // Only the part inside the view is filled: it touches the left edge and nothing else of it is lost.
        const QPointF left = engineScreenPoint(pan - s, tilt, viewer);
        QVERIFY(left.x() > 0 && left.x() < viewWidth);
        QVERIFY(qRed(frame.pixel(1, viewHeight / 2)) > 240 || qRed(frame.pixel(1, viewHeight / 2 - 5)) > 240);
        return;
    }
    // A small square: its fill's centre lies at the projection of its centre direction.
    const QPointF expected = engineScreenPoint(pan, tilt, viewer);
    QVERIFY2(QLineF(drawn, expected).length() < 1.5,
             qPrintable(QStringLiteral("drawn %1,%2 expected %3,%4")
                            .arg(drawn.x())
                            .arg(drawn.y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

void TestGlPanoViewer::overlayGridAndMarker()
{
    OverlayViewer viewer;
    viewer.resize(400, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    const QSharedPointer<VsrPanorama> pano = uniformPanorama(QColor(255, 255, 255), {});
    viewer.setupPanorama(pano);
    viewer.gridDivisions = 1;
    const QImage frame = settledFrame(viewer);
    saveScreenshot(frame, QStringLiteral("overlay-grid"));
    // Cell 200: red centre lines, blue lines 200 pixels off centre (only x = 0 fits on screen), the
    // dashed marker over the middle of the vertical centre line.
    auto isRed = [&](int x, int y) { const QRgb p = frame.pixel(x, y); return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    auto isBlue = [&](int x, int y) { const QRgb p = frame.pixel(x, y); return qBlue(p) > 200 && qRed(p) < 60; };
    QVERIFY(isRed(50, 300 - 1 - 150) || isRed(50, 300 - 150));
    QVERIFY(isBlue(0, 40) || isBlue(399, 40));
    QVERIFY(!isBlue(100, 40) && !isBlue(300, 40));
    // A line on a pixel edge lands on either neighbour.
    int dashes = 0;
    for (int x : {199, 200}) {
        int black = 0;
        for (int y = 0; y < 300; ++y) {
            const QRgb p = frame.pixel(x, y);
            black += qRed(p) < 30 && qGreen(p) < 30 && qBlue(p) < 30 ? 1 : 0;
        }
        dashes = std::max(dashes, black);
    }
    QVERIFY2(dashes > 100 && dashes < 200, qPrintable(QString::number(dashes)));
}

// Widgets that draw with GL need a real display (Xvfb here): the offscreen
// platform cannot compose a GL widget into its window.
int main(int argc, char** argv)
{
    VistrelTest::isolateEnvironment();
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestGlPanoViewer tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_glpanoviewer.moc"
