#include "zqtiffexif.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>

#include "zqtiffifd.h"

namespace {
constexpr int maxEntries = 1000;
constexpr quint64 maxValueBytes = quint64(1) << 24;
constexpr quint16 tagOrientation = 274;
constexpr quint16 tagExifIfd = 34665;
constexpr quint16 tagGpsIfd = 34853;

int typeSize(quint16 type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: return 4; // two longs, swapped one by one
    case 12: case 16: case 17: case 18: return 8;
    default: return 0;
    }
}

int elementCount(quint16 type)
{
    return type == 5 || type == 10 ? 2 : 1;
}

quint64 readUnsigned(const char* p, int bytes, bool littleEndian)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i) {
        const quint64 b = quint8(p[littleEndian ? i : bytes - 1 - i]);
        value |= b << (8 * i);
    }
    return value;
}

void appendUnsigned(QByteArray& out, quint64 value, int bytes, bool littleEndian)
{
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (littleEndian ? i : bytes - 1 - i);
        out.append(char((value >> shift) & 0xff));
    }
}

// The value bytes of an entry in the other byte order.
void swapEntry(ZqTiffExif::Entry& entry)
{
    const int size = typeSize(entry.type);
    if (size < 2)
        return;
    char* p = entry.data.data();
    const qsizetype n = entry.data.size() / size;
    for (qsizetype i = 0; i < n; ++i, p += size)
        std::reverse(p, p + size);
}

// Directory entries that can move: no pointers into the old file, and no
// 64-bit types in a classic file.
QList<ZqTiffExif::Entry> movable(QList<ZqTiffExif::Entry> entries, bool fromLittle, bool toLittle, bool bigTiff)
{
    QList<ZqTiffExif::Entry> result;
    for (ZqTiffExif::Entry& e : entries) {
        if (e.tag == tagExifIfd || e.tag == tagGpsIfd || e.tag == 0xA005 || e.tag == 330 || e.type == 13
            || e.type == 18)
            continue;
        if (!bigTiff && (e.type == 16 || e.type == 17))
            continue;
        if (fromLittle != toLittle)
            swapEntry(e);
        result.append(e);
    }
    std::sort(result.begin(), result.end(),
              [](const ZqTiffExif::Entry& a, const ZqTiffExif::Entry& b) { return a.tag < b.tag; });
    return result;
}

// One directory as it lies at file offset `base`, with its values behind it.
QByteArray serialize(const QList<ZqTiffExif::Entry>& entries, quint64 base, bool bigTiff, bool littleEndian)
{
    const int countBytes = bigTiff ? 8 : 2;
    const int entryBytes = bigTiff ? 20 : 12;
    const int inlineBytes = bigTiff ? 8 : 4;
    const int tableBytes = countBytes + int(entries.size()) * entryBytes + inlineBytes;
    QByteArray table;
    QByteArray values;
    appendUnsigned(table, quint64(entries.size()), countBytes, littleEndian);
    for (const ZqTiffExif::Entry& e : entries) {
        appendUnsigned(table, e.tag, 2, littleEndian);
        appendUnsigned(table, e.type, 2, littleEndian);
        appendUnsigned(table, e.count, inlineBytes, littleEndian);
        if (e.data.size() <= inlineBytes) {
            table.append(e.data);
            table.append(QByteArray(inlineBytes - e.data.size(), 0));
        } else {
            appendUnsigned(table, base + quint64(tableBytes) + quint64(values.size()), inlineBytes, littleEndian);
            values.append(e.data);
            if (values.size() & 1)
                values.append(char(0));
        }
    }
    appendUnsigned(table, 0, inlineBytes, littleEndian);
    return table + values;
}
} // namespace

ZqTiffExif::ZqTiffExif(QIODevice* device, bool bigTiff, bool littleEndian)
    : device(device), bigTiff(bigTiff), littleEndian(littleEndian)
{
}

QList<ZqTiffExif::Entry> ZqTiffExif::readIfd(quint64 offset, quint64* next)
{
    QList<Entry> entries;
    if (next)
        *next = 0;
    const quint64 size = quint64(device->size());
    if (offset < 8 || offset >= size || !device->seek(qint64(offset)))
        return entries;
    const int countBytes = bigTiff ? 8 : 2;
    const int entryBytes = bigTiff ? 20 : 12;
    const int inlineBytes = bigTiff ? 8 : 4;
    const QByteArray countData = device->read(countBytes);
    if (countData.size() < countBytes)
        return entries;
    const quint64 count = readUnsigned(countData.constData(), countBytes, littleEndian);
    if (count == 0 || count > quint64(maxEntries))
        return entries;
    const QByteArray table = device->read(qint64(count) * entryBytes + inlineBytes);
    if (table.size() < qsizetype(count) * entryBytes)
        return entries;
    if (next && table.size() == qsizetype(count) * entryBytes + inlineBytes)
        *next = readUnsigned(table.constData() + count * entryBytes, inlineBytes, littleEndian);
    for (quint64 i = 0; i < count; ++i) {
        const char* p = table.constData() + i * entryBytes;
        Entry e;
        e.tag = quint16(readUnsigned(p, 2, littleEndian));
        e.type = quint16(readUnsigned(p + 2, 2, littleEndian));
        e.count = readUnsigned(p + 4, inlineBytes, littleEndian);
        const int elementSize = typeSize(e.type) * elementCount(e.type);
        if (elementSize == 0 || e.count > maxValueBytes / quint64(elementSize))
            continue;
        const quint64 bytes = quint64(elementSize) * e.count;
        if (bytes <= quint64(inlineBytes)) {
            e.data = QByteArray(p + 4 + inlineBytes, qsizetype(bytes));
        } else {
            const quint64 at = readUnsigned(p + 4 + inlineBytes, inlineBytes, littleEndian);
            if (at > size || bytes > size - at || !device->seek(qint64(at)))
                continue;
            e.data = device->read(qint64(bytes));
            if (quint64(e.data.size()) != bytes)
                continue;
        }
        entries.append(e);
    }
    return entries;
}

QByteArray ZqTiffExif::exifBlock(quint64 exifOffset, quint64 gpsOffset, quint16 orientation)
{
    const QList<Entry> exif = exifOffset ? movable(readIfd(exifOffset), littleEndian, true, false) : QList<Entry>();
    const QList<Entry> gps = gpsOffset ? movable(readIfd(gpsOffset), littleEndian, true, false) : QList<Entry>();
    if (exif.isEmpty() && gps.isEmpty())
        return QByteArray();
    QList<Entry> first;
    auto pointer = [](quint16 tag, quint16 type, quint64 value) {
        Entry e;
        e.tag = tag;
        e.type = type;
        e.count = 1;
        appendUnsigned(e.data, value, type == 3 ? 2 : 4, true);
        return e;
    };
    if (orientation >= 1 && orientation <= 8)
        first.append(pointer(tagOrientation, 3, orientation));
    // Both pointers get their places first; their values follow below.
    if (!exif.isEmpty())
        first.append(pointer(tagExifIfd, 4, 0));
    if (!gps.isEmpty())
        first.append(pointer(tagGpsIfd, 4, 0));
    const quint64 firstBytes = quint64(serialize(first, 8, false, true).size());
    const quint64 exifAt = 8 + firstBytes;
    const QByteArray exifBytes = exif.isEmpty() ? QByteArray() : serialize(exif, exifAt, false, true);
    const quint64 gpsAt = exifAt + quint64(exifBytes.size());
    for (Entry& e : first) {
        if (e.tag == tagExifIfd)
            e = pointer(tagExifIfd, 4, exifAt);
        else if (e.tag == tagGpsIfd)
            e = pointer(tagGpsIfd, 4, gpsAt);
    }
    QByteArray block("II*\0", 4);
    appendUnsigned(block, 8, 4, true);
    block += serialize(first, 8, false, true);
    block += exifBytes;
    if (!gps.isEmpty())
        block += serialize(gps, gpsAt, false, true);
    return block;
}

QByteArray ZqTiffExif::thumbnailAfter(quint64 exifOffset)
{
    if (bigTiff || exifOffset == 0 || exifOffset > 0xffffffffu)
        return QByteArray();
    ZqTiffIFD ifd(device, quint32(exifOffset), littleEndian);
    if (!ifd.readIFD())
        return QByteArray();
    const QSharedPointer<ZqTiffIFD> next = ifd.getNextIFD();
    return next ? next->getThumbnailData() : QByteArray();
}

ZqTiffExif::Appended ZqTiffExif::appendDirectories(const QByteArray& block, QIODevice* device, bool bigTiff,
                                                   bool littleEndian)
{
    Appended result;
    QByteArray bytes = block;
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    if (bytes.size() < 8 || !(bytes.startsWith("II") || bytes.startsWith("MM")))
        return result;
    const bool blockLittle = bytes.startsWith("II");
    if (readUnsigned(bytes.constData() + 2, 2, blockLittle) != 42)
        return result;
    ZqTiffExif reader(&source, false, blockLittle);
    quint64 exifOffset = 0;
    quint64 gpsOffset = 0;
    for (const Entry& e : reader.readIfd(readUnsigned(bytes.constData() + 4, 4, blockLittle))) {
        if ((e.tag == tagExifIfd || e.tag == tagGpsIfd) && e.data.size() >= 4 && (e.type == 4 || e.type == 13)) {
            const quint64 at = readUnsigned(e.data.constData(), 4, blockLittle);
            (e.tag == tagExifIfd ? exifOffset : gpsOffset) = at;
        }
    }
    auto append = [&](quint64 offset) -> quint64 {
        if (!offset || !result.ok)
            return 0;
        const QList<Entry> entries = movable(reader.readIfd(offset), blockLittle, littleEndian, bigTiff);
        if (entries.isEmpty())
            return 0;
        qint64 at = device->size();
        if (!device->seek(at))
            return result.ok = false, 0;
        if (at & 1) {
            if (device->write("\0", 1) != 1)
                return result.ok = false, 0;
            ++at;
        }
        const QByteArray ifd = serialize(entries, quint64(at), bigTiff, littleEndian);
        if (device->write(ifd) != ifd.size())
            return result.ok = false, 0;
        return quint64(at);
    };
    result.exifOffset = append(exifOffset);
    result.gpsOffset = append(gpsOffset);
    return result;
}
