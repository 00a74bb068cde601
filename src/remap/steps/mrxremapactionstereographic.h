#pragma once

#include "remap/steps/mrxremapaction.h"

// Stereographic projection; the point straight behind cannot be shown.
class MrxRemapActionStereographic : public MrxRemapAction
{
public:
    explicit MrxRemapActionStereographic(float fov);
    bool execute(MrxRemapperState* state) override;
    void updateHFov(float hfov) override;
    float scaleFactor(MrxRemapperState* state) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;
    float convertFoV(float fov, float aspect) override;

    float t = 0.0f;  // tan(fov / 4)
    float fov = 0.0f;
};
