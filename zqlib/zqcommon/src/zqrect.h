#pragma once

#include <QRect>
#include <QRectF>

#include <cmath>
#include <limits>

// Pixel and tile region with inclusive corners; any coordinate of -1 means empty.
struct ZqRect
{
    int x1 = -1;
    int x2 = -1;
    int y1 = -1;
    int y2 = -1;

    bool isEmpty() const { return x1 == -1 || x2 == -1 || y1 == -1 || y2 == -1; }
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }

    // Argument order differs from the field order.
    void setCoords(int left, int top, int right, int bottom)
    {
        x1 = left;
        y1 = top;
        x2 = right;
        y2 = bottom;
    }

    QRect asQRect() const { return QRect(QPoint(x1, y1), QPoint(x2, y2)); }

    // `other` must not be empty; callers check it first.
    void united(const ZqRect& other)
    {
        if (isEmpty()) {
            *this = other;
            return;
        }
        x1 = std::min(x1, other.x1);
        y1 = std::min(y1, other.y1);
        x2 = std::max(x2, other.x2);
        y2 = std::max(y2, other.y2);
    }

    void include(int x, int y)
    {
        if (isEmpty()) {
            x1 = x2 = x;
            y1 = y2 = y;
            return;
        }
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }

    bool contains(int x, int y) const
    {
        return !isEmpty() && x1 <= x && x <= x2 && y1 <= y && y <= y2;
    }

    bool operator==(const ZqRect&) const = default;
};

// Floating-point twin used by masks; any NaN coordinate means empty.
struct ZqRectF
{
    double x1 = std::numeric_limits<double>::quiet_NaN();
    double x2 = std::numeric_limits<double>::quiet_NaN();
    double y1 = std::numeric_limits<double>::quiet_NaN();
    double y2 = std::numeric_limits<double>::quiet_NaN();

    bool isEmpty() const { return std::isnan(x1) || std::isnan(x2) || std::isnan(y1) || std::isnan(y2); }

    void setCoords(double left, double top, double right, double bottom)
    {
        x1 = left;
        y1 = top;
        x2 = right;
        y2 = bottom;
    }

    QRectF asQRectF() const { return QRectF(x1, y1, x2 - x1, y2 - y1); }

    // Comparisons with NaN are false, so NaN coordinates of `other` change nothing.
    void united(const ZqRectF& other)
    {
        if (isEmpty()) {
            *this = other;
            return;
        }
        if (other.x1 < x1) x1 = other.x1;
        if (other.y1 < y1) y1 = other.y1;
        if (other.x2 > x2) x2 = other.x2;
        if (other.y2 > y2) y2 = other.y2;
    }

    void include(double x, double y)
    {
        if (isEmpty()) {
            x1 = x2 = x;
            y1 = y2 = y;
            return;
        }
        if (x < x1) x1 = x;
        if (y < y1) y1 = y;
        if (x > x2) x2 = x;
        if (y > y2) y2 = y;
    }

    bool contains(double x, double y) const
    {
        return !isEmpty() && x1 <= x && x <= x2 && y1 <= y && y <= y2;
    }
};
