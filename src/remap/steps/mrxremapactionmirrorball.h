#pragma once

#include "remap/steps/mrxremapactiondisc.h"

// Reflection in a mirror ball filling the unit disc.
class MrxRemapActionMirrorBall : public MrxRemapActionScaledDisc
{
public:
    explicit MrxRemapActionMirrorBall(double scale) : MrxRemapActionScaledDisc(scale) {}
    bool execute(MrxRemapperState* state) override;
    float scaleFactor(MrxRemapperState* state) override;
};
