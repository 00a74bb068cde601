#pragma once

#include <QtGlobal>

// Content state of one tile of a tiled image; the numbers are fixed (readers
// pass them as plain integers and debug output prints them).
enum ZqTileState : qint32 {
    TileEmpty = 0,
    TileLoaded = 1,
    TileWriting = 2,
    TileRestored = 3,
    TileSwapped = 4,
    TileChanged = 5,
    TileUnread = 6
};
