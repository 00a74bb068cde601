#include "remap/steps/mrxremapactioncropcircle.h"

#include <cmath>

MrxRemapActionCropCircle::MrxRemapActionCropCircle(float w_, float radius_, float a_)
    : w(w_), radius(radius_), radius2(radius_ * radius_), inner2((radius_ - w_) * (radius_ - w_)), a(a_)
{
}

bool MrxRemapActionCropCircle::execute(MrxRemapperState* state)
{
    const double* p = maskedPoint(state);
    const float px = float(p[0]);
    const float py = float(double(a) * p[1]);
    const float q = px * px + py * py;
    if (inner2 > q)
        return true;
    if (radius2 > q) {
        state->weight = (radius - std::sqrt(q)) / w;
        return true;
    }
    return false;
}
