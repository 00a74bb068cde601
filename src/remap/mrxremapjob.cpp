#include "remap/mrxremapjob.h"

MrxRemapJob::MrxRemapJob(int firstColumn_, int firstRow_, int lastColumn_, int lastRow_, int faceCount_)
    : firstColumn(firstColumn_), firstRow(firstRow_), lastColumn(lastColumn_), lastRow(lastRow_),
      faceCount(faceCount_), currentColumn(firstColumn_), currentRow(firstRow_)
{
    // An empty range (an empty destination) has nothing to hand out.
    if (lastColumn < firstColumn || lastRow < firstRow || faceCount < 1)
        finished = true;
}

int MrxRemapJob::getTotalTiles() const
{
    return (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) * faceCount;
}

int MrxRemapJob::getCurrentTile()
{
    QMutexLocker locker(&mutex);
    const int columns = lastColumn - firstColumn + 1;
    const int rows = lastRow - firstRow + 1;
    return (currentColumn - firstColumn) + ((currentRow - firstRow) + rows * currentFace) * columns;
}

void MrxRemapJob::cancel()
{
    QMutexLocker locker(&mutex);
    finished = true;
}

bool MrxRemapJob::takeTile(int& column, int& row, int& face)
{
    QMutexLocker locker(&mutex);
    if (finished)
        return false;
    column = currentColumn;
    row = currentRow;
    face = currentFace;
    ++currentColumn;
    if (column == lastColumn) {
        currentColumn = firstColumn;
        ++currentRow;
        if (row == lastRow) {
            currentRow = firstRow;
            ++currentFace;
            if (currentFace >= faceCount)
                finished = true;
        }
    }
    return true;
}
