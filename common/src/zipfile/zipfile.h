#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One file or folder of an archive; owned by its ZipFile.
struct ZipFileEntry
{
    QByteArray data;             // uncompressed content, empty for a folder
    QString name;                // "/"-separated path, a folder ends in "/"
    quint32 crc = 0;
    quint32 offset = 0;          // local header position, set while writing
    quint32 uncompressedSize = 0; // from the local header, set while reading
    quint32 compressedSize = 0;
    quint16 method = 0;          // 0 stored, 8 deflated
    quint16 date = 0;            // MS-DOS date
    quint16 time = 0;            // MS-DOS time
    // Failed its check on reading; written back as it was stored, never recompressed.
    bool damaged = false;
    QByteArray storedPayload;    // the bytes as stored, kept for a damaged entry
};

// A ZIP archive held wholly in memory: read in one piece, written in one piece.
// Writes plain single-disk archives (stored or deflated entries, no descriptors,
// no extra fields, no Zip64); reads the local headers of such archives.
class ZipFile
{
public:
    ZipFile();
    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // Appends data under name, adding the folder entries of its parents first. Always 0.
    int addFile(QByteArray data, QString name);
    // Index of the first entry of exactly that name, or -1.
    int findFile(QString name) const;
    // Data of the first entry of exactly that name; null when there is none.
    QByteArray getFileData(QString name) const;

    // 0 written, 1 cannot be opened for writing, 2 not written completely. The
    // previous file at path is replaced only once the new one is complete.
    int save(QString path);
    // 1 when the file cannot be read, otherwise 0. Entries that fail their check
    // go to damagedEntries instead of entries.
    int load(QString path);
    // Puts a damaged entry back as it was stored: in place of an empty entry of its
    // name, or at the end when there is none. False, adding nothing, when an entry of
    // that name holds data already.
    bool addDamagedEntry(const ZipFileEntry& entry);
    // Writes every entry below folder. Entries whose names would leave the folder
    // (absolute, drive letter, "..", through a link) are skipped and logged.
    // 0 all written, 1 a file or folder could not be written, 2 entries skipped.
    int extractTo(const QString& folder) const;

    unsigned int getCrc(const QByteArray& data) const;
    void initCrc32Table();
    static unsigned int crcReflect(unsigned int value, unsigned char bits);

    quint8 readUInt8();
    quint16 readUInt16();
    quint32 readUInt32();

    QByteArray buffer;
    int position = 0;
    unsigned int crcTable[256];
    bool compress = true;
    QList<ZipFileEntry*> entries;
    QList<ZipFileEntry*> damagedEntries;

private:
    bool canRead(qint64 bytes) const;
};

QByteArray baUInt16(unsigned short value);
QByteArray baUInt32(unsigned int value);
