#include "zqimagereaderwriter.h"
#include "zqimagetiff.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lcms2.h>

#include <cstring>

#include "zqbuildpyramidtaskqueue.h"
#include "zqimagefake.h"
#include "zqimagejpeg.h"
#include "zqimagepng.h"
#include "zqimagereaderwriterqimage.h"

#include "zqimageexr.h"
#include "zqimagehdr.h"
#include "zqimagejxl.h"
#include "zqimagekro.h"
#include "zqimagepsb.h"
#include "zqimageraw.h"
#include "zqreplacefile.h"

QMutex zqimageCreatePathMutex;

namespace {
struct Registry
{
    QMutex mutex;
    QList<ZqImageFileFormat> formats;
    ZqImageReaderWriter::PyramidSupport pyramid;

    Registry()
    {
        // The program's formats in the order the factory tries them.
        auto add = [this](const char* key, QStringList ext, const char* name, QList<QByteArray> signatures,
                          bool offered = true) {
            ZqImageFileFormat f;
            f.key = QLatin1String(key);
            f.extensions = ext;
            f.displayName = QLatin1String(name);
            f.signatures = signatures;
            f.offered = offered;
            formats.append(f);
        };
        add("JPEG", {"jpg", "jpeg"}, "JPEG", {QByteArray("\xFF\xD8", 2)});
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterJpeg(image, 90, true);
        };
        formats.last().libraryVersion = ZqImageReaderWriterJpeg::libraryVersion;
        add("TIFF", {"tif", "tiff", "btf"}, "TIFF", {QByteArray("II\x2A\x00", 4), QByteArray("MM\x00\x2A", 4)});
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterTiff(image);
        };
        add("OpenEXR", {"exr"}, "OpenEXR", {QByteArray("\x76\x2F\x31\x01", 4)});
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterExr(image);
        };
        formats.last().libraryVersion = &ZqImageReaderWriterExr::libraryVersion;
        add("HDR", {"hdr"}, "Radiance HDR", {});
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterHdr(image);
        };
        add("JXL", {"jxl"}, "JPEG XL",
            {QByteArray("\xFF\x0A", 2), QByteArray("\x00\x00\x00\x0C\x4A\x58\x4C\x20\x0D\x0A\x87\x0A", 12)});
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterJxl(image);
        };
        formats.last().libraryVersion = &ZqImageReaderWriterJxl::libraryVersion;
        add("WebP", ZqImageReaderWriterQImage::supportedFileExt(), "WebP", {});
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterQImage(image, QStringLiteral("webp"));
        };
        add("Fake", {"fakeimg"}, "Fake Image", {}, false);
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterFake(image);
        };
        add("RAW", {"bin"}, "", {}, false);
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterRaw(image);
        };
        add("KRO", {"kro"}, "Rodir Raw", {});
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterKro(image);
        };
        add("PSB", {"psd", "psb"}, "Photoshop PSD/PSB", {});
        formats.last().create = [](ZqImage* image, const QString& extension) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterPsb(image, extension == QLatin1String("psb") ? 2 : 1);
        };
        add("PNG", {"png"}, "PNG", {QByteArray("\x89PNG\r\n\x1A\n", 8)});
        formats.last().create = [](ZqImage* image, const QString&) -> ZqImageReaderWriter* {
            return new ZqImageReaderWriterPng(image);
        };
        formats.last().libraryVersion = ZqImageReaderWriterPng::libraryVersion;
    }
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

constexpr int thumbnailHeaderSize = 28;
} // namespace

QByteArray baInt16(short value)
{
    QByteArray b(2, 0);
    b[0] = char((value >> 8) & 0xff);
    b[1] = char(value & 0xff);
    return b;
}

QByteArray baInt32(int value)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((quint32(value) >> (24 - 8 * i)) & 0xff);
    return b;
}

QByteArray baInt64(long long value)
{
    QByteArray b(8, 0);
    for (int i = 0; i < 8; ++i)
        b[i] = char((quint64(value) >> (56 - 8 * i)) & 0xff);
    return b;
}

int readBaInt32(const QByteArray& data, int pos)
{
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + pos);
    return int((quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]));
}

QByteArray generateImgResource(short id, const QByteArray& data)
{
    QByteArray block("8BIM");
    block += baInt16(id);
    block += QByteArray(2, 0);
    block += baInt32(int(data.size()));
    block += data;
    if (block.size() & 1)
        block += char(0);
    return block;
}

ZqImageReaderWriter::ZqImageReaderWriter(ZqImage* image) : image(image) {}

ZqImageReaderWriter::~ZqImageReaderWriter()
{
    if (file) {
        file->close();
        delete file;
        file = nullptr;
    }
    if (pyramidTaskQueue)
        removePyramidTask(nullptr);
}

void ZqImageReaderWriter::createPyramidTask()
{
    std::function<ZqBuildPyramidTaskQueue*(ZqImage*)> create;
    {
        QMutexLocker locker(&registry().mutex);
        create = registry().pyramid.createQueue;
    }
    if (create && image && !pyramidTaskQueue)
        pyramidTaskQueue = create(image);
}

void ZqImageReaderWriter::removePyramidTask(QSharedPointer<ZqProgress> progress)
{
    PyramidSupport support;
    {
        QMutexLocker locker(&registry().mutex);
        support = registry().pyramid;
    }
    const bool hadQueue = pyramidTaskQueue != nullptr;
    if (pyramidTaskQueue) {
        if (support.finishQueue)
            support.finishQueue(pyramidTaskQueue, progress);
        pyramidTaskQueue = nullptr;
    }
    if (support.pyramidFinished && image)
        support.pyramidFinished(image, hadQueue);
}

void ZqImageReaderWriter::generateThumbImage()
{
    std::function<void(ZqImage*, bool)> finished;
    {
        QMutexLocker locker(&registry().mutex);
        finished = registry().pyramid.pyramidFinished;
    }
    if (finished && image)
        finished(image, false);
}

QString ZqImageReaderWriter::formatName()
{
    return QString();
}

bool ZqImageReaderWriter::load(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    return loadIntern(device, progress, false);
}

bool ZqImageReaderWriter::loadMeta(QIODevice* device)
{
    if (!loadIntern(device, nullptr, true))
        return false;
    closeFile();
    image->loadState = 1;
    return true;
}

bool ZqImageReaderWriter::loadIntern(QIODevice*, QSharedPointer<ZqProgress>, bool)
{
    return false;
}

QString ZqImageReaderWriter::errorString() const
{
    QMutexLocker locker(&errorMutex);
    return error;
}

void ZqImageReaderWriter::clearError()
{
    QMutexLocker locker(&errorMutex);
    error.clear();
}

bool ZqImageReaderWriter::fail(const QString& message, QSharedPointer<ZqProgress> progress)
{
    {
        QMutexLocker locker(&errorMutex);
        if (error.isEmpty())
            error = message;
    }
    qWarning().noquote() << formatName() + QLatin1Char(':') << message;
    if (progress)
        progress->reportError(message);
    return false;
}

QString ZqImageReaderWriter::sizeRefusal(int width, int height, const QString& otherSize) const
{
    if (image && image->width() != 0)
        return otherSize;
    return QCoreApplication::translate(
               "ZqImageReaderWriter",
               "An image of %L1 × %L2 pixels cannot be made: it is too large or there is not enough memory.")
        .arg(width)
        .arg(height);
}

void ZqImageReaderWriter::putRow(ZqImage* image, int y, const uchar* row)
{
    const int width = image->width();
    const size_t pixelBytes = 4 * size_t(image->format);
    for (int x = 0; x < width; x += 512)
        if (uchar* p = image->data(unsigned(x), unsigned(y), true))
            memcpy(p, row + size_t(x) * pixelBytes, size_t(qMin(512, width - x)) * pixelBytes);
}

void ZqImageReaderWriter::getRow(ZqImage* image, int y, uchar* row)
{
    const int width = image->width();
    const size_t pixelBytes = 4 * size_t(image->format);
    for (int x = 0; x < width; x += 512) {
        const size_t bytes = size_t(qMin(512, width - x)) * pixelBytes;
        if (const uchar* p = image->data(unsigned(x), unsigned(y), false))
            memcpy(row + size_t(x) * pixelBytes, p, bytes);
        else
            memset(row + size_t(x) * pixelBytes, 0, bytes);
    }
}

void ZqImageReaderWriter::lockReadBand(int y)
{
    image->lockRow(y);
    image->setRowTilesState(y, TileWriting);
}

void ZqImageReaderWriter::releaseReadBand(int y, bool toPyramid)
{
    image->setRowTilesState(y, TileChanged);
    image->unlockRow(y);
    image->cleanCache();
    if (toPyramid && pyramidTaskQueue)
        pyramidTaskQueue->addBaseTileRow(y);
}

void ZqImageReaderWriter::releaseWriteBand(int y)
{
    image->unlockRow(y);
    image->cleanCache();
}

bool ZqImageReaderWriter::save(QIODevice*, QSharedPointer<ZqProgress>)
{
    return false;
}

bool ZqImageReaderWriter::load(const QString& fileName, QSharedPointer<ZqProgress> progress)
{
    if (progress)
        progress->setLabel(QCoreApplication::translate("ZqImageReader", "Loading %1 '%2'")
                               .arg(formatName(), QFileInfo(fileName).fileName()));
    if (file) {
        file->close();
        delete file;
    }
    file = new QFile(fileName);
    bool result = false;
    if (file->open(QIODevice::ReadOnly))
        result = load(file, progress);
    if (!keep()) {
        file->close();
        delete file;
        file = nullptr;
    }
    return result;
}

bool ZqImageReaderWriter::loadMeta(const QString& fileName)
{
    QFile device(fileName);
    if (!device.open(QIODevice::ReadOnly))
        return false;
    const bool result = loadMeta(&device);
    device.close();
    return result;
}

bool ZqImageReaderWriter::save(const QString& fileName, QSharedPointer<ZqProgress> progress)
{
    clearError();
    const QString shownName = QDir::toNativeSeparators(fileName);
    {
        QMutexLocker locker(&zqimageCreatePathMutex);
        QDir().mkpath(QFileInfo(fileName).absolutePath());
    }
    // Written beside the old file and renamed over it when complete: a failed or
    // cancelled save leaves the previous image as it was.
    ZqReplaceFile out(fileName);
    if (!out.open())
        return fail(QCoreApplication::translate("ZqImageReaderWriter", "The file '%1' cannot be created: %2")
                        .arg(shownName, out.errorString()),
                    progress);
    if (progress)
        progress->setLabel(QCoreApplication::translate("ZqImageReader", "Saving %1 '%2'")
                               .arg(formatName(), QFileInfo(fileName).fileName()));
    if (!save(&out, progress)) {
        if (errorString().isEmpty() && !(progress && progress->canceled()))
            fail(QCoreApplication::translate("ZqImageReaderWriter", "The image could not be written to '%1'.")
                     .arg(shownName),
                 progress);
        return false;
    }
    if (progress && progress->canceled())
        return false;
    // Pixels lost on the way (a tile the swap file did not give back) make no output.
    if (const QString lost = image ? image->pixelError() : QString(); !lost.isEmpty())
        return fail(lost, progress);
    if (!out.commit())
        return fail(QCoreApplication::translate("ZqImageReaderWriter", "The file '%1' could not be written: %2")
                        .arg(shownName, out.errorString()),
                    progress);
    return true;
}

bool ZqImageReaderWriter::readTile(ZqImageTile*)
{
    return false;
}

bool ZqImageReaderWriter::readTileRow(unsigned int)
{
    return false;
}

bool ZqImageReaderWriter::openFileRead(QIODevice*, QSharedPointer<ZqProgress>, bool)
{
    return false;
}

void ZqImageReaderWriter::closeFile() {}

bool ZqImageReaderWriter::keep()
{
    return false;
}

bool ZqImageReaderWriter::initImage(int width, int height, ZqImageFormat format)
{
    if (!image)
        return false;
    if (image->width() != 0 && image->height() != 0)
        return width == image->width() && height == image->height() && format == image->format;
    if (width < 1 || height < 1)
        return true;
    return image->init(width, height, format, ZqColor(0, 0, 0, 0));
}

void ZqImageReaderWriter::setAllTileState(ZqTileState state)
{
    if (image)
        image->setAllTilesState(state);
}

void ZqImageReaderWriter::setLevelTileState(int level, ZqTileState state)
{
    std::function<void(ZqImage*, int, ZqTileState)> set;
    {
        QMutexLocker locker(&registry().mutex);
        set = registry().pyramid.setLevelTileState;
    }
    if (set && image)
        set(image, level, state);
}

void ZqImageReaderWriter::decodeImageResources(const QByteArray& data)
{
    if (!image)
        return;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    qint64 pos = 0;
    const qint64 size = data.size();
    while (pos < size) {
        if (size - pos < 7 || data.mid(int(pos), 4) != "8BIM")
            break;
        const int id = (bytes[pos + 4] << 8) | bytes[pos + 5];
        const int nameLength = bytes[pos + 6];
        qint64 at = pos + 7 + nameLength;
        if (at & 1)
            ++at;
        if (at + 4 > size)
            break;
        const quint32 length = quint32(readBaInt32(data, int(at)));
        at += 4;
        const bool truncated = quint64(at) + length > quint64(size);
        const QByteArray block = data.mid(int(at), truncated ? int(size - at) : int(length));
        switch (id) {
        case 1036:
            if (block.size() > thumbnailHeaderSize) {
                ZqImage thumb;
                QByteArray jpeg = block.mid(thumbnailHeaderSize);
                thumb.fromData(&jpeg, nullptr);
                if (thumb.width() > 0 && thumb.height() > 0)
                    image->setThumb(thumb.toQImage());
            }
            break;
        case 1039:
            image->profileData = block;
            break;
        case 1058:
            image->decodeExif(block);
            break;
        case 1060:
            image->decodeXmp(block);
            break;
        default:
            break;
        }
        if (truncated)
            break;
        pos = at + length;
        if (length & 1)
            ++pos;
    }
}

QByteArray ZqImageReaderWriter::encodeImageResources(bool thumbnailOnly)
{
    QByteArray result;
    if (!image)
        return result;
    if (!thumbnailOnly) {
        if (!image->profileData.isEmpty())
            result += generateImgResource(1039, image->profileData);
        result += generateImgResource(1060, image->encodeXmp(true));
    }
    const QImage thumb = image->thumb();
    if (!thumb.isNull()) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        thumb.save(&buffer, "JPG", 50);
        const int rowBytes = (thumb.width() * 24 + 31) / 32 * 4;
        QByteArray data = baInt32(1) + baInt32(thumb.width()) + baInt32(thumb.height()) + baInt32(rowBytes)
            + baInt32(rowBytes * thumb.height()) + baInt32(int(jpeg.size())) + baInt16(24) + baInt16(1) + jpeg;
        result += generateImgResource(1036, data);
    }
    return result;
}

ZqImageReaderWriter* ZqImageReaderWriter::factory(ZqImage* image, const QString& extension)
{
    ZqImageFileFormat::Creator create;
    {
        QMutexLocker locker(&registry().mutex);
        for (const ZqImageFileFormat& f : registry().formats) {
            if (f.extensions.contains(extension, Qt::CaseSensitive)) {
                create = f.create;
                break;
            }
        }
    }
    return create ? create(image, extension) : nullptr;
}

ZqImageReaderWriter* ZqImageReaderWriter::factoryForData(ZqImage* image, const QByteArray& firstBytes)
{
    ZqImageFileFormat::Creator create;
    QString extension;
    {
        QMutexLocker locker(&registry().mutex);
        for (const ZqImageFileFormat& f : registry().formats) {
            for (const QByteArray& signature : f.signatures) {
                if (!signature.isEmpty() && firstBytes.startsWith(signature)) {
                    create = f.create;
                    extension = f.extensions.value(0);
                    break;
                }
            }
            if (create)
                break;
        }
    }
    return create ? create(image, extension) : nullptr;
}

QStringList ZqImageReaderWriter::libVersions()
{
    QStringList versions;
    auto versionOf = [](const char* key) {
        const ZqImageFileFormat f = formatByKey(QLatin1String(key));
        return f.libraryVersion ? f.libraryVersion() : QString();
    };
    for (const char* key : {"PNG", "JPEG", "TIFF", "OpenEXR"}) {
        const QString v = versionOf(key);
        if (!v.isEmpty())
            versions << v;
    }
    versions << QStringLiteral("Little CMS: %1").arg(cmsGetEncodedCMMversion() / 1000.0);
    const QString jxl = versionOf("JXL");
    if (!jxl.isEmpty())
        versions << jxl;
    return versions;
}

bool ZqImageReaderWriter::registerFormat(const ZqImageFileFormat& format)
{
    QMutexLocker locker(&registry().mutex);
    for (ZqImageFileFormat& f : registry().formats) {
        if (f.key == format.key) {
            if (!format.extensions.isEmpty())
                f.extensions = format.extensions;
            if (!format.displayName.isEmpty())
                f.displayName = format.displayName;
            if (!format.signatures.isEmpty())
                f.signatures = format.signatures;
            if (format.create)
                f.create = format.create;
            if (format.libraryVersion)
                f.libraryVersion = format.libraryVersion;
            return true;
        }
    }
    registry().formats.append(format);
    return true;
}

void ZqImageReaderWriter::unregisterFormat(const QString& key)
{
    QMutexLocker locker(&registry().mutex);
    registry().formats.removeIf([&](const ZqImageFileFormat& f) { return f.key == key; });
}

QList<ZqImageFileFormat> ZqImageReaderWriter::formats()
{
    QMutexLocker locker(&registry().mutex);
    return registry().formats;
}

ZqImageFileFormat ZqImageReaderWriter::formatByKey(const QString& key)
{
    QMutexLocker locker(&registry().mutex);
    for (const ZqImageFileFormat& f : registry().formats)
        if (f.key == key)
            return f;
    return {};
}

void ZqImageReaderWriter::setPyramidSupport(const PyramidSupport& support)
{
    QMutexLocker locker(&registry().mutex);
    registry().pyramid = support;
}
