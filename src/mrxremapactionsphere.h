#pragma once

#include "mrxremapaction.h"

// Orthographic view of the sphere in the unit disc.
class MrxRemapActionSphere : public MrxRemapAction
{
public:
    MrxRemapActionSphere() = default;
    bool execute(MrxRemapperState* state) override;
    float scaleFactor(MrxRemapperState* state) override;


};
