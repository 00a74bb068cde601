#include "zqimageimagetools.h"

#include <QBuffer>

#include "zqimagejpeg.h"
#include "zqimagepng.h"

QImage convertToMac(ZqImage image)
{
    return convertToMac(image.toQImage());
}

QSharedPointer<ZqImage> imageGrowBorder(QSharedPointer<ZqImage> source, QSharedPointer<ZqImage> target, int border,
                                        QPoint offset)
{
    if (!source || source->width() <= 0 || source->height() <= 0)
        return {};
    const int b = qMax(0, border);
    const int w = source->width();
    const int h = source->height();
    QSharedPointer<ZqImage> result = target;
    if (!result)
        result = QSharedPointer<ZqImage>::create(w + 2 * b, h + 2 * b, source->format, ZqColor(0, 0, 0, 0));
    // Pixels outside the target would be written beyond its memory.
    if (offset.x() < 0 || offset.y() < 0 || offset.x() + w + 2 * b > result->width()
        || offset.y() + h + 2 * b > result->height())
        return {};
    const int ox = offset.x() + b;
    const int oy = offset.y() + b;
    result->insertImage(ox, oy, source, false, false);
    auto copy = [&](int x, int y, int sx, int sy) {
        const ZqColor c = source->pixel(sx, sy);
        result->setPixel(x, y, c.r, c.g, c.b, c.a);
    };
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i < b; ++i) {
            copy(offset.x() + i, oy + y, 0, y);
            copy(ox + w + i, oy + y, w - 1, y);
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int i = 0; i < b; ++i) {
            copy(ox + x, offset.y() + i, x, 0);
            copy(ox + x, oy + h + i, x, h - 1);
        }
    }
    for (int j = 0; j < b; ++j) {
        for (int i = 0; i < b; ++i) {
            copy(offset.x() + i, offset.y() + j, 0, 0);
            copy(ox + w + i, offset.y() + j, w - 1, 0);
            copy(offset.x() + i, oy + h + j, 0, h - 1);
            copy(ox + w + i, oy + h + j, w - 1, h - 1);
        }
    }
    return result;
}

namespace {
// The bytes a writer puts into memory; empty when it fails.
template <typename Writer>
QByteArray writeToBytes(Writer& writer)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool ok = writer.save(&buffer, nullptr);
    buffer.close();
    return ok ? bytes : QByteArray();
}
} // namespace

QByteArray getImageJpeg(QSharedPointer<ZqImage> image, int quality)
{
    if (!image || image->width() == 0)
        return {};
    ZqImageReaderWriterJpeg writer(image.data(), quality, true);
    return writeToBytes(writer);
}

QByteArray getImagePNG(QSharedPointer<ZqImage> image)
{
    if (!image || image->width() == 0)
        return {};
    ZqImageReaderWriterPng writer(image.data());
    return writeToBytes(writer);
}

QByteArray getImageJpeg(QImage image, int quality)
{
    if (image.width() == 0)
        return {};
    return getImageJpeg(QSharedPointer<ZqImage>::create(image), quality);
}

QByteArray getImagePNG(QImage image)
{
    if (image.width() == 0)
        return {};
    return getImagePNG(QSharedPointer<ZqImage>::create(image));
}

QByteArray getImageWebP(QSharedPointer<ZqImage> image, int quality)
{
    if (!image)
        return {};
    return getImageWebP(image->toQImage(), quality);
}
