#pragma once

#include <QString>

#include "zqimagerows.h"

// Rodir Raw files ("kro"): a 20-byte header, then big-endian RGB or RGBA rows.
class ZqImageReaderWriterKro : public ZqImageReaderWriterRows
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
    bool openFileRead(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;

    static constexpr int headerSize = 20;

protected:
    void toRgba(uchar* row) override;
};
