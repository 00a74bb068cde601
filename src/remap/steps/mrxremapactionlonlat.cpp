#include "remap/steps/mrxremapactionlonlat.h"

void MrxRemapActionLonLat::updateHFov(float hfov)
{
    fov = hfov;
    k = float(double(hfov) / 360.0 * M_PI);
    invK = float(1.0 / double(k));
}

float MrxRemapActionLonLat::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 2.0f * invK, k * 0.5f);
}

void MrxRemapActionLonLat::directionFromLonLat(MrxRemapperState* state, float lambda, float phi)
{
    const float cphi = std::cos(phi);
    state->direction[0] = std::sin(lambda) * cphi;
    state->direction[1] = -std::sin(phi);
    state->direction[2] = -std::cos(lambda) * cphi;
    state->direction[3] = 0.0f;
}

QByteArray MrxRemapActionLonLat::glslDirectionCode(const char* name, const char* latitudeCode) const
{
    QByteArray code;
    code += QByteArray("// Dst -> Direction: ") + name + "\n";
    code += "float hfovr=" + glslNumber(k) + ";\n";
    code += "float ph=hfovr * dst.x;\n";
    code += latitudeCode;
    code += "float cro=cos(ro);\n";
    code += "direction.x=sin(ph) * cro;\n";
    code += "direction.y=-sin(ro);\n";
    code += "direction.z=-cos(ph) * cro;\n";
    code += "direction.w=0;\n";
    return code;
}
