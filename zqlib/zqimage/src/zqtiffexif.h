#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

// Moves the Exif and GPS directories between a TIFF file and an EXIF block.
// Reading turns the file's directories (classic or BigTIFF, either byte
// order) into a standalone EXIF block that the image keeps after the file is
// closed; writing appends the block's directories to a TIFF file being
// written. Values are copied as they are; pointers inside the directories
// (interoperability, maker-note offsets) do not survive the move.
class ZqTiffExif
{
public:
    ZqTiffExif(QIODevice* device, bool bigTiff, bool littleEndian);

    // A little-endian EXIF block holding the file's Exif and GPS directories
    // (an offset of 0 means none) and the orientation; empty when neither reads.
    QByteArray exifBlock(quint64 exifOffset, quint64 gpsOffset, quint16 orientation);
    // The JPEG thumbnail of the directory chained after the Exif directory.
    QByteArray thumbnailAfter(quint64 exifOffset);

    struct Appended
    {
        quint64 exifOffset = 0;
        quint64 gpsOffset = 0;
        bool ok = true;
    };
    // Appends the Exif and GPS directories of an EXIF block at the end of the
    // device in the file's layout; their offsets are 0 when the block has none.
    static Appended appendDirectories(const QByteArray& block, QIODevice* device, bool bigTiff, bool littleEndian);

    struct Entry
    {
        quint16 tag = 0;
        quint16 type = 0;
        quint64 count = 0;
        QByteArray data; // value bytes in `littleEndian` order
    };

private:
    QList<Entry> readIfd(quint64 offset, quint64* next = nullptr);

    QIODevice* device;
    bool bigTiff;
    bool littleEndian;
};
