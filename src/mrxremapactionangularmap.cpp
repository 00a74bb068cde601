#include "mrxremapactionangularmap.h"

#include <algorithm>
#include <cmath>

MrxRemapActionAngularMap::MrxRemapActionAngularMap(double scale)
{
    if (scale == 0.0)
        scale = 1.0;
    a = float(scale);
    invA = float(1.0 / scale);
}

bool MrxRemapActionAngularMap::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        const float x = float(state->dst[0]);
        const float y = float(state->dst[1]);
        const float r = std::sqrt(x * x + y * y);
        if (r > 1.0f) {
            state->direction[0] = state->direction[1] = state->direction[2] = state->direction[3] = 0.0f;
        } else {
            const float gamma = float(double(a) * M_PI * double(r));
            directionFromAngles(state, gamma, std::atan2(x, -y));
        }
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        // Inverse of stage 1: r = gamma / (a pi).
        const double gamma = std::acos(std::clamp(double(-state->direction[2]), -1.0, 1.0));
        const double r = gamma / M_PI * double(invA);
        if (r > 1.0)
            return false;
        const double rho = std::hypot(double(state->direction[0]), double(state->direction[1]));
        const double f = rho > 0.0 ? r / rho : 0.0;
        state->src[0] = f * state->direction[0];
        state->src[1] = -f * state->direction[1];
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionAngularMap::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 0.5f, 2.0f);
}
