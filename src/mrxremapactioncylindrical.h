#pragma once

#include "mrxremapaction.h"

// Longitude linear across the plane, tangent of the latitude down it.
class MrxRemapActionCylindrical : public MrxRemapAction
{
public:
    explicit MrxRemapActionCylindrical(float fov);
    bool execute(MrxRemapperState* state) override;
    void updateHFov(float hfov) override;
    float scaleFactor(MrxRemapperState* state) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;

    float fov = 360.0f;
    float turns = 1.0f;  // 360 / fov
    float k = 0.0f;
    float invK = 0.0f;
};
