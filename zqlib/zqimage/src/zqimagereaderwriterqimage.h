#pragma once

#include "zqimagereaderwriter.h"

// Reads and writes through Qt's image plugins (WebP).
class ZqImageReaderWriterQImage : public ZqImageReaderWriter
{
public:
    ZqImageReaderWriterQImage(ZqImage* image, const QString& format);
    ~ZqImageReaderWriterQImage() override;

    static QStringList supportedFileExt() { return {QStringLiteral("webp")}; }
    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::save;

    QString format;
};
