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

// For every code k > 0 the bits of the smallest positive float that encodes to
// k or more, and for every coarse bucket of floats below 1 (the bits shifted
// right by `shift`) the code of its smallest float. pow() rises with v, so a
// lookup starts at its bucket's code and steps over the thresholds below v.
template <typename T>
class EncodeTable
{
public:
    explicit EncodeTable(int shift) : shift(shift)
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

    T encode(float v) const
    {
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

const EncodeTable<quint8>& encodeTable8()
{
    // Buckets of 2^13 floats: at most a fraction of a code apart.
    static const EncodeTable<quint8> table(13);
    return table;
}

const EncodeTable<quint16>& encodeTable16()
{
    // Buckets of 2^10 floats: a few codes apart near 1.
    static const EncodeTable<quint16> table(10);
    return table;
}

// The table is taken once for the run, not once a channel.
template <typename T>
void storeRun(T* q, const float* c, int n, const EncodeTable<T>& table)
{
    constexpr float max = float(std::numeric_limits<T>::max());
    for (int k = 0; k < n; ++k, q += 4, c += 4) {
        q[0] = table.encode(c[0]);
        q[1] = table.encode(c[1]);
        q[2] = table.encode(c[2]);
        q[3] = zqAlphaStore<T>(c[3], max + 1.0f, max);
    }
}
} // namespace

quint8 zqGammaEncode8(float v)
{
    return encodeTable8().encode(v);
}

quint16 zqGammaEncode16(float v)
{
    return encodeTable16().encode(v);
}

void zqGammaStoreRun(quint8* q, const float* rgba, int n)
{
    storeRun(q, rgba, n, encodeTable8());
}

void zqGammaStoreRun(quint16* q, const float* rgba, int n)
{
    storeRun(q, rgba, n, encodeTable16());
}
