#pragma once

#include <QHash>
#include <QMutex>
#include <QSharedPointer>
#include <QWeakPointer>
#include <qopengl.h>

#include <atomic>

#include "zqimagetile.h"
#include "zqtiledimage.h"

// Version stamp of a tile's pixels: grows whenever they are produced, read
// back or changed, so a texture made from older pixels can be told apart.
quint64 zqTileVersion(const ZqImageTile* tile);

// The GL side of one tile the viewer drew. While it holds the tile it holds one
// use of it, so the image core keeps the pixels in memory.
class ZqImageTileGl
{
public:
    explicit ZqImageTileGl(QSharedPointer<ZqImageTile> tile);
    ZqImageTileGl(const ZqImageTileGl&) = delete;
    ZqImageTileGl& operator=(const ZqImageTileGl&) = delete;
    ~ZqImageTileGl();

    void setTile(QSharedPointer<ZqImageTile> tile);

    QSharedPointer<ZqImageTile> tile;
    GLuint texture = 0;
    // Written by pool jobs without the set's mutex.
    std::atomic<quint64> version{0};
    std::atomic<bool> dirty{false};
    bool wanted = false;
    bool visible = false;
    bool baseLevel = false;
    bool uploaded = false;
};

// The records of one cube face (single images use the first set).
class ZqTileImageGl
{
public:
    void setImage(QSharedPointer<ZqTiledImage> image);

    // Compared only, never used to reach the image.
    const ZqTiledImage* rawImage = nullptr;
    QWeakPointer<ZqTiledImage> image;
    QMutex mutex;
    QHash<int, QSharedPointer<ZqImageTileGl>> tiles;
};
