#pragma once

#include <QString>

// Numbers in the tour description: general format with 6 significant digits,
// as printf's "%g" writes them (12.5, 0.333333, 1e+06).
inline QString xmlG6(double value)
{
    return QString::number(value, 'g', 6);
}

// The same after rounding to single precision, for values kept as floats.
inline QString xmlG6Float(double value)
{
    return xmlG6(double(float(value)));
}
