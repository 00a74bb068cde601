#pragma once

#include "zqconfignode.h"

// A direction with field of view: a 3D camera orientation, a hotspot position,
// the view at a link target or a polygon vertex.
class VsrConfigPanoramaPosition : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(double pan READ pan WRITE setPan)
    Q_PROPERTY(double tilt READ tilt WRITE setTilt)
    Q_PROPERTY(double fov READ fov WRITE setFov)
public:
    explicit VsrConfigPanoramaPosition(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    double pan() { return readValueFloat("pan", 0); }
    void setPan(double value) { writeValueFloat("pan", value); }
    double tilt() { return readValueFloat("tilt", 0); }
    void setTilt(double value) { writeValueFloat("tilt", value); }
    double fov() { return readValueFloat("fov", 100); }
    void setFov(double value) { writeValueFloat("fov", value); }
};
