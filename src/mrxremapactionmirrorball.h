#pragma once

#include "mrxremapaction.h"

// Reflection in a mirror ball filling the unit disc.
class MrxRemapActionMirrorBall : public MrxRemapAction
{
public:
    explicit MrxRemapActionMirrorBall(double scale);
    bool execute(MrxRemapperState* state) override;
    float scaleFactor(MrxRemapperState* state) override;

    float a = 1.0f;
    float invA = 1.0f;
};
