#pragma once

#include "zqimagereaderwriter.h"

// JPEG files over libjpeg-turbo: 8-bit grey or RGB in, 8-bit RGB out, with the
// ICC profile, the EXIF block, the XMP packet and the image's text entries.
class ZqImageReaderWriterJpeg : public ZqImageReaderWriter
{
public:
    ZqImageReaderWriterJpeg(ZqImage* image, int quality, bool subsampling);
    ~ZqImageReaderWriterJpeg() override;

    static QStringList supportedFileExt() { return {QStringLiteral("jpg"), QStringLiteral("jpeg")}; }
    static QString libraryVersion();

    QString formatName() override;
    bool loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    using ZqImageReaderWriter::save;

    // The payload split into marker payloads of the header and at most 65519 bytes each.
    static QList<QByteArray> markerPayloads(const QByteArray& header, const QByteArray& payload);

    int quality = 90;
    bool subsampling = true;
};
