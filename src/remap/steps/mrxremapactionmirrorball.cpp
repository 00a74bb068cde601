#include "remap/steps/mrxremapactionmirrorball.h"

#include <cmath>

bool MrxRemapActionMirrorBall::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        if (const auto p = discPoint(state))
            directionFromAngles(state, float(double(a) * 2.0 * std::asin(double(p->r))),
                                std::atan2(2.0f * p->x, -2.0f * p->y));
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        // Inverse of stage 1: r = sin(gamma / 2a).
        const double half = angleFromCentre(state) * 0.5 * double(invA);
        if (half > M_PI * 0.5)
            return false;
        planeAtRadius(state, std::sin(half));
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionMirrorBall::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, a * 0.5f, 2.0f * invA);
}
