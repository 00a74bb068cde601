#include "zqimagefake.h"

#include <QColor>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutexLocker>

#include <cstring>

#include "zqbuildpyramidtaskqueue.h"
#include "zqimagetile.h"
#include "zqtiledimage.h"

ZqImageReaderWriterFake::ZqImageReaderWriterFake(ZqImage* image) : ZqImageReaderWriter(image) {}

ZqImageReaderWriterFake::~ZqImageReaderWriterFake() = default;

QString ZqImageReaderWriterFake::formatName()
{
    return QStringLiteral("Fake Image");
}

// Every tile is drawn by load and no tile is left for later, so the reader is
// released after loading instead of staying alive with nobody owning it.
bool ZqImageReaderWriterFake::keep()
{
    return false;
}

bool ZqImageReaderWriterFake::save(QIODevice*, QSharedPointer<ZqProgress>)
{
    return false;
}

bool ZqImageReaderWriterFake::openFileRead(QIODevice* device, QSharedPointer<ZqProgress>, bool)
{
    if (!device || !image)
        return false;
    // The description is a few lines; anything large is not one.
    const QJsonDocument document = QJsonDocument::fromJson(device->read(1 << 20));
    if (!document.isObject())
        return false;
    const QJsonObject root = document.object();
    const int width = root.value(QLatin1String("width")).toInt(0);
    const int height = root.value(QLatin1String("height")).toInt(0);
    const int depth = root.value(QLatin1String("depth")).toInt(8);
    const ZqImageFormat format = depth == 32 ? ZqImageFormatFloat : depth == 16 ? ZqImageFormat16 : ZqImageFormat8;
    if (width <= 0 || height <= 0)
        return false;
    if (image->width() != width || image->height() != height || image->format != format) {
        if (!image->init(width, height, format, ZqColor(0, 0, 0, 0)))
            return false;
        image->metadata->setDescription(
            QStringLiteral("Fake Image %L1 x %L2,%3").arg(width).arg(height).arg(depth));
    }
    const QJsonObject meta = root.value(QLatin1String("metadata")).toObject();
    if (!meta.isEmpty()) {
        ZqImageMetadata* m = image->metadata.data();
        for (const QJsonValue& tag : meta.value(QLatin1String("tags")).toArray())
            m->tags.append(tag.toString());
        m->tags.removeAll(QString());
        m->tags.removeDuplicates();
        auto text = [&meta](const char* key, auto apply) {
            if (meta.contains(QLatin1String(key)))
                apply(meta.value(QLatin1String(key)).toString());
        };
        auto number = [&meta](const char* key, double& field) {
            if (meta.contains(QLatin1String(key)))
                field = meta.value(QLatin1String(key)).toDouble();
        };
        text("title", [m](const QString& t) { m->setTitle(t); });
        text("description", [m](const QString& t) { m->setDescription(t); });
        text("author", [m](const QString& t) { m->setAuthor(t); });
        text("copyright", [m](const QString& t) { m->setCopyright(t); });
        text("source", [m](const QString& t) { m->setSource(t); });
        text("information", [m](const QString& t) { m->setInformation(t); });
        number("latitude", m->latitude);
        number("longitude", m->longitude);
        number("heading", m->heading);
        number("altitude", m->altitude);
    }
    return true;
}

bool ZqImageReaderWriterFake::load(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    if (!openFileRead(device, progress, false))
        return false;
    auto* tiled = dynamic_cast<ZqTiledImage*>(image);
    if (!tiled)
        return false;
    createPyramidTask();
    image->loadState = 0;
    const int width = image->width();
    const int height = image->height();
    if (progress)
        progress->setMaximum(height);
    for (int y = 0; y < height; y += 512) {
        if (!image->isActive())
            break;
        if (progress) {
            progress->setValue(y);
            if (progress->canceled())
                image->inactive = true;
        }
        for (int x = 0; x < width; x += 512) {
            ZqImageTile* tile = tiled->getTile(x, y);
            tile->incRef();
            tile->setState(TileWriting);
            readTile(tile);
            tile->setState(TileChanged);
            if (pyramidTaskQueue)
                pyramidTaskQueue->addBaseTileXY(x, y);
            tile->decRef();
        }
        image->cleanCache();
    }
    removePyramidTask(progress);
    return true;
}

bool ZqImageReaderWriterFake::loadMeta(QIODevice* device)
{
    const bool ok = openFileRead(device, nullptr, true);
    if (ok) {
        closeFile();
        image->loadState = 1;
    }
    return ok;
}

bool ZqImageReaderWriterFake::readTile(ZqImageTile* tile)
{
    auto* tiled = dynamic_cast<ZqTiledImage*>(image);
    if (!tiled || !tile)
        return false;
    int column = 0, row = 0, level = 0;
    if (!tiled->findTileLevel(tile->index, &column, &row, &level))
        return false;
    if (!tile->buffer.load()) {
        // A lazy load comes with the tile's mutex held and the buffer allocated.
        QMutexLocker locker(tile->tileMutex().data());
        if (!tile->buffer.load())
            tiled->allocTile(tile);
    }
    uchar* buffer = tile->buffer.load();
    if (!buffer)
        return false;

    QColor colour;
    colour.setAlpha(255);
    colour.setRed(128);
    if (column % 2 == row % 2)
        colour.setBlue(128);
    if (level % 2 == 1)
        colour.setGreen(128);
    int hue = 0, saturation = 0, value = 0;
    colour.getHsv(&hue, &saturation, &value);
    colour.setHsv(hue, saturation / (level + 1), value, 255);
    // The colour as an ARGB32 pixel gives the 8-bit channels.
    const QRgb argb = colour.rgba();
    const int channels[4] = {qRed(argb), qGreen(argb), qBlue(argb), 255};
    const int pixels = 512 * 512;
    switch (tiled->format) {
    case ZqImageFormat8:
        for (int i = 0; i < pixels; ++i)
            for (int c = 0; c < 4; ++c)
                buffer[i * 4 + c] = uchar(channels[c]);
        break;
    case ZqImageFormat16: {
        auto* p = reinterpret_cast<quint16*>(buffer);
        for (int i = 0; i < pixels; ++i)
            for (int c = 0; c < 4; ++c)
                p[i * 4 + c] = quint16(channels[c] * 256);
        break;
    }
    case ZqImageFormatFloat: {
        auto* p = reinterpret_cast<float*>(buffer);
        for (int i = 0; i < pixels; ++i)
            for (int c = 0; c < 4; ++c)
                p[i * 4 + c] = float(channels[c]) / 255.0f;
        break;
    }
    }
    tile->setState(TileLoaded);
    return true;
}
