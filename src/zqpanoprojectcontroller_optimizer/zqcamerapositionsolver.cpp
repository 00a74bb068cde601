#include "zqcamerapositionsolver.h"

#include "remap/steps/mrxremapaction.h"

#include <QCoreApplication>

#include <algorithm>
#include <iostream>

namespace {

constexpr double degrees = 180.0 / M_PI;

void print(const char* label, const double* v)
{
    std::cout << label << v[0] << ", " << v[1] << ", " << v[2] << "]\n";
}

// Rx(a) Ry(b) Rz(c), row-major, angles in radians.
std::array<double, 9> eulerXYZ(double a, double b, double c)
{
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
                 sc = std::sin(c);
    return {cb * cc,
            -cb * sc,
            sb,
            ca * sc + sa * sb * cc,
            ca * cc - sa * sb * sc,
            -sa * cb,
            sa * sc - ca * sb * cc,
            sa * cc + ca * sb * sc,
            ca * cb};
}

std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

std::array<double, 3> minus(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

} // namespace

bool solveCameraPos(double sigmaCenter, const double* up, double* aa, double* C, std::vector<Corr> correspondences,
                    int stage)
{
    print("Init C0 (world): [", C);
    print("Init aa (world->cam): [", aa);
    ceres::Problem problem;
    for (const Corr& corr : correspondences)
        problem.AddResidualBlock(BearingResidual_Center::Create(corr), stage == 1 ? new ceres::HuberLoss(0.1) : nullptr,
                                 aa, C);
    problem.AddResidualBlock(CenterPriorResidual::Create({C[0], C[1], C[2]}, sigmaCenter), nullptr, C);
    problem.AddResidualBlock(CameraUpPriorResidual::Create({up[0], up[1], up[2]}, stage == 0 ? 0.3 : 0.45), nullptr,
                             aa);
    ceres::Solver::Options options;
    options.linear_solver_type = ceres::DENSE_NORMAL_CHOLESKY;
    options.max_num_iterations = 200;
    const double tolerance = stage == 0 ? 1e-8 : 1e-11;
    options.function_tolerance = tolerance;
    options.gradient_tolerance = tolerance;
    options.parameter_tolerance = tolerance;
    options.use_nonmonotonic_steps = true;
    options.logging_type = ceres::SILENT;
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
    std::cout << summary.BriefReport() << "\n";
    print("Refined camera center (world): [", C);
    print("Refined angle-axis (world->cam): [", aa);

    double theta = std::sqrt(aa[0] * aa[0] + aa[1] * aa[1] + aa[2] * aa[2]);
    if (theta < 1e-12) {
        aa[0] = aa[1] = aa[2] = 0;
    } else {
        double axis[3] = {aa[0] / theta, aa[1] / theta, aa[2] / theta};
        if (theta > M_PI) {
            while (theta > M_PI)
                theta -= 2 * M_PI;
            while (theta < -M_PI)
                theta += 2 * M_PI;
            if (theta < 0) {
                theta = -theta;
                for (double& a : axis)
                    a = -a;
            }
        }
        for (int i = 0; i < 3; ++i)
            aa[i] = axis[i] * theta;
    }
    print("Refined angle-axis (world->cam): [", aa);
    return summary.termination_type == ceres::CONVERGENCE && summary.IsSolutionUsable();
}

bool solveCameraPosVec(double sigma, const std::array<double, 3>& up, std::array<double, 3>& C,
                       std::array<double, 3>& rotation, const std::vector<Corr>& correspondences,
                       QHash<QString, double>& deviations)
{
    const auto M = eulerXYZ(rotation[0] / degrees, normAngle(rotation[1] + 180) / degrees, -rotation[2] / degrees);
    // R = M^T, model to camera.
    const double R[9] = {M[0], M[3], M[6], M[1], M[4], M[7], M[2], M[5], M[8]};
    double aa[3];
    ceres::RotationMatrixToAngleAxis(ceres::RowMajorAdapter3x3(R), aa);
    double center[3] = {C[0], C[1], C[2]};

    bool converged = solveCameraPos(sigma, up.data(), aa, center, correspondences, 0);
    for (int stage = 1; stage <= 4; ++stage)
        converged = solveCameraPos(5 * sigma, up.data(), aa, center, correspondences, stage) && converged;
    for (double value : center)
        converged = converged && std::isfinite(value);
    for (double value : aa)
        converged = converged && std::isfinite(value);
    if (!converged)
        return false;

    C = {center[0], center[1], center[2]};
    double Rn[9];
    ceres::AngleAxisToRotationMatrix(aa, ceres::RowMajorAdapter3x3(Rn));
    // M = R^T; Mij is row i, column j.
    const auto m = [&](int i, int j) { return Rn[(j - 1) * 3 + (i - 1)]; };
    double x, z;
    if (std::abs(m(1, 3)) < 0.9999999) {
        x = std::atan2(-m(2, 3), m(3, 3));
        z = std::atan2(-m(1, 2), m(1, 1));
    } else {
        x = std::atan2(m(3, 2), m(2, 2));
        z = 0;
    }
    const double y = std::asin(std::clamp(m(1, 3), -1.0, 1.0));
    rotation = {x * degrees, normAngle(y * degrees - 180), -z * degrees};

    for (const Corr& corr : correspondences) {
        const double r = calculateReprojectionError(corr.bearing[0], corr.bearing[1], corr.bearing[2], corr.point[0],
                                                    corr.point[1], corr.point[2], aa, center);
        deviations.insert(corr.id, std::acos(std::clamp(1 - r, -1.0, 1.0)) * degrees);
    }
    return true;
}

QString cameraPoseDegeneracy(const std::vector<Corr>& correspondences)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("ZqPanoProjectController", text); };
    if (correspondences.size() < 3)
        return tr("At least 3 control points are needed to find a 3D camera position.");
    // Bearings: at least two directions apart.
    const std::array<double, 3>& first = correspondences.front().bearing;
    bool distinctBearing = false;
    for (const Corr& corr : correspondences)
        distinctBearing = distinctBearing || dot(first, corr.bearing) < std::cos(0.05 / degrees);
    if (!distinctBearing)
        return tr("The control points are seen in one direction: they cannot fix a 3D camera position.");
    // Model points: coincident or on one line.
    const std::array<double, 3>& p0 = correspondences.front().point;
    double extent = 0;
    for (const Corr& corr : correspondences)
        extent = std::max(extent, std::sqrt(dot(minus(corr.point, p0), minus(corr.point, p0))));
    bool spread = false;
    for (size_t i = 1; i < correspondences.size() && !spread; ++i) {
        for (size_t j = i + 1; j < correspondences.size() && !spread; ++j) {
            const auto c = cross(minus(correspondences[i].point, p0), minus(correspondences[j].point, p0));
            spread = std::sqrt(dot(c, c)) > 1e-6 * extent * extent;
        }
    }
    if (extent <= 0 || !spread)
        return tr("The control points lie on one line in the 3D model: they cannot fix a 3D camera position.");
    return {};
}
