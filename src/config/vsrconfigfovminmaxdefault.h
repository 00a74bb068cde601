#pragma once

#include "config/vsrconfigminmaxdefault.h"
#include "config/keywords/vsrconfigmaps.h"

// Limits of the field of view, with the minimum also as a pixel size and the
// wider maxima of the stereographic and fisheye projections.
class VsrConfigFovMinMaxDefault : public VsrConfigMinMaxDefault
{
    Q_OBJECT
    Q_PROPERTY(double minimumPixels READ minimumPixels WRITE setMinimumPixels)
    Q_PROPERTY(int fovMinUnit READ fovMinUnit WRITE setFovMinUnit)
    Q_PROPERTY(double maxFovStereographic READ maxFovStereographic WRITE setMaxFovStereographic)
    Q_PROPERTY(double maxFovFisheye READ maxFovFisheye WRITE setMaxFovFisheye)
public:
    explicit VsrConfigFovMinMaxDefault(QDomNode node = QDomNode()) : VsrConfigMinMaxDefault(node) {}

    double getMaxFovProjection(Projection projection);

    double minimumPixels() { return readValueFloat("minpixels", 2); }
    void setMinimumPixels(double value) { writeValueFloat("minpixels", value); }
    FovMinUnit fovMinUnit() { return vsrValue(fovMinUnitMap, readValueByteArray("minunit", "pixels"), FovMinUnitPixels); }
    void setFovMinUnit(int value) { writeValueByteArray("minunit", vsrKeyword(fovMinUnitMap, FovMinUnit(value))); }
    double maxFovStereographic() { return readValueFloat("maxfovstereographic", 330); }
    void setMaxFovStereographic(double value) { writeValueFloat("maxfovstereographic", value); }
    double maxFovFisheye() { return readValueFloat("maxfovfisheye", 360); }
    void setMaxFovFisheye(double value) { writeValueFloat("maxfovfisheye", value); }
};
