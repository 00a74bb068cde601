#include "remap/steps/mrxremapactionrectilinear.h"

#include <cmath>

MrxRemapActionRectilinear::MrxRemapActionRectilinear(float fov)
{
    updateHFov(fov);
}

void MrxRemapActionRectilinear::updateHFov(float hfov)
{
    fov = hfov;
    d = float(std::tan(double(hfov) * 0.5 * M_PI / 180.0));
}

float MrxRemapActionRectilinear::convertFoV(float fov, float aspect)
{
    return float(114.59155902616465 * std::atan(double(aspect) * std::tan(double(fov) * M_PI / 360.0)));
}

bool MrxRemapActionRectilinear::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        float x = float(d * state->dst[0]);
        float y = float(-d * state->dst[1]);
        float z = -1.0f;
        const float len = std::sqrt(x * x + y * y + z * z);
        if (len != 0.0f) {
            x /= len;
            y /= len;
            z /= len;
        }
        state->direction[0] = x;
        state->direction[1] = y;
        state->direction[2] = z;
        state->direction[3] = 0.0f;
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        if (state->direction[2] >= 0.0f)
            return false;
        const float q = 1.0f / (state->direction[2] * d);
        state->src[0] = -state->direction[0] * q;
        state->src[1] = state->direction[1] * q;
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionRectilinear::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 1.0f / d, d);
}

QByteArray MrxRemapActionRectilinear::getGLShaderCode(MrxRemapperShaderState* state)
{
    QByteArray code;
    if (state->stage == 1) {
        code += "// Dst -> Direction: Rectilinear\n";
        code += "direction.x=dst.x*rectDstDistance;\n";
        code += "direction.y=dst.y*rectDstDistance;\n";
        code += "direction.z=-1.0;\n";
        code += "direction.w=0.0;\n";
        code += "direction=normalize(direction);\n";
        state->uniforms.append(QStringLiteral("uniform float rectDstDistance;"));
        state->stage = 2;
        return code;
    }
    if (state->stage == 2) {
        code += "// Direction -> Src: Rectilinear\n";
        code += "float iz=1.0/(direction.z * rectSrcDistance);\n";
        code += "src.x=-direction.x*iz;\n";
        code += "src.y= direction.y*iz;\n";
        state->uniforms.append(QStringLiteral("uniform float rectSrcDistance;"));
        state->stage = 3;
        return code;
    }
    wrongState();
}
