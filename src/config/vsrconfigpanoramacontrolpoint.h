#pragma once

#include "zqconfignode.h"
#include "config/vsrconfighelpers.h"

// A control point of a node; equal ids mark the same physical point in several nodes.
class VsrConfigPanoramaControlPoint : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(double pan READ pan WRITE setPan)
    Q_PROPERTY(double tilt READ tilt WRITE setTilt)
    Q_PROPERTY(ZqVector3dD position3d READ position3d WRITE setPosition3d)
    Q_PROPERTY(ZqVector3dD orientation3d READ orientation3d WRITE setOrientation3d)
public:
    explicit VsrConfigPanoramaControlPoint(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString id() { return readValueString("id", QString()); }
    void setId(const QString& value) { writeValueString("id", value); }
    double pan() { return readValueFloat("pan", 0); }
    void setPan(double value) { writeValueFloat("pan", value); }
    double tilt() { return readValueFloat("tilt", 0); }
    void setTilt(double value) { writeValueFloat("tilt", value); }
    ZqVector3dD position3d() { return readValueVector("position3d", ZqVector3dD()); }
    void setPosition3d(const ZqVector3dD& value) { writeValueVector("position3d", value); }
    ZqVector3dD orientation3d() { return readValueVector("orientation3d", ZqVector3dD()); }
    void setOrientation3d(const ZqVector3dD& value) { writeValueVector("orientation3d", value); }
};
