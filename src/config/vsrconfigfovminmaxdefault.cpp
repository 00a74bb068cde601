#include "config/vsrconfigfovminmaxdefault.h"

double VsrConfigFovMinMaxDefault::getMaxFovProjection(Projection projection)
{
    switch (projection) {
    case ProjectionStereo:
        return maxFovStereographic();
    case ProjectionFisheye:
        return maxFovFisheye();
    default:
        return maximum();
    }
}
