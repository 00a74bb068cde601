#include "remap/steps/mrxremapactioncylindrical.h"

MrxRemapActionCylindrical::MrxRemapActionCylindrical(float fov)
{
    updateHFov(fov);
}

void MrxRemapActionCylindrical::updateHFov(float hfov)
{
    MrxRemapActionLonLat::updateHFov(hfov);
    turns = float(360.0 / double(hfov));
}

bool MrxRemapActionCylindrical::execute(MrxRemapperState* state)
{
    return executeLonLat(
        state, [this](double y) { return float(std::atan(double(k) * y)); },
        [](float phi) { return std::tan(phi); });
}

QByteArray MrxRemapActionCylindrical::getGLShaderCode(MrxRemapperShaderState* state)
{
    if (state->stage == 1) {
        state->stage = 2;
        return glslDirectionCode("Cylindrical", "float ro=hfovr / PI * atan(float(dst.y*PI));\n");
    }
    if (state->stage == 2) {
        QByteArray code;
        code += "// Direction -> Src: Cylindrical\n";
        code += "float ihfovr=" + glslNumber(invK) + ";\n";
        code += "src.x=ihfovr * atan(float(direction.x),float(-direction.z));\n";
        code += "src.y=-ihfovr *tan(asin(direction.y));\n";
        state->stage = 3;
        return code;
    }
    wrongState();
}
