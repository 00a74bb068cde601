#include "mrxremapactioncylindrical.h"

#include <algorithm>
#include <cmath>

MrxRemapActionCylindrical::MrxRemapActionCylindrical(float fov)
{
    updateHFov(fov);
}

void MrxRemapActionCylindrical::updateHFov(float hfov)
{
    fov = hfov;
    turns = float(360.0 / double(hfov));
    k = float(double(hfov) / 360.0 * M_PI);
    invK = float(1.0 / double(k));
}

bool MrxRemapActionCylindrical::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        const float lambda = float(state->dst[0] * double(k));
        const float phi = float(std::atan(double(k) * state->dst[1]));
        const float cphi = std::cos(phi);
        state->direction[0] = std::sin(lambda) * cphi;
        state->direction[1] = -std::sin(phi);
        state->direction[2] = -std::cos(lambda) * cphi;
        state->direction[3] = 0.0f;
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        const float dy = std::clamp(state->direction[1], -1.0f, 1.0f);
        state->src[0] = std::atan2(state->direction[0], -state->direction[2]) * invK;
        state->src[1] = -std::tan(std::asin(dy)) * invK;
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionCylindrical::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 2.0f * invK, k * 0.5f);
}

QByteArray MrxRemapActionCylindrical::getGLShaderCode(MrxRemapperShaderState* state)
{
    QByteArray code;
    if (state->stage == 1) {
        code += "// Dst -> Direction: Cylindrical\n";
        code += "float hfovr=" + glslNumber(k) + ";\n";
        code += "float ph=hfovr * dst.x;\n";
        code += "float ro=hfovr / PI * atan(float(dst.y*PI));\n";
        code += "float cro=cos(ro);\n";
        code += "direction.x=sin(ph) * cro;\n";
        code += "direction.y=-sin(ro);\n";
        code += "direction.z=-cos(ph) * cro;\n";
        code += "direction.w=0;\n";
        state->stage = 2;
        return code;
    }
    if (state->stage == 2) {
        code += "// Direction -> Src: Cylindrical\n";
        code += "float ihfovr=" + glslNumber(invK) + ";\n";
        code += "src.x=ihfovr * atan(float(direction.x),float(-direction.z));\n";
        code += "src.y=-ihfovr *tan(asin(direction.y));\n";
        state->stage = 3;
        return code;
    }
    wrongState();
}
