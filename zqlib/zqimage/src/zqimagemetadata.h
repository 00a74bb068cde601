#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class ZqTiffIFD;
class ZqImageXmp;

// What an image file said besides its pixels: texts, dates, position, the
// panorama description and the raw EXIF and XMP blocks with the parsed EXIF
// directories. Every text field is stored cleaned (see cleaned()).
class ZqImageMetadata
{
public:
    ZqImageMetadata();
    ~ZqImageMetadata();

    void setTitle(const QString& text);
    void setDescription(const QString& text);
    void setAuthor(const QString& text);
    void setCopyright(const QString& text);
    void setSource(const QString& text);
    void setInformation(const QString& text);
    void setDateTime(const QString& text);
    void setRawDescription(const QString& text);
    void setCreatorTool(const QString& text);

    // Without NUL characters and trimmed.
    static QString cleaned(const QString& text);

    void setEquirectangular(bool flag, QSize size);
    // Takes over what describes the picture; keeps this record's own coder,
    // parsed directories and the fields only a reader sets.
    void copy(ZqImageMetadata* other);
    // Drops the parsed EXIF directories only.
    void clear();

    // Altitudes at or below this value count as unset.
    static bool altitudeIsSet(double value) { return value > -10000.0; }

    QString description;
    QString rawDescription;
    QString creatorTool;
    QString title;
    QString author;
    QString copyright;
    QString dateTime;
    QString source;
    QString information;
    QStringList tags;
    QDateTime captureDateTime;
    QDateTime gpsDateTime;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = -1000000.0;
    double heading = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    bool equirectangular = false;
    double initialViewHeading = 0.0;
    double initialViewPitch = 0.0;
    double initialHorizontalFov = 0.0;
    QSize fullPanoSize{-1, -1};
    QSize croppedAreaSize{-1, -1};
    QPoint croppedAreaTopLeft{0, 0};
    QByteArray rawXmp;
    QByteArray rawExif;
    QSharedPointer<ZqTiffIFD> exifIfd0;
    QSharedPointer<ZqTiffIFD> exifSubIfd;
    QSharedPointer<ZqTiffIFD> gpsIfd;
    QSharedPointer<ZqImageXmp> xmp;
};
