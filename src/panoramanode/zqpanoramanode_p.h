#pragma once
// Helpers shared by the node's source files.

#include "zqimage.h"

#include <QDateTime>
#include <QSharedPointer>

// Feature type of a node among the project's features.
inline constexpr int featureTypeNode = 0;

inline bool hasSize(const QSharedPointer<ZqImage>& image)
{
    return image && image->width() > 0 && image->height() > 0;
}

// The later of two times, either of which may be unset.
inline QDateTime later(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return a < b ? b : a;
}
