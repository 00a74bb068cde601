// View state, limits and movement of the panorama viewer, driven by calls to
// its timer tick and frame step (no wall time, no GL context needed).
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <cmath>

#include "glpanowidget/glpanoviewer.h"
#include "remap/steps/mrxremapaction.h"
#include "vistreltest.h"
#include "zqtiledimage.h"

namespace {
QSharedPointer<VsrPanorama> panorama(PanoType type, int width = 4000, int height = 2000)
{
    auto pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(type);
    pano->image = VsrPanorama::newImage();
    pano->image->init(width, height, ZqImageFormat8, ZqColor(0.5f, 0.5f, 0.5f, 1));
    pano->image->loadState = 3;
    // The viewer holds its panorama weakly, as it holds a node's.
    static QList<QSharedPointer<VsrPanorama>> alive;
    alive.append(pano);
    return pano;
}

struct Viewer : GlPanoViewer
{
    using GlPanoViewer::keyPressEvent;
    using GlPanoViewer::mouseMoveEvent;
    using GlPanoViewer::mousePressEvent;
    using GlPanoViewer::mouseReleaseEvent;
    using GlPanoViewer::wheelEvent;
};

void wheel(Viewer& viewer, QPoint angle)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    viewer.wheelEvent(&event);
}

void mouse(Viewer& viewer, QEvent::Type type, QPoint position, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(position), QPointF(position), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, modifiers);
    if (type == QEvent::MouseButtonPress)
        viewer.mousePressEvent(&event);
    else if (type == QEvent::MouseMove)
        viewer.mouseMoveEvent(&event);
    else
        viewer.mouseReleaseEvent(&event);
}
} // namespace

class TestGlPanoViewerView : public QObject
{
    Q_OBJECT
private slots:
    void setters_data();
    void setters();
    void fieldOfViewAxes();
    void minimumFov_data();
    void minimumFov();
    void limits_data();
    void limits();
    void wheel_data();
    void wheel();
    void keys_data();
    void keys();
    void dragCoastsAndStops();
    void shiftDragKeepsTilt();
    void moveToViewTakesShortWay();
    void positionAngles();
    void projectionChange();
};

void TestGlPanoViewerView::setters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("signalled");
    QTest::newRow("pan wraps on a sphere") << int(PanoTypeEquirectangular) << "pan" << 190.0 << -170.0 << true;
    QTest::newRow("negative pan wraps") << int(PanoTypeEquirectangular) << "pan" << -190.0 << 170.0 << true;
    QTest::newRow("tiny fov ignored") << int(PanoTypeEquirectangular) << "fov" << 1e-7 << 70.0 << false;
    QTest::newRow("fov without check") << int(PanoTypeEquirectangular) << "fovNoCheck" << 60.0 << 60.0 << true;
    QTest::newRow("same value is silent") << int(PanoTypeEquirectangular) << "fov" << 70.0 << 70.0 << false;
}

void TestGlPanoViewerView::setters()
{
    QFETCH(int, type);
    QFETCH(QString, setter);
    QFETCH(double, value);
    QFETCH(double, expected);
    QFETCH(bool, signalled);
    Viewer viewer;
    viewer.resize(800, 400);
    viewer.setupPanorama(panorama(PanoType(type)));
    viewer.setFov(70, true);
    QSignalSpy spy(&viewer, &GlPanoViewer::changed);
    if (setter == "pan") {
        viewer.setPan(value);
        QCOMPARE(viewer.view.pan, expected);
        QCOMPARE(viewer.targetView.pan, expected);
    } else {
        viewer.setFov(value, setter == "fovNoCheck");
        QCOMPARE(viewer.view.fov, expected);
    }
    QCOMPARE(spy.count() > 0, signalled);
}

void TestGlPanoViewerView::fieldOfViewAxes()
{
    Viewer viewer;
    viewer.resize(800, 400);
    viewer.setupPanorama(panorama(PanoTypeEquirectangular));
    viewer.setFov(90, true);
    QCOMPARE(viewer.fovMode(), FovModeHorizontal);
    QVERIFY(std::abs(viewer.vFov() - 53.130) < 0.01);
    QVERIFY(std::abs(viewer.hFov() - 90) < 1e-9);
    viewer.setFovMode(FovMode(3));
    QCOMPARE(viewer.fovMode(), FovModeHorizontal);
    viewer.setVFov(53.130102354, true);
    QVERIFY(std::abs(viewer.view.fov - 90) < 1e-3);
}

void TestGlPanoViewerView::minimumFov_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("imageHeight");
    QTest::addColumn<double>("expected");
    QTest::newRow("equirectangular") << int(PanoTypeEquirectangular) << 4000 << 13.5;
    QTest::newRow("cube") << int(PanoTypeCubic) << 2000 << 17.0614;
}

void TestGlPanoViewerView::minimumFov()
{
    QFETCH(int, type);
    QFETCH(int, imageHeight);
    QFETCH(double, expected);
    Viewer viewer;
    viewer.resize(800, 600);
    QSharedPointer<VsrPanorama> pano;
    if (type == PanoTypeCubic) {
        pano = QSharedPointer<VsrPanorama>::create();
        pano->setPanoType(PanoTypeCubic);
        for (int face = 0; face < 6; ++face) {
            pano->cubeFaces[face] = VsrPanorama::newImage();
            pano->cubeFaces[face]->init(imageHeight, imageHeight, ZqImageFormat8, ZqColor(0, 0, 0, 1));
        }
    } else {
        pano = panorama(PanoType(type), 2 * imageHeight, imageHeight);
    }
    static QSharedPointer<VsrPanorama> alive;
    alive = pano;
    viewer.setupPanorama(pano);
    viewer.setFovRange(2, 170, true);
    QVERIFY2(std::abs(viewer.getMinFov() - expected) < 0.001, qPrintable(QString::number(viewer.getMinFov())));
}

void TestGlPanoViewerView::limits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("projection");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("fov");
    QTest::addColumn<QList<double>>("tiltRange");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("expectedFov");
    QTest::addColumn<double>("expectedTilt");
    QTest::newRow("rectilinear caps at 175") << int(PanoTypeEquirectangular) << int(ProjectionRectilinear) << false
                                             << 178.0 << QList<double>{-90, 90} << 0.0 << 175.0 << 0.0;
    QTest::newRow("stereographic caps at 359") << int(PanoTypeEquirectangular) << int(ProjectionStereo) << false
                                               << 400.0 << QList<double>{-90, 90} << 0.0 << 359.0 << 0.0;
    QTest::newRow("tilt range holds") << int(PanoTypeEquirectangular) << int(ProjectionRectilinear) << true << 60.0
                                      << QList<double>{-30, 30} << 80.0 << 60.0 << 30.0 - 60.0 / 4;
    QTest::newRow("disabled limits leave tilt") << int(PanoTypeEquirectangular) << int(ProjectionRectilinear) << false
                                                << 60.0 << QList<double>{-30, 30} << 80.0 << 60.0 << 80.0;
}

void TestGlPanoViewerView::limits()
{
    QFETCH(int, type);
    QFETCH(int, projection);
    QFETCH(bool, enabled);
    QFETCH(double, fov);
    QFETCH(QList<double>, tiltRange);
    QFETCH(double, tilt);
    QFETCH(double, expectedFov);
    QFETCH(double, expectedTilt);
    Viewer viewer;
    viewer.resize(400, 400);
    viewer.setupPanorama(panorama(PanoType(type)));
    viewer.setFovMode(FovModeVertical);
    viewer.setProjection(Projection(projection), ProjectionUnknown, 1.0);
    viewer.checkLimitsEnabled = enabled;
    viewer.setTiltRange(tiltRange[0], tiltRange[1]);
    viewer.setFov(fov, true);
    viewer.setTilt(tilt);
    viewer.checkLimits();
    QVERIFY2(std::abs(viewer.view.fov - expectedFov) < 0.01, qPrintable(QString::number(viewer.view.fov)));
    // The view's upper edge stays inside the tilt range.
    if (enabled)
        QVERIFY2(viewer.view.tilt + viewer.vFov() / 2 <= tiltRange[1] + 0.01, qPrintable(QString::number(viewer.view.tilt)));
    else
        QCOMPARE(viewer.view.tilt, expectedTilt);
}

void TestGlPanoViewerView::wheel_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<double>("pan");
    QTest::addColumn<double>("fov");
    const double notch = std::exp(-10.0 / 90.0 * std::cos(M_PI / 4));
    QTest::newRow("one notch up zooms in") << QPoint(0, 120) << false << 0.0 << 90 * notch;
    QTest::newRow("inverted wheel zooms out") << QPoint(0, 120) << true << 0.0 << 90 / notch;
    QTest::newRow("horizontal notch turns right") << QPoint(120, 0) << false << -1.0 << 90.0;
}

void TestGlPanoViewerView::wheel()
{
    QFETCH(QPoint, angle);
    QFETCH(bool, invert);
    QFETCH(double, pan);
    QFETCH(double, fov);
    Viewer viewer;
    viewer.resize(400, 400);
    viewer.setupPanorama(panorama(PanoTypeEquirectangular));
    viewer.setFov(90, true);
    viewer.invertWheel = invert;
    ::wheel(viewer, angle);
    QVERIFY(std::abs(viewer.view.pan - pan) < 1e-9);
    QVERIFY2(std::abs(viewer.view.fov - fov) < 1e-6, qPrintable(QString::number(viewer.view.fov)));
    // A wheel during a projection change is ignored.
    viewer.pendingProjection = ProjectionFisheye;
    const ZqPanTiltFov before = viewer.view;
    ::wheel(viewer, angle);
    QVERIFY(viewer.view == before);
}

void TestGlPanoViewerView::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<double>("pan");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("left") << int(Qt::Key_Left) << false << 1.0 << 0.0 << true;
    QTest::newRow("shift left") << int(Qt::Key_Left) << true << 10.0 << 0.0 << true;
    QTest::newRow("right") << int(Qt::Key_Right) << false << -1.0 << 0.0 << true;
    QTest::newRow("up") << int(Qt::Key_Up) << false << 0.0 << 1.0 << true;
    QTest::newRow("down") << int(Qt::Key_Down) << true << 0.0 << -10.0 << true;
    QTest::newRow("other key passed on") << int(Qt::Key_A) << false << 0.0 << 0.0 << false;
}

void TestGlPanoViewerView::keys()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(double, pan);
    QFETCH(double, tilt);
    QFETCH(bool, accepted);
    Viewer viewer;
    viewer.resize(400, 400);
    viewer.setupPanorama(panorama(PanoTypeEquirectangular));
    QKeyEvent event(QEvent::KeyPress, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    viewer.keyPressEvent(&event);
    QCOMPARE(event.isAccepted(), accepted);
    QCOMPARE(viewer.view.pan, pan);
    QCOMPARE(viewer.view.tilt, tilt);
}

void TestGlPanoViewerView::dragCoastsAndStops()
{
    Viewer viewer;
    viewer.resize(400, 400);
    viewer.setupPanorama(panorama(PanoTypeEquirectangular));
    viewer.setFov(90, true);
    mouse(viewer, QEvent::MouseButtonPress, QPoint(200, 200), Qt::LeftButton);
    mouse(viewer, QEvent::MouseMove, QPoint(300, 200), Qt::LeftButton);
    QVERIFY(viewer.updateMovement());
    // Grab mode: dragging right by a quarter of the width brings the point
    // atan(100 / 200) to the centre; the view moves half the way per frame.
    const double grabbed = std::atan(100.0 / 200.0) * 180 / M_PI;
    QVERIFY(std::abs(viewer.view.pan - grabbed / 2) < 1e-6);
    mouse(viewer, QEvent::MouseButtonRelease, QPoint(300, 200), Qt::NoButton);
    double previousStep = viewer.view.pan;
    double lastPan = viewer.view.pan;
    int frames = 0;
    while (viewer.updateMovement()) {
        const double step = viewer.view.pan - lastPan;
        QVERIFY(step <= previousStep + 1e-9 || frames == 0);
        previousStep = step;
        lastPan = viewer.view.pan;
        ++frames;
    }
    QVERIFY2(frames <= 100, qPrintable(QString::number(frames)));
    // The view coasted on after the release and has come to rest.
    QVERIFY(viewer.view.pan > grabbed / 2 + 1);
    QCOMPARE(viewer.moveCountdown, 0);
}

void TestGlPanoViewerView::shiftDragKeepsTilt()
{
    Viewer viewer;
    viewer.resize(400, 400);
    viewer.setupPanorama(panorama(PanoTypeEquirectangular));
    mouse(viewer, QEvent::MouseButtonPress, QPoint(200, 200), Qt::LeftButton);
    mouse(viewer, QEvent::MouseMove, QPoint(300, 230), Qt::LeftButton, Qt::ShiftModifier);
    for (int i = 0; i < 20; ++i)
        viewer.updateMovement();
    QVERIFY(viewer.view.pan > 1);
    QCOMPARE(viewer.view.tilt, 0.0);
}

void TestGlPanoViewerView::moveToViewTakesShortWay()
{
    Viewer viewer;
    viewer.resize(400, 400);
    viewer.setupPanorama(panorama(PanoTypeEquirectangular));
    viewer.setPanRaw(170);
    viewer.setFov(90, true);
    viewer.moveToView(-170, 10, 60);
    double largest = viewer.view.pan;
    int ticks = 0;
    while (viewer.moving && ticks < 50) {
        viewer.onTimer();
        if (viewer.moving)
            largest = std::max(largest, viewer.view.pan);
        ++ticks;
    }
    QCOMPARE(ticks, 9);  // 170 ms in 20 ms ticks, then the exact target
    QVERIFY(largest > 185 && largest <= 190.0001);
    QCOMPARE(normAngle(viewer.view.pan), -170.0);
    QCOMPARE(viewer.view.tilt, 10.0);
    QCOMPARE(viewer.view.fov, 60.0);
}

void TestGlPanoViewerView::positionAngles()
{
    Viewer viewer;
    viewer.resize(400, 300);
    viewer.setupPanorama(panorama(PanoTypeEquirectangular));
    viewer.setPan(30);
    viewer.setTilt(10);
    double pan = 0;
    double tilt = 0;
    viewer.getPositionAngles(200, 150, pan, tilt, true, 2);
    QCOMPARE(pan, -330.0);
    QCOMPARE(tilt, 10.0);
    // Right of the centre lies at a smaller pan.
    viewer.getPositionAngles(300, 150, pan, tilt, true, -1);
    QVERIFY(pan < -330 && pan > -360);
}

void TestGlPanoViewerView::projectionChange()
{
    Viewer viewer;
    viewer.resize(800, 600);
    viewer.setupPanorama(panorama(PanoTypeEquirectangular));
    viewer.setProjection(ProjectionStereo, ProjectionUnknown, 1.0);
    viewer.setFov(120, true);
    viewer.setTargetProjection(ProjectionRectilinear);
    int shrinking = 0;
    while (viewer.projection == ProjectionStereo && shrinking < 100) {
        viewer.transitionProjection();
        ++shrinking;
    }
    // 120 x 0.98^n first reaches 67.5 or less after 29 steps, the next step starts the blend.
    QCOMPARE(shrinking, 30);
    QVERIFY(viewer.view.fov <= 67.5);
    QCOMPARE(viewer.fromProjection, ProjectionStereo);
    QCOMPARE(viewer.projectionBlend, 0.0);
    int blending = 0;
    while (viewer.pendingProjection != ProjectionUnknown && blending < 100) {
        viewer.transitionProjection();
        ++blending;
    }
    QCOMPARE(blending, 35);  // 34 steps of 0.03, then the end of the change
    QCOMPARE(viewer.projectionBlend, 1.0);
    QCOMPARE(viewer.fromProjection, ProjectionUnknown);
    QVERIFY(viewer.isRectilinear());
}

VISTREL_TEST_MAIN(TestGlPanoViewerView)
#include "tst_glpanoviewerview.moc"
