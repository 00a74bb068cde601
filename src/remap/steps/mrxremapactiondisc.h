#pragma once

#include <optional>

#include "remap/steps/mrxremapaction.h"

// A projection onto the unit disc of the plane, centred on the view direction.
class MrxRemapActionDisc : public MrxRemapAction
{
protected:
    struct DiscPoint
    {
        float x;
        float y;
        float r;
    };
    // dst of stage 1 as a point of the disc. Outside it there is none and the
    // direction is zeroed: a crop step in front of this one drops these.
    static std::optional<DiscPoint> discPoint(MrxRemapperState* state);
    // Angle between the direction and the view centre, radians.
    static double angleFromCentre(const MrxRemapperState* state);
    // src at radius r of the disc, on the direction's bearing from the centre.
    static void planeAtRadius(MrxRemapperState* state, double r);
};

// Disc projection whose angle from the view centre is scaled by a.
class MrxRemapActionScaledDisc : public MrxRemapActionDisc
{
public:
    explicit MrxRemapActionScaledDisc(double scale);

    float a = 1.0f;
    float invA = 1.0f;
};
