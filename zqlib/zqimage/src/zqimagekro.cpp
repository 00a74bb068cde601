#include "zqimagekro.h"

#include <QCoreApplication>
#include <QIODevice>

namespace {
const QByteArray magic("KRO\x01", 4);

QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterKro", text);
}

quint32 bigEndian32(const QByteArray& b, int at)
{
    return quint32(readBaInt32(b, at));
}
} // namespace

ZqImageReaderWriterKro::ZqImageReaderWriterKro(ZqImage* image) : ZqImageReaderWriterRows(image) {}

ZqImageReaderWriterKro::~ZqImageReaderWriterKro() = default;

QString ZqImageReaderWriterKro::formatName()
{
    return QStringLiteral("Rodir Raw");
}

bool ZqImageReaderWriterKro::openFileRead(QIODevice* dev, QSharedPointer<ZqProgress> progress, bool)
{
    device = dev;
    clearError();
    if (!image || !device || !device->isReadable() || !device->seek(0))
        return fail(tr("The Rodir Raw file cannot be read."), progress);
    const QByteArray header = device->read(headerSize);
    if (header.size() < headerSize || !header.startsWith(magic))
        return fail(tr("This is no Rodir Raw file."), progress);
    const quint32 width = bigEndian32(header, 4);
    const quint32 height = bigEndian32(header, 8);
    const int bits = uchar(header[15]);
    const int channels = uchar(header[19]);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return fail(tr("The Rodir Raw file has an impossible size of %1 x %2 pixels.").arg(width).arg(height),
                    progress);
    // Only RGB and RGBA rows are expanded to the image's four channels.
    if (channels != 3 && channels != 4)
        return fail(tr("Rodir Raw files with %1 channels are not supported.").arg(channels), progress);
    const int channelWidth = bits == 32 ? 4 : bits == 16 ? 2 : 1;
    const qint64 fileRowBytes = qint64(width) * channels * channelWidth;
    if ((device->size() - headerSize) / fileRowBytes < qint64(height))
        return fail(tr("The Rodir Raw file is truncated: it is too short for %1 x %2 pixels.").arg(width).arg(height),
                    progress);
    if (progress)
        progress->setMaximum(int(height));
    if (!initImage(int(width), int(height), ZqImageFormat(channelWidth)))
        return fail(tr("The Rodir Raw file does not fit the size or channel width of the image."), progress);
    return prepareRows(int(width), channels, channelWidth, headerSize, progress);
}

void ZqImageReaderWriterKro::toRgba(uchar* row)
{
    image->RGBASwapByte(row, image->width());
    if (channelCount == 3)
        image->RGBtoRGBA(row, image->width());
}

bool ZqImageReaderWriterKro::loadMeta(QIODevice* dev)
{
    if (!openFileRead(dev, nullptr, true))
        return false;
    image->loadState = 1;
    closeFile();
    return true;
}

bool ZqImageReaderWriterKro::load(QIODevice* dev, QSharedPointer<ZqProgress> progress)
{
    if (!openFileRead(dev, progress, false))
        return false;
    createPyramidTask();
    image->loadState = 2;
    const bool ok = readBands(progress);
    if (!ok)
        image->inactive = true;
    removePyramidTask(progress);
    closeFile();
    if (!ok)
        return fail(tr("Reading the Rodir Raw file failed: %1").arg(device->errorString()), progress);
    return true;
}

bool ZqImageReaderWriterKro::save(QIODevice* dev, QSharedPointer<ZqProgress> progress)
{
    clearError();
    if (!image || !dev || !dev->isWritable())
        return fail(tr("The Rodir Raw file cannot be written: the device is not open for writing."), progress);
    const bool alpha = image->saveProperties.map.value(QStringLiteral("alpha"), false).toBool();
    const int width = image->width();
    QByteArray header = magic + baInt32(width) + baInt32(image->height());
    header += QByteArray(3, 0) + char(8 * image->format) + QByteArray(3, 0) + char(alpha ? 4 : 3);
    if (dev->write(header) != header.size())
        return fail(tr("Writing the file failed: %1").arg(dev->errorString()), progress);
    return writeRows(dev, progress, alpha ? 4 : 3, [&](uchar* row) {
        image->RGBASwapByte(row, width);
        if (!alpha)
            image->RGBAtoRGB(row, width);
    });
}
