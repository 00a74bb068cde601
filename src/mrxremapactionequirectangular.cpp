#include "mrxremapactionequirectangular.h"

#include <algorithm>
#include <cmath>

MrxRemapActionEquirectangular::MrxRemapActionEquirectangular(float fov)
{
    updateHFov(fov);
}

void MrxRemapActionEquirectangular::updateHFov(float hfov)
{
    fov = hfov;
    k = float(double(hfov) / 360.0 * M_PI);
    invK = float(1.0 / double(k));
}

bool MrxRemapActionEquirectangular::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        const float lambda = float(state->dst[0] * double(k));
        const float phi = float(state->dst[1] * double(k));
        const float cphi = std::cos(phi);
        state->direction[0] = std::sin(lambda) * cphi;
        state->direction[1] = -std::sin(phi);
        state->direction[2] = -std::cos(lambda) * cphi;
        state->direction[3] = 0.0f;
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        // Rotations can push a unit component just past 1; asin would give NaN at the poles.
        const float dy = std::clamp(state->direction[1], -1.0f, 1.0f);
        state->src[0] = std::atan2(state->direction[0], -state->direction[2]) * invK;
        state->src[1] = -std::asin(dy) * invK;
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionEquirectangular::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 2.0f * invK, k * 0.5f);
}

QByteArray MrxRemapActionEquirectangular::getGLShaderCode(MrxRemapperShaderState* state)
{
    QByteArray code;
    if (state->stage == 1) {
        code += "// Dst -> Direction: Equirectangular\n";
        code += "float hfovr=" + glslNumber(k) + ";\n";
        code += "float ph=hfovr * dst.x;\n";
        code += "float ro=hfovr * dst.y;\n";
        code += "float cro=cos(ro);\n";
        code += "direction.x=sin(ph) * cro;\n";
        code += "direction.y=-sin(ro);\n";
        code += "direction.z=-cos(ph) * cro;\n";
        code += "direction.w=0;\n";
        state->stage = 2;
        return code;
    }
    if (state->stage == 2) {
        code += "// Direction -> Src: Equirectangular\n";
        code += "float ihfovr=" + QString::number(invK, 'g', 6).toLatin1() + ";\n";
        code += "src.x= ihfovr * atan(float(direction.x), float(-direction.z));\n";
        code += "src.y=-ihfovr * asin(direction.y);\n";
        state->stage = 3;
        return code;
    }
    wrongState();
}
