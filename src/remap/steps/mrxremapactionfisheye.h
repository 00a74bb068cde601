#pragma once

#include "remap/steps/mrxremapaction.h"

// Equidistant fisheye: the angle from the centre is linear in the radius.
class MrxRemapActionFisheye : public MrxRemapAction
{
public:
    explicit MrxRemapActionFisheye(float fov);
    bool execute(MrxRemapperState* state) override;
    void updateHFov(float hfov) override;
    float scaleFactor(MrxRemapperState* state) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;
    float convertFoV(float fov, float aspect) override;

    float F = 0.0f;  // fov in radians
    float fov = 0.0f;
};
