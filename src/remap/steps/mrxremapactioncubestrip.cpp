#include "remap/steps/mrxremapactioncubestrip.h"

#include <cmath>

#include "remap/steps/mrxremapactioncubemap.h"

bool MrxRemapActionCubeStrip::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        const float s = float(float(state->dst[1]) * 0.5 + 3.0);
        const int face = int(std::floor(s));
        MrxRemapActionCubeMap::faceDirection(face, float(state->dst[0]), (s - float(face)) * 2.0f - 1.0f,
                                             state->direction);
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        double v = 0.0;
        const int face = MrxRemapActionCubeMap::directionFace(state->direction, state->src[0], v);
        state->src[1] = (float((v + 1.0) * 0.5 + face) - 3.0) * 2.0;
        state->stage = 3;
        return true;
    }
    wrongState();
}

float MrxRemapActionCubeStrip::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 1.0f / 6.0f, 6.0f);
}
