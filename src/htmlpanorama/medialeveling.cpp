#include "htmlpanorama/medialeveling.h"

#include <array>
#include <cmath>

#include "panoramanode/zqpanoramanode.h"

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;

constexpr double toRadians = M_PI / 180.0;
constexpr double toDegrees = 180.0 / M_PI;

Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

Matrix transposed(const Matrix& a)
{
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[j][i];
    return r;
}

Matrix rotX(double degrees)
{
    const double c = std::cos(degrees * toRadians), s = std::sin(degrees * toRadians);
    return Matrix{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

Matrix rotY(double degrees)
{
    const double c = std::cos(degrees * toRadians), s = std::sin(degrees * toRadians);
    return Matrix{{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

Matrix rotZ(double degrees)
{
    const double c = std::cos(degrees * toRadians), s = std::sin(degrees * toRadians);
    return Matrix{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
} // namespace

void bakeLevelingOutOfCSS(double& pan, double& tilt, double& rotXValue, double& rotYValue, double& rotZValue,
                          double roll, double pitch)
{
    const Matrix leveling = multiply(rotX(pitch), rotZ(-roll));
    // The view direction of pan 0 and tilt 0 is -z: the direction is the third
    // column of Ry(pan) Rx(tilt), negated.
    const Matrix placement = multiply(rotY(pan), rotX(tilt));
    const Matrix direction = multiply(leveling, placement);
    const double wx = -direction[0][2], wy = -direction[1][2], wz = -direction[2][2];
    const double newPan = std::atan2(-wx, -wz) * toDegrees;
    const double newTilt = std::atan2(wy, std::sqrt(wx * wx + wz * wz)) * toDegrees;
    const Matrix orientation =
        multiply(direction, multiply(rotZ(-rotZValue), multiply(rotY(rotYValue), rotX(rotXValue))));
    const Matrix m = multiply(transposed(multiply(rotY(newPan), rotX(newTilt))), orientation);
    const double a = std::atan2(m[1][0], m[0][0]);
    const double b = std::atan2(-m[2][0], std::sqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0]));
    const double c = std::atan2(m[2][1], m[2][2]);
    pan = newPan;
    tilt = newTilt;
    rotXValue = c * toDegrees;
    rotYValue = b * toDegrees;
    rotZValue = -a * toDegrees;
}

void levelDirection(const QSharedPointer<ZqPanoramaNode>& node, double& pan, double& tilt)
{
    const double p = pan * toRadians;
    const double t = tilt * toRadians;
    ZqVector3d<double> v(-std::sin(p) * std::cos(t), std::sin(t), -std::cos(p) * std::cos(t));
    node->levelVector3d(v, true);
    if (v.x == 0 && v.y == 0 && v.z == 0) {
        pan = 0;
        tilt = 0;
        return;
    }
    pan = (std::atan2(v.x, v.z) + M_PI) * toDegrees;
    if (pan > 180)
        pan -= 360;
    tilt = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * toDegrees;
}
