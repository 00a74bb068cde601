// GL textures of the tiles the painters asked for: upload, background
// production, release of what went out of view.
#include <QOpenGLExtraFunctions>
#include <QRandomGenerator>
#include <QThreadPool>

#include <lcms2.h>

#include "glpanowidget/glpanoviewer.h"

#ifndef GL_UNPACK_ROW_LENGTH
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif
#ifndef GL_TEXTURE_CUBE_MAP
#define GL_TEXTURE_CUBE_MAP 0x8513
#define GL_TEXTURE_CUBE_MAP_POSITIVE_X 0x8515
#endif

namespace {
constexpr int maxStartsPerFrame = 100;

GLenum pixelType(int bytesPerChannel)
{
    if (bytesPerChannel == 4)
        return GL_FLOAT;
    if (bytesPerChannel == 2)
        return GL_UNSIGNED_SHORT;
    return GL_UNSIGNED_BYTE;
}

QList<QSharedPointer<ZqImage>> faceImages(const QSharedPointer<VsrPanorama>& pano)
{
    QList<QSharedPointer<ZqImage>> images;
    if (pano->panoType() == PanoTypeCubic) {
        for (int face = 0; face < 6; ++face)
            images.append(pano->cubeFaces[face]);
    } else {
        images.append(pano->image);
    }
    return images;
}
} // namespace

int GlPanoViewer::countTileTextures()
{
    int count = 0;
    for (ZqTileImageGl& set : tileImages) {
        QMutexLocker locker(&set.mutex);
        for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(set.tiles))
            count += record->texture ? 1 : 0;
    }
    return count;
}

void GlPanoViewer::bindMultiresTiles(bool& changed)
{
    const QSharedPointer<VsrPanorama> pano = panorama.toStrongRef();
    if (!pano || !gl)
        return;
    int started = 0;
    const QList<QSharedPointer<ZqImage>> images = faceImages(pano);
    for (int face = 0; face < images.size(); ++face) {
        const QSharedPointer<ZqTiledImage> image = images[face].objectCast<ZqTiledImage>();
        if (!image || image->loadState < 1 || image->loadState > 3)
            continue;
        ZqTileImageGl& set = tileImages[face];
        QMutexLocker locker(&set.mutex);
        if (set.rawImage != image.data()) {
            qDebug() << "image has changed!!!";
            continue;
        }
        const QHash<int, QSharedPointer<ZqImageTileGl>> records = set.tiles;
        for (const QSharedPointer<ZqImageTileGl>& record : records) {
            ZqImageTile* tile = record->tile.data();
            if (!record->wanted || !tile)
                continue;
            if (!record->texture && (record->baseLevel || started < maxStartsPerFrame) && tile->state != TileEmpty &&
                tile->state != TileWriting) {
                const QSharedPointer<QMutex> mutex = tile->tileMutex();
                // Painting never waits for a tile another thread is busy with.
                if (!mutex->tryLock())
                    continue;
                if (tile->state == TileSwapped) {
                    mutex->unlock();  // the loader thread brings it back
                    continue;
                }
                if (tile->image.load() != image.data()) {
                    mutex->unlock();
                    qDebug() << "tile for wrong image!";
                    continue;
                }
                gl->glGenTextures(1, &record->texture);
                if (tile->buffer.load() && tile->state != TileUnread) {
                    record->version = zqTileVersion(tile);
                    bindTileAsTexture(record);
                    mutex->unlock();
                } else {
                    // The job inherits the tile's lock; loadTile releases it.
                    QSharedPointer<ZqImageTile> tileRef = record->tile;
                    QSharedPointer<ZqImageTileGl> recordRef = record;
                    QThreadPool::globalInstance()->start([image, recordRef, tileRef]() {
                        image->loadTile(tileRef.data(), true, false, true);
                        recordRef->version = zqTileVersion(tileRef.data());
                        recordRef->dirty = true;
                        tileRef->decRef();
                    });
                }
                ++started;
                changed = true;
                continue;
            }
            if (record->texture) {
                const bool refresh = record->dirty ||
                                     (zqTileVersion(tile) != record->version && QRandomGenerator::global()->bounded(5) == 0);
                if (refresh && tile->buffer.load()) {
                    record->version = zqTileVersion(tile);
                    record->dirty = false;
                    bindTileAsTexture(record);
                }
                tile->useStamp = zqNextImageStamp();
            }
        }
    }
}

void GlPanoViewer::bindTileAsTexture(QSharedPointer<ZqImageTileGl> record)
{
    ZqImageTile* tile = record->tile.data();
    if (!gl || !tile || tile->useCount.load() <= 0)
        return;
    if (!record->texture)
        gl->glGenTextures(1, &record->texture);
    ZqTiledImage* image = tile->image.load();
    int column = 0;
    int row = 0;
    int width = 512;
    int height = 512;
    if (image) {
        if (ZqImageTileLevel* level = image->findTileLevel(tile->index, &column, &row, nullptr)) {
            if (column == int(level->widthTiles) - 1)
                width = int(level->width) - column * 512;
            if (row == int(level->heightTiles) - 1)
                height = int(level->height) - row * 512;
        }
    }
    const int channel = tile->channelWidth();
    const bool es = isOpenGLES();
    const GLenum type = es ? GL_UNSIGNED_BYTE : pixelType(channel);
    gl->glBindTexture(GL_TEXTURE_2D, record->texture);
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 512);
    {
        QReadLocker locker(&colorTransformLock);
        const uchar* pixels = tile->buffer.load();
        QByteArray* buffer = nullptr;
        if (colorTransform && pixels) {
            buffer = uploadBuffers.take();
            buffer->resize(512 * 512 * 4 * (es ? 1 : channel));
            cmsDoTransform(static_cast<cmsHTRANSFORM>(colorTransform), pixels, buffer->data(), 512 * 512);
            pixels = reinterpret_cast<const uchar*>(buffer->constData());
        } else if (es && channel > 1 && image && pixels) {
            buffer = uploadBuffers.take();
            buffer->resize(512 * 512 * 4);
            image->tileTo8bit(tile, buffer->data());
            pixels = reinterpret_cast<const uchar*>(buffer->constData());
        }
        if (pixels)
            gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, type, pixels);
        uploadBuffers.giveBack(buffer);
    }
    record->uploaded = true;
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

void GlPanoViewer::releaseUnusedTextures(int face, QSharedPointer<ZqImage> image)
{
    if (face < 0 || face >= 6)
        return;
    ZqTileImageGl& set = tileImages[face];
    QMutexLocker locker(&set.mutex);
    const bool sameImage = set.rawImage == image.data();
    for (auto it = set.tiles.begin(); it != set.tiles.end();) {
        const QSharedPointer<ZqImageTileGl>& record = it.value();
        record->wanted = record->visible;
        if (sameImage && (record->visible || record->baseLevel)) {
            ++it;
            continue;
        }
        if (record->texture && gl)
            gl->glDeleteTextures(1, &record->texture);
        record->texture = 0;
        if (!sameImage)
            record->setTile({});
        it = set.tiles.erase(it);
    }
    if (!sameImage)
        set.setImage(image.objectCast<ZqTiledImage>());
}

void GlPanoViewer::releaseAllTextures()
{
    const bool current = context() && isValid();
    if (current)
        makeCurrent();
    QOpenGLFunctions* f = current ? context()->functions() : nullptr;
    const bool gone = !panorama.toStrongRef();
    for (ZqTileImageGl& set : tileImages) {
        QMutexLocker locker(&set.mutex);
        for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(set.tiles)) {
            if (record->texture && f)
                f->glDeleteTextures(1, &record->texture);
            record->texture = 0;
            if (gone)
                record->setTile({});
        }
        set.tiles.clear();
    }
    if (cubeTexture && f)
        f->glDeleteTextures(1, &cubeTexture);
    cubeTexture = 0;
}

void GlPanoViewer::refreshAllTextures()
{
    for (ZqTileImageGl& set : tileImages) {
        QMutexLocker locker(&set.mutex);
        for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(set.tiles))
            record->dirty = true;
    }
}

GLuint GlPanoViewer::bindCubeAsTexture(QSharedPointer<ZqImageTile>* faces, int texture)
{
    GLuint name = GLuint(texture);
    if (texture < 0)
        gl->glGenTextures(1, &name);
    int width = 512;
    int height = 512;
    ZqTiledImage* image = faces[0]->image.load();
    int column = 0;
    int row = 0;
    if (image) {
        if (ZqImageTileLevel* level = image->findTileLevel(faces[0]->index, &column, &row, nullptr)) {
            if (column == int(level->widthTiles) - 1)
                width = int(level->width) - column * 512;
            if (row == int(level->heightTiles) - 1)
                height = int(level->height) - row * 512;
        }
    }
    const GLenum type = pixelType(image ? int(image->format) : 1);
    // +X right, -X left, +Y up, -Y down, +Z front, -Z back.
    static const int targetFace[6] = {1, 3, 4, 5, 0, 2};
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 512);
    for (int k = 0; k < 6; ++k) {
        const uchar* pixels = faces[targetFace[k]]->buffer.load();
        if (pixels)
            gl->glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + k, 0, GL_RGBA, width, height, 0, GL_RGBA, type, pixels);
    }
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    checkGLErrors();
    return name;
}
