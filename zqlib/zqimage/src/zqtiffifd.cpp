#include "zqtiffifd.h"

#include <QDebug>

namespace {
// More entries than this in one directory is taken for garbage.
constexpr int maxEntries = 1000;
// Value bytes one directory may load in all; keeps a broken block whose
// entries all point at large values from allocating far past its own size.
constexpr quint64 maxDirectoryData = 16 * 1024 * 1024;
} // namespace

ZqTiffIFD::ZqTiffIFD(QIODevice* device, quint32 offset, bool littleEndian)
    : littleEndian(littleEndian), device(device), ifdOffset(offset)
{
}

ZqTiffIFD::~ZqTiffIFD() = default;

quint16 ZqTiffIFD::readUInt16()
{
    const QByteArray b = device ? device->read(2) : QByteArray();
    return b.size() < 2 ? 0xFFFF : ZqTiffTag::toUInt16(b.constData(), littleEndian);
}

quint32 ZqTiffIFD::readUInt32()
{
    const QByteArray b = device ? device->read(4) : QByteArray();
    return b.size() < 4 ? 0xFFFFFFFF : ZqTiffTag::toUInt32(b.constData(), littleEndian);
}

bool ZqTiffIFD::readTIFFHeader()
{
    if (!device || !device->seek(0))
        return false;
    const QByteArray mark = device->read(2);
    if (mark == "II")
        littleEndian = true;
    else if (mark == "MM")
        littleEndian = false;
    else
        return false;
    if (readUInt16() != 42)
        return false;
    ifdOffset = readUInt32();
    // A first directory of which nothing can be read means no usable block.
    if (ifdOffset == 0 || ifdOffset == 0xFFFFFFFF || ifdOffset >= quint64(device->size()))
        return false;
    return readIFD() || !tags.empty();
}

bool ZqTiffIFD::readIFD()
{
    tags.clear();
    nextIFDOffset = 0;
    dataBudget = 0;
    if (!device)
        return false;
    if (ifdOffset != 0) {
        // Seeking a writable buffer past its end would grow it.
        if (ifdOffset >= quint64(device->size()) || !device->seek(ifdOffset))
            return false;
    } else {
        ifdOffset = quint32(device->pos());
    }
    if (device->atEnd())
        return false;
    const quint16 count = readUInt16();
    if (count > maxEntries) {
        qDebug() << "EXIF IFD Entries: RLY? " << count;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<ZqTiffTag>(this);
        if (!entry->readEntry())
            return false;
        const int number = entry->tag;
        tags[number] = std::move(entry);
        if (device->atEnd())
            return false;
    }
    nextIFDOffset = readUInt32();
    if (nextIFDOffset == 0xFFFFFFFF)
        nextIFDOffset = 0;
    return true;
}

bool ZqTiffIFD::takeDataBudget(quint64 bytes)
{
    if (dataBudget + bytes > maxDirectoryData)
        return false;
    dataBudget += bytes;
    return true;
}

ZqTiffTag* ZqTiffIFD::tag(int number) const
{
    const auto it = tags.find(number);
    return it == tags.end() ? nullptr : it->second.get();
}

void ZqTiffIFD::keepDevice(QSharedPointer<QIODevice> keptDevice, QSharedPointer<QByteArray> bytes)
{
    ownedDevice = keptDevice;
    ownedBytes = bytes;
}

QSharedPointer<ZqTiffIFD> ZqTiffIFD::linkedIFD(qint64 at)
{
    if (!device || at <= 0 || at >= device->size() || at > 0xFFFFFFFF)
        return {};
    auto ifd = QSharedPointer<ZqTiffIFD>::create(device.data(), quint32(at), littleEndian);
    if (!ifd->readIFD() && ifd->tags.empty())
        return {};
    ifd->keepDevice(ownedDevice, ownedBytes);
    return ifd;
}

QSharedPointer<ZqTiffIFD> ZqTiffIFD::pointedIFD(int number)
{
    const ZqTiffTag* pointer = tag(number);
    if (!pointer)
        return {};
    return linkedIFD(pointer->dataUInt32Ofs());
}

QSharedPointer<ZqTiffIFD> ZqTiffIFD::getNextIFD()
{
    // A directory that names itself as the next would be read forever by a
    // caller walking the chain.
    if (nextIFDOffset == 0 || nextIFDOffset == ifdOffset)
        return {};
    return linkedIFD(nextIFDOffset);
}

QSharedPointer<ZqTiffIFD> ZqTiffIFD::getExifIFD() { return pointedIFD(34665); }
QSharedPointer<ZqTiffIFD> ZqTiffIFD::getGpsIFD() { return pointedIFD(34853); }
QSharedPointer<ZqTiffIFD> ZqTiffIFD::getThetaIFD() { return pointedIFD(16385); }

QSharedPointer<ZqTiffIFD> ZqTiffIFD::getMakerNoteIFD()
{
    // The note starts with a signature text; its directory begins 3 bytes
    // after the text's NUL when another NUL follows that one.
    const ZqTiffTag* note = tag(37500);
    if (!note || note->dataPos < 0)
        return {};
    const QByteArray& bytes = note->data;
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 1 || nul >= bytes.size() - 10 || bytes.at(nul + 1) != '\0')
        return {};
    return linkedIFD(note->dataPos + nul + 3);
}
