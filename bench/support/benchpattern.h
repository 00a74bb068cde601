#pragma once
// The source picture of the image benchmarks, the same bytes for every side.

#include <QtGlobal>

// Smooth shading with sharp detail, the same bytes for every side.
inline void patternRow(int y, uchar* p, int x0, int count)
{
    for (int x = x0; x < x0 + count; ++x, p += 4) {
        p[0] = uchar((x * 3 + y) & 255);
        p[1] = uchar((x ^ y) & 255);
        p[2] = uchar(((x / 16 + y / 16) * 37) & 255);
        p[3] = 255;
    }
}
