#include "panoremap/zqvideopanorama.h"

QSharedPointer<ZqVideoPanorama> ZqVideoPanorama::factory()
{
    return QSharedPointer<ZqVideoPanorama>::create();
}
