// Remap engine, chain steps and shader text. Geometry is checked by known
// directions, by round trips through every projection, and against hugin's
// nona on the same parameters.
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

#include "remap/mrxremap.h"
#include "remap/steps/mrxremapactionangularmap.h"
#include "remap/steps/mrxremapactioncombine.h"
#include "remap/steps/mrxremapactioncropcircle.h"
#include "remap/steps/mrxremapactioncubemap.h"
#include "remap/steps/mrxremapactioncubestrip.h"
#include "remap/steps/mrxremapactioncylindrical.h"
#include "remap/steps/mrxremapactionequirectangular.h"
#include "remap/steps/mrxremapactionfeathersquare.h"
#include "remap/steps/mrxremapactionfisheye.h"
#include "remap/steps/mrxremapactionmercator.h"
#include "remap/steps/mrxremapactionmirrorball.h"
#include "remap/steps/mrxremapactionrectilinear.h"
#include "remap/steps/mrxremapactionrotate.h"
#include "remap/steps/mrxremapactionsphere.h"
#include "remap/steps/mrxremapactionstereographic.h"
#include "vistreltest.h"

#include "cancelatprogress.h"
#include "equirectpattern.h"
#include "panoremap/vsrpanorama.h"
#include "zqprogress.h"
#include "zqresample.h"
#include "zqtiledlevelimage.h"

namespace {

// A fresh image each call; the pattern of each width is drawn once.
QSharedPointer<ZqImage> makeEquirect(int width)
{
    static QHash<int, QSharedPointer<ZqImage>> patterns;
    QSharedPointer<ZqImage>& pattern = patterns[width];
    if (!pattern) {
        pattern = QSharedPointer<ZqImage>::create();
        paintEquirect(*pattern, width, ripplePatternColor);
    }
    auto image = QSharedPointer<ZqImage>::create();
    image->init(width, width / 2, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    image->copyFrom(pattern, 0, 0, -1, -1, 0, 0);
    image->loadState = 3;
    return image;
}

QSharedPointer<ZqImage> blank(int width, int height, ZqColor fill = ZqColor(0, 0, 0, 0))
{
    auto image = QSharedPointer<ZqImage>::create();
    image->init(width, height, ZqImageFormat8, fill);
    return image;
}

// Runs a chain: destination projection, optional rotation, source projection.
void runChain(MrxRemap& remap, QSharedPointer<ZqImage> source, QSharedPointer<ZqImage> destination,
              bool sourceWraps, QSharedPointer<ZqProgress> progress = {})
{
    remap.setSource(0, source, true);
    remap.setDestination(0, destination);
    remap.sourceWraps = sourceWraps;
    remap.prepare();
    VsrPanorama::executeRempapping(progress, remap);
}

struct Difference
{
    double mean = 0;
    int count = 0;
};

// Mean absolute channel difference (0 to 255) over the pixels both images cover.
Difference compare(ZqImage* a, ZqImage* b)
{
    Difference d;
    double sum = 0;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            const QRgb p = a->pixelRgb(x, y);
            const QRgb q = b->pixelRgb(x, y);
            if (qAlpha(p) < 255 || qAlpha(q) < 255)
                continue;
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            ++d.count;
        }
    d.mean = d.count ? sum / (3.0 * d.count) : 0.0;
    return d;
}

// Sets the source position directly: lets the tests drive the engine's edge handling.
class FixedSource : public MrxRemapAction
{
public:
    FixedSource(double u, double v, float weight) : u(u), v(v), w(weight) {}
    bool execute(MrxRemapperState* state) override
    {
        state->src[0] = u;
        state->src[1] = v;
        state->weight = w;
        state->stage = 3;
        return true;
    }
    double u, v;
    float w;
};

// The engine's result computed one pixel at a time through the image's own
// block filter, as the engine sampled before it read source tiles directly:
// the engine's faster paths must give the same bits.
void referenceRemap(MrxRemap& remap, ZqImage* destination)
{
    const QSize d = remap.destinationSize();
    const QSize s = remap.sourceSize();
    MrxRemapperState state;
    state.dstFace = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            state.stage = 1;
            state.weight = 1.0f;
            state.dst[0] = (x + 0.5) / d.width() * 2.0 - 1.0;
            state.dst[1] = ((y + 0.5) / d.height() * 2.0 - 1.0) / double(remap.destinationAspect);
            bool ok = true;
            for (MrxRemapAction* action : remap.actions())
                if (!(ok = action->execute(&state)))
                    break;
            if (!ok)
                continue;
            float sx = float(s.width() * (state.src[0] * 0.5 + 0.5));
            float sy = float(s.height() * (double(remap.sourceAspect) * (state.src[1] * 0.5) + 0.5));
            if (remap.sourceWraps) {
                if (sx < 0.0f)
                    sx += float(s.width());
                if (sx >= float(s.width()))
                    sx -= float(s.width());
            }
            if (!(sx >= 0.0f && sx <= float(s.width()) && sy >= 0.0f && sy <= float(s.height())))
                continue;
            ZqImage* source = remap.source(state.srcFace).data();
            sx -= 0.5f;
            sy -= 0.5f;
            const int ix0 = int(std::floor(sx)) - 1;
            const int iy0 = int(std::floor(sy)) - 1;
            float wx[4], wy[4];
            for (int k = 0; k < 4; ++k) {
                wx[k] = Catrom(float(ix0 + k) - sx, 2.0f);
                wy[k] = Catrom(float(iy0 + k) - sy, 2.0f);
            }
            const ZqColor c = source->filter(ix0, iy0, 4, 4, wx, wy, false, nullptr);
            const float alpha = c.a * state.weight;
            if (alpha <= 0.0f)
                continue;
            if (alpha >= 1.0f) {
                destination->setPixelGamma(x, y, c.r, c.g, c.b, alpha);
                continue;
            }
            const ZqColor o = destination->pixelGamma(x, y);
            const float w = alpha * alpha;
            const float keep = o.a * (1.0f - w);
            const float A = w + keep;
            float r = c.r * w + o.r * keep, g = c.g * w + o.g * keep, b = c.b * w + o.b * keep;
            if (A > 0.0f) {
                r /= A;
                g /= A;
                b /= A;
            }
            destination->setPixelGamma(x, y, r, g, b, A);
        }
}

MrxRemapAction* stepFor(const QString& name, float fov)
{
    if (name == "equi") return new MrxRemapActionEquirectangular(fov);
    if (name == "cylinder") return new MrxRemapActionCylindrical(fov);
    if (name == "rectilinear") return new MrxRemapActionRectilinear(fov);
    if (name == "stereo") return new MrxRemapActionStereographic(fov);
    if (name == "fisheye") return new MrxRemapActionFisheye(fov);
    if (name == "mirrorball") return new MrxRemapActionMirrorBall(1.0);
    if (name == "angular") return new MrxRemapActionAngularMap(1.0);
    if (name == "sphere") return new MrxRemapActionSphere();
    if (name == "cubestrip") return new MrxRemapActionCubeStrip();
    return nullptr;
}
} // namespace

class TestMrxRemap : public QObject
{
    Q_OBJECT
private slots:
    void directions_data();
    void directions();
    void cubeMapFaces();
    void factory();
    void fovModes();
    void normAngleValues();
    void rotation();
    void cropAndFeather_data();
    void cropAndFeather();
    void tileRanges_data();
    void tileRanges();
    void sourceEdges_data();
    void sourceEdges();
    void partialWeightBlends();
    void identityMapping();
    void sameBitsAsImageFilter_data();
    void sameBitsAsImageFilter();
    void roundTrip_data();
    void roundTrip();
    void footprintLimitsTiles();
    void cancelStopsBetweenTiles();
    void shaderText();
    void shaderCompiles_data();
    void shaderCompiles();
    void matchesNona_data();
    void matchesNona();

private:
    // The source pictures nona reads, one file per source kind, written by the
    // first row that needs it and only read after that.
    QTemporaryDir nonaSources;
    QHash<QString, QString> nonaSourceFiles;
};

void TestMrxRemap::directions_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<float>("fov");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("dz");
    QTest::addColumn<bool>("inverts");
    const double s = std::sqrt(0.5);
    // Plane centre looks ahead; known points of each projection.
    QTest::newRow("equi centre") << "equi" << 360.f << 0.0 << 0.0 << 0.0 << 0.0 << -1.0 << true;
    QTest::newRow("equi right") << "equi" << 360.f << 0.5 << 0.0 << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("equi up") << "equi" << 360.f << 0.0 << -0.5 << 0.0 << 1.0 << 0.0 << false;
    QTest::newRow("equi 45 up") << "equi" << 360.f << 0.0 << -0.25 << 0.0 << s << -s << true;
    QTest::newRow("vr180 right") << "equi" << 180.f << 1.0 << 0.0 << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("cylinder right") << "cylinder" << 360.f << 0.5 << 0.0 << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("cylinder 45 down") << "cylinder" << 360.f << 0.0 << 1.0 / M_PI << 0.0 << -s << -s << true;
    QTest::newRow("rect 90 right edge") << "rectilinear" << 90.f << 1.0 << 0.0 << s << 0.0 << -s << true;
    QTest::newRow("rect 90 top") << "rectilinear" << 90.f << 0.0 << -1.0 << 0.0 << s << -s << true;
    QTest::newRow("stereo 180 edge") << "stereo" << 180.f << 1.0 << 0.0 << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("fisheye 180 edge") << "fisheye" << 180.f << 1.0 << 0.0 << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("fisheye 180 below") << "fisheye" << 180.f << 0.0 << 0.5 << 0.0 << -s << -s << true;
    QTest::newRow("sphere rim") << "sphere" << 0.f << 1.0 << 0.0 << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("sphere half") << "sphere" << 0.f << 0.0 << -0.5 << 0.0 << 0.5 << -std::sqrt(0.75) << true;
    QTest::newRow("mirror ball rim") << "mirrorball" << 0.f << 1.0 << 0.0 << 0.0 << 0.0 << 1.0 << false;
    QTest::newRow("mirror ball side") << "mirrorball" << 0.f << s << 0.0 << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("angular side") << "angular" << 0.f << 0.5 << 0.0 << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("angular up") << "angular" << 0.f << 0.0 << -0.25 << 0.0 << s << -s << true;
    QTest::newRow("cube strip centre") << "cubestrip" << 0.f << 0.0 << 0.0 << -s << s << 0.0 << false;
    QTest::newRow("cube strip front") << "cubestrip" << 0.f << 0.0 << -5.0 << 0.0 << 0.0 << -1.0 << true;
    QTest::newRow("cube strip down") << "cubestrip" << 0.f << 0.5 << 5.0 << std::sqrt(0.2) << -std::sqrt(0.8) << 0.0 << true;
}

void TestMrxRemap::directions()
{
    QFETCH(QString, step);
    QFETCH(float, fov);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, dz);
    QFETCH(bool, inverts);
    std::unique_ptr<MrxRemapAction> action(stepFor(step, fov));
    MrxRemapperState state;
    state.dst[0] = x;
    state.dst[1] = y;
    QVERIFY(action->execute(&state));
    QCOMPARE(state.stage, 2);
    QVERIFY2(std::fabs(state.direction[0] - dx) < 1e-5 && std::fabs(state.direction[1] - dy) < 1e-5
                 && std::fabs(state.direction[2] - dz) < 1e-5,
             qPrintable(QString("%1 %2 %3").arg(state.direction[0]).arg(state.direction[1]).arg(state.direction[2])));
    if (!inverts)
        return;
    QVERIFY(action->execute(&state));
    QCOMPARE(state.stage, 3);
    QVERIFY2(std::fabs(state.src[0] - x) < 1e-5 && std::fabs(state.src[1] - y) < 1e-5,
             qPrintable(QString("%1 %2").arg(state.src[0]).arg(state.src[1])));
}

void TestMrxRemap::cubeMapFaces()
{
    MrxRemapActionCubeMap cube;
    // Every face: centre direction, and a plane point maps back to itself.
    const float centres[6][3] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int face = 0; face < 6; ++face) {
        MrxRemapperState state;
        state.dstFace = face;
        QVERIFY(cube.execute(&state));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(state.direction[i], centres[face][i]);
        state.stage = 1;
        state.dst[0] = 0.3;
        state.dst[1] = -0.6;
        cube.execute(&state);
        cube.execute(&state);
        QCOMPARE(state.srcFace, face);
        QVERIFY(std::fabs(state.src[0] - 0.3) < 1e-6 && std::fabs(state.src[1] + 0.6) < 1e-6);
    }
    // The top edge of the front face meets the bottom edge of the up face.
    MrxRemapperState state;
    state.dstFace = 0;
    state.dst[0] = 0.2;
    state.dst[1] = -0.999;
    cube.execute(&state);
    state.direction[1] += 0.01f;
    cube.execute(&state);
    QCOMPARE(state.srcFace, 4);
    QVERIFY(std::fabs(state.src[0] - 0.2) < 0.02 && state.src[1] > 0.97);
    // Ties: front/right goes right, front/up goes up.
    const float s = std::sqrt(0.5f);
    MrxRemapperState tie;
    tie.stage = 2;
    tie.direction[0] = s;
    tie.direction[2] = -s;
    cube.execute(&tie);
    QCOMPARE(tie.srcFace, 1);
    QCOMPARE(tie.src[0], -1.0);
    tie.stage = 2;
    tie.direction[0] = 0;
    tie.direction[1] = s;
    cube.execute(&tie);
    QCOMPARE(tie.srcFace, 4);
    QCOMPARE(tie.src[1], 1.0);
}

void TestMrxRemap::factory()
{
    for (Projection p : {ProjectionCubemap, ProjectionVideo3x2, ProjectionKeep, Projection(18)})
        QVERIFY(!MrxRemapAction::getProjectionAction(p, 90, 1));
    std::unique_ptr<MrxRemapAction> flat(MrxRemapAction::getProjectionAction(ProjectionFlat, 90, 1));
    std::unique_ptr<MrxRemapAction> mercator(MrxRemapAction::getProjectionAction(ProjectionMercator, 50, 1));
    auto* a = dynamic_cast<MrxRemapActionMercator*>(flat.get());
    auto* b = dynamic_cast<MrxRemapActionMercator*>(mercator.get());
    QVERIFY(a && b);
    QCOMPARE(a->k, b->k);
    QCOMPARE(a->fov, 360.0f);
    std::unique_ptr<MrxRemapAction> ball(MrxRemapAction::getProjectionAction(ProjectionMirrorball, 90, 0));
    auto* m = dynamic_cast<MrxRemapActionMirrorBall*>(ball.get());
    QVERIFY(m);
    QCOMPARE(m->a, 1.0f);
    QCOMPARE(m->invA, 1.0f);
    std::unique_ptr<MrxRemapAction> vr(MrxRemapAction::getProjectionAction(ProjectionVr180Stereo, 30, 1));
    QCOMPARE(dynamic_cast<MrxRemapActionEquirectangular*>(vr.get())->fov, 180.0f);
    // The empty chain's factor is 1; a 90 degree view w pixels wide needs an
    // equirectangular source pi/2 w pixels high for one source pixel per pixel.
    MrxRemap remap;
    QCOMPARE(remap.scalingFactor(), 1.0f);
    remap.addAction(new MrxRemapActionRectilinear(90));
    remap.addAction(new MrxRemapActionEquirectangular(360));
    QVERIFY(std::fabs(remap.scalingFactor() - M_PI / 2) < 1e-6);
}

void TestMrxRemap::fovModes()
{
    MrxRemapActionRectilinear rect(10);
    rect.updateFovMode(60, FovModeHorizontal, QSize(2000, 1000));
    QCOMPARE(rect.fov, 60.0f);
    rect.updateFovMode(60, FovModeMax, QSize(2000, 1000));
    QCOMPARE(rect.fov, 60.0f);
    rect.updateFovMode(60, FovModeVertical, QSize(2000, 1000));
    QVERIFY(std::fabs(rect.fov - 2 * std::atan(2 * std::tan(M_PI / 6)) * 180 / M_PI) < 1e-3);
    MrxRemapActionFisheye fish(10);
    fish.updateFovMode(100, FovModeDiagonal, QSize(3, 4));
    QVERIFY(std::fabs(fish.fov - 60.0f) < 1e-4);
    MrxRemapActionCombine blend;
    blend.first = new MrxRemapActionRectilinear(10);
    blend.second = new MrxRemapActionFisheye(10);
    blend.f = 0.25f;
    QVERIFY(std::fabs(blend.convertFoV(100, 0.6f) - (0.25f * blend.first->convertFoV(100, 0.6f) + 0.75f * 60.0f)) < 1e-4);
}

void TestMrxRemap::normAngleValues()
{
    QCOMPARE(normAngle(540), 180.0);
    QCOMPARE(normAngle(-180), 180.0);
    QCOMPARE(normAngle(-181), 179.0);
    QCOMPARE(normAngle(190), -170.0);
    QVERIFY(std::fabs(normAngle(359.5) + 0.5) < 1e-9);
    QCOMPARE(normAngle(0), 0.0);
}

void TestMrxRemap::rotation()
{
    MrxRemapActionRotate r(0, 0, 0);
    r.rotZ(30);
    r.rotX(20);
    QVERIFY(std::fabs(r.m[0] - 0.8660254f) < 1e-5 && std::fabs(r.m[1] - 0.4698463f) < 1e-5
            && std::fabs(r.m[2] - 0.1710101f) < 1e-5);
    // M times its inverse is the identity to float precision.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float v = 0;
            for (int k = 0; k < 3; ++k)
                v += r.m[i * 3 + k] * r.mInv[k * 3 + j];
            QVERIFY(std::fabs(v - (i == j ? 1.0f : 0.0f)) < 1e-6);
        }
    MrxRemapperState state;
    state.direction[2] = -1;
    r.execute(&state);
    QCOMPARE(state.direction[0], -r.m[2]);
    QCOMPARE(state.direction[2], -r.m[8]);
    r.executeInv(&state);
    QVERIFY(std::fabs(state.direction[2] + 1) < 1e-6);
    // The constructor applies roll, pitch and yaw in that order.
    MrxRemapActionRotate a(10, 20, 30);
    MrxRemapActionRotate b(0, 0, 0);
    b.rotZ(-30);
    b.rotX(20);
    b.rotY(-10);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(a.m[i], b.m[i]);
    MrxRemapActionRotate c(0, 0, 0);
    c.rotX(0.0f);
    QVERIFY(c.isIdentity());
    c.rotX(360.0f);
    QVERIFY(!c.isIdentity());
    // A mirror flips x and is undone by the inverse.
    MrxRemapActionRotate mirror(0, 0, 0);
    mirror.rotY(40);
    mirror.scale(1, 1, -1);
    MrxRemapperState s2;
    s2.direction[0] = 0.6f;
    s2.direction[2] = -0.8f;
    mirror.execute(&s2);
    mirror.executeInv(&s2);
    QVERIFY(std::fabs(s2.direction[0] - 0.6f) < 1e-6 && std::fabs(s2.direction[2] + 0.8f) < 1e-6);
}

void TestMrxRemap::cropAndFeather_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<float>("weight");
    QTest::newRow("circle inside") << "circle" << 0.85 << 0.0 << true << 0.3f;
    QTest::newRow("circle band") << "circle" << 0.0 << 0.95 << true << 0.5f;
    QTest::newRow("circle rim") << "circle" << 1.0 << 0.0 << false << 0.3f;
    QTest::newRow("circle no band") << "circle0" << 0.999 << 0.0 << true << 0.3f;
    QTest::newRow("circle no band rim") << "circle0" << 1.0 << 0.0 << false << 0.3f;
    QTest::newRow("square band") << "square" << 0.95 << 0.0 << true << 0.5f;
    QTest::newRow("square edge") << "square" << 1.0 << 0.0 << false << 0.3f;
    QTest::newRow("square inside") << "square" << 0.5 << 0.5 << true << 0.3f;
    QTest::newRow("square scaled") << "square a2" << 0.0 << 0.475 << true << 0.5f;
    QTest::newRow("rect outside") << "rect" << 0.0 << 0.3 << true << 0.5f;
}

void TestMrxRemap::cropAndFeather()
{
    QFETCH(QString, kind);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, kept);
    QFETCH(float, weight);
    std::unique_ptr<MrxRemapAction> step;
    if (kind == "circle")
        step.reset(new MrxRemapActionCropCircle(0.1f, 1.0f, 1.0f));
    else if (kind == "circle0")
        step.reset(new MrxRemapActionCropCircle(0.0f, 1.0f, 1.0f));
    else if (kind == "square")
        step.reset(new MrxRemapActionFeatherSquare(0.1f, ZqRectF(), 1.0f));
    else if (kind == "square a2")
        step.reset(new MrxRemapActionFeatherSquare(0.1f, ZqRectF(), 2.0f));
    else {
        ZqRectF rect;
        rect.setCoords(-0.5, -0.25, 0.5, 0.25);
        step.reset(new MrxRemapActionFeatherSquare(0.1f, rect, 1.0f));
    }
    // Both ends of a chain: the destination plane at stage 1, the source plane at stage 3.
    for (int stage : {1, 3}) {
        MrxRemapperState state;
        state.stage = stage;
        state.weight = 0.3f;  // an earlier step's weight stays for points fully inside
        (stage == 1 ? state.dst : state.src)[0] = x;
        (stage == 1 ? state.dst : state.src)[1] = y;
        QCOMPARE(step->execute(&state), kept);
        QCOMPARE(state.stage, stage);
        if (kept)
            QVERIFY2(std::fabs(state.weight - weight) < 1e-4, qPrintable(QString::number(state.weight)));
    }
}

void TestMrxRemap::tileRanges_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("cube");
    QTest::addColumn<int>("total");
    QTest::newRow("1000x500") << 1000 << 500 << false << 2;
    QTest::newRow("512x512") << 512 << 512 << false << 1;
    QTest::newRow("513x512") << 513 << 512 << false << 2;
    QTest::newRow("cube 600") << 600 << 600 << true << 24;
    QTest::newRow("empty") << 0 << 0 << false << 0;
}

void TestMrxRemap::tileRanges()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, cube);
    QFETCH(int, total);
    MrxRemap remap;
    remap.addAction(cube ? static_cast<MrxRemapAction*>(new MrxRemapActionCubeMap())
                         : new MrxRemapActionEquirectangular(360));
    remap.addAction(new MrxRemapActionEquirectangular(360));
    auto source = makeEquirect(64);
    QSharedPointer<ZqImage> faces[6];
    for (int k = 0; k < (cube ? 6 : 1); ++k) {
        faces[k] = blank(width, height);
        remap.setDestination(k, faces[k]);
    }
    remap.setSource(0, source, true);
    remap.sourceWraps = true;
    remap.prepare();
    QCOMPARE(remap.job()->getTotalTiles(), total);
    VsrPanorama::executeRempapping({}, remap);
    QCOMPARE(remap.job()->getCurrentTile(), total);
    // Every pixel of every face got written, including the 1 pixel wide last column.
    for (int k = 0; k < (cube ? 6 : 1); ++k)
        for (int x : {0, width - 1})
            for (int y : {0, height - 1})
                if (width > 0)
                    QCOMPARE(qAlpha(faces[k]->pixelRgb(x, y)), 255);
}

void TestMrxRemap::sourceEdges_data()
{
    QTest::addColumn<double>("u");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("written");
    QTest::newRow("right edge") << 1.0 << false << true;
    QTest::newRow("beyond") << 1.001 << false << false;
    QTest::newRow("beyond wraps") << 1.001 << true << true;
    QTest::newRow("left of edge wraps") << -1.00625 << true << true;
    QTest::newRow("left of edge") << -1.00625 << false << false;
    QTest::newRow("nan") << std::nan("") << true << false;
}

void TestMrxRemap::sourceEdges()
{
    QFETCH(double, u);
    QFETCH(bool, wraps);
    QFETCH(bool, written);
    // A source whose right half is white: a wrapped position just left of the
    // left edge (sx = -0.25) reads from the right edge.
    auto source = blank(80, 40, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 80; ++x)
            source->setPixel(x, y, 1, 1, 1, 1);
    auto destination = blank(4, 4);
    MrxRemap remap;
    remap.addAction(new FixedSource(u, 0.0, 1.0f));
    runChain(remap, source, destination, wraps);
    const QRgb p = destination->pixelRgb(1, 1);
    QCOMPARE(qAlpha(p) == 255, written);
    if (written && u < 0)
        QVERIFY2(qRed(p) > 200, qPrintable(QString::number(qRed(p))));
}

void TestMrxRemap::partialWeightBlends()
{
    // Effective alpha 0.5 over opaque black: colour times 0.25, alpha 1.
    auto source = QSharedPointer<ZqImage>::create();
    source->init(16, 16, ZqImageFormatFloat, ZqColor(0.8f, 0.4f, 0.2f, 1));
    auto destination = QSharedPointer<ZqImage>::create();
    destination->init(4, 4, ZqImageFormatFloat, ZqColor(0, 0, 0, 1));
    MrxRemap remap;
    remap.addAction(new FixedSource(0.0, 0.0, 0.5f));
    runChain(remap, source, destination, false);
    const ZqColor c = destination->pixel(2, 2);
    QVERIFY(std::fabs(c.r - 0.2f) < 1e-5 && std::fabs(c.g - 0.1f) < 1e-5 && std::fabs(c.b - 0.05f) < 1e-5);
    QCOMPARE(c.a, 1.0f);
    // The empty chain samples the source centre for every pixel.
    auto centre = blank(9, 9, ZqColor(0, 0, 0, 1));
    centre->setPixel(4, 4, 1, 1, 1, 1);
    auto out = blank(3, 3);
    MrxRemap empty;
    runChain(empty, centre, out, false);
    QCOMPARE(out->pixelRgb(0, 0), out->pixelRgb(2, 2));
    QVERIFY(qAlpha(out->pixelRgb(0, 0)) == 255);
}

void TestMrxRemap::identityMapping()
{
    // Equirectangular to equirectangular samples each pixel at its own centre.
    auto source = makeEquirect(600);
    auto destination = blank(600, 300);
    MrxRemap remap;
    remap.addAction(new MrxRemapActionEquirectangular(360));
    remap.addAction(new MrxRemapActionEquirectangular(360));
    runChain(remap, source, destination, true);
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 600; x += 5) {
            const QRgb p = source->pixelRgb(x, y);
            const QRgb q = destination->pixelRgb(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1
                || std::abs(qBlue(p) - qBlue(q)) > 1)
                QFAIL(qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
}

void TestMrxRemap::sameBitsAsImageFilter_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("tiled");
    QTest::addColumn<bool>("alphaRamp");
    QTest::addColumn<QString>("source");
    QTest::newRow("8-bit tiled") << int(ZqImageFormat8) << true << false << "equi";
    QTest::newRow("8-bit plain") << int(ZqImageFormat8) << false << false << "equi";
    QTest::newRow("16-bit tiled") << int(ZqImageFormat16) << true << false << "equi";
    QTest::newRow("float tiled") << int(ZqImageFormatFloat) << true << false << "equi";
    QTest::newRow("8-bit alpha blended") << int(ZqImageFormat8) << true << true << "equi";
    QTest::newRow("16-bit alpha blended") << int(ZqImageFormat16) << false << true << "equi";
    QTest::newRow("8-bit level view") << int(ZqImageFormat8) << true << false << "level";
    QTest::newRow("8-bit cylinder") << int(ZqImageFormat8) << true << false << "cylinder";
}

void TestMrxRemap::sameBitsAsImageFilter()
{
    QFETCH(int, format);
    QFETCH(bool, tiled);
    QFETCH(bool, alphaRamp);
    QFETCH(QString, source);
    // A source of several tiles, viewed up and back so that the kernel meets
    // tile edges, the seam and the pole, and an opaque destination under a
    // partly transparent source for the blend.
    const int width = source == "level" ? 2200 : 1100;
    // The pixels are written into a plain image, where a pixel costs no tile
    // lock, and copied into a tiled one row by row.
    QSharedPointer<ZqImage> image = QSharedPointer<ZqImage>::create();
    image->init(width, width / 2, ZqImageFormat(format), ZqColor(0, 0, 0, 1));
    std::vector<double> waveX(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        waveX[size_t(x)] = std::sin(x * 0.05);
    for (int y = 0; y < width / 2; ++y) {
        const double waveY = std::cos(y * 0.07);
        for (int x = 0; x < width; ++x) {
            const float a = alphaRamp ? float((x * 7 + y * 3) % 256) / 255.0f : 1.0f;
            image->setPixel(x, y, float((x * 13 + y) % 251) / 250.0f, float((x ^ y) % 256) / 255.0f,
                            float(waveX[size_t(x)] * waveY * 0.5 + 0.5), a);
        }
    }
    if (tiled) {
        const QSharedPointer<ZqImage> picture = image;
        image = VsrPanorama::newImage();
        image->init(width, width / 2, ZqImageFormat(format), ZqColor(0, 0, 0, 1));
        image->copyFrom(picture, 0, 0, -1, -1, 0, 0);
    }
    const QSharedPointer<ZqImage> full = image;  // a level view needs its image
    if (source == "level") {
        QVERIFY(image->buildPyramid({}));
        image = QSharedPointer<ZqTiledLevelImage>::create(qobject_cast<ZqTiledImage*>(full.data()), 1);
    }
    auto build = [&](MrxRemap& remap) {
        remap.addAction(new MrxRemapActionRectilinear(120));
        auto* turn = new MrxRemapActionRotate(0, 0, 0);
        turn->rotY(170);
        turn->rotX(-55);
        remap.addAction(turn);
        remap.addAction(source == "cylinder" ? static_cast<MrxRemapAction*>(new MrxRemapActionCylindrical(360))
                                             : new MrxRemapActionEquirectangular(360));
    };
    auto fresh = [&] {
        QSharedPointer<ZqImage> d = VsrPanorama::newImage();
        d->init(400, 300, ZqImageFormat(format), ZqColor(0.3f, 0.6f, 0.1f, 1));
        return d;
    };
    const QSharedPointer<ZqImage> engine = fresh();
    MrxRemap remap;
    build(remap);
    runChain(remap, image, engine, true);
    const QSharedPointer<ZqImage> expected = fresh();
    referenceRemap(remap, expected.data());
    const ZqColor fill = fresh()->pixel(0, 0);
    int written = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const ZqColor a = engine->pixel(x, y);
            const ZqColor b = expected->pixel(x, y);
            // The message is built only for a pixel that differs.
            if (!(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a))
                QFAIL(qPrintable(QString("%1,%2: %3 %4 %5 %6 against %7 %8 %9 %10")
                                     .arg(x).arg(y).arg(a.r).arg(a.g).arg(a.b).arg(a.a)
                                     .arg(b.r).arg(b.g).arg(b.b).arg(b.a)));
            written += a.r != fill.r || a.g != fill.g;
        }
    QVERIFY(written > 400 * 300 / 2);
}

void TestMrxRemap::roundTrip_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<float>("fov");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("covered");  // least share of the equirectangular image that comes back
    // A 1024 x 512 pattern out to each projection and back; the mean difference
    // over the pixels that come back stays below 1.5 of 255.
    QTest::newRow("rectilinear") << "rectilinear" << 100.f << QSize(800, 600) << 0.12;
    QTest::newRow("cylinder") << "cylinder" << 360.f << QSize(1200, 500) << 0.55;
    QTest::newRow("stereographic") << "stereo" << 200.f << QSize(900, 900) << 0.45;
    QTest::newRow("fisheye") << "fisheye" << 180.f << QSize(800, 800) << 0.45;
    QTest::newRow("sphere") << "sphere" << 0.f << QSize(800, 800) << 0.4;
    QTest::newRow("mirror ball") << "mirrorball" << 0.f << QSize(900, 900) << 0.8;
    QTest::newRow("angular map") << "angular" << 0.f << QSize(900, 900) << 0.8;
    QTest::newRow("cube strip") << "cubestrip" << 0.f << QSize(300, 1800) << 0.99;
    QTest::newRow("equirectangular") << "equi" << 360.f << QSize(1500, 750) << 0.99;
}

void TestMrxRemap::roundTrip()
{
    QFETCH(QString, step);
    QFETCH(float, fov);
    QFETCH(QSize, size);
    QFETCH(double, covered);
    auto source = makeEquirect(1024);
    auto middle = blank(size.width(), size.height());
    MrxRemap out;
    if (step == "sphere" || step == "mirrorball" || step == "angular")
        out.addAction(new MrxRemapActionCropCircle(0.0f, 1.0f, 1.0f));
    out.addAction(stepFor(step, fov));
    auto* turn = new MrxRemapActionRotate(0, 0, 0);
    turn->rotY(-30);
    turn->rotX(-20);
    out.addAction(turn);
    out.addAction(new MrxRemapActionEquirectangular(360));
    runChain(out, source, middle, true);

    auto back = blank(1024, 512);
    MrxRemap in;
    in.addAction(new MrxRemapActionEquirectangular(360));
    auto* turnBack = new MrxRemapActionRotate(0, 0, 0);
    turnBack->rotX(20);
    turnBack->rotY(30);
    in.addAction(turnBack);
    in.addAction(stepFor(step, fov));
    runChain(in, middle, back, step == "equi" || step == "cylinder");
    const Difference d = compare(source.data(), back.data());
    QVERIFY2(d.count >= covered * 1024 * 512, qPrintable(QString::number(double(d.count) / (1024 * 512))));
    QVERIFY2(d.mean < 1.5, qPrintable(QString::number(d.mean)));
}

void TestMrxRemap::footprintLimitsTiles()
{
    // A 20 degree patch ahead reaches only the middle tiles of a 4096 x 2048 panorama.
    auto patch = blank(200, 200, ZqColor(1, 1, 1, 1));
    auto pano = blank(4096, 2048, ZqColor(0, 0, 0, 1));
    MrxRemap remap;
    remap.addAction(new MrxRemapActionEquirectangular(360));
    remap.addAction(new MrxRemapActionRectilinear(20));
    remap.destinationWraps = true;
    remap.limitToSourceRect = true;
    runChain(remap, patch, pano, false);
    QVERIFY(remap.job()->getTotalTiles() <= 6);
    QCOMPARE(qRed(pano->pixelRgb(2048, 1024)), 255);
    QCOMPARE(qRed(pano->pixelRgb(2048 + 100, 1024)), 255);
    QCOMPARE(qRed(pano->pixelRgb(2048 + 130, 1024)), 0);
    // Looking back across the seam: both edges of the panorama get their part.
    auto pano2 = blank(4096, 2048, ZqColor(0, 0, 0, 1));
    MrxRemap seam;
    seam.addAction(new MrxRemapActionEquirectangular(360));
    auto* turn = new MrxRemapActionRotate(0, 0, 0);
    turn->rotY(180);
    seam.addAction(turn);
    seam.addAction(new MrxRemapActionRectilinear(20));
    seam.destinationWraps = true;
    seam.limitToSourceRect = true;
    runChain(seam, patch, pano2, false);
    QVERIFY(seam.job()->getTotalTiles() <= 8);
    QCOMPARE(qRed(pano2->pixelRgb(10, 1024)), 255);
    QCOMPARE(qRed(pano2->pixelRgb(4085, 1024)), 255);
    QCOMPARE(qRed(pano2->pixelRgb(2048, 1024)), 0);
}

void TestMrxRemap::cancelStopsBetweenTiles()
{
    auto source = makeEquirect(512);
    auto destination = blank(4096, 2048);
    MrxRemap remap;
    remap.addAction(new MrxRemapActionEquirectangular(360));
    remap.addAction(new MrxRemapActionEquirectangular(360));
    auto progress = QSharedPointer<CancelAt>::create(3);
    runChain(remap, source, destination, true, progress);
    const int total = remap.job()->getTotalTiles();
    QCOMPARE(total, 32);
    QVERIFY(progress->canceled());
    int done = 0;
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 8; ++tx) {
            int written = 0;
            for (int y = ty * 512; y < ty * 512 + 512; y += 31)
                for (int x = tx * 512; x < tx * 512 + 512; x += 29)
                    written += qAlpha(destination->pixelRgb(x, y)) == 255;
            // A tile is either whole or untouched.
            QVERIFY(written == 0 || written == 17 * 18);
            done += written ? 1 : 0;
        }
    QVERIFY2(done >= 3 && done < total, qPrintable(QString::number(done)));
    QCOMPARE(done, remap.job()->getCurrentTile());
}

void TestMrxRemap::shaderText()
{
    MrxRemapperShaderState state;
    MrxRemapActionEquirectangular equi(360);
    QVERIFY(equi.getGLShaderCode(&state).contains("float hfovr=3.141592741;\n"));
    QCOMPARE(state.stage, 2);
    QVERIFY(equi.getGLShaderCode(&state).contains("float ihfovr=0.31831;\n"));
    QCOMPARE(state.stage, 3);
    state.stage = 2;
    MrxRemapActionCylindrical cyl(360);
    QVERIFY(cyl.getGLShaderCode(&state).contains("float ihfovr=0.3183098733;\n"));
    QCOMPARE(glslNumber(2), QByteArray("2.0"));
    QCOMPARE(glslNumber(0.5), QByteArray("0.5"));
    QCOMPARE(srcIntend("a;\nb;\n"), QByteArray("\ta;\n\tb;\n"));
    QCOMPARE(srcIntend("x"), QByteArray("\t"));
    QCOMPARE(srcIfBlock("", "a;\n", "b;\n"), QByteArray("\ta;\n"));
    QCOMPARE(srcIfBlock("c", "a;\n", "b;\n"), QByteArray("if (c) {\n\ta;\n} else {\n\tb;\n}\n"));
    MrxRemapperShaderState blendState;
    MrxRemapActionCombine blend;
    blend.first = MrxRemapAction::getProjectionAction(ProjectionUnknown, 90, 1);
    blend.second = MrxRemapAction::getProjectionAction(ProjectionRectilinear, 90, 1);
    const QByteArray text = blend.getGLShaderCode(&blendState);
    QCOMPARE(blendState.uniforms.count("uniform float rectDstDistance;"), 2);
    QVERIFY(text.contains("direction1.x=dst.x*rectDstDistance;"));
    QVERIFY(text.contains("direction=normalize(mix(direction1, direction2,1.0-directionBlend));\n"));
    QCOMPARE(blendState.stage, 2);
    // A chain without a destination step starts at stage 1 in its first projection.
    MrxRemap chain;
    chain.addAction(new MrxRemapActionRotate(0, 0, 0));
    chain.addAction(new MrxRemapActionRectilinear(90));
    MrxRemapperShaderState chainState;
    QVERIFY(chain.getGLShaderCode(&chainState).contains("// Dst -> Direction: Rectilinear"));
}

void TestMrxRemap::shaderCompiles_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("source");
    const QStringList destinations = {"equi", "cylinder", "rectilinear", "stereo", "fisheye", "blend"};
    const QStringList sources = {"equi", "cylinder", "rectilinear", "fisheye"};
    for (const QString& d : destinations)
        for (const QString& s : sources)
            QTest::newRow(qPrintable(d + " to " + s)) << d << s;
}

void TestMrxRemap::shaderCompiles()
{
    QFETCH(QString, destination);
    QFETCH(QString, source);
    const QString validator = VistrelTest::findTool("glslangValidator");
    if (validator.isEmpty())
        QSKIP("glslangValidator is not installed");
    MrxRemap remap;
    if (destination == "blend") {
        // The viewer's transitions blend every display projection with another.
        // A transition between two projections that declare the same local names.
        auto* blend = new MrxRemapActionCombine();
        blend->first = stepFor("equi", 360);
        blend->second = stepFor("cylinder", 360);
        remap.addAction(blend);
    } else {
        remap.addAction(stepFor(destination, 100));
    }
    remap.addAction(new MrxRemapActionRotate(10, 20, 30));
    remap.addAction(stepFor(source, 120));
    MrxRemapperShaderState state;
    const QByteArray body = remap.getGLShaderCode(&state);
    QCOMPARE(state.stage, 3);
    // The host of the viewer: names the text relies on, uniforms declared once.
    QByteArray shader = "#version 120\nconst float PI = 3.14159265358979;\nuniform sampler2D panorama;\n";
    QStringList uniforms = state.uniforms;
    uniforms.removeDuplicates();
    for (const QString& u : uniforms)
        shader += u.toLatin1() + "\n";
    shader += "void main() {\nvec2 dst = gl_FragCoord.xy / 256.0 - 1.0;\nvec4 direction;\nvec2 src;\n" + body
        + "gl_FragColor = texture2D(panorama, src * 0.5 + 0.5);\n}\n";
    QTemporaryDir dir;
    const QString file = dir.filePath("chain.frag");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(shader);
    f.close();
    QByteArray out;
    const int code = VistrelTest::runTool(validator, {file}, &out);
    QVERIFY2(code == 0, qPrintable(QString::fromLatin1(out + "\n" + shader)));
}

void TestMrxRemap::matchesNona_data()
{
    QTest::addColumn<QString>("source");      // equi or cylinder (360 degrees)
    QTest::addColumn<int>("projection");      // ours; -1 for one face of the cube
    QTest::addColumn<float>("pan");           // or the cube face
    QTest::addColumn<float>("tilt");
    QTest::addColumn<float>("fov");           // horizontal
    QTest::addColumn<QSize>("size");
    const QSize view(256, 192);
    QTest::newRow("ahead") << "equi" << 4 << 0.f << 0.f << 90.f << view;
    QTest::newRow("right and up") << "equi" << 4 << 60.f << 25.f << 70.f << view;
    QTest::newRow("left and down") << "equi" << 4 << -120.f << -40.f << 80.f << view;
    QTest::newRow("behind and up, across the seam") << "equi" << 4 << 180.f << 50.f << 60.f << view;
    QTest::newRow("near the zenith") << "equi" << 4 << 30.f << 80.f << 90.f << view;
    for (int face = 0; face < 6; ++face)
        QTest::newRow(qPrintable(QString("cube face %1").arg(face))) << "equi" << -1 << float(face) << 0.f << 90.f
                                                                     << QSize(256, 256);
    QTest::newRow("cylindrical") << "equi" << 8 << 40.f << 15.f << 200.f << view;
    QTest::newRow("fisheye") << "equi" << 12 << -30.f << 30.f << 180.f << view;
    QTest::newRow("stereographic") << "equi" << 9 << 100.f << -20.f << 160.f << view;
    QTest::newRow("mercator") << "equi" << 11 << 70.f << 20.f << 360.f << view;
    QTest::newRow("equirectangular") << "equi" << 1 << 45.f << 30.f << 360.f << QSize(256, 128);
    QTest::newRow("cylinder source, rectilinear") << "cylinder" << 4 << 30.f << 20.f << 90.f << view;
    QTest::newRow("cylinder source, fisheye") << "cylinder" << 12 << -150.f << -10.f << 150.f << view;
}

void TestMrxRemap::matchesNona()
{
    QFETCH(QString, source);
    QFETCH(int, projection);
    QFETCH(float, pan);
    QFETCH(float, tilt);
    QFETCH(float, fov);
    QFETCH(QSize, size);
    VISTREL_REQUIRE_TOOL(nona, "nona");
    // The source encodes its own view direction in 16-bit channels (x, y, z
    // as 0.5 + 0.5 d), so every output pixel says where it looks: the
    // comparison measures the angle between the two sides' directions.
    const int sw = 1024;
    const int sh = 512;
    const bool cylinder = source == "cylinder";
    auto picture = QSharedPointer<ZqImage>::create();
    picture->init(sw, sh, ZqImageFormat16, ZqColor(0, 0, 0, 1));
    const bool writeSource = !nonaSourceFiles.contains(source);
    QImage file;
    if (writeSource)
        file = QImage(sw, sh, QImage::Format_RGBX64);
    const double focal = sw / (2 * M_PI);
    for (int y = 0; y < sh; ++y) {
        const double phi = cylinder ? std::atan((sh / 2.0 - (y + 0.5)) / focal) : M_PI / 2 - (y + 0.5) / sh * M_PI;
        auto* row = reinterpret_cast<quint16*>(picture->scanLine(y));
        for (int x = 0; x < sw; ++x) {
            const double lambda = (x + 0.5) / sw * 2 * M_PI - M_PI;
            const double d[3] = {std::sin(lambda) * std::cos(phi), std::sin(phi), -std::cos(lambda) * std::cos(phi)};
            quint16 q[3];
            for (int i = 0; i < 3; ++i)
                q[i] = quint16(std::lround((0.5 + 0.5 * d[i]) * 65535.0));
            row[4 * x] = q[0];
            row[4 * x + 1] = q[1];
            row[4 * x + 2] = q[2];
            row[4 * x + 3] = 65535;
            if (writeSource)
                file.setPixelColor(x, y, QColor(QRgba64::fromRgba64(q[0], q[1], q[2], 65535)));
        }
    }
    if (writeSource) {
        const QString written = nonaSources.filePath(source + ".png");
        QVERIFY(file.save(written));
        nonaSourceFiles.insert(source, written);
    }
    const QString sourceFile = nonaSourceFiles.value(source);
    QTemporaryDir dir;

    // Our side, through the panorama's own entry point.
    VsrPanorama pano;
    pano.setPanoType(cylinder ? PanoTypeCylindrical : PanoTypeEquirectangular);
    pano.hfov = 360;
    pano.image = picture;
    auto render = [&](float turn) {
        ZqRemapParameter p;
        p.fovMode = FovModeHorizontal;
        p.fov = fov;
        auto out = QSharedPointer<ZqImage>::create();
        out->init(size.width(), size.height(), ZqImageFormat16, ZqColor(0, 0, 0, 0));
        if (projection < 0) {
            p.projection = ProjectionCube;
            for (int k = 0; k < 6; ++k) {
                p.destination[k] = QSharedPointer<ZqImage>::create();
                p.destination[k]->init(size.width(), size.height(), ZqImageFormat16, ZqColor(0, 0, 0, 0));
            }
            p.destination[int(pan)] = out;
            p.pan = turn;
        } else {
            p.projection = Projection(projection);
            p.pan = pan + turn;
            p.tilt = tilt;
            p.destination[0] = out;
        }
        return pano.remapPanoramaNew({}, p) == 0 ? out : QSharedPointer<ZqImage>();
    };
    const QSharedPointer<ZqImage> ours = render(0.0f);
    QVERIFY(ours);

    // nona places the image instead of turning the view: its image turn is the
    // inverse of our view's, written as hugin's yaw, pitch and roll (image
    // turned by roll, then pitch, then yaw). The cube faces are views of their own.
    double view[9];
    {
        float viewPan = pan, viewTilt = tilt;
        if (projection < 0) {
            const float facePans[6] = {0, -90, 180, 90, 0, 0};
            const float faceTilts[6] = {0, 0, 0, 0, 90, -90};
            viewPan = facePans[int(pan)];
            viewTilt = faceTilts[int(pan)];
        }
        MrxRemapActionRotate turn(0, 0, 0);
        turn.rotY(-viewPan);
        turn.rotX(-viewTilt);
        for (int i = 0; i < 9; ++i)
            view[i] = turn.m[i];
    }
    // Image to panorama is the transpose H of the view's turn. nona rolls an
    // image about its own axis, then turns it by its pitch, then by its yaw:
    // H = Ry(yaw) Rx(-pitch) Rz(roll) in the steps' matrices. H's third column
    // gives yaw and pitch; the first row of Rz = (Ry(yaw) Rx(-pitch))^T H the roll.
    const double pitch = -std::asin(std::clamp(view[7], -1.0, 1.0));
    const double yaw = std::atan2(-view[6], view[8]);
    const double roll = std::atan2(std::cos(yaw) * view[3] + std::sin(yaw) * view[5],
                                   std::cos(yaw) * view[0] + std::sin(yaw) * view[2]);
    const int nonaProjection[13] = {-1, 2, -1, -1, 0, -1, -1, -1, 1, 4, -1, 5, 3};
    const QString script = QString("p f%1 w%2 h%3 v%4 n\"PNG\" E0 R0\n"
                                   "m i0\n"
                                   "i w%5 h%6 f%7 v360 r%8 p%9 y%10 Eev0 Er1 Eb1 Ra0 Rb0 Rc0 Rd0 Re0 Va1 Vb0 Vc0 "
                                   "Vd0 Vx0 Vy0 a0 b0 c0 d0 e0 g0 t0 n\"%11\"\n")
                               .arg(projection < 0 ? 0 : nonaProjection[projection])
                               .arg(size.width())
                               .arg(size.height())
                               .arg(double(fov))
                               .arg(sw)
                               .arg(sh)
                               .arg(cylinder ? 1 : 4)
                               .arg(roll * 180 / M_PI, 0, 'f', 6)
                               .arg(pitch * 180 / M_PI, 0, 'f', 6)
                               .arg(yaw * 180 / M_PI, 0, 'f', 6)
                               .arg(sourceFile);
    const QString scriptFile = dir.filePath("view.pto");
    QFile f(scriptFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    QByteArray out, err;
    const QString prefix = dir.filePath("nona");
    // nona's worker threads otherwise spin between its passes; the picture is the same either way.
    if (qEnvironmentVariableIsEmpty("OMP_WAIT_POLICY"))
        qputenv("OMP_WAIT_POLICY", "passive");
    QCOMPARE(VistrelTest::runTool(nona, {"-o", prefix, scriptFile}, &out, &err), 0);
    const QImage theirs(prefix + ".png");
    QVERIFY2(!theirs.isNull(), err.constData());
    QCOMPARE(theirs.size(), size);
    QVERIFY(theirs.depth() == 64);

    // Mean and largest angle in degrees between the directions both sides show,
    // with our image moved by `shift` pixels.
    struct Angles
    {
        double mean = 0, high = 0;
        int count = 0;
    };
    auto angles = [&](ZqImage* image, int shift) {
        std::vector<double> list;
        list.reserve(size_t(size.width()) * size_t(size.height()));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x + shift < size.width(); ++x) {
                const QRgba64 t = theirs.pixelColor(x, y).rgba64();
                const ZqColor o = image->pixel(x + shift, y);
                if (t.alpha() < 65535 || o.a < 0.99f)
                    continue;
                const double a[3] = {t.red() / 65535.0 * 2 - 1, t.green() / 65535.0 * 2 - 1, t.blue() / 65535.0 * 2 - 1};
                const double b[3] = {o.r * 65536 / 65535.0 * 2 - 1, o.g * 65536 / 65535.0 * 2 - 1,
                                     o.b * 65536 / 65535.0 * 2 - 1};
                const double dot = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2])
                    / std::sqrt((a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) * (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
                list.push_back(std::acos(std::clamp(dot, -1.0, 1.0)) * 180 / M_PI);
            }
        Angles r;
        r.count = int(list.size());
        if (list.empty())
            return r;
        for (double v : list)
            r.mean += v;
        r.mean /= double(list.size());
        // The largest angle but for the last half percent, where the two
        // kernels meet the source's own edges differently: the value that
        // position holds in sorted order.
        const auto high = list.begin() + std::ptrdiff_t(double(list.size() - 1) * 0.995);
        std::nth_element(list.begin(), high, list.end());
        r.high = *high;
        return r;
    };
    // Tolerance: a mean of 0.05 degrees and 0.1 degree for nearly all pixels,
    // under half the smallest pixel here (0.2 to 1.4 degrees), so that a
    // one-pixel shift or a half-degree turn fails (each gives a mean of 0.22
    // degrees or more). The sides agree to about 0.015 degrees.
    const double meanTolerance = 0.05;
    const double highTolerance = 0.1;
    const Angles same = angles(ours.data(), 0);
    const QString figures = QString("mean %1, 99.5%% %2 degrees over %3 pixels").arg(same.mean).arg(same.high).arg(same.count);
    QVERIFY2(same.count > size.width() * size.height() * 0.6, qPrintable(figures));
    QVERIFY2(same.mean < meanTolerance && same.high < highTolerance, qPrintable(figures));
    // The same comparison sees an error of one pixel or of half a degree.
    const Angles shifted = angles(ours.data(), 1);
    QVERIFY2(shifted.mean > meanTolerance || shifted.high > highTolerance, qPrintable(QString::number(shifted.mean)));
    const QSharedPointer<ZqImage> turned = render(0.5f);
    QVERIFY(turned);
    const Angles off = angles(turned.data(), 0);
    QVERIFY2(off.mean > meanTolerance || off.high > highTolerance, qPrintable(QString::number(off.mean)));
}

VISTREL_TEST_MAIN(TestMrxRemap)
#include "tst_mrxremap.moc"
