#include "zqtiffifd.h"

#include <QIODevice>
#include <QTimeZone>

#include <cmath>

namespace {
int typeSize(quint16 type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
    }
}
constexpr int maxEntries = 4096;
} // namespace

ZqTiffIFD::ZqTiffIFD(QIODevice* device, quint32 offset, bool littleEndian)
    : device(device), ifdOffset(offset), littleEndian(littleEndian)
{
}

quint16 ZqTiffIFD::u16(const char* p) const
{
    const auto* b = reinterpret_cast<const uchar*>(p);
    return littleEndian ? quint16(b[0] | (b[1] << 8)) : quint16((b[0] << 8) | b[1]);
}

quint32 ZqTiffIFD::u32(const char* p) const
{
    const auto* b = reinterpret_cast<const uchar*>(p);
    return littleEndian ? (quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24))
                        : ((quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]));
}

bool ZqTiffIFD::readTIFFHeader()
{
    if (!device || !device->seek(0))
        return false;
    const QByteArray header = device->read(8);
    if (header.size() < 8)
        return false;
    if (header.startsWith("II"))
        littleEndian = true;
    else if (header.startsWith("MM"))
        littleEndian = false;
    else
        return false;
    if (u16(header.constData() + 2) != 42)
        return false;
    ifdOffset = u32(header.constData() + 4);
    return readIFD();
}

bool ZqTiffIFD::readIFD()
{
    entries.clear();
    nextOffset = 0;
    if (!device || ifdOffset < 8 || !device->seek(ifdOffset))
        return false;
    const QByteArray countBytes = device->read(2);
    if (countBytes.size() < 2)
        return false;
    const int count = u16(countBytes.constData());
    if (count > maxEntries)
        return false;
    const QByteArray table = device->read(count * 12 + 4);
    if (table.size() < count * 12)
        return false;
    for (int i = 0; i < count; ++i) {
        const char* e = table.constData() + i * 12;
        Entry entry;
        const quint16 tag = u16(e);
        entry.type = u16(e + 2);
        entry.count = u32(e + 4);
        const int size = typeSize(entry.type);
        if (size == 0)
            continue;
        const quint64 bytes = quint64(size) * entry.count;
        if (bytes <= 4) {
            entry.data = QByteArray(e + 8, int(bytes));
        } else {
            // Values stored elsewhere; a directory never points past the device.
            const quint32 at = u32(e + 8);
            if (quint64(at) + bytes > quint64(device->size()))
                continue;
            const qint64 keep = device->pos();
            if (!device->seek(at))
                continue;
            entry.data = device->read(qint64(bytes));
            device->seek(keep);
            if (quint64(entry.data.size()) != bytes)
                continue;
        }
        entries.insert(tag, entry);
    }
    if (table.size() >= count * 12 + 4)
        nextOffset = u32(table.constData() + count * 12);
    return true;
}

void ZqTiffIFD::keepDevice(QSharedPointer<QIODevice> keptDevice, QSharedPointer<QByteArray> bytes)
{
    ownedDevice = keptDevice;
    ownedBytes = bytes;
}

QSharedPointer<ZqTiffIFD> ZqTiffIFD::getNextIFD()
{
    if (nextOffset == 0 || nextOffset == ifdOffset)
        return {};
    auto ifd = QSharedPointer<ZqTiffIFD>::create(device, nextOffset, littleEndian);
    if (!ifd->readIFD())
        return {};
    ifd->keepDevice(ownedDevice, ownedBytes);
    return ifd;
}

QByteArray ZqTiffIFD::getThumbnailData() const
{
    if (!entries.contains(513) || !entries.contains(514) || !device)
        return {};
    const quint32 at = uintTag(513);
    const quint32 length = uintTag(514);
    if (length == 0 || quint64(at) + length > quint64(device->size()) || !device->seek(at))
        return {};
    return device->read(length);
}

QSharedPointer<ZqTiffIFD> ZqTiffIFD::linkedIFD(quint16 tag)
{
    if (!entries.contains(tag))
        return {};
    const quint32 at = uintTag(tag);
    if (at == 0 || at == ifdOffset)
        return {};
    auto ifd = QSharedPointer<ZqTiffIFD>::create(device, at, littleEndian);
    if (!ifd->readIFD())
        return {};
    ifd->keepDevice(ownedDevice, ownedBytes);
    return ifd;
}

QSharedPointer<ZqTiffIFD> ZqTiffIFD::getExifIFD() { return linkedIFD(0x8769); }
QSharedPointer<ZqTiffIFD> ZqTiffIFD::getGpsIFD() { return linkedIFD(0x8825); }

QString ZqTiffIFD::asciiTag(quint16 tag) const
{
    const auto it = entries.constFind(tag);
    if (it == entries.constEnd())
        return {};
    QByteArray text = it->data;
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    return QString::fromUtf8(text);
}

quint32 ZqTiffIFD::uintTag(quint16 tag, int index, quint32 fallback) const
{
    const auto it = entries.constFind(tag);
    if (it == entries.constEnd() || index < 0 || quint32(index) >= it->count)
        return fallback;
    const int size = typeSize(it->type);
    const char* p = it->data.constData() + index * size;
    switch (it->type) {
    case 1: case 7: return quint8(*p);
    case 6: return quint32(qint32(qint8(*p)));
    case 3: return u16(p);
    case 8: return quint32(qint32(qint16(u16(p))));
    case 4: case 9: case 13: return u32(p);
    default: return fallback;
    }
}

QList<ZqRational> ZqTiffIFD::rationalTag(quint16 tag) const
{
    QList<ZqRational> result;
    const auto it = entries.constFind(tag);
    if (it == entries.constEnd() || (it->type != 5 && it->type != 10))
        return result;
    for (quint32 i = 0; i < it->count; ++i) {
        const char* p = it->data.constData() + i * 8;
        result.append(ZqRational{qint32(u32(p)), qint32(u32(p + 4))});
    }
    return result;
}

QDateTime ZqTiffIFD::dateTag(quint16 tag, quint16 offsetTag) const
{
    const QString text = asciiTag(tag).trimmed();
    if (text.isEmpty())
        return {};
    QDateTime date = QDateTime::fromString(text.left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!date.isValid())
        return {};
    const QString zone = asciiTag(offsetTag).trimmed();
    if (zone.size() == 6 && (zone[0] == u'+' || zone[0] == u'-')) {
        const int seconds = (zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt()) * 60;
        date.setTimeZone(QTimeZone(zone[0] == u'-' ? -seconds : seconds));
    }
    return date;
}

QString ZqTiffIFD::getDocumentName() const { return asciiTag(269); }
QString ZqTiffIFD::getImageDescription() const { return asciiTag(270); }
QString ZqTiffIFD::getMake() const { return asciiTag(271); }
QString ZqTiffIFD::getModel() const { return asciiTag(272); }
QString ZqTiffIFD::getDateTime() const { return asciiTag(306); }
QString ZqTiffIFD::getArtist() const { return asciiTag(315); }
QString ZqTiffIFD::getCopyright() const { return asciiTag(33432); }
QDateTime ZqTiffIFD::getDateTimeOriginal() const { return dateTag(36867, 36881); }
QDateTime ZqTiffIFD::getCreateDateTime() const { return dateTag(36868, 36882); }
int ZqTiffIFD::getOrientation() const { return int(uintTag(274)); }

double ZqTiffIFD::degrees(quint16 valueTag, quint16 refTag, char negativeRef) const
{
    const QList<ZqRational> v = rationalTag(valueTag);
    double result = 0.0;
    const double scale[3] = {1.0, 60.0, 3600.0};
    for (int i = 0; i < v.size() && i < 3; ++i)
        if (v[i].denominator != 0)
            result += v[i].toDouble() / scale[i];
    if (asciiTag(refTag).startsWith(QLatin1Char(negativeRef)))
        result = -result;
    return result;
}

double ZqTiffIFD::getLatitude() const { return degrees(2, 1, 'S'); }
double ZqTiffIFD::getLongitude() const { return degrees(4, 3, 'W'); }

double ZqTiffIFD::getAltitude() const
{
    const QList<ZqRational> v = rationalTag(6);
    if (v.isEmpty())
        return -1000000.0;
    if (v[0].denominator == 0)
        return std::nan("");
    const double metres = double(quint32(v[0].numerator)) / double(quint32(v[0].denominator));
    return uintTag(5) == 1 ? -metres : metres;
}

bool ZqTiffIFD::hasHeading() const { return entries.contains(17); }

double ZqTiffIFD::getHeading() const
{
    const QList<ZqRational> v = rationalTag(17);
    if (v.isEmpty() || v[0].denominator == 0)
        return 0.0;
    return double(quint32(v[0].numerator)) / double(quint32(v[0].denominator));
}

QDateTime ZqTiffIFD::getGpsTimestamp() const
{
    const QDate date = QDate::fromString(asciiTag(29).trimmed(), QStringLiteral("yyyy:MM:dd"));
    const QList<ZqRational> t = rationalTag(7);
    if (!date.isValid() || t.size() < 3)
        return {};
    double seconds = 0.0;
    const double scale[3] = {3600.0, 60.0, 1.0};
    for (int i = 0; i < 3; ++i)
        if (t[i].denominator != 0)
            seconds += double(quint32(t[i].numerator)) / double(quint32(t[i].denominator)) * scale[i];
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).addMSecs(qint64(seconds * 1000.0));
}

quint16 ZqTiffIFD::getColorspace() const { return quint16(uintTag(40961)); }
QList<ZqRational> ZqTiffIFD::getWhitepoint() const { return rationalTag(318); }
QList<ZqRational> ZqTiffIFD::getPrimaryChromaticities() const { return rationalTag(319); }
QList<ZqRational> ZqTiffIFD::getYCbCrCoefficients() const { return rationalTag(529); }
