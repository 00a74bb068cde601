#pragma once

#include "remap/steps/mrxremapactionlonlat.h"

// Mercator destination; it has no reverse mapping and always spans 360 degrees.
class MrxRemapActionMercator : public MrxRemapActionLonLat
{
public:
    explicit MrxRemapActionMercator(float fov);
    bool execute(MrxRemapperState* state) override;
};
