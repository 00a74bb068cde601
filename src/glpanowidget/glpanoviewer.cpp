#include "glpanowidget/glpanoviewer.h"

#include <QScreen>
#include <QWindow>

#include <cmath>

#include "glpanowidget/glpanoloadworker.h"
#include "glpanowidget/glpanoviewerpaintercube.h"
#include "glpanowidget/glpanoviewerpainterequicyl.h"
#include "glpanowidget/glpanoviewerpainterflat.h"
#include "glpanowidget/glpanoviewerpainterremap.h"
#include "remap/steps/mrxremapaction.h"
#include "thumbnails/zqthumbparameter.h"

GlPanoViewer::GlPanoViewer(QWidget* parent) : QOpenGLWidget(parent)
{
    videoPlayer = QSharedPointer<ZqVideoPanorama>::create();
    init();
    remapPainter = new GlPanoViewerPainterRemap(this);
    equiCylPainter = new GlPanoViewerPainterEquiCyl(this);
    cubePainter = new GlPanoViewerPainterCube(this);
    flatPainter = new GlPanoViewerPainterFlat(this);
    // The native window exists only once the widget is shown in one; before
    // that the screen profile is re-read on resize alone.
    if (QWidget* top = window(); top && top->windowHandle())
        connect(top->windowHandle(), &QWindow::screenChanged, this, &GlPanoViewer::onScreenChanged);
}

GlPanoViewer::~GlPanoViewer()
{
    if (loader) {
        loader->stopRequested = true;
        loader->requestInterruption();
        loader->wait();
        delete loader;
        loader = nullptr;
    }
    timer.stop();
    releaseAllTextures();
    delete remapPainter;
    delete equiCylPainter;
    delete cubePainter;
    delete flatPainter;
    clearColorTransformation();
}

void GlPanoViewer::init()
{
    moving = false;
    glInitialized = false;
    updatePending = false;
    leftButtonDown = rightButtonDown = zoomInKey = zoomOutKey = false;
    loader = nullptr;
    tileTextureCount = 0;
    levelingPitch = levelingRoll = 0;
    gamma = 2.2;
    exposure = 0.0;
    minView = ZqPanTiltFov(-180, -90, 0.0001);
    maxView = ZqPanTiltFov(180, 90, 170);
    checkLimitsEnabled = true;
    setFocusPolicy(Qt::WheelFocus);
    dragGrabMode = true;
    cubeTexture = 0;
    idleFrameCountdown = 1;
    moveCountdown = 0;
    connect(&timer, &QTimer::timeout, this, &GlPanoViewer::onTimer);
    timer.start(20);
    placeholderPanorama = getHolodeckPano();
    pendingProjection = ProjectionUnknown;
    setWheelDirection();
}

void GlPanoViewer::storeView(double ZqPanTiltFov::*field, double value, bool limit)
{
    if (view.*field == value)
        return;
    view.*field = value;
    targetView.*field = value;
    if (limit)
        checkLimits();
    emit changed();
}

void GlPanoViewer::setPan(double pan)
{
    storeView(&ZqPanTiltFov::pan, isFlat() ? pan : normAngle(pan));
}

void GlPanoViewer::setPanRaw(double pan)
{
    storeView(&ZqPanTiltFov::pan, pan);
}

void GlPanoViewer::setTilt(double tilt)
{
    storeView(&ZqPanTiltFov::tilt, tilt);
}

void GlPanoViewer::setRoll(double roll)
{
    storeView(&ZqPanTiltFov::roll, roll);
}

void GlPanoViewer::setFov(double fov, bool noCheck)
{
    if (fov > glPanoMinFovStep)
        storeView(&ZqPanTiltFov::fov, fov, !noCheck);
}

namespace {
double verticalRatio(FovMode mode, double w, double h)
{
    if (mode == FovModeHorizontal)
        return double(float(h / w));
    if (mode == FovModeDiagonal)
        return h / std::sqrt(w * w + h * h);
    return 1.0;
}

double horizontalRatio(FovMode mode, double w, double h)
{
    if (mode == FovModeVertical)
        return w / h;
    if (mode == FovModeDiagonal)
        return w / std::sqrt(w * w + h * h);
    return 1.0;
}
} // namespace

void GlPanoViewer::setVFov(double vfov, bool noCheck)
{
    double fov = vfov;
    if (!isFlat()) {
        const double r = 1.0 / verticalRatio(fovMode(), width(), height());
        fov = aspectProjection(vfov, projection, r);
        if (fromProjection != ProjectionUnknown && projectionBlend < 1.0)
            fov = projectionBlend * fov + (1.0 - projectionBlend) * aspectProjection(vfov, fromProjection, r);
    }
    setFov(fov, noCheck);
}

double GlPanoViewer::vFov() const
{
    if (isFlat())
        return view.fov;
    const double r = verticalRatio(fovMode(), width(), height());
    const double v = aspectProjection(view.fov, projection, r);
    if (fromProjection != ProjectionUnknown && projectionBlend < 1.0)
        return projectionBlend * v + (1.0 - projectionBlend) * aspectProjection(view.fov, fromProjection, r);
    return v;
}

double GlPanoViewer::hFov() const
{
    const double r = horizontalRatio(fovMode(), width(), height());
    const Projection p = isFlat() ? ProjectionRectilinear : projection;
    const double v = aspectProjection(view.fov, p, r);
    if (!isFlat() && fromProjection != ProjectionUnknown && projectionBlend < 1.0)
        return projectionBlend * v + (1.0 - projectionBlend) * aspectProjection(view.fov, fromProjection, r);
    return v;
}

void GlPanoViewer::changeFov(double delta)
{
    setFov(view.fov + delta);
}

void GlPanoViewer::changeFovLog(double delta)
{
    const double fov = view.fov;
    setFov(fov * std::exp(delta / 90.0 * std::cos(std::min(fov, 90.0) / 2.0 * M_PI / 180.0)));
}

void GlPanoViewer::normalizePan()
{
    if (isFlat())
        return;
    const double pan = normAngle(view.pan);
    if (pan != view.pan)
        storeView(&ZqPanTiltFov::pan, pan);
}

void GlPanoViewer::setLeveling(double pitch, double roll)
{
    levelingPitch = pitch;
    levelingRoll = roll;
    emit changed();
}

void GlPanoViewer::setFovMode(FovMode mode)
{
    if (mode < FovModeVertical || mode > FovModeDiagonal || mode == fovModeValue)
        return;
    fovModeValue = mode;
    emit changed();
}

void GlPanoViewer::setPanRange(double min, double max)
{
    minView.pan = min;
    maxView.pan = max;
    checkLimits();
}

void GlPanoViewer::setTiltRange(double min, double max)
{
    minView.tilt = min;
    maxView.tilt = max;
    checkLimits();
}

void GlPanoViewer::setFovRange(double min, double max, bool fovPixel_)
{
    minView.fov = min;
    maxView.fov = max;
    fovPixel = fovPixel_;
    checkLimits();
}

void GlPanoViewer::setCheckLimitsEnabled(bool value)
{
    checkLimitsEnabled = value;
    if (value && glInitialized) {
        checkLimits();
        emit changed();
    }
}

void GlPanoViewer::setCheckLimitsDisabled(bool value)
{
    setCheckLimitsEnabled(!value);
}

void GlPanoViewer::setGammaExposure(double gamma_, double exposure_)
{
    gamma = gamma_;
    exposure = exposure_;
    markDirty();
}

void GlPanoViewer::markDirty()
{
    if (updatePending)
        return;
    updatePending = true;
    update();
}

bool GlPanoViewer::isFlat() const
{
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    return pano && pano->panoType() == PanoTypeFlat;
}

bool GlPanoViewer::isRectilinear() const
{
    return (isFlat() || projection == ProjectionRectilinear || projection == ProjectionUnknown) &&
           (projectionBlend == 1.0 || fromProjection == ProjectionUnknown);
}

bool GlPanoViewer::videoLoaded() const
{
    return videoPlayer && videoPlayer->isLoaded();
}

bool GlPanoViewer::hasVideo() const
{
    // The base player decodes nothing; platform players say what they support.
    return videoPlayer && videoPlayer->renderSupported() && videoPlayer->isLoaded();
}

double GlPanoViewer::getMinFov() const
{
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano)
        return 0;
    double result = minView.fov;
    if (fovPixel) {
        const double z = std::max(minView.fov, 0.01);
        const double h = height();
        if (pano->panoType() == PanoTypeCubic) {
            const int n = pano->cubeFaces[0] ? pano->cubeFaces[0]->height() : 0;
            if (n > 0)
                result = std::atan(h / z / n) * 114.59155902616465;
        } else {
            const int n = pano->image ? pano->image->height() : 0;
            if (n > 0)
                result = h / z * 180.0 / n;
        }
    }
    return std::min(result, maxView.fov);
}

void GlPanoViewer::checkLimits()
{
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano)
        return;
    view.fov = std::clamp(view.fov, 1e-10, 1e6);
    const bool flat = pano->panoType() == PanoTypeFlat;
    if (!flat) {
        if (projection == ProjectionRectilinear)
            view.fov = std::min(view.fov, 175.0);
        else if (projection == ProjectionStereo)
            view.fov = std::min(view.fov, 359.0);
        else if (projection == ProjectionFisheye)
            view.fov = std::min(view.fov, 3600.0);
        if (!checkLimitsEnabled)
            return;
        if (fromProjection != ProjectionUnknown && projectionBlend < 1.0)
            return;
    }
    view.fov = std::max(view.fov, getMinFov());
    const double aspect = double(width()) / std::max(1, height());
    ZqPanTiltFov upper = maxView;
    if (!flat && projection == ProjectionFisheye)
        upper.fov = std::min({upper.fov, aspect * 360.0, 360.0 / aspect});
    if (flat)
        upper.fov = 1e6;
    ZqPanTiltFov working = view;
    working.fov = vFov();
    pano->checkLimits(&working, minView, upper, aspect, noScaleToFit);
    if (std::abs(working.fov - vFov()) > 0.0)
        setVFov(working.fov, true);
    view.pan = working.pan;
    view.tilt = working.tilt;
}

void GlPanoViewer::setupPanorama(QSharedPointer<VsrPanorama> pano)
{
    if (context())
        makeCurrent();
    const QSharedPointer<VsrPanorama> shown = panorama.toStrongRef();
    if (pano && pano == shown)
        qDebug() << "setup Panorama for the same pano called";
    QSharedPointer<VsrPanorama> chosen = pano;
    if (!chosen)
        chosen = placeholderPanorama;
    else if (const QSharedPointer<ZqImage> meta = chosen->metadataImage();
             meta && (meta->width() == 0 || meta->height() == 0) && !chosen->unloaded)
        chosen = placeholderPanorama;
    if (chosen == shown && shown)
        return;
    panorama = chosen;
    releaseAllTextures();
    disconnect(imageUpdatedConnection);
    disconnect(imageInvalidConnection);
    if (chosen) {
        imageUpdatedConnection = connect(chosen.data(), &VsrPanorama::imageUpdated, this, &GlPanoViewer::panoImageUpdated);
        imageInvalidConnection = connect(chosen.data(), &VsrPanorama::imageInvalid, this, &GlPanoViewer::panoImageInvalid);
        for (int face = 0; face < 6; ++face) {
            QSharedPointer<ZqImage> image;
            if (chosen->panoType() == PanoTypeCubic)
                image = chosen->cubeFaces[face];
            else if (face == 0)
                image = chosen->image;
            QMutexLocker locker(&tileImages[face].mutex);
            tileImages[face].setImage(image.objectCast<ZqTiledImage>());
        }
        setTargetProfile(chosen->metadataImage(), screenIccProfile);
        if (context()) {
            static_cast<GlPanoViewerPainter*>(remapPainter)->setupShader(chosen);
            static_cast<GlPanoViewerPainter*>(equiCylPainter)->setupShader(chosen);
            static_cast<GlPanoViewerPainter*>(cubePainter)->setupShader(chosen);
            static_cast<GlPanoViewerPainter*>(flatPainter)->setupShader(chosen);
        }
        if (chosen->panoType() != PanoTypeFlat)
            normalizePan();
        checkLimits();
    }
    markDirty();
}

void GlPanoViewer::panoImageUpdated()
{
    setupPanorama(panorama.toStrongRef());
}

void GlPanoViewer::panoImageInvalid()
{
    setupPanorama({});
}

void GlPanoViewer::paintPanorama(QSharedPointer<VsrPanorama> pano, QSize size)
{
    if (!pano)
        return;
    if (pano->panoType() != lastPanoType)
        releaseAllTextures();
    GlPanoViewerPainter* painter = nullptr;
    switch (pano->panoType()) {
    case PanoTypeCubic:
        painter = remapPainter;
        break;
    case PanoTypeEquirectangular:
    case PanoTypeCylindrical:
    case PanoTypeVr180:
        if (isRectilinear())
            painter = equiCylPainter;
        else
            painter = remapPainter;
        break;
    case PanoTypeFlat:
        painter = flatPainter;
        break;
    default:
        break;
    }
    lastPainter = painter;
    if (painter)
        painter->paint(size);
    lastPanoType = pano->panoType();
}

void GlPanoViewer::onScreenChanged(QScreen* screen)
{
    qDebug() << "Screen changed:" << (screen ? screen->devicePixelRatio() : 0.0);
    QTimer::singleShot(100, this, &GlPanoViewer::updateScreenIccProfile);
}
