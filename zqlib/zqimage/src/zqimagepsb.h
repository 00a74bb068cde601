#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>

#include "zqimagecodecs.h"
#include "zqimagereaderwriter.h"
#include "zqresourcestack.h"

// Photoshop documents (PSD version 1, PSB version 2): the flattened composite is
// read in parallel bands; images are written as flat three-channel RGB files.
class ZqImageReaderWriterPsb : public ZqImageReaderWriter
{
public:
    ZqImageReaderWriterPsb(ZqImage* image, int version);
    ~ZqImageReaderWriterPsb() override;

    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::loadMeta;
    using ZqImageReaderWriter::save;

    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool loadMeta(QIODevice* device) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool readTileRow(unsigned int y) override;
    bool openFileRead(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;
    void closeFile() override;
    bool keep() override;

    // Reads rows first .. first + count - 1 of every channel into the image.
    bool readTileLines(unsigned first, unsigned count);

    // The last load found the file shorter than its image data: the missing part reads as zero.
    bool isTruncated() const { return truncated; }

    int version = 1;
    int channelCount = 3;
    int depth = 8;
    int colourMode = 3;
    int compression = 0;

private:
    qint16 readInt16(bool& ok);
    quint32 readUInt32(bool& ok);
    qint64 readInt64(bool& ok);
    // Reads size bytes at pos under the device mutex; what the device does not hold is zero.
    void readAt(quint64 pos, uchar* to, qint64 size);

    QList<quint32> rowByteCounts;
    QList<qint64> rowOffsets;
    quint64 imageDataStart = 0;
    bool keepOpen = false;
    QMutex deviceMutex;
    // Band buffers shared by the parallel band readers.
    ZqResourceStack<QByteArray> planeBuffers;
    ZqResourceStack<QByteArray> packedBuffers;
    QIODevice* device = nullptr;
    std::atomic<bool> truncated{false};
};
