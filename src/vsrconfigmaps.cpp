#include "vsrconfigmaps.h"

#include "vsrconfigmaps_p.h"

void initVsrConfigMaps()
{
    fillVsrInputMaps();
    fillVsrElementMaps();
    fillVsrAnimationMaps();
    fillVsrPlaceholders();
    fillVsrThumbnailTypes();
}
