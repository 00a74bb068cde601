#pragma once

#include "remap/steps/mrxremapaction.h"

// The six cube faces stacked in one image, face 0 at the top.
class MrxRemapActionCubeStrip : public MrxRemapAction
{
public:
    MrxRemapActionCubeStrip() = default;
    bool execute(MrxRemapperState* state) override;
    float scaleFactor(MrxRemapperState* state) override;


};
