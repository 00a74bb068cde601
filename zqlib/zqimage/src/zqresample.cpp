#include "zqresample.h"

#include <cmath>
#include <numbers>

#include "zqcatrom.h"

namespace {
using std::numbers::pi;

double sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    return std::sin(pi * x) / (pi * x);
}

double blackmanWindow(double x)
{
    return 0.42 + 0.5 * std::cos(pi * x) + 0.08 * std::cos(2.0 * pi * x);
}

// J1(x) by the polynomial approximations of Abramowitz and Stegun 9.4.4 and 9.4.6.
double besselJ1(double x)
{
    const double ax = std::fabs(x);
    if (ax < 3.0) {
        const double y = (x / 3.0) * (x / 3.0);
        const double v = 0.5 - 0.56249985 * y + 0.21093573 * y * y - 0.03954289 * y * y * y
            + 0.00443319 * y * y * y * y - 0.00031761 * y * y * y * y * y + 0.00001109 * y * y * y * y * y * y;
        return x * v;
    }
    const double y = 3.0 / ax;
    const double f = 0.79788456 + 0.00000156 * y + 0.01659667 * y * y + 0.00017105 * y * y * y
        - 0.00249511 * std::pow(y, 4) + 0.00113653 * std::pow(y, 5) - 0.00020033 * std::pow(y, 6);
    const double t = ax - 2.35619449 + 0.12499612 * y + 0.00005650 * y * y - 0.00637879 * y * y * y
        + 0.00074348 * std::pow(y, 4) + 0.00079824 * std::pow(y, 5) - 0.00029166 * std::pow(y, 6);
    const double r = f * std::cos(t) / std::sqrt(ax);
    return x < 0 ? -r : r;
}
} // namespace

float Box(float x, float)
{
    return (x >= -0.5f && x < 0.5f) ? 1.0f : 0.0f;
}

float Triangle(float x, float)
{
    x = std::fabs(x);
    return x < 1.0f ? 1.0f - x : 0.0f;
}

float Hermite(float x, float)
{
    const double a = std::fabs(x);
    return a < 1.0 ? float((2.0 * a - 3.0) * a * a + 1.0) : 0.0f;
}

float Hanning(float x, float)
{
    return std::fabs(x) <= 1.0f ? float(0.5 + 0.5 * std::cos(pi * x)) : 0.0f;
}

float Hamming(float x, float)
{
    // 0.08 at the ends: the window does not reach zero.
    return std::fabs(x) <= 1.0f ? float(0.54 + 0.46 * std::cos(pi * x)) : 0.0f;
}

float Blackman(float x, float)
{
    return std::fabs(x) <= 1.0f ? float(blackmanWindow(x)) : 0.0f;
}

float Gaussian(float x, float)
{
    return float(std::exp(-2.0 * x * x) * std::sqrt(2.0 / pi));
}

float Gaussian_2(float x, float)
{
    return float(std::exp(-4.0 * x * x) / std::sqrt(2.0 * pi));
}

float Quadratic(float x, float)
{
    const double a = std::fabs(x);
    if (a < 0.5)
        return float(0.75 - a * a);
    if (a < 1.5)
        return float(0.5 * (a - 1.5) * (a - 1.5));
    return 0.0f;
}

float Cubic(float x, float)
{
    const double a = std::fabs(x);
    if (a < 1.0)
        return float((3.0 * a * a * a - 6.0 * a * a + 4.0) / 6.0);
    if (a < 2.0)
        return float((2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0);
    return 0.0f;
}

float Catrom(float x, float)
{
    return catromWeight(x);
}

float Mitchell(float x, float)
{
    constexpr float B = 1.0f / 3.0f;
    constexpr float C = 1.0f / 3.0f;
    x = std::fabs(x);
    const float x2 = x * x;
    const float x3 = x2 * x;
    if (x < 1.0f)
        return ((12.0f - 9.0f * B - 6.0f * C) * x3 + (-18.0f + 12.0f * B + 6.0f * C) * x2 + (6.0f - 2.0f * B)) / 6.0f;
    if (x < 2.0f)
        return ((-B - 6.0f * C) * x3 + (6.0f * B + 30.0f * C) * x2 + (-12.0f * B - 48.0f * C) * x + (8.0f * B + 24.0f * C))
            / 6.0f;
    return 0.0f;
}

float Lanczos_2(float x, float)
{
    return std::fabs(x) < 2.0f ? float(sinc(x) * sinc(x / 2.0)) : 0.0f;
}

float Lanczos_3(float x, float)
{
    return std::fabs(x) < 3.0f ? float(sinc(x) * sinc(x / 3.0)) : 0.0f;
}

float Bessel(float x, float)
{
    if (x == 0.0f)
        return float(pi / 4.0);
    return float(besselJ1(pi * x) / (2.0 * double(x)));
}

float BlackmanBessel(float x, float support)
{
    if (std::fabs(x) >= support)
        return 0.0f;
    return float(blackmanWindow(x / support) * Bessel(x, support));
}

float BlackmanSinc(float x, float support)
{
    if (std::fabs(x) >= support)
        return 0.0f;
    return float(blackmanWindow(x / support) * sinc(x));
}

void setupFilter(int number, float (*&kernel)(float distance, float support), float& support)
{
    kernel = Cubic;
    support = 2.0f;
    switch (number) {
    case FilterBox: kernel = Box; support = 0.5f; break;
    case FilterTriangle: kernel = Triangle; support = 1.0f; break;
    case FilterHermite: kernel = Hermite; support = 1.0f; break;
    case FilterHanning: kernel = Hanning; support = 1.0f; break;
    case FilterHamming: kernel = Hamming; support = 1.0f; break;
    case FilterBlackman: kernel = Blackman; support = 1.0f; break;
    case FilterGaussian: kernel = Gaussian; support = 1.25f; break;
    case FilterGaussian2: kernel = Gaussian_2; support = 1.0f; break;
    case FilterQuadratic: kernel = Quadratic; support = 1.5f; break;
    case FilterCatrom: kernel = Catrom; support = 2.0f; break;
    case FilterMitchell: kernel = Mitchell; support = 2.0f; break;
    case FilterLanczos2: kernel = Lanczos_2; support = 2.0f; break;
    case FilterLanczos3: kernel = Lanczos_3; support = 3.0f; break;
    case FilterBlackmanBessel: kernel = BlackmanBessel; support = 3.2383f; break;
    case FilterBlackmanSinc: kernel = BlackmanSinc; support = 4.0f; break;
    default: break;
    }
}
