#pragma once

#include <QColor>
#include <QSharedPointer>

#include <limits>

#include "config/keywords/vsrinputmaps.h"
#include "zqimage.h"
#include "zqrect.h"

class ZqVideoPanorama;

// Description of one remap of a panorama: destination projection and view,
// masks of an inserted image, and the destination images.
struct ZqRemapParameter
{
    Projection projection = ProjectionUnknown;
    Projection projection2 = ProjectionUnknown;  // 0: no blend
    float blend = 0.0f;  // weight of `projection`; `projection2` gets 1 - blend
    float pan = 0.0f;
    float tilt = 0.0f;
    float roll = 0.0f;
    float fov = 0.0f;
    float projectionParameter = 1.0f;
    float levelPitch = 0.0f;
    float levelRoll = 0.0f;
    float circleFeather = 0.0f;
    float feather = 0.0f;
    ZqRectF insertRect;  // unset while any coordinate is NaN
    float insertCircle = std::numeric_limits<float>::quiet_NaN();
    bool flip = false;
    bool circleCrop = true;
    bool useVideo = false;
    bool secondImageSet = false;
    bool autoSize = false;
    bool limitToSourceRect = false;
    double videoTime = 0.0;
    QColor backgroundColor = QColor::fromRgbF(0, 0, 0, 0);
    FovMode fovMode = FovModeVertical;
    QSharedPointer<ZqImage> destination[6];
    QSharedPointer<ZqVideoPanorama> video;
};
