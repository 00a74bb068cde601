#include "thumbnails/zqthumbparameter.h"

#include <cmath>

Projection ZqThumbParameter::projection() const
{
    if (explicitProjection != ProjectionUnknown)
        return explicitProjection;
    return convertThumbnailTypeProjection(type);
}

ZqRemapParameter ZqThumbParameter::toRemap() const
{
    ZqRemapParameter p;
    p.projection = projection();
    if (p.projection == ProjectionEqui)
        p.fovMode = FovModeHorizontal;
    p.pan = pan;
    p.tilt = tilt;
    p.roll = roll;
    p.fov = fov;
    return p;
}

double aspectProjection(double fov, Projection projection, double aspect)
{
    constexpr double toRad = M_PI / 180.0;
    if (projection == ProjectionRectilinear || projection == ProjectionUnknown)
        return 2.0 * std::atan(std::tan(fov / 2.0 * toRad) * aspect) / toRad;
    if (projection == ProjectionStereo)
        return 4.0 * std::atan(std::tan(fov / 4.0 * toRad) * aspect) / toRad;
    return fov * aspect;
}
