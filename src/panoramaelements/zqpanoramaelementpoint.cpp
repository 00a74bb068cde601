#include "zqpanoramaelementpoint.h"

ZqPanoramaElementPoint::ZqPanoramaElementPoint(const ZqPanoramaElementPoint& other)
    : ZqPanoramaElement()
    , pan(other.pan)
    , tilt(other.tilt)
{
}

ZqPanoramaElementPoint& ZqPanoramaElementPoint::operator=(const ZqPanoramaElementPoint& other)
{
    ZqPanoramaElement::operator=(other);
    pan = other.pan;
    tilt = other.tilt;
    return *this;
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementPoint::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementPoint>::create(*this);
}
