#pragma once

#include "remap/steps/mrxremapactiondisc.h"

// Angle from the view centre linear in the radius of the unit disc.
class MrxRemapActionAngularMap : public MrxRemapActionScaledDisc
{
public:
    explicit MrxRemapActionAngularMap(double scale) : MrxRemapActionScaledDisc(scale) {}
    bool execute(MrxRemapperState* state) override;
    float scaleFactor(MrxRemapperState* state) override;
};
