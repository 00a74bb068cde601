#pragma once

// Test panoramas painted from a colour function of the view direction, so that any
// turn or mirror of the geometry shows as a large difference.

#include "zqimage.h"

#include <cmath>

// Smooth: a different colour in every direction.
inline void smoothPatternColor(double lambda, double phi, float& r, float& g, float& b)
{
    r = float(0.5 + 0.4 * std::sin(lambda) * std::cos(phi));
    g = float(0.5 + 0.4 * std::sin(phi));
    b = float(0.5 + 0.4 * std::cos(lambda) * std::cos(phi));
}

// The same with a finer ripple, which shows misplaced samples too.
inline void ripplePatternColor(double lambda, double phi, float& r, float& g, float& b)
{
    const double ripple = 0.04 * std::sin(12.0 * lambda) * std::sin(12.0 * phi);
    r = float(0.5 + 0.4 * std::sin(lambda) * std::cos(phi) + ripple);
    g = float(0.5 + 0.4 * std::sin(phi));
    b = float(0.5 + 0.4 * std::cos(lambda) * std::cos(phi) - ripple);
}

// Makes `image` an 8-bit equirectangular picture of width x width / 2, each pixel in
// colour(lambda, phi, r, g, b) at its centre: lambda from -pi at the left edge, phi from
// pi / 2 at the top.
template <typename Colour>
void paintEquirect(ZqImage& image, int width, Colour colour)
{
    image.init(width, width / 2, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < width / 2; ++y) {
        const double phi = M_PI / 2 - (y + 0.5) / (width / 2) * M_PI;
        for (int x = 0; x < width; ++x) {
            float r, g, b;
            colour((x + 0.5) / width * 2 * M_PI - M_PI, phi, r, g, b);
            image.setPixel(x, y, r, g, b, 1.0f);
        }
    }
}
