#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>

#include "zqrational.h"

class QIODevice;

// One directory (IFD) of a TIFF structure such as an EXIF block, read from a
// device that the caller owns and keeps open while the directory is used.
// Offsets are relative to the start of the device.
class ZqTiffIFD
{
public:
    explicit ZqTiffIFD(QIODevice* device, quint32 offset = 0, bool littleEndian = true);

    // Byte order, magic 42 and the first directory, which is read as well.
    bool readTIFFHeader();
    bool readIFD();

    QSharedPointer<ZqTiffIFD> getNextIFD();
    QSharedPointer<ZqTiffIFD> getExifIFD();
    QSharedPointer<ZqTiffIFD> getGpsIFD();

    QString getDocumentName() const;
    QString getImageDescription() const;
    QString getArtist() const;
    QString getCopyright() const;
    QString getDateTime() const;
    QString getMake() const;
    QString getModel() const;
    QDateTime getDateTimeOriginal() const;
    QDateTime getCreateDateTime() const;
    int getOrientation() const;

    double getLatitude() const;
    double getLongitude() const;
    // Metres; -1000000 when absent, NaN for a zero denominator.
    double getAltitude() const;
    bool hasHeading() const;
    double getHeading() const;
    QDateTime getGpsTimestamp() const;

    quint16 getColorspace() const;
    QList<ZqRational> getWhitepoint() const;
    QList<ZqRational> getPrimaryChromaticities() const;
    QList<ZqRational> getYCbCrCoefficients() const;

    // Bytes of the JPEG thumbnail this directory points to; empty when none.
    QByteArray getThumbnailData() const;
    // Keeps the device (and the bytes under it) alive as long as this directory
    // and the directories reached from it.
    void keepDevice(QSharedPointer<QIODevice> device, QSharedPointer<QByteArray> bytes);

    bool hasTag(quint16 tag) const { return entries.contains(tag); }
    quint32 offset() const { return ifdOffset; }
    bool isLittleEndian() const { return littleEndian; }

    struct Entry
    {
        quint16 type = 0;
        quint32 count = 0;
        QByteArray data; // the value bytes in file byte order
    };

protected:
    QString asciiTag(quint16 tag) const;
    quint32 uintTag(quint16 tag, int index = 0, quint32 fallback = 0) const;
    QList<ZqRational> rationalTag(quint16 tag) const;
    QDateTime dateTag(quint16 tag, quint16 offsetTag) const;
    double degrees(quint16 valueTag, quint16 refTag, char negativeRef) const;
    QSharedPointer<ZqTiffIFD> linkedIFD(quint16 tag);
    quint16 u16(const char* p) const;
    quint32 u32(const char* p) const;

    QIODevice* device;
    quint32 ifdOffset;
    bool littleEndian;
    quint32 nextOffset = 0;
    QMap<quint16, Entry> entries;
    QSharedPointer<QIODevice> ownedDevice;
    QSharedPointer<QByteArray> ownedBytes;
};
