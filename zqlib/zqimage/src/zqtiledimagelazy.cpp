// Reading tiles on demand through the reader that loaded the image.
#include "zqtiledimage.h"

void ZqTiledImage::loadLazyTile(ZqImageTile*)
{
}
