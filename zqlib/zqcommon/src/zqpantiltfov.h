#pragma once

// A view direction in degrees; polygon vertices and view limits are lists of these.
struct ZqPanTiltFov
{
    ZqPanTiltFov() = default;
    ZqPanTiltFov(double pan_, double tilt_, double fov_ = 70) : pan(pan_), tilt(tilt_), fov(fov_) {}

    double pan = 0;
    double tilt = 0;
    double fov = 70;
};
