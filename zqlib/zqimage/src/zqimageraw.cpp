#include "zqimageraw.h"

#include <QCoreApplication>
#include <QIODevice>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterRaw", text);
}

// Channel count and width by bytes per pixel; anything else is 8-bit RGBA.
void sampleFormat(qint64 bytesPerPixel, int& channels, int& channelWidth)
{
    switch (bytesPerPixel) {
    case 3: channels = 3; channelWidth = 1; break;
    case 6: channels = 3; channelWidth = 2; break;
    case 8: channels = 4; channelWidth = 2; break;
    case 12: channels = 3; channelWidth = 4; break;
    case 16: channels = 4; channelWidth = 4; break;
    default: channels = 4; channelWidth = 1; break;
    }
}
} // namespace

ZqImageReaderWriterRaw::ZqImageReaderWriterRaw(ZqImage* image) : ZqImageReaderWriterRows(image) {}

ZqImageReaderWriterRaw::~ZqImageReaderWriterRaw() = default;

QString ZqImageReaderWriterRaw::formatName()
{
    return QStringLiteral("RAW");
}

bool ZqImageReaderWriterRaw::openFileRead(QIODevice* dev, QSharedPointer<ZqProgress> progress, bool)
{
    device = dev;
    clearError();
    if (!image || !device || !device->isReadable())
        return fail(tr("The raw pixel file cannot be read."), progress);
    const int width = image->saveProperties.map.value(QStringLiteral("width"), 0).toInt();
    const int height = image->saveProperties.map.value(QStringLiteral("height"), 0).toInt();
    if (width <= 0 || height <= 0)
        return fail(tr("A raw pixel file needs the width and height of its image."), progress);
    int channels = 4;
    int channelWidth = 1;
    sampleFormat(device->size() / (qint64(width) * height), channels, channelWidth);
    const qint64 fileRowBytes = qint64(width) * channels * channelWidth;
    // Rows past the end of the file would hold nothing: such a file is damaged.
    if (device->size() / fileRowBytes < height)
        return fail(tr("The raw pixel file of %1 bytes is too short for %2 x %3 pixels.")
                        .arg(device->size())
                        .arg(width)
                        .arg(height),
                    progress);
    if (!initImage(width, height, ZqImageFormat(channelWidth)))
        return fail(tr("The raw pixel file does not fit the size or channel width of the image."), progress);
    return prepareRows(width, channels, channelWidth, 0, progress);
}

void ZqImageReaderWriterRaw::toRgba(uchar* row)
{
    // A stored alpha is a transparency: 0 is opaque.
    if (channelCount == 3)
        image->RGBtoRGBA(row, image->width());
    else
        image->RGBAinv(row, image->width());
}

bool ZqImageReaderWriterRaw::load(QIODevice* dev, QSharedPointer<ZqProgress> progress)
{
    if (!openFileRead(dev, progress, false))
        return false;
    const bool ok = readBands(progress);
    closeFile();
    if (!ok)
        return fail(tr("Reading the raw pixel file failed: %1").arg(device->errorString()), progress);
    return true;
}

bool ZqImageReaderWriterRaw::save(QIODevice* dev, QSharedPointer<ZqProgress> progress)
{
    clearError();
    if (!image || !dev || !dev->isWritable())
        return fail(tr("The raw pixel file cannot be written: the device is not open for writing."), progress);
    const bool alpha = image->saveProperties.map.value(QStringLiteral("alpha"), false).toBool();
    const bool swap = image->saveProperties.map.value(QStringLiteral("swap"), false).toBool();
    const int width = image->width();
    return writeRows(dev, progress, alpha ? 4 : 3, [&](uchar* row) {
        if (alpha)
            image->RGBAinv(row, width);
        else
            image->RGBAtoRGB(row, width);
        if (swap)
            image->RGBASwapByte(row, width);
    });
}
