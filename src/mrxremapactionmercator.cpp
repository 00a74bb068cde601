#include "mrxremapactionmercator.h"

#include <cmath>

MrxRemapActionMercator::MrxRemapActionMercator(float fov)
{
    updateHFov(fov);
}

void MrxRemapActionMercator::updateHFov(float hfov)
{
    fov = hfov;
    k = float(double(hfov) / 360.0 * M_PI);
    invK = float(1.0 / double(k));
}

bool MrxRemapActionMercator::execute(MrxRemapperState* state)
{
    if (state->stage != 1)
        wrongState();
    const float lambda = float(M_PI * state->dst[0]);
    const float phi = float(std::asin(std::tanh(M_PI * state->dst[1])));
    const float cphi = std::cos(phi);
    state->direction[0] = std::sin(lambda) * cphi;
    state->direction[1] = -std::sin(phi);
    state->direction[2] = -std::cos(lambda) * cphi;
    state->direction[3] = 0.0f;
    state->stage = 2;
    return true;
}

float MrxRemapActionMercator::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 2.0f * invK, k * 0.5f);
}
