#pragma once

#include "zqconfignode.h"

// The view at the start of the fly-in, looking down by default.
class VsrConfigPanoramaPositionFlyIn : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(double pan READ pan WRITE setPan)
    Q_PROPERTY(double tilt READ tilt WRITE setTilt)
    Q_PROPERTY(double fov READ fov WRITE setFov)
public:
    explicit VsrConfigPanoramaPositionFlyIn(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    double pan() { return readValueFloat("pan", 0); }
    void setPan(double value) { writeValueFloat("pan", value); }
    double tilt() { return readValueFloat("tilt", -90); }
    void setTilt(double value) { writeValueFloat("tilt", value); }
    double fov() { return readValueFloat("fov", 170); }
    void setFov(double value) { writeValueFloat("fov", value); }
};
