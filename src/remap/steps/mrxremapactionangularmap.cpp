#include "remap/steps/mrxremapactionangularmap.h"

#include <cmath>

bool MrxRemapActionAngularMap::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        if (const auto p = discPoint(state))
            directionFromAngles(state, float(double(a) * M_PI * double(p->r)), std::atan2(p->x, -p->y));
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        // Inverse of stage 1: r = gamma / (a pi).
        const double r = angleFromCentre(state) / M_PI * double(invA);
        if (r > 1.0)
            return false;
        planeAtRadius(state, r);
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionAngularMap::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 0.5f, 2.0f);
}
