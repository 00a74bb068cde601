#pragma once

#include <QtGlobal>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

// Gamma encoding of a linear colour value v into an 8- or 16-bit code:
// v^(1/2.2) scaled to the largest code, rounded half up, saturated; zero for
// v <= 0 and NaN. The codes are those of the pow() formula, bit for bit, but
// come from tables of the formula's thresholds, made once on first use.
quint8 zqGammaEncode8(float v);
quint16 zqGammaEncode16(float v);

// For every code k > 0 the bits of the smallest positive float that encodes to
// k or more, and for every coarse bucket of floats below 1 (the bits shifted
// right by `shift`) the code of its smallest float. pow() rises with v, so a
// lookup starts at its bucket's code and steps over the thresholds below v.
// Loops over many pixels take the table once and encode inline.
template <typename T>
class ZqGammaEncodeTable
{
public:
    explicit ZqGammaEncodeTable(int shift);

    T encode(float v) const
    {
        constexpr std::uint32_t oneBits = 0x3F800000u;
        if (!(v > 0.0f))
            return 0;
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
        if (bits >= oneBits)
            return std::numeric_limits<T>::max();
        std::uint32_t code = buckets[bits >> shift];
        while (bits >= thresholds[code + 1])
            ++code;
        return T(code);
    }

private:
    int shift;
    std::vector<std::uint32_t> thresholds;
    std::vector<T> buckets;
};

const ZqGammaEncodeTable<quint8>& zqGammaEncodeTable8();
const ZqGammaEncodeTable<quint16>& zqGammaEncodeTable16();
