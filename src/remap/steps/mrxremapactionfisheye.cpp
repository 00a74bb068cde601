#include "remap/steps/mrxremapactionfisheye.h"

#include <algorithm>
#include <cmath>

MrxRemapActionFisheye::MrxRemapActionFisheye(float fov)
{
    updateHFov(fov);
}

void MrxRemapActionFisheye::updateHFov(float hfov)
{
    fov = hfov;
    F = float(double(hfov) * M_PI / 180.0);
}

float MrxRemapActionFisheye::convertFoV(float fov, float aspect)
{
    return fov * aspect;
}

bool MrxRemapActionFisheye::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        const float hx = float(state->dst[0] * 0.5);
        const float hy = float(state->dst[1] * 0.5);
        const float r = std::sqrt(hx * hx + hy * hy);
        directionFromAngles(state, r * F, std::atan2(hx, -hy));
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        const float dx = state->direction[0];
        const float dy = state->direction[1];
        const float rho = std::sqrt(dx * dx + dy * dy);
        if (rho == 0.0f) {
            state->src[0] = 0.0;
            state->src[1] = 0.0;
            state->stage = 3;
            return true;
        }
        if (rho > 2.0f)
            return false;
        const float gamma = std::acos(std::clamp(-state->direction[2], -1.0f, 1.0f));
        const float e = float(double(gamma) * (2.0 / double(F)) / double(rho));
        state->src[0] = dx * e;
        state->src[1] = -dy * e;
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionFisheye::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 2.0f / F, F * 0.5f);
}

QByteArray MrxRemapActionFisheye::getGLShaderCode(MrxRemapperShaderState* state)
{
    QByteArray body;
    if (state->stage == 1) {
        body += "float r,ph,ro;\n";
        body += "r=length(dst)*0.5;\n";
        body += "ro=atan(float(dst.x),float(-dst.y));\n";
        body += "ph=r * fisheyeDistance;\n";
        body += "direction.x= sin(ph) * sin(ro);\n";
        body += "direction.y=-sin(ph) * cos(ro);\n";
        body += "direction.z=-cos(ph);\n";
        body += "direction.w=0.0;\n";
        body += "direction=normalize(direction);\n";
        state->stage = 2;
    } else if (state->stage == 2) {
        body += "float r,ph,rn;\n";
        body += "r=length(direction.xy);\n";
        body += srcIfBlock("r==0.0", "src=vec2(0.0,0.0);\n",
                           QByteArray("ph=acos(-direction.z);\n") + "rn=2.0 / fisheyeDistance * ph / r;\n"
                               + "src.x=rn *  direction.x;\n" + "src.y=rn * -direction.y;\n");
        state->stage = 3;
    } else {
        wrongState();
    }
    state->uniforms.append(QStringLiteral("uniform float fisheyeDistance;"));
    return srcIfBlock(QByteArray(), body, QByteArray());
}
