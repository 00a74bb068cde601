#pragma once

#include <QtGlobal>

// Gamma encoding of a linear colour value v into an 8- or 16-bit code:
// v^(1/2.2) scaled to the largest code, rounded half up, saturated; zero for
// v <= 0 and NaN. The codes are those of the pow() formula, bit for bit, but
// come from tables of the formula's thresholds, made once on first use.
quint8 zqGammaEncode8(float v);
quint16 zqGammaEncode16(float v);
