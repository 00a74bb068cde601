#include "remap/steps/mrxremapactioncombine.h"

#include <cmath>

MrxRemapActionCombine::~MrxRemapActionCombine()
{
    delete first;
    delete second;
}

bool MrxRemapActionCombine::execute(MrxRemapperState* state)
{
    if (!first || !second)
        return false;
    MrxRemapperState a = *state;
    MrxRemapperState b = *state;
    if (state->stage == 1) {
        first->execute(&a);
        second->execute(&b);
        float d[3];
        for (int i = 0; i < 3; ++i)
            d[i] = f * a.direction[i] + (1.0f - f) * b.direction[i];
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int i = 0; i < 3; ++i)
            state->direction[i] = len != 0.0f ? d[i] / len : d[i];
        state->direction[3] = 0.0f;
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        const bool okA = first->execute(&a);
        const bool okB = second->execute(&b);
        state->src[0] = double(f) * a.src[0] + (1.0 - double(f)) * b.src[0];
        state->src[1] = double(f) * a.src[1] + (1.0 - double(f)) * b.src[1];
        state->stage = 3;
        return okA && okB;
    }
    wrongState();
}

void MrxRemapActionCombine::prepare()
{
    for (MrxRemapAction* step : {first, second}) {
        if (step) {
            step->owner = owner;
            step->prepare();
        }
    }
}

void MrxRemapActionCombine::updateHFov(float hfov)
{
    if (first)
        first->updateHFov(hfov);
    if (second)
        second->updateHFov(hfov);
}

float MrxRemapActionCombine::convertFoV(float fov, float aspect)
{
    if (!first || !second)
        return fov;
    return f * first->convertFoV(fov, aspect) + (1.0f - f) * second->convertFoV(fov, aspect);
}

float MrxRemapActionCombine::scaleFactor(MrxRemapperState* state)
{
    if (!first || !second)
        return 1.0f;
    const int stage = state->stage;
    const float partA = first->scaleFactor(state) * f;
    state->stage = stage;
    const float partB = second->scaleFactor(state);
    return float(double(partA) + (1.0 - double(f)) * double(partB));
}

QByteArray MrxRemapActionCombine::getGLShaderCode(MrxRemapperShaderState* state)
{
    if (!first || !second)
        return QByteArray();
    QByteArray code = "vec4 direction1;\nvec4 direction2;\n";
    first->owner = owner;
    second->owner = owner;
    const int stage = state->stage;
    QByteArray a = first->getGLShaderCode(state);
    state->stage = stage;
    QByteArray b = second->getGLShaderCode(state);
    a.replace("direction", "direction1");
    b.replace("direction", "direction2");
    // Each projection in its own block: both may declare the same local names.
    code += "{\n" + srcIntend(a) + "}\n{\n" + srcIntend(b) + "}\n";
    code += "direction=normalize(mix(direction1, direction2,1.0-directionBlend));\n";
    state->uniforms.append(QStringLiteral("uniform float directionBlend;"));
    return code;
}
