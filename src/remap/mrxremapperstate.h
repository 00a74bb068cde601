#pragma once

// One sample carried through a remap chain: stage 1 the plane point `dst` is
// valid, stage 2 the view direction, stage 3 the output plane point `src`.
struct MrxRemapperState
{
    int stage = 1;
    double dst[2] = {0.0, 0.0};
    double src[2] = {0.0, 0.0};
    int dstFace = 0;
    int srcFace = 0;
    float weight = 1.0f;
    float direction[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
