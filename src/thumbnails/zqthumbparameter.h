#pragma once

#include <QDateTime>

#include "thumbnails/thumbnailproperty.h"
#include "remap/zqremapparameter.h"

// Compact request for a thumbnail, preview or transformation image.
struct ZqThumbParameter
{
    ThumbnailType type = ThumbUnknown;
    // Named apart from projection(), which C++ will not let share its name.
    Projection explicitProjection = ProjectionUnknown;  // 0: the one that belongs to `type`
    float pan = 0.0f;
    float tilt = 0.0f;
    float fov = 0.0f;
    float roll = 0.0f;
    int width = 0;
    int height = 0;
    QDateTime timestamp;

    // explicitProjection, or the projection of `type` when that is 0.
    Projection projection() const;
    // Destinations, size and levelling are left to the caller.
    ZqRemapParameter toRemap() const;
};

// Field of view on the other axis of a view: with aspect = width / height a
// vertical one becomes horizontal, with height / width the reverse. Degrees.
double aspectProjection(double fov, Projection projection, double aspect);
