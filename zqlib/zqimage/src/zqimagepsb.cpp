#include "zqimagepsb.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDevice>
#include <QIODevice>
#include <QThread>
#include <QtConcurrent>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "zqbuildpyramidtaskqueue.h"
#include "zqimagethread.h"

namespace {
constexpr int bandRows = 64;
constexpr int tileRows = 512;
// Largest sides of the two versions of the format.
constexpr quint32 psdMaxSide = 30000;
constexpr quint32 psbMaxSide = 300000;

QString tr(const char* text)
{
    return QCoreApplication::translate("PSD", text);
}

quint16 fromBigEndian16(const uchar* p)
{
    return quint16((p[0] << 8) | p[1]);
}

float fromBigEndianFloat(const uchar* p)
{
    const quint32 bits = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    float f;
    memcpy(&f, &bits, 4);
    return f;
}
// Places channel i of n big-endian samples into n RGBA pixels. A missing channel
// reads as opaque; the alpha channel, which comes last, corrects the colour
// channels placed before it.
template <typename T>
void placeChannelInt(T* p, const uchar* sample, int n, int i, bool present)
{
    constexpr qint64 full = std::numeric_limits<T>::max();
    for (int x = 0; x < n; ++x, p += 4, sample += sizeof(T)) {
        if (!present) {
            p[i] = T(full);
            continue;
        }
        const qint64 a = sizeof(T) == 1 ? qint64(*sample) : qint64(fromBigEndian16(sample));
        if (i == 3 && a != 0)
            for (int c = 0; c < 3; ++c)
                p[c] = T(qMax<qint64>(0, (p[c] - (full - a)) * full / a));
        p[i] = T(a);
    }
}

void placeChannelFloat(float* f, const uchar* sample, int n, int i, bool present)
{
    for (int x = 0; x < n; ++x, f += 4, sample += 4) {
        if (!present) {
            f[i] = 1.0f;
            continue;
        }
        const float a = fromBigEndianFloat(sample);
        if (i == 3) {
            const float m = std::pow(a, 2.2f);
            for (int c = 0; c < 3; ++c)
                f[c] *= m;
        }
        f[i] = a;
    }
}
} // namespace

ZqImageReaderWriterPsb::ZqImageReaderWriterPsb(ZqImage* image, int requestedVersion)
    : ZqImageReaderWriter(image), version(requestedVersion < 2 ? 1 : 2)
{
}

ZqImageReaderWriterPsb::~ZqImageReaderWriterPsb() = default;

QString ZqImageReaderWriterPsb::formatName()
{
    return QStringLiteral("Photoshop PSD/PSB");
}

bool ZqImageReaderWriterPsb::keep()
{
    return keepOpen;
}

void ZqImageReaderWriterPsb::closeFile()
{
    planeBuffers.clear();
    packedBuffers.clear();
}

qint16 ZqImageReaderWriterPsb::readInt16(bool& ok)
{
    uchar b[2];
    if (device->read(reinterpret_cast<char*>(b), 2) != 2) {
        ok = false;
        return 0;
    }
    return qint16(fromBigEndian16(b));
}

quint32 ZqImageReaderWriterPsb::readUInt32(bool& ok)
{
    uchar b[4];
    if (device->read(reinterpret_cast<char*>(b), 4) != 4) {
        ok = false;
        return 0;
    }
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

qint64 ZqImageReaderWriterPsb::readInt64(bool& ok)
{
    const quint64 high = readUInt32(ok);
    const quint64 low = readUInt32(ok);
    return qint64((high << 32) | low);
}

bool ZqImageReaderWriterPsb::openFileRead(QIODevice* dev, QSharedPointer<ZqProgress> progress, bool)
{
    device = dev;
    keepOpen = false;
    truncated = false;
    clearError();
    if (!image || !device || !device->isReadable())
        return fail(tr("The Photoshop file cannot be read."), progress);
    const qint64 fileSize = device->size();
    bool ok = true;
    const QByteArray signature = device->read(4);
    qDebug() << "File sig" << signature;
    const int fileVersion = readInt16(ok);
    device->read(6);
    channelCount = readInt16(ok);
    const quint32 height = readUInt32(ok);
    const quint32 width = readUInt32(ok);
    depth = readInt16(ok);
    colourMode = readInt16(ok);
    if (!ok || signature.size() != 4)
        return fail(tr("The Photoshop file is truncated in its header."), progress);
    version = fileVersion == 2 ? 2 : 1;
    qDebug() << "Size: " << width << "x" << height << "," << depth << " m:" << colourMode;
    // Sizes beyond the format's limits are damage; they would only waste memory.
    const quint32 maxSide = version == 2 ? psbMaxSide : psdMaxSide;
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        return fail(tr("The Photoshop file has an impossible size of %1 x %2 pixels.").arg(width).arg(height),
                    progress);
    if (channelCount < 1)
        return fail(tr("The Photoshop file has no channels."), progress);
    const int channelWidth = depth == 32 ? 4 : depth == 16 ? 2 : 1;

    const quint32 colourModeLength = readUInt32(ok);
    qDebug() << "Color mode size: " << colourModeLength;
    if (!ok || !device->seek(device->pos() + colourModeLength) || device->pos() > fileSize)
        return fail(tr("The Photoshop file is truncated before its image resources."), progress);
    const quint32 resourcesLength = readUInt32(ok);
    qDebug() << "Img resource size: " << resourcesLength;
    if (!ok || qint64(resourcesLength) > fileSize - device->pos())
        return fail(tr("The Photoshop file is truncated in its image resources."), progress);
    const QByteArray resources = device->read(resourcesLength);
    const qint64 layersLength = version == 2 ? readInt64(ok) : qint64(readUInt32(ok));
    qDebug() << "Layers size: " << layersLength << "," << device->pos();
    if (!ok || layersLength < 0 || layersLength > fileSize - device->pos()
        || !device->seek(device->pos() + layersLength))
        return fail(tr("The Photoshop file is truncated in its layers."), progress);

    if (!initImage(int(width), int(height), ZqImageFormat(channelWidth))) {
        image->inactive = true;
        return fail(tr("The Photoshop image of %1 x %2 pixels does not fit the image or cannot be made here.")
                        .arg(width)
                        .arg(height),
                    progress);
    }
    decodeImageResources(resources);

    if (device->atEnd()) {
        fail(tr("No composite image. Please save with 'Maximize Compatibility'!"), progress);
        return false;
    }
    compression = readInt16(ok);
    rowByteCounts.clear();
    rowOffsets.clear();
    const qint64 rowBytes = qint64(width) * channelWidth;
    qint64 dataEnd = 0;
    if (compression == 1) {
        // The table counts every row of every channel, but only the first four
        // channels are read: the counts of the others only tell where the packed
        // rows start. A damaged channel count cannot make a table of millions.
        const int entryBytes = version == 2 ? 4 : 2;
        const qint64 entries = qint64(channelCount) * height;
        const qint64 kept = qint64(qMin(channelCount, 4)) * height;
        const qint64 tableStart = device->pos();
        if (tableStart + entries * entryBytes > fileSize)
            truncated = true; // rows without a count read as zero
        rowByteCounts.reserve(kept);
        rowOffsets.reserve(kept);
        const QByteArray table = device->read(kept * entryBytes);
        const auto* t = reinterpret_cast<const uchar*>(table.constData());
        qint64 offset = tableStart + entries * entryBytes;
        for (qint64 i = 0; i < kept; ++i) {
            quint32 count = 0;
            if ((i + 1) * entryBytes <= table.size())
                count = entryBytes == 4
                    ? (quint32(t[4 * i]) << 24) | (quint32(t[4 * i + 1]) << 16) | (quint32(t[4 * i + 2]) << 8)
                        | quint32(t[4 * i + 3])
                    : fromBigEndian16(t + 2 * i);
            // A count never reaches past the end of the file: a damaged table would
            // otherwise make a band ask for gigabytes that are not there.
            const qint64 left = qMax<qint64>(fileSize - offset, 0);
            if (qint64(count) > left) {
                count = quint32(left);
                truncated = true;
            }
            rowByteCounts.append(count);
            rowOffsets.append(offset);
            offset += count;
        }
        imageDataStart = quint64(qMin(tableStart + entries * entryBytes, fileSize));
        dataEnd = offset;
    } else {
        imageDataStart = quint64(device->pos());
        dataEnd = qint64(imageDataStart) + rowBytes * height * channelCount;
    }
    if (dataEnd > fileSize)
        truncated = true;
    keepOpen = true;
    return true;
}

void ZqImageReaderWriterPsb::readAt(quint64 pos, uchar* to, qint64 size)
{
    qint64 got = 0;
    {
        QMutexLocker locker(&deviceMutex);
        if (qint64(pos) < device->size() && device->seek(qint64(pos)))
            got = qMax<qint64>(device->read(reinterpret_cast<char*>(to), size), 0);
    }
    if (got < size) {
        memset(to + got, 0, size_t(size - got));
        truncated = true;
    }
}

bool ZqImageReaderWriterPsb::readTileLines(unsigned first, unsigned count)
{
    const int width = image->width();
    const unsigned height = unsigned(image->height());
    if (first >= height)
        return true;
    count = qMin(count, height - first);
    const int channelWidth = int(image->format);
    const qint64 rowBytes = qint64(width) * channelWidth;
    QByteArray* plane = planeBuffers.take();
    QByteArray* packed = packedBuffers.take();
    plane->resize(rowBytes * count);
    auto* planeData = reinterpret_cast<uchar*>(plane->data());

    for (int i = 0; i < 4; ++i) {
        if (i < channelCount) {
            if (compression != 1) {
                readAt(imageDataStart + quint64(rowBytes) * (first + quint64(height) * i), planeData, rowBytes * count);
            } else {
                qint64 total = 0;
                for (unsigned y = first; y < first + count; ++y)
                    total += rowByteCounts[qsizetype(height) * i + y];
                packed->resize(total);
                auto* packedData = reinterpret_cast<uchar*>(packed->data());
                qint64 at = 0;
                for (unsigned y = first; y < first + count; ++y) {
                    const qsizetype index = qsizetype(height) * i + y;
                    readAt(quint64(rowOffsets[index]), packedData + at, rowByteCounts[index]);
                    at += rowByteCounts[index];
                }
                // Each row on its own, so that a damaged row cannot shift the ones after it.
                at = 0;
                for (unsigned r = 0; r < count; ++r) {
                    const qsizetype index = qsizetype(height) * i + first + r;
                    uchar* row = planeData + rowBytes * r;
                    memset(row, 0, size_t(rowBytes));
                    unpack(packedData + at, row, int(rowByteCounts[index]), int(rowBytes));
                    at += rowByteCounts[index];
                }
            }
        }
        // One tile of 512 pixels at a time: the image hands out its memory per tile.
        const bool present = i < channelCount;
        for (unsigned r = 0; r < count; ++r) {
            const unsigned y = first + r;
            const uchar* row = planeData + rowBytes * r;
            for (int x = 0; x < width; x += 512) {
                uchar* p = image->data(unsigned(x), y, true);
                if (!p)
                    continue;
                const int n = qMin(512, width - x);
                const uchar* sample = row + qint64(x) * channelWidth;
                if (channelWidth == 1)
                    placeChannelInt(p, sample, n, i, present);
                else if (channelWidth == 2)
                    placeChannelInt(reinterpret_cast<quint16*>(p), sample, n, i, present);
                else
                    placeChannelFloat(reinterpret_cast<float*>(p), sample, n, i, present);
            }
        }
    }
    planeBuffers.giveBack(plane);
    packedBuffers.giveBack(packed);
    return true;
}

bool ZqImageReaderWriterPsb::readTileRow(unsigned int y)
{
    readTileLines(y, tileRows);
    return true;
}

bool ZqImageReaderWriterPsb::loadMeta(QIODevice* dev)
{
    if (!openFileRead(dev, nullptr, true))
        return false;
    closeFile();
    keepOpen = false;
    image->loadState = 1;
    return true;
}

bool ZqImageReaderWriterPsb::load(QIODevice* dev, QSharedPointer<ZqProgress> progress)
{
    if (!openFileRead(dev, progress, false))
        return false;
    const int height = image->height();
    if (progress)
        progress->setMaximum(height);
    createPyramidTask();
    image->loadState = 2;
    keepOpen = false;

    const int tileRowCount = (height + tileRows - 1) / tileRows;
    std::unique_ptr<std::atomic<int>[]> pending(new std::atomic<int>[size_t(tileRowCount)]);
    for (int i = 0; i < tileRowCount; ++i)
        pending[size_t(i)] = 0;
    QList<int> items;
    for (int y = 0; y < height; y += bandRows) {
        items.append(y);
        ++pending[size_t(y / tileRows)];
    }
    std::atomic<bool> canceled{false};
    std::atomic<int> finished{0};
    QFuture<void> future = QtConcurrent::map(&zqImageThreadPool, items, [&](int y) {
        if (!canceled) {
            image->lockRow(y);
            image->setRowTilesState(y, TileWriting);
            readTileLines(unsigned(y), bandRows);
            if (--pending[size_t(y / tileRows)] == 0) {
                image->setRowTilesState(y, TileChanged);
                if (pyramidTaskQueue)
                    pyramidTaskQueue->addBaseTileRow(y);
            }
            image->unlockRow(y);
            image->cleanCache();
        }
        ++finished;
    });
    if (progress)
        progress->setMaximum(int(items.size()));
    while (!future.isFinished()) {
        QCoreApplication::processEvents();
        if (progress) {
            progress->setValue(finished);
            if (progress->canceled())
                canceled = true;
        }
        QThread::msleep(2);
    }
    future.waitForFinished();
    removePyramidTask(progress);
    closeFile();
    // The image still loads; the text says what is missing.
    if (truncated)
        fail(tr("The Photoshop file is truncated: the missing part of the image is left black."), progress);
    return true;
}

bool ZqImageReaderWriterPsb::save(QIODevice* dev, QSharedPointer<ZqProgress> progress)
{
    device = dev;
    clearError();
    if (!image || !device || !device->isWritable())
        return fail(tr("The Photoshop file cannot be written: the device is not open for writing."), progress);
    const int width = image->width();
    const int height = image->height();
    const int channelWidth = int(image->format);
    if (progress)
        progress->setMaximum(height);
    std::vector<uchar> row;
    std::vector<uchar> samples;
    try {
        row.resize(size_t(width) * 4 * channelWidth);
        samples.resize(size_t(width) * channelWidth);
    } catch (const std::bad_alloc&) {
        return fail(tr("Not enough memory to save the Photoshop file."), progress);
    }
    channelCount = 3;
    const QByteArray resources = encodeImageResources(false);
    QByteArray header("8BPS");
    header += baInt16(short(version));
    header += QByteArray(6, 0);
    header += baInt16(3);
    header += baInt32(height);
    header += baInt32(width);
    header += baInt16(short(channelWidth * 8));
    header += baInt16(3);
    header += baInt32(0);
    header += baInt32(int(resources.size()));
    header += resources;
    header += version == 2 ? baInt64(0) : baInt32(0);
    header += baInt16(0);
    bool ok = device->write(header) == header.size();
    imageDataStart = quint64(device->pos());

    bool canceled = false;
    int y = 0;
    for (; ok && y < height && !canceled; ++y) {
        if (progress) {
            progress->setValue(y);
            canceled = progress->canceled();
        }
        if (y % tileRows == 0)
            image->lockRow(y);
        for (int x = 0; x < width; x += 512) {
            const int n = qMin(512, width - x);
            if (const uchar* p = image->data(unsigned(x), unsigned(y), false))
                memcpy(row.data() + size_t(x) * 4 * channelWidth, p, size_t(n) * 4 * channelWidth);
        }
        if ((y + 1) % tileRows == 0) {
            image->unlockRow(y);
            image->cleanCache();
        }
        image->RGBAtoRGBAmul(row.data(), width);
        for (int c = 0; c < 3 && ok; ++c) {
            const uchar* from = row.data() + size_t(c) * channelWidth;
            uchar* to = samples.data();
            for (int x = 0; x < width; ++x, from += 4 * channelWidth)
                for (int b = 0; b < channelWidth; ++b)
                    *to++ = from[channelWidth - 1 - b]; // big-endian
            ok = device->seek(qint64(imageDataStart) + qint64(width) * channelWidth * (qint64(height) * c + y))
                && device->write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size()))
                    == qint64(samples.size());
        }
    }
    if (y % tileRows != 0) {
        image->unlockRow(y - 1);
        image->cleanCache();
    }
    if (ok) {
        if (auto* f = qobject_cast<QFileDevice*>(device))
            ok = f->flush();
    }
    if (!ok)
        return fail(tr("Writing the Photoshop file failed: %1").arg(device->errorString()), progress);
    return true;
}
