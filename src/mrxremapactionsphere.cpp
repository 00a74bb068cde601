#include "mrxremapactionsphere.h"

#include <cmath>

bool MrxRemapActionSphere::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        const float x = float(state->dst[0]);
        const float y = float(state->dst[1]);
        const float r = std::sqrt(x * x + y * y);
        if (r > 1.0f) {
            // Outside the disc: a crop step in front of this one drops these.
            state->direction[0] = state->direction[1] = state->direction[2] = state->direction[3] = 0.0f;
        } else {
            directionFromAngles(state, std::asin(r), std::atan2(2.0f * x, -2.0f * y));
        }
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
