#pragma once

#include <QHash>
#include <QString>

#include <ceres/ceres.h>
#include <ceres/rotation.h>

#include <array>
#include <cmath>
#include <vector>

// One control point seen from the camera and placed in the model.
struct Corr
{
    // Unit vector: the negated, levelled viewing direction in the camera frame.
    std::array<double, 3> bearing{};
    // Position in model coordinates.
    std::array<double, 3> point{};
    QString id;
};

// 1 - cos of the angle between the observed and the predicted direction of
// the point, for the model-to-camera rotation aa (angle-axis) and centre C.
template<typename T>
T calculateReprojectionError(const T& b0, const T& b1, const T& b2, const T& x, const T& y, const T& z, const T* aa,
                             const T* C)
{
    const T shifted[3] = {x - C[0], y - C[1], z - C[2]};
    T p[3];
    ceres::AngleAxisRotatePoint(aa, shifted, p);
    const T norm = sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2] + T(1e-12));
    return T(1.0) + (b0 * p[0] + b1 * p[1] + b2 * p[2]) / norm;
}

struct BearingResidual_Center
{
    std::array<double, 3> bearing;
    std::array<double, 3> point;

    template<typename T>
    bool operator()(const T* aa, const T* C, T* residual) const
    {
        residual[0] = calculateReprojectionError(T(bearing[0]), T(bearing[1]), T(bearing[2]), T(point[0]),
                                                 T(point[1]), T(point[2]), aa, C);
        return true;
    }

    static ceres::CostFunction* Create(const Corr& corr)
    {
        return new ceres::AutoDiffCostFunction<BearingResidual_Center, 1, 3, 3>(
            new BearingResidual_Center{corr.bearing, corr.point});
    }
};

struct CenterPriorResidual
{
    std::array<double, 3> prior;
    double weight;

    template<typename T>
    bool operator()(const T* C, T* residual) const
    {
        for (int i = 0; i < 3; ++i)
            residual[i] = (C[i] - T(prior[i])) * T(weight);
        return true;
    }

    static ceres::CostFunction* Create(const std::array<double, 3>& prior, double sigma)
    {
        return new ceres::AutoDiffCostFunction<CenterPriorResidual, 3, 3>(new CenterPriorResidual{prior, 1.0 / sigma});
    }
};

struct CameraUpPriorResidual
{
    std::array<double, 3> up;
    double weight;

    template<typename T>
    bool operator()(const T* aa, T* residual) const
    {
        // The camera's y axis in model coordinates: R^T (0, 1, 0), i.e. the
        // inverse rotation applied to it.
        const T inverse[3] = {-aa[0], -aa[1], -aa[2]};
        const T y[3] = {T(0), T(1), T(0)};
        T axis[3];
        ceres::AngleAxisRotatePoint(inverse, y, axis);
        for (int i = 0; i < 3; ++i)
            residual[i] = (axis[i] - T(up[i])) * T(weight);
        return true;
    }

    static ceres::CostFunction* Create(const std::array<double, 3>& up, double sigma)
    {
        return new ceres::AutoDiffCostFunction<CameraUpPriorResidual, 3, 3>(new CameraUpPriorResidual{up, 1.0 / sigma});
    }
};

// One stage of the fit; aa and C are updated in place. True when Ceres
// ended by convergence.
bool solveCameraPos(double sigmaCenter, const double* up, double* aa, double* C, std::vector<Corr> correspondences,
                    int stage);

// The whole fit: C and rotation (degrees, the camera point's convention) are
// read as the start and written back only when every stage converged;
// deviations (degrees) per control point id go to `deviations`.
bool solveCameraPosVec(double sigma, const std::array<double, 3>& up, std::array<double, 3>& C,
                       std::array<double, 3>& rotation, const std::vector<Corr>& correspondences,
                       QHash<QString, double>& deviations);

// Why a set of control points cannot fix a camera pose; empty when it can.
QString cameraPoseDegeneracy(const std::vector<Corr>& correspondences);
