#pragma once

#include "zqimagereaderwriter.h"

// Generated test images: a small JSON description ("width", "height", "depth",
// "metadata") stands for an image of any size whose 512 x 512 tiles are flat
// colours by column, row and pyramid level. Tiles are drawn on demand; nothing
// can be written.
class ZqImageReaderWriterFake : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterFake(ZqImage* image);
    ~ZqImageReaderWriterFake() override;

    static QStringList supportedFileExt() { return {QStringLiteral("fakeimg")}; }

    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool loadMeta(QIODevice* device) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::loadMeta;
    using ZqImageReaderWriter::save;
    bool readTile(ZqImageTile* tile) override;
    bool openFileRead(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;
    bool keep() override;
};
