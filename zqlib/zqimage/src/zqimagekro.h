#pragma once

#include <QString>

#include <vector>

#include "zqimagereaderwriter.h"

// Rodir Raw files ("kro"): a 20-byte header, then big-endian RGB or RGBA rows.
class ZqImageReaderWriterKro : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterKro(ZqImage* image);
    ~ZqImageReaderWriterKro() override;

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


    static constexpr int headerSize = 20;

private:

    std::vector<uchar> rowBuffer;
    int rowBytes = 0;
    int channelCount = 4;
    QIODevice* device = nullptr;
};
