#pragma once

#include "remap/steps/mrxremapaction.h"

// Pinhole view; directions at or behind the image plane cannot be shown.
class MrxRemapActionRectilinear : public MrxRemapAction
{
public:
    explicit MrxRemapActionRectilinear(float fov);
    bool execute(MrxRemapperState* state) override;
    void updateHFov(float hfov) override;
    float scaleFactor(MrxRemapperState* state) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;
    float convertFoV(float fov, float aspect) override;

    float d = 0.0f;  // tan(fov / 2)
    float fov = 0.0f;
};
