#pragma once

#include <QtGlobal>

#include <cmath>

// Gamma encoding of a linear colour value v into an 8- or 16-bit code:
// v^(1/2.2) scaled to the largest code, rounded half up, saturated; zero for
// v <= 0 and NaN. The codes are those of the pow() formula, bit for bit, but
// come from tables of the formula's thresholds, made once on first use.
quint8 zqGammaEncode8(float v);
quint16 zqGammaEncode16(float v);

// Alpha as the integer images store it: v * scale rounded half up, saturated
// at max; zero for v <= 0 and NaN.
template <typename T>
inline T zqAlphaStore(float v, float scale, float max)
{
    if (!(v > 0.0f))
        return 0;
    const float s = v * scale;
    if (s > max)
        return T(max);
    return T(std::floor(s + 0.5f));
}

// n pixels of straight linear RGBA floats stored as gamma-coded 8- or 16-bit
// pixels: colour through zqGammaEncode8/16, alpha by zqAlphaStore.
void zqGammaStoreRun(quint8* q, const float* rgba, int n);
void zqGammaStoreRun(quint16* q, const float* rgba, int n);
