#pragma once

// 2D point used by keyframe easing: x is time, y the value.
struct ZqVector2D
{
    double x = 0.0;
    double y = 0.0;

    ZqVector2D() = default;
    ZqVector2D(double x_, double y_) : x(x_), y(y_) {}

    static ZqVector2D interpolate(ZqVector2D a, ZqVector2D b, double t);

    // Cubic Bezier from p0 to p1; c0 follows p0 and c1 precedes p1.
    static ZqVector2D bezier2D(ZqVector2D p0, ZqVector2D p1, ZqVector2D c0, ZqVector2D c1, double t);

    // The point of the same curve whose x lies within 0.01 of `x`, by bisection on
    // the curve parameter; assumes x grows with the parameter.
    static ZqVector2D bezier2DForX(ZqVector2D p0, ZqVector2D p1, ZqVector2D c0, ZqVector2D c1, double x);

    bool operator==(const ZqVector2D&) const = default;
};
