#include "panoremap/vsrpanorama.h"

#include <cmath>

namespace {
constexpr double toRad = M_PI / 180.0;
double tanD(double degrees)
{
    return std::tan(degrees * toRad);
}
double atanD(double value)
{
    return std::atan(value) / toRad;
}
} // namespace

void VsrPanorama::checkLimits(ZqPanTiltFov* view, ZqPanTiltFov min, ZqPanTiltFov max, double aspect, bool fit) const
{
    // Several rules read values from the start of a pass, so one pass can leave
    // the view slightly outside; three settle it.
    for (int i = 0; i < 3; ++i)
        checkLimitsOnePass(view, min, max, aspect, fit);
}

void VsrPanorama::checkLimitsOnePass(ZqPanTiltFov* view, ZqPanTiltFov min, ZqPanTiltFov max, double aspect,
                                     bool fit) const
{
    const double v = view->fov;
    double t = view->tilt;
    double p = view->pan;

    if (m_panoType == PanoTypeFlat) {
        const double r = double(image->width()) / (double(image->height()) + 0.01);
        const double E = 50.0 * r;
        if (view->fov > max.fov)
            view->fov = max.fov;
        if (!fit)
            view->fov = std::min({view->fov, 100.0 * r / aspect, 100.0});
        else if (r <= aspect)
            view->fov = std::min(view->fov, 100.0);
        else
            view->fov = std::min(view->fov, 100.0 * r / aspect);
        const double hv = v / 2.0;
        const double hh = aspect * hv;
        if (hv > 50.0) {
            view->tilt = 0.0;
        } else {
            if (t + hv > 50.0)
                t = 50.0 - hv;
            if (t - hv < -50.0)
                t = hv - 50.0;
            if (t + hv > max.tilt)
                t = max.tilt - hv;
            if (t - hv < min.tilt)
                t = min.tilt + hv;
            if (t != view->tilt)
                view->tilt = t;
        }
        if (hh > E) {
            view->pan = 0.0;
        } else {
            if (p + hh > E)
                p = E - hh;
            if (p - hh < -E)
                p = hh - E;
            if (p != view->pan)
                view->pan = p;
        }
        return;
    }

    if (m_panoType == PanoTypeCylindrical) {
        if (hfov < 360.0) {
            min.pan = -hfov / 2.0;
            max.pan = hfov / 2.0;
        }
        const double w = image->width();
        const double h = image->height();
        const double ve = atanD(h * M_PI / ((360.0 / hfov) * w));
        min.tilt = std::max(min.tilt, -ve);
        max.tilt = std::min(max.tilt, ve);
        if (hfov < 179.0)
            max.fov = std::min(max.fov, 2.0 * atanD(tanD(hfov / 2.0) / aspect));
    }

    double hv = v / 2.0;
    const double hh = atanD(tanD(hv) * aspect);
    if (v > max.fov)
        view->fov = max.fov;
    const double R = max.tilt - min.tilt;
    if (R < 180.0 && R < view->fov)
        view->fov = R;
    if (max.tilt >= 90.0) {
        if (t > max.tilt)
            t = max.tilt;
    } else if (t + hv > max.tilt) {
        t = max.tilt - hv;
    }
    if (min.tilt <= -90.0) {
        if (t < min.tilt)
            t = min.tilt;
    } else if (t - hv < min.tilt) {
        t = min.tilt + hv;
    }
    if (t != view->tilt)
        view->tilt = t;
    if (R < 180.0 && R < 2.0 * hv) {
        hv = R / 2.0;
        view->fov = R;
    }
    const double P = max.pan - min.pan;
    if (P >= 359.99)
        return;
    if (p < min.pan && p + 360.0 < max.pan)
        p += 360.0;
    if (p > max.pan && p - 360.0 > min.pan)
        p -= 360.0;
    const double a = tanD(hv);
    const double b = tanD(std::fabs(t) + hv);
    const double k = std::sqrt(b * b + 1.0) / std::sqrt(a * a + 1.0);
    const double c = tanD(hh);
    const double he = atanD(k * c);
    double tmax = 90.0;
    if (P < 2.0 * he) {
        const double q = tanD(P / 2.0) / c * std::sqrt(a * a + 1.0);
        tmax = atanD(std::sqrt(q * q - 1.0));
    }
    if (p + he > max.pan)
        p = max.pan - he;
    if (p - he < min.pan)
        p = min.pan + he;
    if (p != view->pan)
        view->pan = p;
    if (t + hh > tmax)
        t = tmax - hh;
    if (t - hh < -tmax)
        t = hh - tmax;
    if (t != view->tilt)
        view->tilt = t;
}
