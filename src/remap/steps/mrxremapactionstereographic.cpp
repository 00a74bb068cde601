#include "remap/steps/mrxremapactionstereographic.h"

#include <cmath>

MrxRemapActionStereographic::MrxRemapActionStereographic(float fov)
{
    updateHFov(fov);
}

void MrxRemapActionStereographic::updateHFov(float hfov)
{
    fov = hfov;
    t = float(std::tan(double(hfov * 0.25f) * M_PI / 180.0));
}

float MrxRemapActionStereographic::convertFoV(float fov, float aspect)
{
    return float(229.1831180523293 * std::atan(double(aspect) * std::tan(double(fov) * M_PI / 720.0)));
}

bool MrxRemapActionStereographic::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        const float px = float(t * state->dst[0]);
        const float py = float(t * state->dst[1]);
        const float s = 1.0f + px * px + py * py;
        state->direction[0] = 2.0f * px / s;
        state->direction[1] = -2.0f * py / s;
        state->direction[2] = (s - 2.0f) / s;
        state->direction[3] = 0.0f;
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        if (state->direction[2] == 1.0f)
            return false;
        const float q = 1.0f / ((1.0f - state->direction[2]) * t);
        state->src[0] = state->direction[0] * q;
        state->src[1] = -state->direction[1] * q;
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionStereographic::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 0.5f / t, 2.0f * t);
}

QByteArray MrxRemapActionStereographic::getGLShaderCode(MrxRemapperShaderState* state)
{
    if (state->stage != 1)
        wrongState();
    QByteArray body;
    body += "float n;\n";
    body += "vec2 ind;\n";
    body += "ind=dst*stereoDistance;\n";
    body += "n=1.0 + ind.x*ind.x + ind.y*ind.y;\n";
    body += "direction.x=2.0*ind.x/n;\n";
    body += "direction.y=2.0*ind.y/n;\n";
    body += "direction.z=(n-2.0)/n; \n";
    body += "direction.w=0.0;\n";
    body += "direction=normalize(direction);\n";
    state->uniforms.append(QStringLiteral("uniform float stereoDistance;"));
    state->stage = 2;
    return srcIfBlock(QByteArray(), body, QByteArray());
}
