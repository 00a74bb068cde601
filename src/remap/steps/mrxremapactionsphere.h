#pragma once

#include "remap/steps/mrxremapactiondisc.h"

// Orthographic view of the sphere in the unit disc.
class MrxRemapActionSphere : public MrxRemapActionDisc
{
public:
    MrxRemapActionSphere() = default;
    bool execute(MrxRemapperState* state) override;
    float scaleFactor(MrxRemapperState* state) override;
};
