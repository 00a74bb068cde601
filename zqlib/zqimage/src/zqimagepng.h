#pragma once

#include "zqimagereaderwriter.h"

// PNG files over libpng: grey, RGB, palette and RGBA files of 1 to 16 bits in,
// 8-bit or 16-bit RGBA out, with the ICC profile, the EXIF block, the XMP packet
// and the text fields of the metadata.
class ZqImageReaderWriterPng : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterPng(ZqImage* image);
    ~ZqImageReaderWriterPng() override;

    static QStringList supportedFileExt() { return {QStringLiteral("png")}; }
    static QString libraryVersion();

    QString formatName() override;
    bool loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    using ZqImageReaderWriter::save;
};
