#include "remap/steps/mrxremapactionrotate.h"

#include <cmath>

namespace {
void multiply(const float* a, const float* b, float* out)
{
    float r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
    for (int i = 0; i < 9; ++i)
        out[i] = r[i];
}

void transform(const float* mat, float* d)
{
    const float x = d[0], y = d[1], z = d[2];
    d[0] = mat[0] * x + mat[1] * y + mat[2] * z;
    d[1] = mat[3] * x + mat[4] * y + mat[5] * z;
    d[2] = mat[6] * x + mat[7] * y + mat[8] * z;
    d[3] = 0.0f;
}
} // namespace

MrxRemapActionRotate::MrxRemapActionRotate(float a, float b, float c)
{
    setIdentity();
    rotZ(-c);
    rotX(b);
    rotY(-a);
}

void MrxRemapActionRotate::setIdentity()
{
    for (int i = 0; i < 9; ++i)
        m[i] = mInv[i] = (i % 4 == 0) ? 1.0f : 0.0f;
}

bool MrxRemapActionRotate::isIdentity() const
{
    for (int i = 0; i < 9; ++i)
        if (m[i] != ((i % 4 == 0) ? 1.0f : 0.0f))
            return false;
    return true;
}

void MrxRemapActionRotate::rotation(int axis, float degrees, float* r)
{
    const float angle = float(double(degrees) * 2.0 * M_PI / 360.0);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int i = 0; i < 9; ++i)
        r[i] = 0.0f;
    if (axis == 0) {
        r[0] = 1; r[4] = c; r[5] = s; r[7] = -s; r[8] = c;
    } else if (axis == 1) {
        r[0] = c; r[2] = -s; r[4] = 1; r[6] = s; r[8] = c;
    } else {
        r[0] = c; r[1] = s; r[3] = -s; r[4] = c; r[8] = 1;
    }
}

void MrxRemapActionRotate::apply(const float* r, const float* rInv)
{
    multiply(m, r, m);
    multiply(rInv, mInv, mInv);
}

void MrxRemapActionRotate::rotX(float degrees)
{
    float r[9], ri[9];
    rotation(0, degrees, r);
    rotation(0, -degrees, ri);
    apply(r, ri);
}

void MrxRemapActionRotate::rotY(float degrees)
{
    float r[9], ri[9];
    rotation(1, degrees, r);
    rotation(1, -degrees, ri);
    apply(r, ri);
}

void MrxRemapActionRotate::rotZ(float degrees)
{
    float r[9], ri[9];
    rotation(2, degrees, r);
    rotation(2, -degrees, ri);
    apply(r, ri);
}

void MrxRemapActionRotate::scale(float sx, float sy, float sz)
{
    const float r[9] = {sx, 0, 0, 0, sy, 0, 0, 0, sz};
    const float ri[9] = {1.0f / sx, 0, 0, 0, 1.0f / sy, 0, 0, 0, 1.0f / sz};
    apply(r, ri);
}

bool MrxRemapActionRotate::execute(MrxRemapperState* state)
{
    transform(m, state->direction);
    return true;
}

bool MrxRemapActionRotate::executeInv(MrxRemapperState* state)
{
    transform(mInv, state->direction);
    return true;
}

QByteArray MrxRemapActionRotate::getGLShaderCode(MrxRemapperShaderState* state)
{
    state->uniforms.append(QStringLiteral("uniform mat4 matRotate;"));
    return "direction=direction*matRotate;\n";
}
