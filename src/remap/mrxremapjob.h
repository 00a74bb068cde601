#pragma once

#include <QMutex>

// Hands out the 512 x 512 destination tiles of one run to the workers, row by
// row within a face, face after face. Every member is read and written under
// `mutex`.
class MrxRemapJob
{
public:
    MrxRemapJob(int firstColumn, int firstRow, int lastColumn, int lastRow, int faceCount);

    int getTotalTiles() const;
    // Tiles handed out so far.
    int getCurrentTile();
    // Workers stop after the tile they are computing.
    void cancel();
    // Next tile; false when the job is finished or cancelled.
    bool takeTile(int& column, int& row, int& face);

    QMutex mutex;
    int firstColumn;
    int firstRow;
    int lastColumn;
    int lastRow;
    int faceCount;
    int currentColumn;
    int currentRow;
    int currentFace = 0;
    bool finished = false;
};
