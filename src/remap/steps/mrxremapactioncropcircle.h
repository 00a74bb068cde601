#pragma once

#include "remap/steps/mrxremapaction.h"

// Keeps samples inside a disc of the plane, fading them out linearly across
// a band of width w inside the rim. Tests dst at stage 1 and src at stage 3.
class MrxRemapActionCropCircle : public MrxRemapAction
{
public:
    MrxRemapActionCropCircle(float w, float radius, float a);

    bool execute(MrxRemapperState* state) override;

    float w;
    float radius;
    float radius2;
    float inner2;
    float a;  // vertical scale of the plane
};
