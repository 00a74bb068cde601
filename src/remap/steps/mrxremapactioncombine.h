#pragma once

#include "remap/steps/mrxremapaction.h"

// Blend of two projections for animated transitions: f of the first step's
// result plus (1 - f) of the second's. Owns both steps.
class MrxRemapActionCombine : public MrxRemapAction
{
public:
    MrxRemapActionCombine() = default;
    ~MrxRemapActionCombine() override;

    bool execute(MrxRemapperState* state) override;
    void prepare() override;
    void updateHFov(float hfov) override;
    float scaleFactor(MrxRemapperState* state) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;
    float convertFoV(float fov, float aspect) override;

    MrxRemapAction* first = nullptr;
    MrxRemapAction* second = nullptr;
    float f = 0.5f;
};
