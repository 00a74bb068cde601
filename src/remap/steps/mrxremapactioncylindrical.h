#pragma once

#include "remap/steps/mrxremapactionlonlat.h"

// Longitude linear across the plane, tangent of the latitude down it.
class MrxRemapActionCylindrical : public MrxRemapActionLonLat
{
public:
    explicit MrxRemapActionCylindrical(float fov);
    bool execute(MrxRemapperState* state) override;
    void updateHFov(float hfov) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;

    float turns = 1.0f;  // 360 / fov
};
