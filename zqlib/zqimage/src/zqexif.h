#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "zqrational.h"

class ZqTiffIFD;

// One 12-byte entry of a TIFF directory with its value bytes. Set operations
// change memory only; writeData and writeNewTag put them back into the block,
// always within the bytes the value occupied when it was read.
class ZqTiffTag
{
public:
    explicit ZqTiffTag(ZqTiffIFD* ifd);

    // Reads the entry at the device position and its value; false for an
    // unknown type or an implausible count.
    bool readEntry();
    QByteArray readData();

    static quint32 typeLen(quint16 type);
    // Numbers in the given byte order.
    static quint16 toUInt16(const char* p, bool littleEndian);
    static quint32 toUInt32(const char* p, bool littleEndian);
    quint32 typeLen() const { return typeLen(type); }
    // Size of the value in bytes; values of at most 4 bytes sit in the entry.
    quint64 valueSize() const { return quint64(typeLen()) * count; }

    // The value field as an integer by type (no sign extension).
    quint32 dataUInt32() const;
    // The value field as an offset.
    quint32 dataUInt32Ofs() const;
    // Four bytes at pos of bytes; the caller makes sure they exist.
    quint32 dataUInt32(const QByteArray& bytes, int pos) const;
    ZqRational dataRational() const;
    QList<ZqRational> dataRationals() const;
    // ASCII entries only: Latin-1 up to the first NUL, or UTF-8 when the bytes are.
    QString dataString() const;

    void setDataUInt32(quint32 value);
    bool setDataUInt32(QByteArray& bytes, int pos, quint32 value) const;
    void setDataRational(const ZqRational& value);
    void setDataRationals(const QList<ZqRational>& values);
    // Puts data back where it was read; false when nothing was written.
    bool writeData();
    // Renames the entry in the block; the directory's map keeps the old number.
    bool writeNewTag(quint16 number);

    // Degrees from three RATIONAL values (degrees, minutes, seconds); 0 when malformed.
    double decodeLatLong() const;
    // Stores |degrees| as degrees, minutes and seconds with two decimals.
    bool setLatLong(double degrees);
    // Milliseconds of the day from three RATIONAL values; -1 when malformed.
    int decodeTime() const;

    ZqTiffIFD* ifd;
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    qint64 entryPos = 0;
    QByteArray valueField;
    QByteArray data;
    qint64 dataPos = -1;

private:
    bool threeRationals() const;
    bool writable() const;
    void store16(char* p, quint16 value) const;
    void store32(char* p, quint32 value) const;
    quint16 load16(const char* p) const;
    quint32 load32(const char* p) const;
};
