#include "remap/steps/mrxremapactionmercator.h"

MrxRemapActionMercator::MrxRemapActionMercator(float fov)
{
    updateHFov(fov);
}

bool MrxRemapActionMercator::execute(MrxRemapperState* state)
{
    if (state->stage != 1)
        wrongState();
    directionFromLonLat(state, float(M_PI * state->dst[0]), float(std::asin(std::tanh(M_PI * state->dst[1]))));
    state->stage = 2;
    return true;
}
