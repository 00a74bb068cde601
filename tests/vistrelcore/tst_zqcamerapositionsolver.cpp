// The camera position solver: a pose made up by the test is found again from
// the control point directions it produces, with and without noise, and
// unusable control points leave the camera point alone.
#include "vistreltest.h"

#include "config/keywords/vsrconfigmaps.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

using Vec = std::array<double, 3>;
constexpr double rad = M_PI / 180;

// Model to camera for a camera point rotation in degrees: (Rx(a) Ry(b) Rz(c))^T
// with a = x, b = y + 180, c = -z.
Vec toCamera(const Vec& rotation, const Vec& v)
{
    const double a = rotation[0] * rad, b = (rotation[1] + 180) * rad, c = -rotation[2] * rad;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
                 sc = std::sin(c);
    const double M[3][3] = {{cb * cc, -cb * sc, sb},
                            {ca * sc + sa * sb * cc, ca * cc - sa * sb * sc, -sa * cb},
                            {sa * sc - ca * sb * cc, sa * cc + ca * sb * sc, ca * cb}};
    return {M[0][0] * v[0] + M[1][0] * v[1] + M[2][0] * v[2], M[0][1] * v[0] + M[1][1] * v[1] + M[2][1] * v[2],
            M[0][2] * v[0] + M[1][2] * v[1] + M[2][2] * v[2]};
}

struct Scene
{
    QSharedPointer<ZqPanoProjectController> controller = QSharedPointer<ZqPanoProjectController>::create();
    ZqPanoramaNodeSPtr pano;
    ZqPanoramaNodeSPtr model;
    QRandomGenerator random{17};

    Scene()
    {
        pano = controller->project()->addNode(QStringLiteral("node1"));
        model = controller->project()->addNode(QStringLiteral("node2"));
    }

    // One control point in both nodes: placed in the model at `point`, seen
    // from the camera at `center` with `rotation`, off by `noise` degrees.
    void addPoint(const QString& id, const Vec& point, const Vec& center, const Vec& rotation, double noise)
    {
        const Vec p = toCamera(rotation, {point[0] - center[0], point[1] - center[1], point[2] - center[2]});
        const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        auto seen = QSharedPointer<ZqPanoramaElementControlPoint>::create();
        seen->id = id;
        seen->pan = std::atan2(p[0], p[2]) / rad + noise * (random.generateDouble() * 2 - 1);
        seen->tilt = std::asin(p[1] / length) / rad + noise * (random.generateDouble() * 2 - 1);
        seen->nodeId = pano->id();
        pano->elements.append(seen);
        auto placed = QSharedPointer<ZqPanoramaElementControlPoint>::create();
        placed->id = id;
        placed->position3D = ZqVector3d<double>(point[0], point[1], point[2]);
        placed->nodeId = model->id();
        model->elements.append(placed);
    }

    QSharedPointer<ZqPanoramaElementFeature> camera() const { return model->findCameraPointById(pano->id()); }
};

const QList<Vec> spread = {{4, 0, 3}, {-3, 2, 5}, {2, 3, -4}, {-4, -1, -2}, {0, 4, 1}, {5, 1, 0}, {-1, -2, 6}};

} // namespace

class TestZqCameraPositionSolver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initVsrConfigMaps();
    }
    void recoversKnownPose_data();
    void recoversKnownPose();
    void unusablePointsKeepThePose_data();
    void unusablePointsKeepThePose();
};

void TestZqCameraPositionSolver::recoversKnownPose_data()
{
    QTest::addColumn<Vec>("center");
    QTest::addColumn<double>("yaw");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("noise");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("angleTolerance");
    QTest::addColumn<bool>("startAtTruth");

    // The points lie 3 to 8 units from the camera. Started from their centroid
    // the weak pull of the centre prior keeps the fit within 0.1 units and half
    // a degree, also with up to 0.2 degrees of noise on every direction;
    // started at the true pose it stays there to solver precision.
    QTest::newRow("three points") << Vec{0.5, 0.2, -0.5} << 20.0 << 3 << 0.0 << 0.1 << 0.5 << false;
    QTest::newRow("seven points") << Vec{1.5, 1.2, -2.0} << 40.0 << 7 << 0.0 << 0.1 << 0.5 << false;
    QTest::newRow("turned half round") << Vec{-1.0, 0.5, 1.0} << -150.0 << 7 << 0.0 << 0.1 << 0.5 << false;
    QTest::newRow("noise") << Vec{1.5, 1.2, -2.0} << 40.0 << 7 << 0.2 << 0.1 << 0.5 << false;
    QTest::newRow("start at the true pose") << Vec{1.5, 1.2, -2.0} << 40.0 << 7 << 0.0 << 1e-4 << 1e-3 << true;
}

void TestZqCameraPositionSolver::recoversKnownPose()
{
    QFETCH(Vec, center);
    QFETCH(double, yaw);
    QFETCH(int, points);
    QFETCH(double, noise);
    QFETCH(double, tolerance);
    QFETCH(double, angleTolerance);
    QFETCH(bool, startAtTruth);
    Scene scene;
    const Vec rotation = {0, yaw, 0};
    for (int i = 0; i < points; ++i)
        scene.addPoint(QStringLiteral("cp%1").arg(i), spread.at(i), center, rotation, noise);
    if (startAtTruth) {
        auto start = QSharedPointer<ZqPanoramaElementFeature>::create();
        start->id = scene.pano->id();
        start->featureType = ZqPanoramaElementFeature::FeatureNode;
        start->position3D = ZqVector3d<double>(center[0], center[1], center[2]);
        start->orientation3D = ZqVector3d<double>(rotation[0], rotation[1], rotation[2]);
        scene.model->elements.append(start);
    }

    QVERIFY(scene.controller->slotFind3dCameraPosition(scene.pano, scene.model, {}, false));
    const auto camera = scene.camera();
    QVERIFY(camera);
    QVERIFY(camera->locked);
    QCOMPARE(camera->featureType, ZqPanoramaElementFeature::FeatureNode);
    const ZqVector3d<double> found = camera->position3D;
    const double error = std::hypot(found.x - center[0], found.y - center[1], found.z - center[2]);
    // Angles name a rotation in more than one way: compare what it does to
    // the three axes.
    const Vec turn = {camera->orientation3D.x, camera->orientation3D.y, camera->orientation3D.z};
    double angleError = 0;
    for (const Vec& axis : {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}}) {
        const Vec a = toCamera(turn, axis);
        const Vec b = toCamera(rotation, axis);
        angleError = std::max(angleError, std::acos(std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0)) / rad);
    }
    qInfo("position off by %g, rotation off by %g degrees", error, angleError);
    QVERIFY(error < tolerance);
    QVERIFY(angleError < angleTolerance);
    const auto& deviations = scene.controller->project()->controlPointDeviations;
    QCOMPARE(int(deviations.size()), points);
    for (double deviation : deviations)
        QVERIFY(deviation < angleTolerance + 3 * noise);

    // Creation and placement are one undo step.
    QCOMPARE(scene.controller->undoStack()->count(), 1);
    QCOMPARE(scene.controller->undoStack()->text(0), QStringLiteral("Optimize 3D Camera Position"));
    scene.controller->undoStack()->undo();
    if (startAtTruth)
        QCOMPARE(scene.camera()->position3D.x, center[0]);
    else
        QVERIFY(!scene.camera());
}

void TestZqCameraPositionSolver::unusablePointsKeepThePose_data()
{
    QTest::addColumn<QList<Vec>>("points");
    QTest::addColumn<bool>("unplaced");
    QTest::newRow("two pairs") << QList<Vec>{{4, 0, 3}, {-3, 2, 5}} << false;
    QTest::newRow("one point thrice") << QList<Vec>{{4, 0, 3}, {4, 0, 3}, {4, 0, 3}} << false;
    QTest::newRow("points on a line") << QList<Vec>{{1, 0, 3}, {2, 0, 3}, {3, 0, 3}, {5, 0, 3}} << false;
    QTest::newRow("points not placed") << spread << true;
}

void TestZqCameraPositionSolver::unusablePointsKeepThePose()
{
    QFETCH(QList<Vec>, points);
    QFETCH(bool, unplaced);
    Scene scene;
    const Vec truth = {0.5, 0.5, 0.5};
    for (int i = 0; i < points.size(); ++i)
        scene.addPoint(QStringLiteral("cp%1").arg(i), points.at(i), truth, {0, 10, 0}, 0);
    if (unplaced) {
        for (const auto& point : scene.pano->panoramaElementsType<ZqPanoramaElementControlPoint>())
            point->tilt = -10000;
    }
    auto camera = QSharedPointer<ZqPanoramaElementFeature>::create();
    camera->id = scene.pano->id();
    camera->featureType = ZqPanoramaElementFeature::FeatureNode;
    camera->position3D = ZqVector3d<double>(7, 8, 9);
    camera->orientation3D = ZqVector3d<double>(1, 2, 3);
    scene.model->elements.append(camera);

    QVERIFY(!scene.controller->slotFind3dCameraPosition(scene.pano, scene.model, {}, false));
    QCOMPARE(scene.controller->undoStack()->count(), 0);
    QCOMPARE(camera->position3D.x, 7.0);
    QCOMPARE(camera->orientation3D.y, 2.0);
    QVERIFY(!camera->locked);
    QVERIFY(scene.controller->project()->controlPointDeviations.isEmpty());
}

VISTREL_TEST_MAIN(TestZqCameraPositionSolver)
#include "tst_zqcamerapositionsolver.moc"
