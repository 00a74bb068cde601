#pragma once

#include <QString>

#include "zqimagerows.h"

// Headerless pixel rows ("bin"): width and height come from the image's options
// "width" and "height", the sample format from the file size.
class ZqImageReaderWriterRaw : public ZqImageReaderWriterRows
{
public:
    explicit ZqImageReaderWriterRaw(ZqImage* image);
    ~ZqImageReaderWriterRaw() override;

    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::save;

    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool openFileRead(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;

protected:
    void toRgba(uchar* row) override;
};
