#pragma once

#include "remap/steps/mrxremapaction.h"
#include "zqrect.h"

// Fades samples out across a band of width w around a rectangle of the plane;
// without a rectangle, the plane square inset by w. Tests dst at stage 1 and
// src at stage 3.
class MrxRemapActionFeatherSquare : public MrxRemapAction
{
public:
    MrxRemapActionFeatherSquare(float w, ZqRectF rect, float a);

    bool execute(MrxRemapperState* state) override;

    float w;
    float a;  // vertical scale of the plane
    ZqRectF rect;
};
