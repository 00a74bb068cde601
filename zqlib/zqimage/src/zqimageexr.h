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

    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::loadMeta;
    using ZqImageReaderWriter::save;

    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool loadMeta(QIODevice* device) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;

    static QString libraryVersion();
    // Why the last load or save failed; empty after success.
    QString errorString() const { return lastError; }

private:
    bool read(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly);
    void fail(const QString& message, QSharedPointer<ZqProgress> progress);

    QString lastError;
};
