#include "glpanowidget/glpanoloadworker.h"

#include "glpanowidget/glpanoviewer.h"

GlPanoLoadWorker::GlPanoLoadWorker(GlPanoViewer* viewer_) : viewer(viewer_) {}

bool GlPanoLoadWorker::loadPass()
{
    bool loaded = false;
    for (int face = 0; face < 6; ++face) {
        GlPanoViewer* v = viewer.data();
        if (!v)
            return loaded;
        ZqTileImageGl& set = v->tileImages[face];
        QSharedPointer<ZqTiledImage> image;
        QSharedPointer<ZqImageTile> tile;
        {
            QMutexLocker locker(&set.mutex);
            image = set.image.toStrongRef();
            if (!image)
                continue;
            for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(set.tiles)) {
                if (!record->wanted || record->texture || !record->tile || record->tile->state != TileSwapped)
                    continue;
                if (record->tile->image.load() != image.data()) {
                    qDebug() << "loader: tile for wrong image!";
                    continue;
                }
                // Only tried: the tile may be busy with another thread.
                const QSharedPointer<QMutex> mutex = record->tile->tileMutex();
                if (!mutex->tryLock())
                    continue;
                mutex->unlock();
                tile = record->tile;
                break;
            }
        }
        if (tile) {
            image->loadTile(tile.data(), false, false, false);
            loaded = true;
        }
    }
    return loaded;
}

void GlPanoLoadWorker::run()
{
    qDebug() << "Loader thread started!";
    while (viewer && !stopRequested && !isInterruptionRequested()) {
        if (!loadPass())
            msleep(10);
    }
    qDebug() << "Loader thread stopped!";
}
