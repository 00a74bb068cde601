#pragma once

#include "zqconfignode.h"

// Placement and size of a pinned video, image or web element.
class VsrConfigPanoramaSoundItemVideoRect : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(float rotX READ rotX WRITE setRotX)
    Q_PROPERTY(float rotY READ rotY WRITE setRotY)
    Q_PROPERTY(float rotZ READ rotZ WRITE setRotZ)
    Q_PROPERTY(float fov READ fov WRITE setFov)
    Q_PROPERTY(float stretch READ stretch WRITE setStretch)
    Q_PROPERTY(int dimX READ dimX WRITE setDimX)
    Q_PROPERTY(int dimY READ dimY WRITE setDimY)
public:
    explicit VsrConfigPanoramaSoundItemVideoRect(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    float rotX() { return float(readValueFloat("rotx", 0)); }
    void setRotX(float value) { writeValueFloat("rotx", value); }
    float rotY() { return float(readValueFloat("roty", 0)); }
    void setRotY(float value) { writeValueFloat("roty", value); }
    float rotZ() { return float(readValueFloat("rotz", 0)); }
    void setRotZ(float value) { writeValueFloat("rotz", value); }
    float fov() { return float(readValueFloat("fov", 0)); }
    void setFov(float value) { writeValueFloat("fov", value); }
    float stretch() { return float(readValueFloat("stretch", 100)); }
    void setStretch(float value) { writeValueFloat("stretch", value); }
    int dimX() { return readValueInteger("dimx", 0); }
    void setDimX(int value) { writeValueInteger("dimx", value); }
    int dimY() { return readValueInteger("dimy", 0); }
    void setDimY(int value) { writeValueInteger("dimy", value); }
};
