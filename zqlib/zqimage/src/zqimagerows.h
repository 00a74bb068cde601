#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "zqimagereaderwriter.h"

// Files that hold nothing but pixel rows of one size after a fixed start (raw
// and Rodir Raw): reading rows in bands into the image and writing them. The
// file is read whole by load, so the reader never outlives it.
class ZqImageReaderWriterRows : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterRows(ZqImage* image);
    ~ZqImageReaderWriterRows() override;

    bool readTileRow(unsigned int y) override;
    void closeFile() override;
    bool keep() override;

protected:
    // After the image is sized: rows of channels samples of channelWidth bytes
    // follow from byte start on. False when no row buffer can be had.
    bool prepareRows(int width, int channels, int channelWidth, qint64 start, QSharedPointer<ZqProgress> progress);
    // Reads every band of the image; false at the first row the device does not give.
    bool readBands(QSharedPointer<ZqProgress> progress);
    // Writes every row of the image, each through convert (in place, on width RGBA
    // pixels) and then as width x fileChannels samples; false with the device's
    // text noted when a write fails. A cancelled save stops after its row and succeeds.
    bool writeRows(QIODevice* device, QSharedPointer<ZqProgress> progress, int fileChannels,
                   const std::function<void(uchar* row)>& convert);
    // One row as read from the file, in place, to the image's RGBA pixels.
    virtual void toRgba(uchar* row) = 0;

    int channelCount = 4;
    QIODevice* device = nullptr;

private:
    std::vector<uchar> rowBuffer;
    int rowBytes = 0;
    qint64 dataStart = 0;
};
