#include "zqtiledlevelimage.h"

ZqTiledLevelImage::ZqTiledLevelImage(ZqTiledImage* parent, int level)
    : parentImage(parent), levelIndex(level), tileLevel(parent->level(level))
{
    format = parent->format;
    tileBytes = parent->tileBytes;
    profileData = parent->profileData;
    if (parent->metadata && metadata)
        metadata->copy(parent->metadata.data());
    fileTime = parent->loadFileLastModified();
    lazyLoader = parent->lazyLoader;
    if (tileLevel) {
        imageWidth = int(tileLevel->width);
        imageHeight = int(tileLevel->height);
        baseWidthTiles = int(tileLevel->widthTiles);
        baseHeightTiles = int(tileLevel->heightTiles);
    }
    fillGamma();
}

ZqTiledLevelImage::~ZqTiledLevelImage() = default;

bool ZqTiledLevelImage::init(int, int, ZqImageFormat, ZqColor)
{
    return false;
}

int ZqTiledLevelImage::width()
{
    return tileLevel ? int(tileLevel->width) : 0;
}

int ZqTiledLevelImage::height()
{
    return tileLevel ? int(tileLevel->height) : 0;
}

int ZqTiledLevelImage::widthTiles()
{
    return tileLevel ? int(tileLevel->widthTiles) : 0;
}

int ZqTiledLevelImage::heightTiles()
{
    return tileLevel ? int(tileLevel->heightTiles) : 0;
}

int ZqTiledLevelImage::tileCount()
{
    return widthTiles() * heightTiles();
}

int ZqTiledLevelImage::getTileIndex(int x, int y)
{
    return x / 512 + (y / 512) * widthTiles();
}

ZqImageTile* ZqTiledLevelImage::getTile(int index)
{
    return parentImage->getTile(index + int(tileLevel->firstTile));
}

ZqImageTile* ZqTiledLevelImage::getTile(int x, int y)
{
    return parentImage->getTile(x / 512 + (y / 512) * widthTiles() + int(tileLevel->firstTile));
}

uchar* ZqTiledLevelImage::data(unsigned x, unsigned y, bool forWriting)
{
    return parentImage->dataLevel(x, y, levelIndex, forWriting);
}

uchar* ZqTiledLevelImage::dataLevel(unsigned x, unsigned y, int level, bool forWriting)
{
    return parentImage->dataLevel(x, y, level + levelIndex, forWriting);
}

void ZqTiledLevelImage::loadTile(ZqImageTile* tile, bool addUse, bool keepLocked, bool alreadyLocked)
{
    parentImage->loadTile(tile, addUse, keepLocked, alreadyLocked);
}

void ZqTiledLevelImage::allocTile(ZqImageTile* tile)
{
    parentImage->allocTile(tile);
}

void ZqTiledLevelImage::saveTile(ZqImageTile* tile)
{
    parentImage->saveTile(tile);
}

QString ZqTiledLevelImage::pixelError()
{
    return parentImage ? parentImage->pixelError() : QString();
}
