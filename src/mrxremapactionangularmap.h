#pragma once

#include "mrxremapaction.h"

// Angle from the view centre linear in the radius of the unit disc.
class MrxRemapActionAngularMap : public MrxRemapAction
{
public:
    explicit MrxRemapActionAngularMap(double scale);
    bool execute(MrxRemapperState* state) override;
    float scaleFactor(MrxRemapperState* state) override;

    float a = 1.0f;
    float invA = 1.0f;
};
