#pragma once

#include "remap/steps/mrxremapactionlonlat.h"

// Longitude and latitude linear across the plane.
class MrxRemapActionEquirectangular : public MrxRemapActionLonLat
{
public:
    explicit MrxRemapActionEquirectangular(float fov);
    bool execute(MrxRemapperState* state) override;
    QByteArray getGLShaderCode(MrxRemapperShaderState* state) override;
};
