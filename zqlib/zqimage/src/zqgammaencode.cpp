#include "zqgammaencode.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {
constexpr float encodeExponent = 0.45454544f;
constexpr std::uint32_t oneBits = 0x3F800000u;

// The formula the tables reproduce.
template <typename T>
T encodeByPow(float v)
{
    if (!(v > 0.0f))
        return 0;
    const float max = float(std::numeric_limits<T>::max());
    const float s = std::pow(v, encodeExponent) * max;
    if (s > max)
        return T(max);
    return T(std::floor(s + 0.5f));
}
} // namespace

template <typename T>
ZqGammaEncodeTable<T>::ZqGammaEncodeTable(int shift) : shift(shift)
{
    constexpr std::uint32_t max = std::numeric_limits<T>::max();
    thresholds.resize(size_t(max) + 2);
    thresholds[0] = 0;
    for (std::uint32_t k = 1; k <= max; ++k) {
        std::uint32_t lo = thresholds[k - 1], hi = oneBits;
        while (lo < hi) {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            if (encodeByPow<T>(std::bit_cast<float>(mid)) >= k)
                hi = mid;
            else
                lo = mid + 1;
        }
        thresholds[k] = lo;
    }
    thresholds[max + 1] = std::numeric_limits<std::uint32_t>::max();
    buckets.resize(size_t(oneBits >> shift));
    std::uint32_t code = 0;
    for (size_t b = 0; b < buckets.size(); ++b) {
        const std::uint32_t low = std::uint32_t(b) << shift;
        while (code < max && low >= thresholds[code + 1])
            ++code;
        buckets[b] = T(code);
    }
}


const ZqGammaEncodeTable<quint8>& zqGammaEncodeTable8()
{
    // Buckets of 2^13 floats: at most a fraction of a code apart.
    static const ZqGammaEncodeTable<quint8> table(13);
    return table;
}

const ZqGammaEncodeTable<quint16>& zqGammaEncodeTable16()
{
    // Buckets of 2^10 floats: a few codes apart near 1.
    static const ZqGammaEncodeTable<quint16> table(10);
    return table;
}

quint8 zqGammaEncode8(float v)
{
    return zqGammaEncodeTable8().encode(v);
}

quint16 zqGammaEncode16(float v)
{
    return zqGammaEncodeTable16().encode(v);
}
