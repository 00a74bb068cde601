#pragma once

#include <QtGlobal>

#include <algorithm>

#include "zqcolor.h"

// Alpha-weighted sums of pixels in linear light (8- and 16-bit colour through
// the image's gamma table), and the colour they make. Shared by the image's
// block filters and by callers that walk the pixels themselves, so that both
// give the same bits.
struct ZqFilterSums
{
    float r = 0, g = 0, b = 0, a = 0, w = 0;

    // `format` is the channel width in bytes (1, 2 or 4).
    [[gnu::always_inline]] inline void add(const uchar* p, int format, const float* table, float w8)
    {
        if (format == 1)
            addAs<1>(p, table, w8);
        else if (format == 2)
            addAs<2>(p, table, w8);
        else
            addAs<4>(p, table, w8);
    }

    // The same for a channel width known where the loop is written.
    // Always inlined, as is color(): callers sum a few taps per pixel, and a call
    // would keep the sums in memory instead of registers.
    template <int format>
    [[gnu::always_inline]] inline void addAs(const uchar* p, const float* table, float w8)
    {
        float wa;
        if constexpr (format == 1) {
            wa = p[3] == 255 ? w8 : p[3] * w8 / 255.0f;
            r += table[p[0]] * wa;
            g += table[p[1]] * wa;
            b += table[p[2]] * wa;
        } else if constexpr (format == 2) {
            const auto* q = reinterpret_cast<const quint16*>(p);
            wa = q[3] * w8 / 65535.0f;
            r += table[q[0]] * wa;
            g += table[q[1]] * wa;
            b += table[q[2]] * wa;
        } else {
            const auto* q = reinterpret_cast<const float*>(p);
            wa = w8 * q[3];
            r += q[0] * wa;
            g += q[1] * wa;
            b += q[2] * wa;
        }
        a += wa;
        w += w8;
    }

    // The weighted mean normalised by `normaliser` (the sum of the weights taken
    // into account, `w` or the product of all weights); colour is clamped to 1
    // unless the image holds floats.
    [[gnu::always_inline]] inline ZqColor color(float normaliser, bool floatChannels) const
    {
        const float bb = std::max(b, 0.0f);
        if (a <= 0.0f)
            return ZqColor(0, 0, 0, a);
        const float rr = std::max(r, 0.0f);
        const float gg = std::max(g, 0.0f);
        const float f = normaliser > 0.0f ? 1.0f / normaliser : 0.0f;
        const float alpha = a * f;
        ZqColor c;
        if (alpha > 0.0f) {
            c = ZqColor(rr * f / alpha, gg * f / alpha, bb * f / alpha, alpha);
        } else {
            // No usable normaliser: the coverage is unknown, the colour is still the weighted mean.
            c = ZqColor(rr / a, gg / a, bb / a, 0.0f);
        }
        if (c.a > 1.0f)
            c.a = 1.0f;
        if (!floatChannels) {
            c.r = std::min(c.r, 1.0f);
            c.g = std::min(c.g, 1.0f);
            c.b = std::min(c.b, 1.0f);
        }
        return c;
    }
};
