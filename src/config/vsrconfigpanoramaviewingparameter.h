#pragma once

#include "zqconfignode.h"
#include "config/vsrconfighelpers.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigfovminmaxdefault.h"
#include "config/vsrconfigpanoramaposition.h"
#include "config/vsrconfigpanoramapositionflyin.h"

#include <QDateTime>

// The view of a tour node: start view, limits, projection, fly-in and 3D camera.
class VsrConfigPanoramaViewingparameter : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QDateTime defaultViewTimestamp READ defaultViewTimestamp WRITE setDefaultViewTimestamp)
    Q_PROPERTY(int projection READ projection WRITE setProjection)
    Q_PROPERTY(ZqVector3dD cameraPosition3d READ cameraPosition3d WRITE setCameraPosition3d)
    Q_PROPERTY(int cameraMode3d READ cameraMode3d WRITE setCameraMode3d)
    Q_PROPERTY(int flyInProjection READ flyInProjection WRITE setFlyInProjection)
    Q_PROPERTY(bool scaleToFit READ scaleToFit WRITE setScaleToFit)
public:
    explicit VsrConfigPanoramaViewingparameter(QDomNode node = QDomNode());
    ~VsrConfigPanoramaViewingparameter() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigMinMaxDefault* pan() const { return panNode; }
    VsrConfigMinMaxDefault* tilt() const { return tiltNode; }
    VsrConfigFovMinMaxDefault* fov() const { return fovNode; }
    VsrConfigPanoramaPosition* cameraOrientation3d() const { return cameraOrientationNode; }
    VsrConfigPanoramaPositionFlyIn* flyInStart() const { return flyInStartNode; }

    QDateTime defaultViewTimestamp() { return readValueDateTime("defaultviewtimestamp", QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)); }
    void setDefaultViewTimestamp(const QDateTime& value) { writeValueDateTime("defaultviewtimestamp", value); }
    Projection projection() { return vsrValue(projectionMap, readValueString("projection", QStringLiteral("rectilinear")), ProjectionRectilinear); }
    void setProjection(int value) { writeValueString("projection", vsrKeyword(projectionMap, Projection(value))); }
    ZqVector3dD cameraPosition3d() { return readValueVector("cameraPosition3d", ZqVector3dD()); }
    void setCameraPosition3d(const ZqVector3dD& value) { writeValueVector("cameraPosition3d", value); }
    CameraMode3D cameraMode3d() { return parseCameraMode3d(readValueByteArray("cameraMode3d", "orbit"), CameraModeOrbit); }
    void setCameraMode3d(int value) { writeValueByteArray("cameraMode3d", vsrKeyword(cameraModeMap, CameraMode3D(value))); }
    Projection flyInProjection() { return vsrValue(projectionMap, readValueString("flyinprojection", QStringLiteral("stereo")), ProjectionStereo); }
    void setFlyInProjection(int value) { writeValueString("flyinprojection", vsrKeyword(projectionMap, Projection(value))); }
    bool scaleToFit() { return readValueInteger("scaletofit", 1) != 0; }
    void setScaleToFit(bool value) { writeValueInteger("scaletofit", value ? 1 : 0); }

private:
    VsrConfigMinMaxDefault* panNode = nullptr;
    VsrConfigMinMaxDefault* tiltNode = nullptr;
    VsrConfigFovMinMaxDefault* fovNode = nullptr;
    VsrConfigPanoramaPosition* cameraOrientationNode = nullptr;
    VsrConfigPanoramaPositionFlyIn* flyInStartNode = nullptr;
};
