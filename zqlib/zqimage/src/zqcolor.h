#pragma once

#include <QString>

// Straight (not premultiplied) RGBA colour, nominally 0 to 1 per channel.
class ZqColor
{
public:
    ZqColor() = default;
    ZqColor(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    // Colour balance from temperature and tint in stops; the mean of r, g, b is 1.
    void fromTempTint(float temp, float tint);
    static ZqColor tempTint(float temp, float tint);
    void toTempTint(float& temp, float& tint) const;
    QString toString() const;

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};
