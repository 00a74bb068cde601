#pragma once

#include "zqtiledimage.h"

// One pyramid level of a tiled image seen as an image of its own. It has no
// tiles: every tile access goes to the parent, which must outlive the view.
class ZqTiledLevelImage : public ZqTiledImage
{
    Q_OBJECT
public:
    ZqTiledLevelImage(ZqTiledImage* parent, int level);
    ~ZqTiledLevelImage() override;

    // A view is never resized; returns false.
    bool init(int width, int height, ZqImageFormat format, ZqColor fill) override;
    int width() override;
    int height() override;
    uchar* data(unsigned x, unsigned y, bool forWriting) override;
    int widthTiles() override;
    int heightTiles() override;
    int tileCount() override;
    int getTileIndex(int x, int y) override;
    ZqImageTile* getTile(int index) override;
    ZqImageTile* getTile(int x, int y) override;
    void loadTile(ZqImageTile* tile, bool addUse, bool keepLocked, bool alreadyLocked) override;
    void allocTile(ZqImageTile* tile) override;
    void saveTile(ZqImageTile* tile) override;
    QString pixelError() override;
    // Level counted from the viewed one.
    uchar* dataLevel(unsigned x, unsigned y, int level, bool forWriting);

    ZqTiledImage* parentImage = nullptr;
    int levelIndex = 0;
    ZqImageTileLevel* tileLevel = nullptr;
};
