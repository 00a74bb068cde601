#pragma once

#include "remap/steps/mrxremapaction.h"

// Six cube faces as six images: the destination face is the tile's face, the
// source face is chosen per direction and written to srcFace.
class MrxRemapActionCubeMap : public MrxRemapAction
{
public:
    MrxRemapActionCubeMap() = default;
    bool execute(MrxRemapperState* state) override;
    bool isCubeMap() override;
    float scaleFactor(MrxRemapperState* state) override;

    // Direction of plane point (x, y) on a face, normalised; zero for a bad face.
    static void faceDirection(int face, float x, float y, float* direction);
    // Face that a direction falls on and its plane point there.
    static int directionFace(const float* direction, double& u, double& v);


};
