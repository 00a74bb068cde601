#pragma once

#include <QList>

#include <algorithm>
#include <cmath>

#include "zqvector3d.h"

// A corner of a clipped polygon: a point and two values carried along with it
// (texture coordinates for the cube faces, 0 elsewhere).
template <typename T>
struct ZqClipPoint : ZqVector3d<T>
{
    ZqClipPoint() = default;
    ZqClipPoint(T x, T y, T z, T u_ = 0, T v_ = 0) : ZqVector3d<T>(x, y, z), u(u_), v(v_) {}

    T u{};
    T v{};
};

// Ordered corners; the last one joins the first.
template <typename T>
using ZqPolygon3d = QList<ZqClipPoint<T>>;

template <typename T>
struct ZqPlane3d
{
    ZqPlane3d() = default;
    ZqPlane3d(const ZqClipPoint<T>& point_, const ZqClipPoint<T>& normal_) : point(point_), normal(normal_)
    {
        const T length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        if (length > 0) {
            normal.x /= length;
            normal.y /= length;
            normal.z /= length;
        }
        equation[0] = normal.x;
        equation[1] = normal.y;
        equation[2] = normal.z;
        equation[3] = -(normal.x * point.x + normal.y * point.y + normal.z * point.z);
    }

    // Kept side: value >= 0. The rotations turn point and normal but leave the
    // equation as made, so this is what the painters test against.
    T value(const ZqVector3d<T>& p) const { return normal.x * p.x + normal.y * p.y + normal.z * p.z - equation[3]; }

    // Sutherland-Hodgman against this plane; corners on the plane are kept.
    void clipPolygon(ZqPolygon3d<T>& polygon) const
    {
        if (polygon.isEmpty())
            return;
        ZqPolygon3d<T> out;
        out.reserve(polygon.size() + 1);
        const qsizetype n = polygon.size();
        for (qsizetype i = 0; i < n; ++i) {
            const ZqClipPoint<T>& a = polygon[i];
            const ZqClipPoint<T>& b = polygon[(i + 1) % n];
            const T ea = value(a);
            const T eb = value(b);
            if (ea >= 0)
                out.append(a);
            if ((ea >= 0) != (eb >= 0)) {
                const T u = std::clamp(eb / (eb - ea), T(0), T(1));
                const T w = 1 - u;
                out.append(ZqClipPoint<T>(u * a.x + w * b.x, u * a.y + w * b.y, u * a.z + w * b.z, u * a.u + w * b.u,
                                          u * a.v + w * b.v));
            }
        }
        polygon = out;
    }

    ZqClipPoint<T> point;
    ZqClipPoint<T> normal{0, 0, 1};
    T equation[4] = {0, 0, 1, 0};
};

// Six planes of a camera at the origin looking along -z, +y up. Normals point
// out of the frustum; the side a plane's clip keeps is the mirror image of the
// inside through the origin, which the painters allow for when they turn it.
template <typename T>
struct ZqFrustrum3d
{
    enum Plane { Top, Bottom, Left, Right, Near, Far };

    void setCamValues(T fov, T width_, T height_, T near, T far)
    {
        width = width_;
        height = height_;
        nearDistance = near;
        farDistance = far;
        aspect = width / height;
        fovY = fov;
        tanHalf = std::tan(fov * T(M_PI) / 360);
        nearHalfWidth = aspect * near * tanHalf;
        nearHalfHeight = near * tanHalf;
        farHalfWidth = aspect * far * tanHalf;
        farHalfHeight = far * tanHalf;
        focal = height * T(0.5) / tanHalf;
        const ZqClipPoint<T> origin;
        planes[Top] = ZqPlane3d<T>(origin, {0, 1, tanHalf});
        planes[Bottom] = ZqPlane3d<T>(origin, {0, -1, tanHalf});
        planes[Left] = ZqPlane3d<T>(origin, {-1, 0, aspect * tanHalf});
        planes[Right] = ZqPlane3d<T>(origin, {1, 0, aspect * tanHalf});
        planes[Near] = ZqPlane3d<T>({0, 0, -near}, {0, 0, 1});
        planes[Far] = ZqPlane3d<T>({0, 0, -far}, {0, 0, -1});
    }

    void rotXDeg(T degrees) { turn(degrees, 1, 2); }
    void rotYDeg(T degrees) { turn(degrees, 2, 0); }
    void rotZDeg(T degrees) { turn(degrees, 0, 1); }

    // On the kept side of all six planes.
    bool keeps(const ZqVector3d<T>& p) const
    {
        return std::all_of(std::begin(planes), std::end(planes), [&](const ZqPlane3d<T>& pl) { return pl.value(p) >= 0; });
    }

    // What is left of the polygon after all six planes.
    void clip(ZqPolygon3d<T>& polygon) const
    {
        for (const ZqPlane3d<T>& plane : planes)
            plane.clipPolygon(polygon);
    }

    ZqPlane3d<T> planes[6];
    T nearDistance = 0, farDistance = 0, aspect = 1, fovY = 0, tanHalf = 0;
    T nearHalfWidth = 0, nearHalfHeight = 0, farHalfWidth = 0, farHalfHeight = 0;
    T focal = 0, width = 0, height = 0;

private:
    // a' = c a + s b, b' = -s a + c b on the axes a and b (x 0, y 1, z 2).
    void turn(T degrees, int a, int b)
    {
        const T r = degrees * T(M_PI) / 180;
        const T s = std::sin(r);
        const T c = std::cos(r);
        auto apply = [&](ZqClipPoint<T>& p) {
            T* v[3] = {&p.x, &p.y, &p.z};
            const T va = *v[a];
            const T vb = *v[b];
            *v[a] = c * va + s * vb;
            *v[b] = -s * va + c * vb;
        };
        for (ZqPlane3d<T>& plane : planes) {
            apply(plane.point);
            apply(plane.normal);
        }
    }
};
