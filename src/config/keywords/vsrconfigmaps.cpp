#include "config/keywords/vsrconfigmaps.h"

#include "config/keywords/vsrconfigmaps_p.h"

void initVsrConfigMaps()
{
    fillVsrInputMaps();
    fillVsrElementMaps();
    fillVsrAnimationMaps();
    fillVsrPlaceholders();
    fillVsrThumbnailTypes();
}
