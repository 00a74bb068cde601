#include "zqcolor.h"

#include <cmath>

void ZqColor::fromTempTint(float temp, float tint)
{
    r = std::exp2(-temp);
    g = std::exp2(-tint);
    b = std::exp2(temp);
    const float mean = (r + g + b) / 3.0f;
    if (mean > 0.0f) {
        r /= mean;
        g /= mean;
        b /= mean;
    }
}

ZqColor ZqColor::tempTint(float temp, float tint)
{
    ZqColor color;
    color.fromTempTint(temp, tint);
    color.a = 0.0f;
    return color;
}

void ZqColor::toTempTint(float& temp, float& tint) const
{
    if (r > 0.0f && b > 0.0f)
        temp = -std::log2(r / b) / 2.0f;
    const float d = std::exp2(-temp) * b + std::exp2(temp) * r;
    tint = d > 0.0f ? -std::log2(2.0f * g / d) : 0.0f;
}

QString ZqColor::toString() const
{
    return QStringLiteral("(%1,%2,%3)").arg(double(r)).arg(double(g)).arg(double(b));
}
