#include "remap/steps/mrxremapactiondisc.h"

#include <algorithm>
#include <cmath>

std::optional<MrxRemapActionDisc::DiscPoint> MrxRemapActionDisc::discPoint(MrxRemapperState* state)
{
    const float x = float(state->dst[0]);
    const float y = float(state->dst[1]);
    const float r = std::sqrt(x * x + y * y);
    if (r > 1.0f) {
        state->direction[0] = state->direction[1] = state->direction[2] = state->direction[3] = 0.0f;
        return std::nullopt;
    }
    return DiscPoint{x, y, r};
}

double MrxRemapActionDisc::angleFromCentre(const MrxRemapperState* state)
{
    return std::acos(std::clamp(double(-state->direction[2]), -1.0, 1.0));
}

void MrxRemapActionDisc::planeAtRadius(MrxRemapperState* state, double r)
{
    const double rho = std::hypot(double(state->direction[0]), double(state->direction[1]));
    const double f = rho > 0.0 ? r / rho : 0.0;
    state->src[0] = f * state->direction[0];
    state->src[1] = -f * state->direction[1];
}

MrxRemapActionScaledDisc::MrxRemapActionScaledDisc(double scale)
{
    if (scale == 0.0)
        scale = 1.0;
    a = float(scale);
    invA = float(1.0 / scale);
}
