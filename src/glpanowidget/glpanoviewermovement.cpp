// Movement of the view: timer, drag with inertia or easing, zoom keys, animated
// moves, input handlers, projection changes and widget points as angles.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

#include "glpanowidget/glpanoviewer.h"
#include "glpanowidget/glpanoviewerpainterremap.h"
#include "remap/steps/mrxremapactioncombine.h"
#include "zqsettings.h"

namespace {
constexpr int moveDuration = 170;

double zoomFactor(double fov, double steps)
{
    return std::exp(steps / 90.0 * std::cos(std::min(fov, 90.0) / 2.0 * glPanoToRad));
}

// Rounds half away from zero.
double roundTo(double value, int precision)
{
    const double scale = std::pow(10.0, precision);
    return std::round(value * scale) / scale;
}
} // namespace

void GlPanoViewer::setWheelDirection()
{
    invertWheel = settings.value(QStringLiteral("viewer/invertwheel"), false).toBool();
}

void GlPanoViewer::onTimer()
{
    if (needsFrame) {
        needsFrame = false;
        if (!videoTexture || moveCountdown > 0)
            markDirty();
    } else if (--idleFrameCountdown <= 0) {
        idleFrameCountdown = 60;
        needsFrame = true;
    }
    if (moving)
        moveStep();
    transitionProjection();
}

bool GlPanoViewer::updateMovement()
{
    static int sharedCallCounter = 0;
    bool change = false;
    const double w = width();
    const double h = height();
    if (leftButtonDown && !levelingMode) {
        if (dragGrabMode) {
            const double d = h / (2.0 * std::tan(std::min(view.fov, 120.0) / 2.0 * glPanoToRad));
            const QPointF p = QPointF(pressPos) - QPointF(w / 2, h / 2);
            const QPointF q = QPointF(mousePos) - QPointF(w / 2, h / 2);
            const double a1 = std::atan(p.x() / d) * glPanoToDeg;
            const double b1 = std::atan(p.y() / std::sqrt(p.x() * p.x() + d * d)) * glPanoToDeg;
            const double a2 = std::atan(q.x() / d) * glPanoToDeg;
            const double b2 = std::atan(q.y() / std::sqrt(q.x() * q.x() + d * d)) * glPanoToDeg;
            double dp = a2 - a1;
            while (dragPanOffset - dp > 180)
                dp += 360;
            while (dragPanOffset - dp < -180)
                dp -= 360;
            dragPanOffset = dp;
            viewVelocity.pan = pressView.pan + dp - view.pan;
            viewVelocity.tilt = pressView.tilt + (b2 - b1) - view.tilt;
        } else {
            const double k = std::min(90.0, vFov()) / (10.0 * w);
            targetView.pan -= k * (mousePos.x() - pressPos.x());
            targetView.tilt -= k * (mousePos.y() - pressPos.y());
        }
        moveCountdown = 100;
    }
    if (moveCountdown > 0) {
        --moveCountdown;
        if (!dragGrabMode || levelingMode) {
            if (moveCountdown == 0) {
                view.pan = targetView.pan;
                view.tilt = targetView.tilt;
            } else {
                view.pan += 0.1 * (targetView.pan - view.pan);
                view.tilt += 0.1 * (targetView.tilt - view.tilt);
            }
            checkLimits();
        } else {
            storeView(&ZqPanTiltFov::pan, view.pan + viewVelocity.pan / 2.0);
            storeView(&ZqPanTiltFov::tilt, view.tilt + viewVelocity.tilt / 2.0);
            viewVelocity.pan *= 0.9;
            viewVelocity.tilt *= 0.9;
            viewVelocity.fov *= 0.9;
            viewVelocity.roll *= 0.9;
            checkLimits();
            targetView = view;
        }
        change = true;
    }
    if (pendingProjection == ProjectionUnknown && (zoomInKey || zoomOutKey)) {
        double fov = view.fov;
        if (zoomInKey)
            fov *= zoomFactor(fov, -1);
        if (zoomOutKey)
            fov *= zoomFactor(fov, 1);
        if (fov > glPanoMinFovStep)
            storeView(&ZqPanTiltFov::fov, fov);
        change = true;
    }
    if (++sharedCallCounter % 12 == 0) {
        if (change)
            emit changed();
        tileTextureCount = countTileTextures();
    }
    return change;
}

void GlPanoViewer::moveToView(double pan, double tilt, double fov)
{
    moveTarget = ZqPanTiltFov(pan, tilt, fov);
    double dp = pan - view.pan;
    if (dp < -180)
        dp += 360;
    else if (dp > 180)
        dp -= 360;
    const double steps = double(moveDuration) / timer.interval();
    moveDelta[0] = dp / steps;
    moveDelta[1] = (tilt - view.tilt) / steps;
    moveDelta[2] = (fov - view.fov) / steps;
    moveElapsed = 0;
    moving = true;
}

void GlPanoViewer::moveStep()
{
    moveElapsed += timer.interval();
    if (moveElapsed <= moveDuration) {
        storeView(&ZqPanTiltFov::pan, view.pan + moveDelta[0]);
        storeView(&ZqPanTiltFov::tilt, view.tilt + moveDelta[1]);
        setFov(view.fov + moveDelta[2]);
    } else {
        storeView(&ZqPanTiltFov::pan, moveTarget.pan);
        storeView(&ZqPanTiltFov::tilt, moveTarget.tilt);
        setFov(moveTarget.fov);
        moving = false;
    }
    markDirty();
}

void GlPanoViewer::mousePressEvent(QMouseEvent* event)
{
    QOpenGLWidget::mousePressEvent(event);
    moving = false;
    dragPanOffset = 0;
    pressPos = mousePos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        leftButtonDown = true;
        targetView = view;
        pressView = view;
    }
    if (event->buttons() & Qt::RightButton)
        rightButtonDown = true;
    markDirty();
}

void GlPanoViewer::mouseMoveEvent(QMouseEvent* event)
{
    QOpenGLWidget::mouseMoveEvent(event);
    mousePos = event->position().toPoint();
    if (event->modifiers() & Qt::ShiftModifier) {
        if (std::abs(mousePos.x() - pressPos.x()) > std::abs(mousePos.y() - pressPos.y()))
            mousePos.setY(pressPos.y());
        else
            mousePos.setX(pressPos.x());
    }
    markDirty();
}

void GlPanoViewer::mouseReleaseEvent(QMouseEvent* event)
{
    QOpenGLWidget::mouseReleaseEvent(event);
    leftButtonDown = false;
    rightButtonDown = false;
}

void GlPanoViewer::wheelEvent(QWheelEvent* event)
{
    if (pendingProjection != ProjectionUnknown)
        return;
    QOpenGLWidget::wheelEvent(event);
    const QPoint angle = event->angleDelta();
    double sx = std::round(angle.x() / 8.0) / -15.0;
    double sy = std::round(angle.y() / 8.0) / -15.0;
    if (invertWheel) {
        sx = -sx;
        sy = -sy;
    }
    storeView(&ZqPanTiltFov::pan, view.pan + sx);
    const double fov = view.fov * zoomFactor(view.fov, sy * 10.0);
    if (fov > glPanoMinFovStep)
        storeView(&ZqPanTiltFov::fov, fov);
    checkLimits();
    markDirty();
}

void GlPanoViewer::keyPressEvent(QKeyEvent* event)
{
    const double step = (event->modifiers() & Qt::ShiftModifier) ? 10.0 : 1.0;
    switch (event->key()) {
    case Qt::Key_Left:
        storeView(&ZqPanTiltFov::pan, view.pan + step);
        break;
    case Qt::Key_Right:
        storeView(&ZqPanTiltFov::pan, view.pan - step);
        break;
    case Qt::Key_Up:
        storeView(&ZqPanTiltFov::tilt, view.tilt + step);
        break;
    case Qt::Key_Down:
        storeView(&ZqPanTiltFov::tilt, view.tilt - step);
        break;
    case Qt::Key_Plus:
        zoomInKey = true;
        break;
    case Qt::Key_Minus:
        zoomOutKey = true;
        break;
    case Qt::Key_0:
        qDebug().noquote() << QStringLiteral("%1,%2,%3 - %4x%5")
                                  .arg(isFlat() ? view.pan : normAngle(view.pan))
                                  .arg(view.tilt)
                                  .arg(vFov())
                                  .arg(width())
                                  .arg(height());
        break;
    default:
        event->ignore();
        break;
    }
    markDirty();
}

void GlPanoViewer::keyReleaseEvent(QKeyEvent* event)
{
    Q_UNUSED(event);
    zoomInKey = false;
    zoomOutKey = false;
    markDirty();
}

void GlPanoViewer::getPositionRawAngles(int x, int y, double& pan, double& tilt)
{
    const double w = width();
    const double h = height();
    if (isRectilinear()) {
        const double d = h / (2.0 * std::tan(std::min(vFov(), 179.0) / 2.0 * glPanoToRad));
        const double dx = x - w / 2;
        const double dy = y - h / 2;
        pan = std::atan(dx / d) * glPanoToDeg;
        tilt = std::atan(dy / std::sqrt(d * d + dx * dx)) * glPanoToDeg;
        return;
    }
    MrxRemapAction* step = remapPainter->projectionAction;
    if (!step)
        return;
    MrxRemapperState state;
    state.stage = 1;
    state.dst[0] = 2.0 * x / w - 1.0;
    state.dst[1] = (2.0 * y - h) / w;
    if (!step->execute(&state))
        return;
    const float dx = state.direction[0];
    const float dy = state.direction[1];
    const float dz = state.direction[2];
    pan = double(std::atan2(dx, -dz)) * glPanoToDeg;
    tilt = -double(std::atan2(dy, std::sqrt(dx * dx + dz * dz))) * glPanoToDeg;
}

void GlPanoViewer::getPositionAngles(int x, int y, double& pan, double& tilt, bool applyLeveling, int precision)
{
    if (!panorama.toStrongRef())
        return;
    if (isFlat()) {
        const float s = float(view.fov / height());
        pan = view.pan - (x - width() / 2.0) * s;
        tilt = view.tilt - (y - height() / 2.0) * s;
    } else {
        double rawPan = 0;
        double rawTilt = 0;
        getPositionRawAngles(x, y, rawPan, rawTilt);
        const float rp = float(rawPan * glPanoToRad);
        const float rt = float(rawTilt * glPanoToRad);
        const float P = float(view.pan * glPanoToRad);
        const float T = float(view.tilt * glPanoToRad);
        const float a0 = -std::cos(rt) * std::sin(rp);
        const float b0 = std::cos(rt) * std::cos(rp);
        const float c0 = -std::sin(rt);
        const float b1 = b0 * std::cos(T) - c0 * std::sin(T);
        const float c1 = b0 * std::sin(T) + c0 * std::cos(T);
        const float a1 = a0;
        float a = a1 * std::cos(P) + b1 * std::sin(P);
        float b = b1 * std::cos(P) - a1 * std::sin(P);
        float c = c1;
        if (applyLeveling) {
            const float L = float(levelingPitch * glPanoToRad);
            const float R = float(levelingRoll * glPanoToRad);
            const float b3 = b * std::cos(L) + c * std::sin(L);
            const float c3 = c * std::cos(L) - b * std::sin(L);
            const float a3 = a;
            a = a3 * std::cos(R) + c3 * std::sin(R);
            c = c3 * std::cos(R) - a3 * std::sin(R);
            b = b3;
        }
        if (a == 0.0f && b == 0.0f && c == 0.0f) {
            pan = -180;
            tilt = 0;
        } else {
            pan = double(std::atan2(a, b)) * glPanoToDeg;
            if (pan > 0)
                pan -= 360;
            tilt = double(std::atan2(c, std::sqrt(a * a + b * b))) * glPanoToDeg;
        }
    }
    if (precision != -1) {
        pan = roundTo(pan, precision);
        tilt = roundTo(tilt, precision);
    }
}

void GlPanoViewer::setProjection(const Projection& projection_, const Projection& from, double blend)
{
    const Projection p = projection_ == ProjectionUnknown ? ProjectionRectilinear : projection_;
    if (p != projection || from != fromProjection) {
        projection = p;
        fromProjection = from;
        if (const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef(); pano && context()) {
            makeCurrent();
            remapPainter->setupShader(pano);
        }
    }
    blend = std::clamp(blend, 0.0, 1.0);
    if (blend != projectionBlend) {
        projectionBlend = blend;
        remapPainter->setBlend(float(blend));
    }
}

void GlPanoViewer::setTargetProjection(const Projection& target)
{
    if (target != projection)
        pendingProjection = target;
}

namespace {
double projectionLimit(Projection p, bool diagonal, double aspect, bool forTarget)
{
    double L = 360;
    double D = 360;
    if (p == ProjectionRectilinear || p == ProjectionUnknown) {
        L = forTarget ? 90 : 170;
        D = forTarget ? 110 : 170;
    } else if (p == ProjectionStereo && forTarget) {
        L = D = 330;
    } else if (p != ProjectionFisheye) {
        return 360;
    }
    return diagonal ? D : std::min(aspect * L, L / aspect);
}
} // namespace

void GlPanoViewer::transitionProjection()
{
    if (pendingProjection == ProjectionUnknown)
        return;
    markDirty();
    const Projection t = pendingProjection;
    const Projection c = isFlat() ? ProjectionRectilinear : projection;
    if (t == c) {
        if (projectionBlend < 1.0) {
            setProjection(c, fromProjection, projectionBlend + 0.03);
        } else {
            setProjection(t, ProjectionUnknown, 1.0);
            pendingProjection = ProjectionUnknown;
        }
        return;
    }
    const double aspect = double(width()) / std::max(1, height());
    const bool diagonal = fovMode() == FovModeDiagonal;
    const double limit = std::min(projectionLimit(t, diagonal, aspect, true),
                                  projectionLimit(isFlat() ? ProjectionRectilinear : c, diagonal, aspect, false));
    if (view.fov > limit) {
        const double fov = view.fov * 0.98;
        if (fov > glPanoMinFovStep)
            storeView(&ZqPanTiltFov::fov, fov, false);
        return;
    }
    setProjection(t, c == ProjectionUnknown ? ProjectionRectilinear : c, 0.0);
}
