#pragma once

#include "zqpanoramaelementpoint.h"

class VsrConfigPanoramaControlPoint;

// A direction of the panorama tied to a 3D place; equal ids in several nodes
// mark the same feature of the scene. A tilt of -10000 or below: not placed.
class ZqPanoramaElementControlPoint : public ZqPanoramaElementPoint
{
    Q_OBJECT
public:
    ZqPanoramaElementControlPoint() = default;
    ZqPanoramaElementControlPoint(const ZqPanoramaElementControlPoint& other);
    ZqPanoramaElementControlPoint& operator=(const ZqPanoramaElementControlPoint& other);

    PanoramaElementType type() const override { return ElementTypeControlPoint; }
    QSharedPointer<ZqPanoramaElement> cloneElement() const override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void elementToCfg(VsrConfigPanoramaControlPoint* item) const;
    void cfgToElement(VsrConfigPanoramaControlPoint* item);

    ZqVector3d<double> position3D;
    ZqVector3d<double> orientation3D;
    // Pan and tilt after the node's levelling, written by the camera position
    // solver for the control points table; neither copied nor saved.
    double levelledPan = 0;
    double levelledTilt = 0;
};
