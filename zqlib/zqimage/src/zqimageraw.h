#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "zqimagereaderwriter.h"

// Headerless pixel rows ("bin"): width and height come from the image's options
// "width" and "height", the sample format from the file size.
class ZqImageReaderWriterRaw : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterRaw(ZqImage* image);
    ~ZqImageReaderWriterRaw() override;

    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::save;

    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool readTileRow(unsigned int y) override;
    bool openFileRead(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;
    void closeFile() override;
    bool keep() override;


    // Row y of the image to and from a buffer of width RGBA pixels, in 512-pixel tile pieces.
    static void putRow(ZqImage* image, int y, const uchar* row);
    static void getRow(ZqImage* image, int y, uchar* row);
    // Writes every row of the image, each through convert (in place, on width RGBA
    // pixels) and then as width x fileChannels samples; false with the device's text
    // in error when a write fails. A cancelled save stops after its row and succeeds.
    static bool writeRows(ZqImage* image, QIODevice* device, QSharedPointer<ZqProgress> progress, int fileChannels,
                          const std::function<void(uchar* row)>& convert, QString& error);

private:

    std::vector<uchar> rowBuffer;
    int rowBytes = 0;
    int channelCount = 4;
    QIODevice* device = nullptr;
};
