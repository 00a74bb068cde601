#pragma once

#include <QString>

#include "zqimagereaderwriter.h"

// OpenEXR files through the library's RGBA interface: read into float images,
// written as half-float RGBA with ZIP compression, band by band.
class ZqImageReaderWriterExr : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterExr(ZqImage* image);
    ~ZqImageReaderWriterExr() override;

    using ZqImageReaderWriter::save;

    QString formatName() override;
    bool loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;

    static QString libraryVersion();
};
