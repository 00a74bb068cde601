#pragma once

#include <algorithm>
#include <cmath>

#include "remap/steps/mrxremapaction.h"

// Longitude linear across the plane over the covered angle fov; each
// projection says how latitude runs down it.
class MrxRemapActionLonLat : public MrxRemapAction
{
public:
    void updateHFov(float hfov) override;
    float scaleFactor(MrxRemapperState* state) override;

    float fov = 360.0f;
    float k = 0.0f;  // half the horizontal angle, radians
    float invK = 0.0f;

protected:
    static void directionFromLonLat(MrxRemapperState* state, float lambda, float phi);

    // Both stages, given the latitude of a plane row and the (unscaled) row of
    // a latitude.
    template <typename LatitudeOfRow, typename RowOfLatitude>
    bool executeLonLat(MrxRemapperState* state, LatitudeOfRow latitudeOfRow, RowOfLatitude rowOfLatitude) const;

    // Shader text of stage 1; `latitudeCode` sets ro from dst.y and hfovr.
    QByteArray glslDirectionCode(const char* name, const char* latitudeCode) const;
};

template <typename LatitudeOfRow, typename RowOfLatitude>
bool MrxRemapActionLonLat::executeLonLat(MrxRemapperState* state, LatitudeOfRow latitudeOfRow,
                                         RowOfLatitude rowOfLatitude) const
{
    if (state->stage == 1) {
        directionFromLonLat(state, float(state->dst[0] * double(k)), latitudeOfRow(state->dst[1]));
        state->stage = 2;
        return true;
    }
    if (state->stage == 2) {
        // Rotations can push a unit component just past 1; asin would give NaN at the poles.
        const float dy = std::clamp(state->direction[1], -1.0f, 1.0f);
        state->src[0] = std::atan2(state->direction[0], -state->direction[2]) * invK;
        state->src[1] = -rowOfLatitude(std::asin(dy)) * invK;
        state->stage = 3;
        return true;
    }
    wrongState();
}
