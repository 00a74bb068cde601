#include "zqimagerows.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>

#include <new>

namespace {
constexpr int bandRows = 512;

QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterRaw", text);
}
} // namespace

ZqImageReaderWriterRows::ZqImageReaderWriterRows(ZqImage* image) : ZqImageReaderWriter(image) {}

ZqImageReaderWriterRows::~ZqImageReaderWriterRows() = default;

bool ZqImageReaderWriterRows::keep()
{
    return false;
}

void ZqImageReaderWriterRows::closeFile()
{
    rowBuffer = std::vector<uchar>();
}

bool ZqImageReaderWriterRows::prepareRows(int width, int channels, int channelWidth, qint64 start,
                                          QSharedPointer<ZqProgress> progress)
{
    channelCount = channels;
    rowBytes = int(qint64(width) * channels * channelWidth);
    dataStart = start;
    try {
        rowBuffer.assign(size_t(width) * 4 * size_t(channelWidth), 0);
    } catch (const std::bad_alloc&) {
        return fail(tr("Not enough memory for a row of %1 pixels.").arg(width), progress);
    }
    return true;
}

bool ZqImageReaderWriterRows::readTileRow(unsigned int y)
{
    const unsigned height = unsigned(image->height());
    if (y >= height || !device->seek(dataStart + qint64(rowBytes) * y))
        return false;
    const unsigned last = qMin(y + bandRows - 1, height - 1);
    for (unsigned r = y; r <= last; ++r) {
        if (device->read(reinterpret_cast<char*>(rowBuffer.data()), rowBytes) != rowBytes)
            return false;
        toRgba(rowBuffer.data());
        putRow(image, int(r), rowBuffer.data());
    }
    return true;
}

bool ZqImageReaderWriterRows::readBands(QSharedPointer<ZqProgress> progress)
{
    const int height = image->height();
    bool ok = true;
    bool canceled = false;
    for (int y = 0; ok && !canceled && y < height; y += bandRows) {
        if (progress) {
            progress->setValue(y);
            canceled = progress->canceled();
        }
        lockReadBand(y);
        ok = readTileRow(unsigned(y));
        releaseReadBand(y);
    }
    return ok;
}

bool ZqImageReaderWriterRows::writeRows(QIODevice* out, QSharedPointer<ZqProgress> progress, int fileChannels,
                                        const std::function<void(uchar*)>& convert)
{
    const int width = image->width();
    const int height = image->height();
    std::vector<uchar> row;
    try {
        row.resize(size_t(width) * 4 * size_t(image->format));
    } catch (const std::bad_alloc&) {
        return fail(tr("Not enough memory for a row of %1 pixels.").arg(width), progress);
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
        if ((y + 1) % bandRows == 0)
            releaseWriteBand(y);
        convert(row.data());
        ok = out->write(reinterpret_cast<const char*>(row.data()), fileRowBytes) == fileRowBytes;
    }
    if (y % bandRows != 0)
        releaseWriteBand(y - 1);
    if (ok) {
        if (auto* f = qobject_cast<QFileDevice*>(out))
            ok = f->flush();
    }
    return ok || fail(tr("Writing the file failed: %1").arg(out->errorString()), progress);
}
