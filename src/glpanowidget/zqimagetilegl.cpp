#include "glpanowidget/zqimagetilegl.h"

quint64 zqTileVersion(const ZqImageTile* tile)
{
    // Both counters only grow, so their sum does too.
    return tile ? quint64(tile->loadCount) + tile->changeStamp.load() : 0;
}

ZqImageTileGl::ZqImageTileGl(QSharedPointer<ZqImageTile> tile_)
{
    setTile(tile_);
}

ZqImageTileGl::~ZqImageTileGl()
{
    setTile({});
}

void ZqImageTileGl::setTile(QSharedPointer<ZqImageTile> tile_)
{
    if (tile_ == tile)
        return;
    if (tile)
        tile->decRef();
    tile = tile_;
    if (tile)
        tile->incRef();
}

void ZqTileImageGl::setImage(QSharedPointer<ZqTiledImage> image_)
{
    if (image_.data() == rawImage && image.toStrongRef() == image_)
        return;
    rawImage = image_.data();
    image = image_;
}
