#pragma once

// One pyramid level of a tiled image: its size in pixels and tiles and the
// index of its first tile in the image's list of all tiles.
class ZqImageTileLevel
{
public:
    ZqImageTileLevel() = default;
    ZqImageTileLevel(unsigned width, unsigned height)
        : width(width), height(height), widthTiles((width + 511) / 512), heightTiles((height + 511) / 512)
    {
    }

    unsigned width = 0;
    unsigned height = 0;
    unsigned widthTiles = 0;
    unsigned heightTiles = 0;
    unsigned firstTile = 0;
};
