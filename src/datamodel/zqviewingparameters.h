#pragma once

#include "config/keywords/vsrinputmaps.h"
#include "zqpantiltfov.h"
#include "zqvector3d.h"

#include <QDateTime>
#include <QJsonObject>

class VsrConfigPanoramaViewingparameter;

// The view of one tour node: default view, limits, fly-in start and 3D camera.
class ZqViewingParameters
{
public:
    QJsonObject toJson() const;
    // Missing members and members of the wrong kind keep their fields.
    void fromJson(const QJsonObject& json);
    void setFromConfig(VsrConfigPanoramaViewingparameter* config);
    void setToConfig(VsrConfigPanoramaViewingparameter* config) const;

    double getMaxFovProjection(Projection projection) const;

    double defaultPan = 0;
    double defaultTilt = 0;
    double defaultFov = 100;
    double minPan = 0;
    double maxPan = 360;
    double minTilt = -90;
    double maxTilt = 90;
    double minFov = 1;
    double maxFov = 120;
    double maxFovStereographic = 270;
    double maxFovFisheye = 360;
    FovMinUnit fovMinUnit = FovMinUnitDegrees;
    ZqVector3d<double> cameraPosition3d;
    ZqPanTiltFov cameraOrientation3d = ZqPanTiltFov(0, 0, 100);
    CameraMode3D cameraMode3d = CameraModeOrbit;
    bool scaleToFit = false;
    Projection projection = ProjectionRectilinear;
    Projection flyInProjection = ProjectionStereo;
    double flyInPan = 0;
    double flyInTilt = -90;
    double flyInFov = 170;
    QDateTime defaultViewTimestamp;
};
