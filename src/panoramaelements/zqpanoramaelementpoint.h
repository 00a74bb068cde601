#pragma once

#include "zqpanoramaelement.h"

// An element placed at one direction of the panorama.
class ZqPanoramaElementPoint : public ZqPanoramaElement
{
    Q_OBJECT
public:
    ZqPanoramaElementPoint() = default;
    // A new identity with the source's position.
    ZqPanoramaElementPoint(const ZqPanoramaElementPoint& other);
    ~ZqPanoramaElementPoint() override = default;
    ZqPanoramaElementPoint& operator=(const ZqPanoramaElementPoint& other);

    QSharedPointer<ZqPanoramaElement> cloneElement() const override;

    double pan = 0;
    double tilt = 0;
};
