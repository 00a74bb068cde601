#pragma once

// 3 x 3 matrix held by value, in rows of three: m0 m1 m2 / m3 m4 m5 / m6 m7 m8.
template <typename T>
class ZqMatrix3d
{
public:
    ZqMatrix3d() = default;
    ZqMatrix3d(T a0, T a1, T a2, T a3, T a4, T a5, T a6, T a7, T a8)
        : m0(a0), m1(a1), m2(a2), m3(a3), m4(a4), m5(a5), m6(a6), m7(a7), m8(a8)
    {
    }

    T m0 = 1, m1 = 0, m2 = 0;
    T m3 = 0, m4 = 1, m5 = 0;
    T m6 = 0, m7 = 0, m8 = 1;
};
