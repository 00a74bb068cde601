#include "remap/steps/mrxremapactioncubemap.h"

#include <cmath>

void MrxRemapActionCubeMap::faceDirection(int face, float x, float y, float* direction)
{
    float v[3];
    switch (face) {
    case 0: v[0] = x; v[1] = -y; v[2] = -1.0f; break;
    case 1: v[0] = 1.0f; v[1] = -y; v[2] = x; break;
    case 2: v[0] = -x; v[1] = -y; v[2] = 1.0f; break;
    case 3: v[0] = -1.0f; v[1] = -y; v[2] = -x; break;
    case 4: v[0] = x; v[1] = 1.0f; v[2] = -y; break;
    case 5: v[0] = x; v[1] = -1.0f; v[2] = y; break;
    default:
        direction[0] = direction[1] = direction[2] = direction[3] = 0.0f;
        return;
    }
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    direction[0] = v[0] / len;
    direction[1] = v[1] / len;
    direction[2] = v[2] / len;
    direction[3] = 0.0f;
}

int MrxRemapActionCubeMap::directionFace(const float* d, double& u, double& v)
{
    const float dx = d[0], dy = d[1], dz = d[2];
    const float ax = std::fabs(dx), ay = std::fabs(dy), az = std::fabs(dz);
    // Later tests win on ties.
    int face = 0;
    u = -dx / dz;
    v = dy / dz;
    if (dx >= 0 && dx >= az && dx >= ay) {
        face = 1;
        u = dz / dx;
        v = -dy / dx;
    }
    if (dz >= 0 && dz >= ay && dz >= ax) {
        face = 2;
        u = -dx / dz;
        v = -dy / dz;
    }
    if (dx <= 0 && dx <= -az && dx <= -ay) {
        face = 3;
        u = dz / dx;
        v = dy / dx;
    }
    if (dy >= 0 && dy >= az && dy >= ax) {
        face = 4;
        u = dx / dy;
        v = -dz / dy;
    }
    if (dy <= 0 && dy <= -az && dy <= -ax) {
        face = 5;
        u = -dx / dy;
        v = -dz / dy;
    }
    return face;
}

bool MrxRemapActionCubeMap::execute(MrxRemapperState* state)
{
    if (state->stage == 1) {
        faceDirection(state->dstFace, float(state->dst[0]), float(state->dst[1]), state->direction);
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        state->srcFace = directionFace(state->direction, state->src[0], state->src[1]);
        state->stage = 3;
        return true;
    }
    wrongState();
}

bool MrxRemapActionCubeMap::isCubeMap()
{
    return true;
}

float MrxRemapActionCubeMap::scaleFactor(MrxRemapperState* state)
{
    return stageScale(state, 1.0f, 1.0f);
}
