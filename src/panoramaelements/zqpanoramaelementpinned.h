#pragma once

#include "zqpanoramaelementpoint.h"
#include "zqpantiltfov.h"

#include <array>

// Something fixed at a direction of the panorama: pinned media and lens flares.
class ZqPanoramaElementPinned : public ZqPanoramaElementPoint
{
    Q_OBJECT
public:
    ZqPanoramaElementPinned() = default;
    ZqPanoramaElementPinned(const ZqPanoramaElementPinned& other);
    // Common fields, position and lock; the corner cache stays.
    virtual ZqPanoramaElementPinned& operator=(const ZqPanoramaElementPinned& other);

    QSharedPointer<ZqPanoramaElement> cloneElement() const override;

    bool locked = false;
    // Directions of the four corners of a media rectangle, filled by the
    // editing viewer; never saved.
    std::array<ZqPanTiltFov, 4> corners{};
};
