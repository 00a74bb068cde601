#pragma once

#include "mrxremapaction.h"

// Mercator destination; it has no reverse mapping and always spans 360 degrees.
class MrxRemapActionMercator : public MrxRemapAction
{
public:
    explicit MrxRemapActionMercator(float fov);
    bool execute(MrxRemapperState* state) override;
    void updateHFov(float hfov) override;
    float scaleFactor(MrxRemapperState* state) override;

    float fov = 360.0f;
    float k = 0.0f;
    float invK = 0.0f;
};
