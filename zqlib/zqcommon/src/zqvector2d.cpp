#include "zqvector2d.h"

#include <QtGlobal>

#include <cmath>

namespace {

double lerp(double a, double b, double t)
{
    return a + t * (b - a);
}

// de Casteljau on one coordinate.
double bezier1D(double p0, double p1, double c0, double c1, double t)
{
    const double q0 = lerp(p0, c0, t);
    const double q1 = lerp(c0, c1, t);
    const double q2 = lerp(c1, p1, t);
    return lerp(lerp(q0, q1, t), lerp(q1, q2, t), t);
}

} // namespace

ZqVector2D ZqVector2D::interpolate(ZqVector2D a, ZqVector2D b, double t)
{
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

ZqVector2D ZqVector2D::bezier2D(ZqVector2D p0, ZqVector2D p1, ZqVector2D c0, ZqVector2D c1, double t)
{
    return {bezier1D(p0.x, p1.x, c0.x, c1.x, t), bezier1D(p0.y, p1.y, c0.y, c1.y, t)};
}

ZqVector2D ZqVector2D::bezier2DForX(ZqVector2D p0, ZqVector2D p1, ZqVector2D c0, ZqVector2D c1, double x)
{
    double t = 0.5;
    double step = 0.25;
    double evaluated = t;
    for (;;) {
        evaluated = t;
        const double d = bezier1D(p0.x, p1.x, c0.x, c1.x, t) - x;
        if (!(std::fabs(d) > 0.01)) // also stops on NaN
            break;
        t += d > 0 ? -step : step;
        step *= 0.5;
        // Once the step no longer moves t every further round evaluates the same
        // point, so stopping here gives the same answer as running to underflow.
        if (step == 0.0 || t == evaluated)
            break;
    }
    t = evaluated;
    return bezier2D(p0, p1, c0, c1, t);
}
