#include "remap/steps/mrxremapactionfeathersquare.h"

#include <algorithm>

MrxRemapActionFeatherSquare::MrxRemapActionFeatherSquare(float w_, ZqRectF rect_, float a_)
    : w(w_), a(a_), rect(rect_)
{
    if (rect.isEmpty())
        rect.setCoords(double(w) - 1.0, double(w) - 1.0, 1.0 - double(w), 1.0 - double(w));
}

bool MrxRemapActionFeatherSquare::execute(MrxRemapperState* state)
{
    const double* p = maskedPoint(state);
    const double x = p[0];
    const double y = double(float(double(a) * p[1]));
    const float e = std::max(float(std::max(x - rect.x2, rect.x1 - x)), float(std::max(y - rect.y2, rect.y1 - y)));
    if (e <= 0.0f)
        return true;
    if (w > e) {
        state->weight = 1.0f - e / w;
        return true;
    }
    return false;
}
