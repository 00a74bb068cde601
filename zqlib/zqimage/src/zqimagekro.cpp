#include "zqimagekro.h"

#include <QCoreApplication>
#include <QIODevice>

#include <new>

#include "zqbuildpyramidtaskqueue.h"
#include "zqimageraw.h"

namespace {
constexpr int bandRows = 512;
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

ZqImageReaderWriterKro::ZqImageReaderWriterKro(ZqImage* image) : ZqImageReaderWriter(image) {}

ZqImageReaderWriterKro::~ZqImageReaderWriterKro() = default;

QString ZqImageReaderWriterKro::formatName()
{
    return QStringLiteral("Rodir Raw");
}

bool ZqImageReaderWriterKro::keep()
{
    return false;
}

void ZqImageReaderWriterKro::closeFile()
{
    rowBuffer = std::vector<uchar>();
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
    channelCount = channels;
    if (!initImage(int(width), int(height), ZqImageFormat(channelWidth)))
        return fail(tr("The Rodir Raw file does not fit the size or channel width of the image."), progress);
    rowBytes = int(fileRowBytes);
    try {
        rowBuffer.assign(size_t(width) * 4 * size_t(channelWidth), 0);
    } catch (const std::bad_alloc&) {
        return fail(tr("Not enough memory for a row of %1 pixels.").arg(width), progress);
    }
    return true;
}

bool ZqImageReaderWriterKro::readTileRow(unsigned int y)
{
    const unsigned height = unsigned(image->height());
    if (y >= height || !device->seek(headerSize + qint64(rowBytes) * y))
        return false;
    const unsigned last = qMin(y + bandRows - 1, height - 1);
    for (unsigned r = y; r <= last; ++r) {
        if (device->read(reinterpret_cast<char*>(rowBuffer.data()), rowBytes) != rowBytes)
            return false;
        image->RGBASwapByte(rowBuffer.data(), image->width());
        if (channelCount == 3)
            image->RGBtoRGBA(rowBuffer.data(), image->width());
        ZqImageReaderWriterRaw::putRow(image, int(r), rowBuffer.data());
    }
    return true;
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
    const int height = image->height();
    bool ok = true;
    bool canceled = false;
    for (int y = 0; ok && !canceled && y < height; y += bandRows) {
        if (progress) {
            progress->setValue(y);
            canceled = progress->canceled();
        }
        image->lockRow(y);
        image->setRowTilesState(y, TileWriting);
        ok = readTileRow(unsigned(y));
        image->setRowTilesState(y, TileChanged);
        if (pyramidTaskQueue)
            pyramidTaskQueue->addBaseTileRow(y);
        image->unlockRow(y);
        image->cleanCache();
    }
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
    QString error;
    const bool ok = ZqImageReaderWriterRaw::writeRows(image, dev, progress, alpha ? 4 : 3,
                                                      [&](uchar* row) {
                                                          image->RGBASwapByte(row, width);
                                                          if (!alpha)
                                                              image->RGBAtoRGB(row, width);
                                                      },
                                                      error);
    return ok || fail(error, progress);
}
