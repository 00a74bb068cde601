#include "zqpanoramaelementpinned.h"

ZqPanoramaElementPinned::ZqPanoramaElementPinned(const ZqPanoramaElementPinned& other)
    : ZqPanoramaElementPoint()
{
    ZqPanoramaElementPinned::operator=(other);
}

ZqPanoramaElementPinned& ZqPanoramaElementPinned::operator=(const ZqPanoramaElementPinned& other)
{
    ZqPanoramaElementPoint::operator=(other);
    locked = other.locked;
    return *this;
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementPinned::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementPinned>::create(*this);
}
