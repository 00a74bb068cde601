#include "zipfile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <zlib.h>

#include <limits>
#include <memory>

namespace {

constexpr quint32 localHeaderId = 0x04034B50;
constexpr quint32 centralHeaderId = 0x02014B50;
constexpr quint32 endRecordId = 0x06054B50;
constexpr quint16 utf8NameFlag = 0x0800;
constexpr qint64 writeChunk = 1048576;

// Deflate never expands by more than about 1032:1, so a declared size above this
// belongs to a damaged or hostile entry and is never allocated.
qint64 maxInflatedSize(qint64 payloadSize)
{
    return qMin<qint64>(payloadSize * 1032 + 65536, std::numeric_limits<int>::max());
}

bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// Non-ASCII names go out as UTF-8 with the language-encoding flag, so that they
// survive the round trip; ASCII names are the same bytes either way.
QByteArray encodedName(const QString& name, quint16* flags)
{
    *flags = isAscii(name) ? 0 : utf8NameFlag;
    return name.toUtf8();
}

void dosDateTime(const QDateTime& now, quint16* date, quint16* time)
{
    const QDate d = now.date();
    const QTime t = now.time();
    const int year = qBound(1980, d.year(), 2107) - 1980;
    *date = quint16((year << 9) | (d.month() << 5) | d.day());
    *time = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

bool inflateRaw(const QByteArray& payload, QByteArray* out)
{
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.constData()));
    stream.avail_in = uInt(payload.size());
    stream.next_out = reinterpret_cast<Bytef*>(out->data());
    stream.avail_out = uInt(out->size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

// The entry name as a clean relative path, or empty when it would reach outside
// the folder it is written to (absolute, drive letter, "..").
QString relativeEntryPath(const QString& name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    QString normal = name;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normal.startsWith(QLatin1Char('/')) || normal.contains(drive))
        return QString();
    QStringList parts;
    for (const QString& part : normal.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

bool isInside(const QString& canonicalRoot, const QString& canonicalPath)
{
    return canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

} // namespace

QByteArray baUInt16(unsigned short value)
{
    QByteArray out(2, Qt::Uninitialized);
    out[0] = char(value & 0xff);
    out[1] = char((value >> 8) & 0xff);
    return out;
}

QByteArray baUInt32(unsigned int value)
{
    QByteArray out(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        out[i] = char((value >> (8 * i)) & 0xff);
    return out;
}

ZipFile::ZipFile()
{
    initCrc32Table();
}

ZipFile::~ZipFile()
{
    qDeleteAll(entries);
    entries.clear();
    qDeleteAll(damagedEntries);
    damagedEntries.clear();
}

unsigned int ZipFile::crcReflect(unsigned int value, unsigned char bits)
{
    unsigned int result = 0;
    for (unsigned int i = 0; i < bits && i < 32; ++i)
        if (value & (1u << i))
            result |= 1u << (bits - 1 - i);
    return result;
}

void ZipFile::initCrc32Table()
{
    const unsigned int polynomial = 0x04C11DB7;
    for (unsigned int i = 0; i < 256; ++i) {
        unsigned int value = crcReflect(i, 8) << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value << 1) ^ ((value & 0x80000000u) ? polynomial : 0);
        crcTable[i] = crcReflect(value, 32);
    }
}

unsigned int ZipFile::getCrc(const QByteArray& data) const
{
    if (data.isEmpty())
        return 0;
    unsigned int crc = 0xFFFFFFFF;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    for (qsizetype i = 0; i < data.size(); ++i)
        crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

int ZipFile::addFile(QByteArray data, QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = name.split(QLatin1Char('/'));
    QString prefix;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        prefix += parts[i] + QLatin1Char('/');
        if (findFile(prefix) < 0) {
            auto* folder = new ZipFileEntry;
            folder->name = prefix;
            entries.append(folder);
        }
    }
    auto* entry = new ZipFileEntry;
    entry->data = data;
    entry->name = name;
    entries.append(entry);
    return 0;
}

int ZipFile::findFile(QString name) const
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i]->name == name)
            return int(i);
    return -1;
}

QByteArray ZipFile::getFileData(QString name) const
{
    const int index = findFile(name);
    return index < 0 ? QByteArray() : entries[index]->data;
}

bool ZipFile::addDamagedEntry(const ZipFileEntry& entry)
{
    auto copy = std::make_unique<ZipFileEntry>(entry);
    copy->damaged = true;
    const int index = findFile(entry.name);
    if (index < 0) {
        entries.append(copy.release());
        return true;
    }
    if (!entries[index]->data.isEmpty() || entries[index]->damaged)
        return false;
    delete entries[index];
    entries[index] = copy.release();
    return true;
}

int ZipFile::save(QString path)
{
    QByteArray archive;
    QByteArray central;
    QList<QByteArray> names;
    QList<quint16> nameFlags;
    for (ZipFileEntry* entry : std::as_const(entries)) {
        QByteArray payload = entry->damaged ? entry->storedPayload : entry->data;
        if (!entry->damaged) {
            entry->method = 0;
            if (compress && !entry->data.isEmpty()) {
                const QByteArray packed = qCompress(entry->data, 9);
                // qCompress adds a 4-byte length, a 2-byte zlib header and a 4-byte checksum.
                if (packed.size() >= 10 && packed.size() - 10 < entry->data.size()) {
                    payload = packed.mid(6, packed.size() - 10);
                    entry->method = 8;
                }
            }
            entry->crc = getCrc(entry->data);
            entry->uncompressedSize = quint32(entry->data.size());
            dosDateTime(QDateTime::currentDateTime(), &entry->date, &entry->time);
        }
        entry->offset = quint32(archive.size());
        entry->compressedSize = quint32(payload.size());

        quint16 flags = 0;
        const QByteArray name = encodedName(entry->name, &flags);
        names.append(name);
        nameFlags.append(flags);
        const quint16 version = entry->method == 8 ? 20 : 10;
        archive += baUInt32(localHeaderId);
        archive += baUInt16(version);
        archive += baUInt16(flags);
        archive += baUInt16(entry->method);
        archive += baUInt16(entry->time);
        archive += baUInt16(entry->date);
        archive += baUInt32(entry->crc);
        archive += baUInt32(entry->compressedSize);
        archive += baUInt32(entry->uncompressedSize);
        archive += baUInt16(quint16(name.size()));
        archive += baUInt16(0);
        archive += name;
        archive += payload;
    }
    const qint64 centralOffset = archive.size();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipFileEntry* entry = entries[i];
        const quint16 version = entry->method == 8 ? 20 : 10;
        // A UTF-8 name is marked as made on Unix: unzip converts names of MS-DOS
        // entries from the OEM code page even when the UTF-8 flag is set. Unix
        // entries then need their permissions in the external attributes.
        const bool unixHost = nameFlags[i] & utf8NameFlag;
        const bool isFolder = entry->name.endsWith(QLatin1Char('/'));
        const quint32 attributes = !unixHost ? 0 : (isFolder ? (040755u << 16) | 0x10 : 0100644u << 16);
        central += baUInt32(centralHeaderId);
        central += baUInt16(unixHost ? 0x0314 : 20);
        central += baUInt16(version);
        central += baUInt16(nameFlags[i]);
        central += baUInt16(entry->method);
        central += baUInt16(entry->time);
        central += baUInt16(entry->date);
        central += baUInt32(entry->crc);
        central += baUInt32(entry->compressedSize);
        central += baUInt32(entry->uncompressedSize);
        central += baUInt16(quint16(names[i].size()));
        central += baUInt16(0);
        central += baUInt16(0);
        central += baUInt16(0);
        central += baUInt16(0);
        central += baUInt32(attributes);
        central += baUInt32(entry->offset);
        central += names[i];
    }
    // The plain format counts entries in 16 bits and offsets in 32: anything
    // beyond would be written as a corrupt archive.
    if (entries.size() > 0xFFFF || centralOffset + central.size() > 0xFFFFFFFFLL) {
        qDebug() << "Error writing file!" << "archive too large for the ZIP format";
        return 2;
    }
    archive += central;
    archive += baUInt32(endRecordId);
    archive += baUInt16(0);
    archive += baUInt16(0);
    archive += baUInt16(quint16(entries.size()));
    archive += baUInt16(quint16(entries.size()));
    archive += baUInt32(quint32(central.size()));
    archive += baUInt32(quint32(centralOffset));
    archive += baUInt16(0);

    // Written beside the old file and renamed over it when complete, so a failed
    // or interrupted save never costs the previous archive. Unbuffered, because a
    // buffered write that fails only when the file is closed goes unreported by
    // QSaveFile, which would then put a cut archive in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    qint64 written = 0;
    while (written < archive.size()) {
        const qint64 n = file.write(archive.constData() + written, qMin(writeChunk, archive.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    if (written != archive.size()) {
        qDebug() << "Error writing file!" << QStringLiteral("(%1/%2)").arg(written).arg(archive.size());
        file.cancelWriting();
        return 2;
    }
    if (!file.commit()) {
        qDebug() << "Error writing file!" << file.errorString();
        return 2;
    }
    return 0;
}

bool ZipFile::canRead(qint64 bytes) const
{
    return position >= 0 && bytes >= 0 && qint64(position) + bytes <= buffer.size();
}

quint8 ZipFile::readUInt8()
{
    if (!canRead(1)) {
        position = int(buffer.size());
        return 0;
    }
    return quint8(buffer[position++]);
}

quint16 ZipFile::readUInt16()
{
    if (!canRead(2)) {
        position = int(buffer.size());
        return 0;
    }
    quint16 value = quint8(buffer[position]) | (quint16(quint8(buffer[position + 1])) << 8);
    position += 2;
    return value;
}

quint32 ZipFile::readUInt32()
{
    if (!canRead(4)) {
        position = int(buffer.size());
        return 0;
    }
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(buffer[position + i]);
    position += 4;
    return value;
}

int ZipFile::load(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    if (file.size() > std::numeric_limits<int>::max()) {
        qDebug() << "Zip - archive too large:" << path;
        return 1;
    }
    buffer = file.readAll();
    position = 0;
    file.close();

    do {
        if (!canRead(4)) {
            qDebug() << "Zip - archive ends without a central directory";
            break;
        }
        const quint32 id = readUInt32();
        if (id == centralHeaderId || id == endRecordId)
            break;
        if (id != localHeaderId) {
            qDebug() << "Zip - Unknown ID: " << id;
            break;
        }
        if (!canRead(26)) {
            qDebug() << "Zip - truncated local header";
            break;
        }
        auto entry = std::make_unique<ZipFileEntry>();
        readUInt16(); // version needed
        const quint16 flags = readUInt16();
        if (flags & 0x0008)
            qDebug() << "ZIP: Data descriptor not supported!";
        entry->method = readUInt16();
        entry->time = readUInt16();
        entry->date = readUInt16();
        entry->crc = readUInt32();
        entry->compressedSize = readUInt32();
        entry->uncompressedSize = readUInt32();
        const quint16 nameLength = readUInt16();
        const quint16 extraLength = readUInt16();
        if (!canRead(qint64(nameLength) + extraLength)) {
            qDebug() << "Zip - truncated entry name";
            break;
        }
        const QByteArray rawName = buffer.mid(position, nameLength);
        entry->name = QString::fromUtf8(rawName);
        position += nameLength + extraLength;
        // Sizes and CRC left for a trailing descriptor: the entry cannot be found
        // or checked, so it must not pass as an empty file, and nothing after it
        // can be located.
        if ((flags & 0x0008) && entry->compressedSize == 0 && entry->crc == 0) {
            qDebug().noquote() << QString::fromLatin1(rawName) + QStringLiteral(" - ZIP CRC Error!");
            break;
        }

        const qint64 available = qMin<qint64>(entry->compressedSize, buffer.size() - position);
        const QByteArray payload = buffer.mid(position, available);
        position += int(available);

        bool sizeOk = true;
        if (entry->method == 0) {
            entry->data = payload;
        } else if (entry->method == 8) {
            if (entry->uncompressedSize > maxInflatedSize(payload.size())) {
                sizeOk = false;
            } else {
                entry->data = QByteArray(qsizetype(entry->uncompressedSize), '\0');
                inflateRaw(payload, &entry->data); // failures show in the CRC test below
            }
        }
        if (!sizeOk || getCrc(entry->data) != entry->crc) {
            qDebug().noquote() << QString::fromLatin1(rawName) + QStringLiteral(" - ZIP CRC Error!");
            entry->data.clear();
            entry->damaged = true;
            entry->storedPayload = payload;
            damagedEntries.append(entry.release());
            continue;
        }
        entries.append(entry.release());
    } while (position < buffer.size());
    return 0;
}

int ZipFile::extractTo(const QString& folder) const
{
    QDir root(folder);
    if (!root.mkpath(QStringLiteral(".")))
        return 1;
    const QString canonicalRoot = QFileInfo(root.absolutePath()).canonicalFilePath();
    bool failed = false;
    bool skipped = false;
    for (const ZipFileEntry* entry : entries) {
        const QString relative = relativeEntryPath(entry->name);
        // Folders are made one level at a time so that a link met on the way
        // cannot lead out of the target.
        QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const bool isFolder = entry->name.endsWith(QLatin1Char('/')) || entry->name.endsWith(QLatin1Char('\\'));
        const QString fileName = isFolder || parts.isEmpty() ? QString() : parts.takeLast();
        QString current = root.absolutePath();
        bool inside = !relative.isEmpty();
        for (const QString& part : std::as_const(parts)) {
            if (!inside)
                break;
            current += QLatin1Char('/') + part;
            if (!QFileInfo(current).isSymLink() && !QFileInfo::exists(current))
                QDir().mkdir(current);
            inside = isInside(canonicalRoot, QFileInfo(current).canonicalFilePath());
        }
        const QString target = current + QLatin1Char('/') + fileName;
        if (inside && !fileName.isEmpty() && QFileInfo(target).isSymLink())
            inside = false;
        if (!inside) {
            qDebug() << "Zip - entry outside the target folder skipped:" << entry->name;
            skipped = true;
            continue;
        }
        if (!QFileInfo(current).isDir()) {
            failed = true;
            continue;
        }
        if (fileName.isEmpty())
            continue;
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(entry->data) != entry->data.size()) {
            qDebug() << "Zip - cannot write" << target << out.errorString();
            failed = true;
        }
    }
    return failed ? 1 : (skipped ? 2 : 0);
}
