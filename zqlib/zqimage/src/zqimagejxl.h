#pragma once

#include <QString>

#include <jxl/types.h>

#include "zqimagereaderwriter.h"

// JPEG XL files through libjxl: decoded straight into the image's tiles by the
// pixel callback, encoded in the image's channel width (or as half floats).
class ZqImageReaderWriterJxl : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterJxl(ZqImage* image);
    ~ZqImageReaderWriterJxl() override;

    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::loadMeta;
    using ZqImageReaderWriter::save;

    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool loadMeta(QIODevice* device) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;

    static QString libraryVersion();
    // libjxl's distance for a quality of 1 to 99 (0 for 100 and above).
    static float distanceFromQuality(int quality);
    // Why the last load or save failed; empty after success.
    QString errorString() const { return lastError; }

private:
    // Interleaved RGB or RGBA in the image's channel width, as the encoder takes it.
    JxlPixelFormat pixelFormat() const;
    bool decode(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly);
    bool fail(const QString& message, QSharedPointer<ZqProgress> progress);
    static void pixelCallback(void* opaque, size_t x, size_t y, size_t count, const void* pixels);

    bool withAlpha = true;
    QString lastError;
};
