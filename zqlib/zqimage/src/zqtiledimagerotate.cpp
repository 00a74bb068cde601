// Quarter turns of tiled images, one parallel work item per destination tile.
#include "zqtiledimage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <cstring>

#include "zqimagethread.h"

template <typename T>
void ZqTiledImage::rotateSingleTile(T* out, QSize size, QPoint position, int rotation)
{
    const int w = width();
    const int h = height();
    const int px = position.x();
    const int py = position.y();
    for (int j = 0; j < size.height(); ++j) {
        for (int k = 0; k < size.width(); ++k) {
            int sx;
            int sy;
            if (rotation == 1) {
                sx = py + j;
                sy = h - 1 - px - k;
            } else if (rotation == 2) {
                sx = w - 1 - px - k;
                sy = h - 1 - py - j;
            } else {
                sx = w - 1 - py - j;
                sy = px + k;
            }
            if (const uchar* s = data(unsigned(sx), unsigned(sy), false))
                std::memcpy(out + size_t(j) * 512u + size_t(k), s, sizeof(T));
        }
    }
}

QSharedPointer<ZqImage> ZqTiledImage::rotate(int rotation, QSharedPointer<ZqProgress> progress)
{
    QElapsedTimer timer;
    timer.start();
    auto result = QSharedPointer<ZqTiledImage>::create();
    const int w = width();
    const int h = height();
    const bool odd = rotation == 1 || rotation == 3;
    const int nw = odd ? h : w;
    const int nh = odd ? w : h;
    result->init(nw, nh, format, ZqColor(0, 0, 0, 0));
    result->profileData = profileData;
    if (rotation < 0 || rotation > 3)
        return result;
    const int across = (nw + 511) / 512;
    const int down = (nh + 511) / 512;
    const int n = across * down;
    if (progress) {
        progress->setLabel(QCoreApplication::translate("ZqTiledImage", "Rotate Image"));
        progress->setValue(0);
        progress->setMaximum(n);
        progress->start();
    }
    ZqTiledImage* target = result.data();
    auto item = [this, rotation, target, across, nw, nh, w, h, progress](int v) {
        const int px = 512 * (v % across);
        const int py = 512 * (v / across);
        if (progress && progress->canceled())
            return;
        target->lock(px, py);
        if (rotation == 0) {
            lock(px, py);
            ZqImageTile* d = target->getTile(v);
            ZqImageTile* s = getTile(px, py);
            d->markChanged();
            if (d->buffer.load() && s->buffer.load())
                std::memcpy(d->buffer.load(), s->buffer.load(), size_t(tileBytes));
            unlock(px, py);
        } else {
            ZqRect r;
            if (rotation == 1)
                r.setCoords(py, std::max(0, h - px - 512), std::min(py + 511, w - 1), h - px - 1);
            else if (rotation == 2)
                r.setCoords(std::max(0, w - px - 512), std::max(0, h - py - 512), w - px - 1, h - py - 1);
            else
                r.setCoords(std::max(0, w - py - 512), px, w - py - 1, std::min(px + 511, h - 1));
            lockRect(r);
            uchar* out = target->data(unsigned(px), unsigned(py), true);
            const QSize size(std::min(512, nw - px), std::min(512, nh - py));
            if (out) {
                if (format == ZqImageFormat8)
                    rotateSingleTile(reinterpret_cast<ZqPixelRgba8*>(out), size, QPoint(px, py), rotation);
                else if (format == ZqImageFormat16)
                    rotateSingleTile(reinterpret_cast<ZqPixelRgba16*>(out), size, QPoint(px, py), rotation);
                else
                    rotateSingleTile(reinterpret_cast<ZqPixelRgbaFloat*>(out), size, QPoint(px, py), rotation);
            }
            unlockRect(r);
        }
        target->unlock(px, py);
        if (progress)
            progress->step();
    };
    QList<int> indexes(n);
    for (int i = 0; i < n; ++i)
        indexes[i] = i;
    QtConcurrent::map(&zqImageThreadPool, indexes, item).waitForFinished();
    qDebug() << QStringLiteral("Rotate: %1 ms").arg(timer.elapsed());
    result->buildPyramid(progress);
    return result;
}
