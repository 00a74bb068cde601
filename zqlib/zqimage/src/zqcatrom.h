#pragma once

#include <cmath>

// The Catmull-Rom weight (the kernel Catrom), inline for loops that weigh every tap.
inline float catromWeight(float x)
{
    const double a = std::fabs(x);
    if (a < 1.0)
        return float(1.5 * a * a * a - 2.5 * a * a + 1.0);
    if (a < 2.0)
        return float((-a * a * a + 5.0 * a * a - 8.0 * a + 4.0) / 2.0);
    return 0.0f;
}
