#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <map>
#include <memory>

#include "zqexif.h"
#include "zqrational.h"

// One directory (IFD) of a TIFF structure such as an EXIF block, read from a
// device that the caller owns and keeps open while the directory is used.
// Offsets are relative to the start of the device. Setters edit the structure
// in place: a value keeps its type, count, size and position, so a block never
// changes size or layout through an edit.
class ZqTiffIFD
{
public:
    // With offset 0 the directory is read at the device's position at the time
    // of readIFD.
    explicit ZqTiffIFD(QIODevice* device, quint32 offset = 0, bool littleEndian = true);
    virtual ~ZqTiffIFD();
    ZqTiffIFD(const ZqTiffIFD&) = delete;
    ZqTiffIFD& operator=(const ZqTiffIFD&) = delete;

    // Byte order, magic 42 and the first directory, which is read as well.
    // False when the header is wrong or not one entry of the first directory
    // could be read.
    bool readTIFFHeader();
    // False when the directory could not be read to its end; the entries read
    // before the failure stay.
    bool readIFD();

    // Directories reached from this one; null when the link is absent or not
    // one entry could be read there.
    QSharedPointer<ZqTiffIFD> getNextIFD();
    QSharedPointer<ZqTiffIFD> getExifIFD();
    QSharedPointer<ZqTiffIFD> getGpsIFD();
    // On an Exif directory: the directory inside its maker note.
    QSharedPointer<ZqTiffIFD> getMakerNoteIFD();
    // On a maker-note directory of a 360° camera: its own directory.
    QSharedPointer<ZqTiffIFD> getThetaIFD();

    // Numbers at the device position in the block's byte order; all bits set
    // when the device has fewer bytes.
    quint16 readUInt16();
    quint32 readUInt32();

    // The entry of a tag number; null when the directory has none.
    ZqTiffTag* tag(int number) const;
    bool hasTag(quint16 number) const { return tags.count(number) != 0; }
    quint32 offset() const { return ifdOffset; }
    bool isLittleEndian() const { return littleEndian; }
    QIODevice* ioDevice() const { return device.data(); }

    // Texts end at their first NUL byte and are not trimmed.
    QString getAsciiTag(int number) const;
    void setAsciiTag(int number, const QString& text);
    void setAsciiTag(int number, const QByteArray& text);

    QString getDocumentName() const;
    QString getImageDescription() const;
    QString getArtist() const;
    QString getCopyright() const;
    QString getDateTime() const;
    QString getMake() const;
    QString getModel() const;
    void setDocumentName(const QString& text);
    void setImageDescription(const QString& text);
    void setArtist(const QString& text);
    void setCopyright(const QString& text);
    void setDateTime(const QString& text);
    void setSoftware(const QString& text);

    // With the time zone of the offset entry when it has a valid one.
    QDateTime getDateTimeOriginal() const;
    QDateTime getCreateDateTime() const;
    void setDateTimeOriginal(const QDateTime& dateTime);
    void setCreateDateTime(const QDateTime& dateTime);
    void getTimeZone(QDateTime& dateTime, quint16 offsetTag) const;

    // -1 when absent.
    int getOrientation() const;
    void setImageDimension(QSize size);

    double getLatitude() const;
    double getLongitude() const;
    void setLatitude(double degrees);
    void setLongitude(double degrees);
    // Metres; -1000000 when absent, NaN for a zero denominator.
    double getAltitude() const;
    // Brings back hidden altitude entries; adds none.
    void setAltitude(double metres);
    // Hides the altitude entries by renaming them; their bytes stay.
    void removeAltitude();
    bool hasHeading() const;
    double getHeading() const;
    void setHeading(double degrees);
    // UTC; invalid when the time or the date stamp is absent.
    QDateTime getGpsTimestamp() const;

    quint16 getColorspace() const;
    QList<ZqRational> getWhitepoint() const;
    QList<ZqRational> getPrimaryChromaticities() const;
    QList<ZqRational> getYCbCrCoefficients() const;

    QList<ZqRational> getThetaAccelerometer() const;
    void setThetaAccelerometer(const QList<ZqRational>& values);
    double getThetaCompass() const;
    void setThetaCompass(double degrees);

    // Bytes of the JPEG thumbnail this directory points to; empty when none.
    QByteArray getThumbnailData() const;
    // Written over the old thumbnail, padded with NUL bytes or cut to its length.
    bool setThumbnailData(const QByteArray& bytes);

    // Keeps the device (and the bytes under it) alive as long as this directory
    // and the directories reached from it.
    void keepDevice(QSharedPointer<QIODevice> device, QSharedPointer<QByteArray> bytes);

    bool littleEndian;

protected:
    friend class ZqTiffTag;

    QSharedPointer<ZqTiffIFD> linkedIFD(qint64 at);
    QSharedPointer<ZqTiffIFD> pointedIFD(int number);
    QDateTime dateTag(int number, quint16 offsetTag) const;
    void setDateTag(int number, quint16 offsetTag, const QDateTime& dateTime);
    double latLong(int number, int refNumber, char negative) const;
    void setLatLong(int number, int refNumber, double degrees, char negative, char positive);
    double rationalValue(int number, double fallback) const;
    QList<ZqRational> rationals(int number) const;
    void writeRational(int number, double value);
    // Whether a budget of data bytes is left for one more value.
    bool takeDataBudget(quint64 bytes);

    QPointer<QIODevice> device;
    quint32 ifdOffset;
    quint32 nextIFDOffset = 0;
    std::map<int, std::unique_ptr<ZqTiffTag>> tags;
    quint64 dataBudget = 0;
    QSharedPointer<QIODevice> ownedDevice;
    QSharedPointer<QByteArray> ownedBytes;
};
