#include "zqimageraw.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>

#include <cstring>
#include <new>

namespace {
constexpr int bandRows = 512;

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

ZqImageReaderWriterRaw::ZqImageReaderWriterRaw(ZqImage* image) : ZqImageReaderWriter(image) {}

ZqImageReaderWriterRaw::~ZqImageReaderWriterRaw() = default;

QString ZqImageReaderWriterRaw::formatName()
{
    return QStringLiteral("RAW");
}

bool ZqImageReaderWriterRaw::keep()
{
    return false;
}

void ZqImageReaderWriterRaw::closeFile()
{
    rowBuffer = std::vector<uchar>();
}

void ZqImageReaderWriterRaw::putRow(ZqImage* image, int y, const uchar* row)
{
    const int width = image->width();
    const size_t pixelBytes = 4 * size_t(image->format);
    for (int x = 0; x < width; x += 512)
        if (uchar* p = image->data(unsigned(x), unsigned(y), true))
            memcpy(p, row + size_t(x) * pixelBytes, size_t(qMin(512, width - x)) * pixelBytes);
}

void ZqImageReaderWriterRaw::getRow(ZqImage* image, int y, uchar* row)
{
    const int width = image->width();
    const size_t pixelBytes = 4 * size_t(image->format);
    for (int x = 0; x < width; x += 512) {
        const size_t bytes = size_t(qMin(512, width - x)) * pixelBytes;
        if (const uchar* p = image->data(unsigned(x), unsigned(y), false))
            memcpy(row + size_t(x) * pixelBytes, p, bytes);
        else
            memset(row + size_t(x) * pixelBytes, 0, bytes);
    }
}

bool ZqImageReaderWriterRaw::writeRows(ZqImage* image, QIODevice* device, QSharedPointer<ZqProgress> progress,
                                       int fileChannels, const std::function<void(uchar*)>& convert, QString& error)
{
    const int width = image->width();
    const int height = image->height();
    std::vector<uchar> row;
    try {
        row.resize(size_t(width) * 4 * size_t(image->format));
    } catch (const std::bad_alloc&) {
        error = tr("Not enough memory for a row of %1 pixels.").arg(width);
        return false;
    }
    if (progress)
        progress->setMaximum(height);
    const qint64 fileRowBytes = qint64(width) * fileChannels * image->format;
    bool ok = true;
    bool canceled = false;
    int y = 0;
    for (; ok && !canceled && y < height; ++y) {
        if (progress) {
            progress->setValue(y);
            canceled = progress->canceled();
        }
        if (y % bandRows == 0)
            image->lockRow(y);
        getRow(image, y, row.data());
        if ((y + 1) % bandRows == 0) {
            image->unlockRow(y);
            image->cleanCache();
        }
        convert(row.data());
        ok = device->write(reinterpret_cast<const char*>(row.data()), fileRowBytes) == fileRowBytes;
    }
    if (y % bandRows != 0) {
        image->unlockRow(y - 1);
        image->cleanCache();
    }
    if (ok) {
        if (auto* f = qobject_cast<QFileDevice*>(device))
            ok = f->flush();
    }
    if (!ok)
        error = tr("Writing the file failed: %1").arg(device->errorString());
    return ok;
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
    int channelWidth = 1;
    sampleFormat(device->size() / (qint64(width) * height), channelCount, channelWidth);
    const qint64 fileRowBytes = qint64(width) * channelCount * channelWidth;
    // Rows past the end of the file would hold nothing: such a file is damaged.
    if (device->size() / fileRowBytes < height)
        return fail(tr("The raw pixel file of %1 bytes is too short for %2 x %3 pixels.")
                        .arg(device->size())
                        .arg(width)
                        .arg(height),
                    progress);
    if (!initImage(width, height, ZqImageFormat(channelWidth)))
        return fail(tr("The raw pixel file does not fit the size or channel width of the image."), progress);
    rowBytes = int(fileRowBytes);
    try {
        rowBuffer.assign(size_t(width) * 4 * size_t(channelWidth), 0);
    } catch (const std::bad_alloc&) {
        return fail(tr("Not enough memory for a row of %1 pixels.").arg(width), progress);
    }
    return true;
}

bool ZqImageReaderWriterRaw::readTileRow(unsigned int y)
{
    const unsigned height = unsigned(image->height());
    if (y >= height || !device->seek(qint64(rowBytes) * y))
        return false;
    const unsigned last = qMin(y + bandRows - 1, height - 1);
    for (unsigned r = y; r <= last; ++r) {
        if (device->read(reinterpret_cast<char*>(rowBuffer.data()), rowBytes) != rowBytes)
            return false;
        if (channelCount == 3)
            image->RGBtoRGBA(rowBuffer.data(), image->width());
        else
            image->RGBAinv(rowBuffer.data(), image->width());
        putRow(image, int(r), rowBuffer.data());
    }
    return true;
}

bool ZqImageReaderWriterRaw::load(QIODevice* dev, QSharedPointer<ZqProgress> progress)
{
    if (!openFileRead(dev, progress, false))
        return false;
    const int height = image->height();
    bool ok = true;
    bool canceled = false;
    for (int y = 0; ok && !canceled && y < height; y += bandRows) {
        if (progress) {
            progress->setValue(y);
            canceled = progress->canceled();
        }
        image->lockRow(y);
        ok = readTileRow(unsigned(y));
        image->unlockRow(y);
        image->cleanCache();
    }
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
    QString error;
    const bool ok = writeRows(image, dev, progress, alpha ? 4 : 3,
                              [&](uchar* row) {
                                  if (alpha)
                                      image->RGBAinv(row, width);
                                  else
                                      image->RGBAtoRGB(row, width);
                                  if (swap)
                                      image->RGBASwapByte(row, width);
                              },
                              error);
    return ok || fail(error, progress);
}
