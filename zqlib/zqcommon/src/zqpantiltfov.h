#pragma once

// A view direction in degrees; polygon vertices and view limits are lists of these.
struct ZqPanTiltFov
{
    ZqPanTiltFov() = default;
    ZqPanTiltFov(double pan_, double tilt_, double fov_ = 70, double roll_ = 0)
        : pan(pan_), tilt(tilt_), fov(fov_), roll(roll_)
    {
    }

    // Two views are the same view whatever their roll.
    bool operator==(const ZqPanTiltFov& other) const
    {
        return pan == other.pan && tilt == other.tilt && fov == other.fov;
    }

    double pan = 0;
    double tilt = 0;
    double fov = 70;
    double roll = 0;
};
