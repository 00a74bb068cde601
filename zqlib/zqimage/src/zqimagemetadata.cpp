#include "zqimagemetadata.h"

#include "zqimagexmp.h"
#include "zqtiffifd.h"

ZqImageMetadata::ZqImageMetadata() : xmp(QSharedPointer<ZqImageXmp>::create()) {}

ZqImageMetadata::~ZqImageMetadata() = default;

QString ZqImageMetadata::cleaned(const QString& text)
{
    QString result = text;
    result.remove(QChar(u'\0'));
    return result.trimmed();
}

void ZqImageMetadata::setTitle(const QString& text) { title = cleaned(text); }
void ZqImageMetadata::setDescription(const QString& text) { description = cleaned(text); }
void ZqImageMetadata::setAuthor(const QString& text) { author = cleaned(text); }
void ZqImageMetadata::setCopyright(const QString& text) { copyright = cleaned(text); }
void ZqImageMetadata::setSource(const QString& text) { source = cleaned(text); }
void ZqImageMetadata::setInformation(const QString& text) { information = cleaned(text); }
void ZqImageMetadata::setDateTime(const QString& text) { dateTime = cleaned(text); }
void ZqImageMetadata::setRawDescription(const QString& text) { rawDescription = cleaned(text); }
void ZqImageMetadata::setCreatorTool(const QString& text) { creatorTool = cleaned(text); }

void ZqImageMetadata::setEquirectangular(bool flag, QSize size)
{
    equirectangular = flag;
    fullPanoSize = size;
    croppedAreaSize = size;
    croppedAreaTopLeft = QPoint(0, 0);
}

void ZqImageMetadata::copy(ZqImageMetadata* other)
{
    if (!other || other == this)
        return;
    description = other->description;
    title = other->title;
    author = other->author;
    copyright = other->copyright;
    dateTime = other->dateTime;
    source = other->source;
    tags = other->tags;
    captureDateTime = other->captureDateTime;
    gpsDateTime = other->gpsDateTime;
    latitude = other->latitude;
    longitude = other->longitude;
    altitude = other->altitude;
    heading = other->heading;
    pitch = other->pitch;
    roll = other->roll;
    equirectangular = other->equirectangular;
    initialViewHeading = other->initialViewHeading;
    initialViewPitch = other->initialViewPitch;
    initialHorizontalFov = other->initialHorizontalFov;
    fullPanoSize = other->fullPanoSize;
    croppedAreaSize = other->croppedAreaSize;
    croppedAreaTopLeft = other->croppedAreaTopLeft;
    rawXmp = other->rawXmp;
    rawExif = other->rawExif;
}

void ZqImageMetadata::clear()
{
    exifIfd0.reset();
    exifSubIfd.reset();
    gpsIfd.reset();
}
