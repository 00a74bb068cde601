#pragma once

#include "mrxremapaction.h"

// Longitude and latitude linear across the plane; k is half the covered angle.
class MrxRemapActionEquirectangular : public MrxRemapAction
{
public:
    explicit MrxRemapActionEquirectangular(float fov);
    bool execute(MrxRemapperState* state) override;
    void updateHFov(float hfov) override;
    float scaleFactor(MrxRemapperState* state) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;

    float fov = 360.0f;
    float k = 0.0f;  // half the horizontal angle, radians
    float invK = 0.0f;
};
