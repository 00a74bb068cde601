#include "remap/steps/mrxremapactionsphere.h"

#include <cmath>

bool MrxRemapActionSphere::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        if (const auto p = discPoint(state))
            directionFromAngles(state, std::asin(p->r), std::atan2(2.0f * p->x, -2.0f * p->y));
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        // Inverse of stage 1; only the front hemisphere is in the disc.
        if (state->direction[2] > 1e-6f)
            return false;
        state->src[0] = state->direction[0];
        state->src[1] = -state->direction[1];
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionSphere::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 0.25f, 4.0f);
}
