#include "vsrpanorama.h"

int VsrPanorama::remapCubeOverlap(QSharedPointer<ZqProgress>, int, float)
{
    return 0;
}

int VsrPanorama::remapPanorama(QSharedPointer<ZqProgress>, Projection, QSharedPointer<ZqImage>, bool,
                               ZqMatrix3d<float>, float, bool)
{
    return 0;
}
