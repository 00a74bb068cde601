#pragma once

#include <QtGlobal>

#include <numeric>

// Signed rational as stored in TIFF and EXIF directories.
struct ZqRational
{
    qint32 numerator = 0;
    qint32 denominator = 1;

    double toDouble() const { return double(numerator) / double(denominator); }

    // Equal when equal in lowest terms.
    bool operator==(const ZqRational& other) const
    {
        return reduced().numerator == other.reduced().numerator
            && reduced().denominator == other.reduced().denominator;
    }
    bool operator!=(const ZqRational& other) const { return !(*this == other); }

private:
    ZqRational reduced() const
    {
        qint64 n = numerator, d = denominator;
        const qint64 g = std::gcd(n, d);
        if (g > 1) {
            n /= g;
            d /= g;
        }
        if (d < 0) {
            n = -n;
            d = -d;
        }
        return ZqRational{qint32(n), qint32(d)};
    }
};
