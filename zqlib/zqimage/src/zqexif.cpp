#include "zqexif.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimeZone>

#include <cmath>
#include <limits>
#include <optional>

#include "zqtiffifd.h"

namespace {
// Values above this many bytes are never loaded.
constexpr quint64 maxValueSize = 9999999;
// Counts at or above this make an entry invalid.
constexpr quint32 maxCount = 100000;

void invalidFormat() { qDebug() << "Exif: Invalid format"; }

bool isRational(quint16 type) { return type == 5 || type == 10; }

// |value| in hundredths, rounded; nothing when it does not fit a rational.
std::optional<qint32> hundredths(double value)
{
    const double v = std::floor(std::fabs(value) * 100.0 + 0.5);
    if (!std::isfinite(v) || v > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(v);
}

// Directions are stored in [0, 360); a plain absolute value would turn west into east.
double direction(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0)
        d += 360.0;
    return d;
}

// Seeks only within the device: seeking a writable buffer past its end grows it.
bool seekWithin(QIODevice* device, qint64 pos)
{
    return device && pos >= 0 && pos <= device->size() && device->seek(pos);
}
} // namespace

// ---------------------------------------------------------------- ZqTiffTag

ZqTiffTag::ZqTiffTag(ZqTiffIFD* ifd) : ifd(ifd) {}

quint32 ZqTiffTag::typeLen(quint16 type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
    }
}

quint16 ZqTiffTag::toUInt16(const char* p, bool littleEndian)
{
    const auto* b = reinterpret_cast<const uchar*>(p);
    return littleEndian ? quint16(b[0] | (b[1] << 8)) : quint16((b[0] << 8) | b[1]);
}

quint32 ZqTiffTag::toUInt32(const char* p, bool littleEndian)
{
    const auto* b = reinterpret_cast<const uchar*>(p);
    return littleEndian ? (quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24))
                        : ((quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]));
}

quint16 ZqTiffTag::load16(const char* p) const { return toUInt16(p, ifd->littleEndian); }
quint32 ZqTiffTag::load32(const char* p) const { return toUInt32(p, ifd->littleEndian); }

void ZqTiffTag::store16(char* p, quint16 value) const
{
    if (ifd->littleEndian) {
        p[0] = char(value & 0xFF);
        p[1] = char(value >> 8);
    } else {
        p[0] = char(value >> 8);
        p[1] = char(value & 0xFF);
    }
}

void ZqTiffTag::store32(char* p, quint32 value) const
{
    for (int i = 0; i < 4; ++i) {
        const int shift = ifd->littleEndian ? 8 * i : 8 * (3 - i);
        p[i] = char((value >> shift) & 0xFF);
    }
}

bool ZqTiffTag::readEntry()
{
    QIODevice* device = ifd->ioDevice();
    if (!device)
        return false;
    entryPos = device->pos();
    const QByteArray raw = device->read(12);
    if (raw.size() < 12)
        return false;
    tag = load16(raw.constData());
    type = load16(raw.constData() + 2);
    count = load32(raw.constData() + 4);
    valueField = raw.mid(8, 4);
    data = readData();
    return type >= 1 && type <= 12 && count < maxCount;
}

QByteArray ZqTiffTag::readData()
{
    const quint64 size = valueSize();
    if (size < 5)
        return valueField;
    QIODevice* device = ifd->ioDevice();
    dataPos = dataUInt32Ofs();
    if (!device)
        return {};
    if (size > maxValueSize || !ifd->takeDataBudget(size)) {
        qDebug() << "EXIF: RLY? " << size;
        return {};
    }
    const qint64 back = device->pos();
    QByteArray bytes;
    // A value that runs past the end of the block is read as far as it goes.
    if (dataPos < device->size() && seekWithin(device, dataPos))
        bytes = device->read(qMin<qint64>(qint64(size), device->size() - dataPos));
    device->seek(back);
    return bytes;
}

quint32 ZqTiffTag::dataUInt32() const
{
    if (valueField.size() < 4)
        return 0;
    switch (type) {
    case 1: case 6: return quint8(valueField.at(0));
    case 3: case 8: return load16(valueField.constData());
    default: return load32(valueField.constData());
    }
}

quint32 ZqTiffTag::dataUInt32Ofs() const
{
    return valueField.size() < 4 ? 0 : load32(valueField.constData());
}

quint32 ZqTiffTag::dataUInt32(const QByteArray& bytes, int pos) const
{
    return load32(bytes.constData() + pos);
}

ZqRational ZqTiffTag::dataRational() const
{
    if (count != 1 || !isRational(type) || data.size() < 8) {
        invalidFormat();
        return ZqRational{0, 1};
    }
    return ZqRational{qint32(load32(data.constData())), qint32(load32(data.constData() + 4))};
}

QList<ZqRational> ZqTiffTag::dataRationals() const
{
    QList<ZqRational> result;
    if (!isRational(type) || quint64(data.size() / 8) != count) {
        invalidFormat();
        return result;
    }
    for (quint32 i = 0; i < count; ++i) {
        const char* p = data.constData() + 8 * i;
        result.append(ZqRational{qint32(load32(p)), qint32(load32(p + 4))});
    }
    return result;
}

QString ZqTiffTag::dataString() const
{
    if (type != 2)
        return {};
    QByteArray text = data;
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    // Cameras and tools often store UTF-8 although the standard says ASCII.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8(text);
    return utf8.hasError() ? QString::fromLatin1(text) : decoded;
}

void ZqTiffTag::setDataUInt32(quint32 value)
{
    valueField.resize(4, '\0');
    switch (type) {
    case 1: case 6: valueField[0] = char(value & 0xFF); break;
    case 3: case 8: store16(valueField.data(), quint16(value)); break;
    default: store32(valueField.data(), value); break;
    }
    data = valueField;
}

bool ZqTiffTag::setDataUInt32(QByteArray& bytes, int pos, quint32 value) const
{
    if (pos < 0 || bytes.size() < qsizetype(pos) + 4) {
        qDebug() << "Exif: Field to short!";
        return false;
    }
    store32(bytes.data() + pos, value);
    return true;
}

void ZqTiffTag::setDataRational(const ZqRational& value)
{
    if (count != 1 || !isRational(type) || data.size() != 8) {
        invalidFormat();
        return;
    }
    store32(data.data(), quint32(value.numerator));
    store32(data.data() + 4, quint32(value.denominator));
}

void ZqTiffTag::setDataRationals(const QList<ZqRational>& values)
{
    const quint64 m = qMin<quint64>(count, quint64(values.size()));
    if (!isRational(type) || m == 0 || quint64(data.size()) < 8 * m) {
        invalidFormat();
        return;
    }
    for (quint64 i = 0; i < m; ++i) {
        store32(data.data() + 8 * i, quint32(values[qsizetype(i)].numerator));
        store32(data.data() + 8 * i + 4, quint32(values[qsizetype(i)].denominator));
    }
}

bool ZqTiffTag::writable() const
{
    QIODevice* device = ifd->ioDevice();
    if (!device || !device->isWritable()) {
        qDebug() << "Can not write EXIF data";
        return false;
    }
    return true;
}

bool ZqTiffTag::writeData()
{
    if (!writable())
        return false;
    QIODevice* device = ifd->ioDevice();
    const qint64 back = device->pos();
    QByteArray bytes;
    qint64 at;
    if (valueSize() < 5) {
        at = entryPos + 8;
        bytes = data.left(4);
    } else {
        at = dataPos;
        bytes = data;
    }
    // Never past the bytes that exist: the block must keep its size.
    bytes.truncate(qMax<qint64>(0, qMin<qint64>(bytes.size(), device->size() - at)));
    bool ok = false;
    if (!bytes.isEmpty() && seekWithin(device, at))
        ok = device->write(bytes) == bytes.size();
    device->seek(back);
    return ok;
}

bool ZqTiffTag::writeNewTag(quint16 number)
{
    if (!writable())
        return false;
    QIODevice* device = ifd->ioDevice();
    const qint64 back = device->pos();
    char bytes[2];
    store16(bytes, number);
    const bool ok = entryPos + 2 <= device->size() && seekWithin(device, entryPos) && device->write(bytes, 2) == 2;
    if (ok)
        tag = number;
    device->seek(back);
    return ok;
}

bool ZqTiffTag::threeRationals() const
{
    if (count != 3 || type != 5 || data.size() != 24) {
        invalidFormat();
        return false;
    }
    return true;
}

double ZqTiffTag::decodeLatLong() const
{
    if (!threeRationals())
        return 0.0;
    const char* p = data.constData();
    const double d0 = load32(p), d1 = load32(p + 4);
    const double m0 = load32(p + 8), m1 = load32(p + 12);
    const double s0 = load32(p + 16), s1 = load32(p + 20);
    double degrees = d1 != 0 ? d0 / d1 : 0.0;
    if (m1 != 0)
        degrees += m0 / (m1 * 60.0);
    if (s1 != 0)
        degrees += s0 / (s1 * 3600.0);
    return degrees;
}

bool ZqTiffTag::setLatLong(double degrees)
{
    if (!threeRationals())
        return false;
    const double v = std::fabs(degrees);
    if (!std::isfinite(v) || v >= 4294967295.0)
        return false;
    const double d = std::floor(v);
    const double r = (v - d) * 60.0;
    const double m = std::floor(r);
    const double s = (r - m) * 60.0;
    char* p = data.data();
    store32(p, quint32(d));
    store32(p + 4, 1);
    store32(p + 8, quint32(m));
    store32(p + 12, 1);
    store32(p + 16, quint32(std::floor(s * 100.0 + 0.5)));
    store32(p + 20, 100);
    return true;
}

int ZqTiffTag::decodeTime() const
{
    if (!threeRationals())
        return -1;
    const char* p = data.constData();
    const double h0 = load32(p), h1 = load32(p + 4);
    const double m0 = load32(p + 8), m1 = load32(p + 12);
    const double s0 = load32(p + 16), s1 = load32(p + 20);
    double ms = h1 != 0 ? std::trunc(h0 * 3600000.0 / h1) : 0.0;
    if (m1 != 0)
        ms += std::trunc(m0 * 60000.0 / m1);
    if (s1 != 0)
        ms += std::trunc(s0 * 1000.0 / s1);
    // Far outside any day; not a time at all.
    if (ms > double(std::numeric_limits<int>::max()))
        return -1;
    return int(ms);
}

// ------------------------------------------------------ ZqTiffIFD fields

QString ZqTiffIFD::getAsciiTag(int number) const
{
    const ZqTiffTag* t = tag(number);
    return t ? t->dataString() : QString();
}

void ZqTiffIFD::setAsciiTag(int number, const QString& text)
{
    setAsciiTag(number, text.trimmed().toLatin1());
}

void ZqTiffIFD::setAsciiTag(int number, const QByteArray& text)
{
    ZqTiffTag* t = tag(number);
    if (!t || t->data.isEmpty())
        return;
    const qsizetype length = t->data.size();
    QByteArray bytes = text.left(length);
    bytes.resize(length, '\0');
    bytes[length - 1] = '\0';
    t->data = bytes;
    t->writeData();
}

QString ZqTiffIFD::getDocumentName() const { return getAsciiTag(269); }
QString ZqTiffIFD::getImageDescription() const { return getAsciiTag(270); }
QString ZqTiffIFD::getMake() const { return getAsciiTag(271); }
QString ZqTiffIFD::getModel() const { return getAsciiTag(272); }
QString ZqTiffIFD::getDateTime() const { return getAsciiTag(306); }
QString ZqTiffIFD::getArtist() const { return getAsciiTag(315); }
QString ZqTiffIFD::getCopyright() const { return getAsciiTag(33432); }
void ZqTiffIFD::setDocumentName(const QString& text) { setAsciiTag(269, text); }
void ZqTiffIFD::setImageDescription(const QString& text) { setAsciiTag(270, text); }
void ZqTiffIFD::setSoftware(const QString& text) { setAsciiTag(305, text); }
void ZqTiffIFD::setDateTime(const QString& text) { setAsciiTag(306, text); }
void ZqTiffIFD::setArtist(const QString& text) { setAsciiTag(315, text); }
void ZqTiffIFD::setCopyright(const QString& text) { setAsciiTag(33432, text); }

void ZqTiffIFD::getTimeZone(QDateTime& dateTime, quint16 offsetTag) const
{
    if (!tag(offsetTag))
        return;
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-])(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(getAsciiTag(offsetTag).trimmed());
    if (!match.hasMatch())
        return;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    if (hours > 14 || minutes >= 60)
        return;
    const int seconds = hours * 3600 + minutes * 60;
    dateTime.setOffsetFromUtc(match.captured(1) == QLatin1String("-") ? -seconds : seconds);
}

QDateTime ZqTiffIFD::dateTag(int number, quint16 offsetTag) const
{
    QDateTime result = QDateTime::fromString(getAsciiTag(number).trimmed(), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!result.isValid())
        return {};
    getTimeZone(result, offsetTag);
    return result;
}

void ZqTiffIFD::setDateTag(int number, quint16 offsetTag, const QDateTime& dateTime)
{
    ZqTiffTag* t = tag(number);
    if (!t || !dateTime.isValid())
        return;
    const QByteArray text = dateTime.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1();
    // Only a value of the standard length is overwritten; its NUL stays.
    if (text.size() != 19 || t->data.size() != 20)
        return;
    t->data.replace(0, 19, text);
    t->writeData();
    // The time is written in its own zone, so a stored zone must follow it.
    const ZqTiffTag* zone = tag(offsetTag);
    if (zone && zone->type == 2 && zone->data.size() >= 7) {
        const int offset = dateTime.offsetFromUtc();
        const QString zoneText = QStringLiteral("%1%2:%3")
                                     .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                     .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                     .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
        setAsciiTag(offsetTag, zoneText);
    }
}

QDateTime ZqTiffIFD::getDateTimeOriginal() const { return dateTag(36867, 36881); }
QDateTime ZqTiffIFD::getCreateDateTime() const { return dateTag(36868, 36882); }
void ZqTiffIFD::setDateTimeOriginal(const QDateTime& dateTime) { setDateTag(36867, 36881, dateTime); }
void ZqTiffIFD::setCreateDateTime(const QDateTime& dateTime) { setDateTag(36868, 36882, dateTime); }

int ZqTiffIFD::getOrientation() const
{
    const ZqTiffTag* t = tag(274);
    return t ? int(t->dataUInt32()) : -1;
}

void ZqTiffIFD::setImageDimension(QSize size)
{
    const int numbers[2] = {40962, 40963};
    const int values[2] = {size.width(), size.height()};
    for (int i = 0; i < 2; ++i) {
        if (ZqTiffTag* t = tag(numbers[i])) {
            t->setDataUInt32(quint32(qMax(0, values[i])));
            t->writeData();
        }
    }
}

double ZqTiffIFD::latLong(int number, int refNumber, char negative) const
{
    const ZqTiffTag* t = tag(number);
    if (!t)
        return 0.0;
    const double degrees = t->decodeLatLong();
    const ZqTiffTag* ref = tag(refNumber);
    return ref && !ref->data.isEmpty() && ref->data.at(0) == negative ? -degrees : degrees;
}

void ZqTiffIFD::setLatLong(int number, int refNumber, double degrees, char negative, char positive)
{
    ZqTiffTag* t = tag(number);
    if (!t || !t->setLatLong(degrees))
        return;
    t->writeData();
    ZqTiffTag* ref = tag(refNumber);
    if (ref && !ref->data.isEmpty()) {
        ref->data[0] = degrees < 0 ? negative : positive;
        ref->writeData();
    }
}

double ZqTiffIFD::getLatitude() const { return latLong(2, 1, 'S'); }
double ZqTiffIFD::getLongitude() const { return latLong(4, 3, 'W'); }
void ZqTiffIFD::setLatitude(double degrees) { setLatLong(2, 1, degrees, 'S', 'N'); }
void ZqTiffIFD::setLongitude(double degrees) { setLatLong(4, 3, degrees, 'W', 'E'); }

double ZqTiffIFD::rationalValue(int number, double fallback) const
{
    const ZqTiffTag* t = tag(number);
    if (!t)
        return fallback;
    const ZqRational r = t->dataRational();
    if (r.denominator == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return double(r.numerator) / double(r.denominator);
}

void ZqTiffIFD::writeRational(int number, double value)
{
    ZqTiffTag* t = tag(number);
    if (!t)
        return;
    if (const auto n = hundredths(value)) {
        t->setDataRational(ZqRational{*n, 100});
        t->writeData();
    }
}

double ZqTiffIFD::getAltitude() const
{
    const double metres = rationalValue(6, -1000000.0);
    if (!tag(6))
        return metres;
    const ZqTiffTag* ref = tag(5);
    return ref && ref->dataUInt32() == 1 ? -metres : metres;
}

void ZqTiffIFD::setAltitude(double metres)
{
    ZqTiffTag* value = tag(6);
    ZqTiffTag* ref = tag(5);
    if (!value && (value = tag(4102)))
        value->writeNewTag(6);
    if (!ref && (ref = tag(4101)))
        ref->writeNewTag(5);
    if (!value)
        return;
    if (const auto n = hundredths(metres)) {
        value->setDataRational(ZqRational{*n, 100});
        value->writeData();
    }
    if (ref) {
        ref->setDataUInt32(metres > 0 ? 0 : 1);
        ref->writeData();
    }
}

void ZqTiffIFD::removeAltitude()
{
    if (ZqTiffTag* value = tag(6)) {
        value->writeNewTag(4102);
        if (ZqTiffTag* ref = tag(5))
            ref->writeNewTag(4101);
    }
}

bool ZqTiffIFD::hasHeading() const { return tag(17) != nullptr; }
double ZqTiffIFD::getHeading() const { return rationalValue(17, 0.0); }

void ZqTiffIFD::setHeading(double degrees)
{
    if (std::isfinite(degrees))
        writeRational(17, direction(degrees));
}

QDateTime ZqTiffIFD::getGpsTimestamp() const
{
    const ZqTiffTag* time = tag(7);
    if (!time || !tag(29))
        return {};
    const int ms = time->decodeTime();
    QString text = getAsciiTag(29).trimmed();
    if (text.size() == 10 && text.startsWith(QLatin1String("00")))
        text[0] = QLatin1Char('2');
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy:MM:dd"));
    if (!date.isValid())
        return {};
    const QTime dayTime = ms >= 0 && ms < 86400000 ? QTime::fromMSecsSinceStartOfDay(ms) : QTime(0, 0);
    return QDateTime(date, dayTime, QTimeZone::utc());
}

QList<ZqRational> ZqTiffIFD::rationals(int number) const
{
    const ZqTiffTag* t = tag(number);
    return t ? t->dataRationals() : QList<ZqRational>();
}

quint16 ZqTiffIFD::getColorspace() const
{
    const ZqTiffTag* t = tag(40961);
    return t ? quint16(t->dataUInt32() & 0xFFFF) : 0;
}

QList<ZqRational> ZqTiffIFD::getWhitepoint() const { return rationals(318); }
QList<ZqRational> ZqTiffIFD::getPrimaryChromaticities() const { return rationals(319); }
QList<ZqRational> ZqTiffIFD::getYCbCrCoefficients() const { return rationals(529); }

QList<ZqRational> ZqTiffIFD::getThetaAccelerometer() const { return rationals(3); }

void ZqTiffIFD::setThetaAccelerometer(const QList<ZqRational>& values)
{
    if (ZqTiffTag* t = tag(3)) {
        t->setDataRationals(values);
        t->writeData();
    }
}

double ZqTiffIFD::getThetaCompass() const { return rationalValue(4, 0.0); }

void ZqTiffIFD::setThetaCompass(double degrees)
{
    ZqTiffTag* t = tag(4);
    if (!t || !std::isfinite(degrees))
        return;
    const qint32 denominator = t->dataRational().denominator;
    const double numerator = std::floor(double(denominator) * direction(degrees) + 0.5);
    if (std::fabs(numerator) > double(std::numeric_limits<qint32>::max()))
        return;
    t->setDataRational(ZqRational{qint32(numerator), denominator});
    t->writeData();
}

QByteArray ZqTiffIFD::getThumbnailData() const
{
    const ZqTiffTag* at = tag(513);
    const ZqTiffTag* length = tag(514);
    if (!at || !length || !device)
        return {};
    const qint64 offset = at->dataUInt32Ofs();
    const qint64 size = qMin<qint64>(length->dataUInt32(), qint64(maxValueSize));
    if (size <= 0 || offset >= device->size())
        return {};
    const qint64 back = device->pos();
    QByteArray bytes;
    if (seekWithin(device, offset))
        bytes = device->read(qMin(size, device->size() - offset));
    device->seek(back);
    return bytes;
}

bool ZqTiffIFD::setThumbnailData(const QByteArray& bytes)
{
    const ZqTiffTag* at = tag(513);
    const ZqTiffTag* length = tag(514);
    if (!at || !length || !device || !device->isWritable())
        return false;
    const qint64 offset = at->dataUInt32Ofs();
    // The slot is as long as the old thumbnail, and no longer than the block.
    const qint64 slot = qMin<qint64>(length->dataUInt32(), device->size() - offset);
    if (slot <= 0)
        return false;
    QByteArray padded = bytes.left(slot);
    padded.resize(slot, '\0');
    const qint64 back = device->pos();
    const bool ok = seekWithin(device, offset) && device->write(padded) == padded.size();
    device->seek(back);
    return ok;
}
