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
    using ZqImageReaderWriter::save;

    QString formatName() override;
    bool loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;

    static QString libraryVersion();
    // libjxl's distance for a quality of 1 to 99 (0 for 100 and above).
    static float distanceFromQuality(int quality);

private:
    // Interleaved RGB or RGBA in the image's channel width, as the encoder takes it.
    JxlPixelFormat pixelFormat() const;
    static void pixelCallback(void* opaque, size_t x, size_t y, size_t count, const void* pixels);

    bool withAlpha = true;
};
