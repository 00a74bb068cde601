#include "zqimagetiff.h"

#include <QBrush>
#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFileDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QtConcurrent>

#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <memory>

#include "zqbuildpyramidtaskqueue.h"
#include "zqimagecodecs.h"
#include "zqimagethread.h"
#include "zqimagetile.h"
#include "zqsettings.h"
#include "zqtiffexif.h"
#include "zqtiffifd.h"
#include "zqtiledimage.h"

namespace {
// Files whose numbers promise more than this are refused before anything is sized.
constexpr quint64 maxRgbaTileBytes = quint64(1) << 30;
constexpr quint64 maxStripBufferBytes = quint64(1) << 30;
constexpr int maxDirectories = 64;
// No codec here packs pixel data tighter than this (Deflate and LZW stay far below).
constexpr quint64 maxCompressionRatio = 4096;

QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterTiff", text);
}

QString formatMessage(const char* format, va_list args)
{
    char buffer[512];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    return QString::fromLocal8Bit(buffer);
}

bool settingOn(const char* key)
{
    return settings.value(QLatin1String(key), true).toBool();
}

QString tiffText(TIFF* tif, ttag_t tag)
{
    char* text = nullptr;
    if (TIFFGetField(tif, tag, &text) == 1 && text)
        return QString::fromLatin1(text).trimmed();
    return QString();
}


// Copies `count` pixels into image row y from column x on, in pieces that end
// at tile borders. Pre: the caller holds the row's tiles.
void copyIntoImage(ZqImage* image, const uchar* source, int x, int y, int count, int pixelBytes)
{
    const int end = x + count;
    while (x < end) {
        const int n = std::min(512 - (x & 511), end - x);
        if (uchar* p = image->data(unsigned(x), unsigned(y), true))
            std::memcpy(p, source, size_t(n) * size_t(pixelBytes));
        source += size_t(n) * size_t(pixelBytes);
        x += n;
    }
}

void copyFromImage(ZqImage* image, uchar* target, int x, int y, int count, int pixelBytes)
{
    const int end = x + count;
    while (x < end) {
        const int n = std::min(512 - (x & 511), end - x);
        if (const uchar* p = image->data(unsigned(x), unsigned(y), false))
            std::memcpy(target, p, size_t(n) * size_t(pixelBytes));
        else
            std::memset(target, 0, size_t(n) * size_t(pixelBytes));
        target += size_t(n) * size_t(pixelBytes);
        x += n;
    }
}

void ensureSize(QByteArray* buffer, qint64 size)
{
    if (buffer->size() < size)
        buffer->resize(size);
}

// Takes a pool buffer and hands it back when the holder goes.
struct PooledBuffer
{
    PooledBuffer(ZqResourceStack<QByteArray>& pool, qint64 size) : pool(pool), buffer(pool.take())
    {
        ensureSize(buffer, size);
    }
    ~PooledBuffer() { pool.giveBack(buffer); }
    PooledBuffer(const PooledBuffer&) = delete;
    PooledBuffer& operator=(const PooledBuffer&) = delete;
    uchar* data() { return reinterpret_cast<uchar*>(buffer->data()); }
    ZqResourceStack<QByteArray>& pool;
    QByteArray* buffer;
};
} // namespace

// libtiff's message handlers; each handle reports to its reader/writer.
struct ZqTiffHandlers
{
    static QIODevice* deviceOf(thandle_t handle)
    {
        return static_cast<ZqImageReaderWriterTiff*>(handle)->ioDevice;
    }

    static tmsize_t zqtiffReadProc(thandle_t handle, void* buffer, tmsize_t size)
    {
        QIODevice* device = deviceOf(handle);
        if (!device->isReadable())
            return -1;
        return tmsize_t(device->read(static_cast<char*>(buffer), qint64(size)));
    }

    static tmsize_t zqtiffWriteProc(thandle_t handle, void* buffer, tmsize_t size)
    {
        QIODevice* device = deviceOf(handle);
        const qint64 written = device->write(static_cast<const char*>(buffer), qint64(size));
        if (written < qint64(size)) {
            qDebug() << "TIFF Device Error: " << device->errorString();
            auto* self = static_cast<ZqImageReaderWriterTiff*>(handle);
            self->writeFailed = true;
            self->noteLibraryError(device->errorString().isEmpty() ? tr("The device took only part of the data.")
                                                                   : device->errorString());
        }
        return tmsize_t(written);
    }

    static toff_t zqtiffSeekProc(thandle_t handle, toff_t offset, int origin)
    {
        QIODevice* device = deviceOf(handle);
        qint64 target = device->pos();
        if (origin == SEEK_SET)
            target = qint64(offset);
        else if (origin == SEEK_CUR)
            target = device->pos() + qint64(offset);
        else if (origin == SEEK_END)
            target = device->size() + qint64(offset);
        if (target < 0 || !device->seek(target))
            return toff_t(-1);
        return toff_t(device->pos());
    }

    static int zqtiffCloseProc(thandle_t)
    {
        return 0;
    }

    static toff_t zqtiffSizeProc(thandle_t handle)
    {
        return toff_t(deviceOf(handle)->size());
    }

    static int zqtiffMapProc(thandle_t, tdata_t*, toff_t*)
    {
        return 0;
    }

    static void zqtiffUnmapProc(thandle_t, tdata_t, toff_t) {}

    static int ConsoleErrorHandler(TIFF*, void* userData, const char*, const char* format, va_list args)
    {
        const QString message = formatMessage(format, args);
        qDebug().noquote() << "TIFF Error: " + message;
        if (auto* self = static_cast<ZqImageReaderWriterTiff*>(userData))
            self->noteLibraryError(message);
        return 1;
    }

    static int ConsoleWarningHandler(TIFF*, void*, const char* module, const char* format, va_list args)
    {
        QString message = formatMessage(format, args);
        if (module)
            message = QString::fromLocal8Bit(module) + QLatin1Char(':') + message;
        qDebug().noquote() << "Warning: " + message;
        return 1;
    }

    static TIFF* open(ZqImageReaderWriterTiff* self, QIODevice* device, const char* name, const char* mode)
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, ConsoleErrorHandler, self);
        TIFFOpenOptionsSetWarningHandlerExtR(options, ConsoleWarningHandler, self);
        self->ioDevice = device;
        TIFF* tif = TIFFClientOpenExt(name, mode, self, zqtiffReadProc, zqtiffWriteProc, zqtiffSeekProc,
                                      zqtiffCloseProc, zqtiffSizeProc, zqtiffMapProc, zqtiffUnmapProc, options);
        TIFFOpenOptionsFree(options);
        return tif;
    }
};

ZqImageReaderWriterTiff::ZqImageReaderWriterTiff(ZqImage* image) : ZqImageReaderWriter(image)
{
    if (settings.value(QStringLiteral("general/%1").arg(QStringLiteral("compresstiff")), false).toBool())
        compression = CompressionDeflate;
    if (!image)
        return;
    const QString name = image->saveProperties.map.value(QStringLiteral("compress")).toString().toLower();
    if (name == "lzw")
        compression = CompressionLzw;
    if (name == "deflate" || name == "zip")
        compression = CompressionDeflate;
    if (name == "packbits")
        compression = CompressionPackBits;
    if (name == "jpeg") {
        compression = CompressionJpeg;
        writeAlpha = 0;
    }
    if (name == "webp")
        compression = CompressionWebp;
    if (name == "jxl")
        compression = CompressionJxl;
}

ZqImageReaderWriterTiff::~ZqImageReaderWriterTiff()
{
    closeFile();
    levelSizes.clear();
    bufferPool.clear();
    filePool.clear();
}

QString ZqImageReaderWriterTiff::formatName()
{
    return QStringLiteral("TIFF");
}

void ZqImageReaderWriterTiff::noteLibraryError(const QString& message)
{
    // Its own lock: libtiff reports while the caller holds the libtiff lock.
    QMutexLocker locker(&errorMutex);
    libraryError = message;
}

int ZqImageReaderWriterTiff::internalCompression(int value)
{
    switch (value) {
    case COMPRESSION_NONE: return CompressionNone;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return CompressionDeflate;
    case COMPRESSION_LZW: return CompressionLzw;
    case COMPRESSION_PACKBITS: return CompressionPackBits;
    case COMPRESSION_OJPEG:
    case COMPRESSION_JPEG: return CompressionJpeg;
    case 50001: return CompressionWebp;
    case 50002:
    case 52546: return CompressionJxl;
    default: return CompressionOther;
    }
}

int ZqImageReaderWriterTiff::tiffCompression(int code)
{
    switch (code) {
    case CompressionDeflate: return COMPRESSION_ADOBE_DEFLATE;
    case CompressionLzw: return COMPRESSION_LZW;
    case CompressionPackBits: return COMPRESSION_PACKBITS;
    case CompressionJpeg: return COMPRESSION_JPEG;
    case CompressionWebp: return 50001;
    case CompressionJxl: return 52546;
    default: return COMPRESSION_NONE;
    }
}

bool ZqImageReaderWriterTiff::setDirectory(int directory)
{
    if (currentDirectory == directory)
        return true;
    if (!TIFFSetDirectory(tiffHandle, tdir_t(directory)))
        return false;
    currentDirectory = directory;
    // libtiff forgets pseudo-tags at every directory change.
    if (compression == CompressionJpeg && photometric == PHOTOMETRIC_YCBCR)
        TIFFSetField(tiffHandle, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    return true;
}

void ZqImageReaderWriterTiff::closeFile()
{
    QMutexLocker locker(&tiffMutex);
    if (tiffHandle) {
        TIFFClose(tiffHandle);
        tiffHandle = nullptr;
    }
}

bool ZqImageReaderWriterTiff::keep()
{
    return lazyAccess;
}

// ---------------------------------------------------------------------------
// Opening

bool ZqImageReaderWriterTiff::openFileRead(QIODevice* device, QSharedPointer<ZqProgress> progress, bool)
{
    stripAccess = 0;
    tiled = 0;
    lazyAccess = 0;
    lazyAccessPyramid = 0;
    wholeImageReader = 1;
    clearError();
    libraryError.clear();
    levelSizes.clear();
    closeFile();
    currentDirectory = -1;
    if (!device || !image)
        return fail(tr("No file to read."));
    readDevice = device;
    if (auto* fileDevice = qobject_cast<QFileDevice*>(device))
        filePath = fileDevice->fileName();
    tiffHandle = ZqTiffHandlers::open(this, device, "zqimage", "r");
    if (!tiffHandle)
        return fail(tr("Not a readable TIFF file: %1").arg(libraryError));
    currentDirectory = 0;

    quint32 width = 0;
    quint32 height = 0;
    TIFFGetField(tiffHandle, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiffHandle, TIFFTAG_IMAGELENGTH, &height);
    qDebug() << "TIFF Image " << width << " x " << height;
    if (progress)
        progress->setMaximum(int(std::min<quint32>(height, INT_MAX)));
    TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_PLANARCONFIG, &planarConfig);
    TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    qDebug() << "BPS: " << bitsPerSample << ", PM: " << photometric << ", PlanarC: " << planarConfig;
    quint16 sampleFormat = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    quint16 tiffCompressionValue = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_COMPRESSION, &tiffCompressionValue);
    compression = internalCompression(tiffCompressionValue);
    quint16 predictorValue = 1;
    predictor = TIFFGetField(tiffHandle, TIFFTAG_PREDICTOR, &predictorValue) == 1 ? predictorValue : 1;
    {
        quint32 count = 0;
        void* tables = nullptr;
        // Tiles that lean on shared tables (or old-style JPEG) are no complete streams: libtiff decodes them.
        jpegTables = (TIFFGetField(tiffHandle, TIFFTAG_JPEGTABLES, &count, &tables) == 1 && count > 0)
            || tiffCompressionValue == COMPRESSION_OJPEG;
    }
    quint32 tw = 0;
    quint32 tl = 0;
    if (TIFFIsTiled(tiffHandle)) {
        TIFFGetField(tiffHandle, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(tiffHandle, TIFFTAG_TILELENGTH, &tl);
    }
    qDebug() << "TIFF Tiles " << tw << " x " << tl;
    qDebug() << "Format: BitsPerSample " << bitsPerSample << ", Samples per Pixel " << samplesPerPixel
             << ", Planar " << planarConfig << ", Photometric " << photometric;

    if (!checkPlausible(width, height))
        return false;

    // Our readers move 8-, 16- and 32-bit float RGB(A) samples as they are; what
    // else the file holds libtiff renders into 8-bit RGBA.
    const bool rgbLayout = photometric == PHOTOMETRIC_RGB
        || (photometric == PHOTOMETRIC_YCBCR && compression == CompressionJpeg);
    const bool sampleFits = (bitsPerSample == 8 || bitsPerSample == 16) ? sampleFormat == SAMPLEFORMAT_UINT
                                                                        : bitsPerSample == 32
                                                                              && sampleFormat == SAMPLEFORMAT_IEEEFP;
    if ((photometric == PHOTOMETRIC_RGB || photometric == PHOTOMETRIC_YCBCR) && planarConfig == PLANARCONFIG_CONTIG
        && samplesPerPixel > 4)
        return fail(tr("TIFF files with %1 samples per pixel are not supported.").arg(samplesPerPixel));
    const bool ownLayout = rgbLayout && planarConfig == PLANARCONFIG_CONTIG && sampleFits
        && samplesPerPixel >= 3;
    const ZqImageFormat format = !ownLayout      ? ZqImageFormat8
        : bitsPerSample == 32                    ? ZqImageFormatFloat
        : bitsPerSample == 16                    ? ZqImageFormat16
                                                 : ZqImageFormat8;
    pixelBits = 4u * (ownLayout ? bitsPerSample : 8u);
    lineBytes = quint32(quint64(pixelBits) * width / 8);
    tileBytes = 0;
    if (!initImage(int(width), int(height), format)) {
        if (image->width() > 0)
            return fail(tr("The TIFF image of %1 × %2 pixels does not fit the image it is read into.")
                            .arg(width)
                            .arg(height));
        return fail(tr("Not enough memory for a TIFF image of %1 × %2 pixels.").arg(width).arg(height));
    }
    if (compression == CompressionJpeg && photometric == PHOTOMETRIC_YCBCR)
        TIFFSetField(tiffHandle, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);

    readMetadata(device);

    quint16 extraCount = 0;
    quint16* extra = nullptr;
    associatedAlpha = samplesPerPixel == 4 && TIFFGetField(tiffHandle, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) == 1
        && extraCount == 1 && extra && extra[0] == EXTRASAMPLE_ASSOCALPHA;

    if (!ownLayout)
        return true;
    if (tw != 0 && tl != 0) {
        tileWidth = tw;
        tileLength = qint32(tl);
        tileBytes = quint32(quint64(tileWidth) * quint64(tl) * pixelBits / 8);
        wholeImageReader = 0;
        tiled = 1;
        lazyAccess = 1;
        surveyPyramid();
    } else {
        stripAccess = 1;
        wholeImageReader = 0;
        quint32 rowsPerStrip = 0;
        if (compression == CompressionNone
            || (TIFFGetField(tiffHandle, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip) == 1 && rowsPerStrip >= 1
                && rowsPerStrip <= 512 && 512 % rowsPerStrip == 0))
            lazyAccess = 1;
        lazyAccessPyramid = 0;
        setDirectory(0);
    }
    qDebug() << "lazyAccess" << (lazyAccess ? "true" : "false");
    qDebug() << "lazyAccessPyramid" << (lazyAccessPyramid ? "true" : "false");
    return true;
}

bool ZqImageReaderWriterTiff::checkPlausible(quint32 width, quint32 height)
{
    if (width == 0 || height == 0)
        return fail(tr("The TIFF file gives its image a size of %1 × %2 pixels.").arg(width).arg(height));
    // 16 bytes a pixel (four float channels) must stay addressable in one row.
    if (width > quint32(INT_MAX / 16) || height > quint32(INT_MAX))
        return fail(tr("The TIFF image of %1 × %2 pixels is larger than any image that can be loaded.")
                        .arg(width)
                        .arg(height));
    if (bitsPerSample == 0 || bitsPerSample > 64 || samplesPerPixel == 0)
        return fail(tr("The TIFF file has %1 bits per sample and %2 samples per pixel.")
                        .arg(bitsPerSample)
                        .arg(samplesPerPixel));
    if (TIFFIsTiled(tiffHandle)) {
        quint32 tw = 0;
        quint32 tl = 0;
        TIFFGetField(tiffHandle, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(tiffHandle, TIFFTAG_TILELENGTH, &tl);
        if (tw == 0 || tl == 0 || quint64(tw) * tl * 16 > maxRgbaTileBytes)
            return fail(tr("The TIFF file has tiles of %1 × %2 pixels.").arg(tw).arg(tl));
    }
    // Every strip or tile must lie inside the file, and together they must be
    // able to hold the pixels: a truncated or mislabelled file stops here
    // instead of being sized after its claims.
    const quint64 fileSize = quint64(readDevice->size());
    const quint32 count = TIFFIsTiled(tiffHandle) ? TIFFNumberOfTiles(tiffHandle) : TIFFNumberOfStrips(tiffHandle);
    quint64 total = 0;
    bool known = count > 0;
    for (quint32 i = 0; i < count && known; ++i) {
        int err = 0;
        const quint64 offset = TIFFGetStrileOffsetWithErr(tiffHandle, i, &err);
        const quint64 bytes = TIFFGetStrileByteCountWithErr(tiffHandle, i, &err);
        if (err) {
            known = false;
            break;
        }
        if (bytes > 0 && (offset > fileSize || bytes > fileSize - offset))
            return fail(tr("The TIFF file is truncated: its image data end beyond the end of the file."));
        total += bytes;
    }
    const quint64 rawBytes = quint64(width) * height * samplesPerPixel * bitsPerSample / 8;
    quint16 value = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_COMPRESSION, &value);
    const bool bilevelCodec = value == COMPRESSION_CCITTRLE || value == COMPRESSION_CCITTFAX3
        || value == COMPRESSION_CCITTFAX4 || value == COMPRESSION_JBIG || value == COMPRESSION_CCITTRLEW;
    if (known && !bilevelCodec) {
        const quint64 needed = value == COMPRESSION_NONE ? rawBytes : rawBytes / maxCompressionRatio;
        if (total < needed)
            return fail(tr("The TIFF file holds too little image data for %1 × %2 pixels: it is damaged or "
                           "truncated.")
                            .arg(width)
                            .arg(height));
    }
    return true;
}

void ZqImageReaderWriterTiff::readMetadata(QIODevice* device)
{
    quint32 count = 0;
    void* data = nullptr;
    if (TIFFGetField(tiffHandle, TIFFTAG_ICCPROFILE, &count, &data) == 1 && count > 0 && data)
        image->profileData = QByteArray(static_cast<const char*>(data), int(count));
    if (TIFFGetField(tiffHandle, TIFFTAG_PHOTOSHOP, &count, &data) == 1 && count > 0 && data)
        decodeImageResources(QByteArray(static_cast<const char*>(data), int(count)));
    if (TIFFGetField(tiffHandle, TIFFTAG_XMLPACKET, &count, &data) == 1 && count > 0 && data)
        image->decodeXmp(QByteArray(static_cast<const char*>(data), int(count)));

    // The Exif and GPS directories become one EXIF block of their own, so that
    // the image keeps them (and can write them again) after the file is closed.
    quint64 exifOffset = 0;
    quint64 gpsOffset = 0;
    TIFFGetField(tiffHandle, TIFFTAG_EXIFIFD, &exifOffset);
    const bool readGps = settingOn("zqimage/exif/readgps");
    if (readGps)
        TIFFGetField(tiffHandle, TIFFTAG_GPSIFD, &gpsOffset);
    if (exifOffset != 0 || gpsOffset != 0) {
        const qint64 keep = device->pos();
        ZqTiffExif exif(device, TIFFIsBigTIFF(tiffHandle), !TIFFIsBigEndian(tiffHandle));
        quint16 orientation = 0;
        TIFFGetField(tiffHandle, TIFFTAG_ORIENTATION, &orientation);
        const QByteArray block = exif.exifBlock(exifOffset, gpsOffset, orientation);
        if (!block.isEmpty()) {
            const double latitude = image->metadata->latitude;
            const double longitude = image->metadata->longitude;
            const double heading = image->metadata->heading;
            image->decodeExif(block);
            // A position needs both coordinates.
            ZqImageMetadata* m = image->metadata.data();
            if (m->latitude == 0.0 || m->longitude == 0.0) {
                m->latitude = latitude;
                m->longitude = longitude;
            }
            if (!m->gpsIfd || !m->gpsIfd->hasHeading())
                m->heading = heading;
        }
        QByteArray thumb = exif.thumbnailAfter(exifOffset);
        if (!thumb.isEmpty()) {
            ZqImage decoded;
            if (decoded.fromData(&thumb, nullptr) && decoded.width() > 0 && decoded.height() > 0)
                image->setThumb(decoded.toQImage());
        }
        device->seek(keep);
    }

    if (image->thumb().isNull()) {
        if (auto* tiledImage = qobject_cast<ZqTiledImage*>(image)) {
            QImage placeholder(512, 512, QImage::Format_ARGB32);
            placeholder.fill(QColor(0, 0, 0));
            QPainter painter(&placeholder);
            painter.fillRect(placeholder.rect(), QBrush(QColor(170, 170, 170), Qt::CrossPattern));
            painter.end();
            tiledImage->injectQImageBaseLevel(placeholder);
        }
    }

    ZqImageMetadata* m = image->metadata.data();
    const QString title = tiffText(tiffHandle, TIFFTAG_DOCUMENTNAME);
    if (!title.isEmpty() && settingOn("zqimage/exif/readtitle"))
        m->setTitle(title);
    const QString description = tiffText(tiffHandle, TIFFTAG_IMAGEDESCRIPTION);
    if (!description.isEmpty()) {
        m->setRawDescription(description);
        if (settingOn("zqimage/exif/readdescription"))
            m->setDescription(description);
    }
    const QString artist = tiffText(tiffHandle, TIFFTAG_ARTIST);
    if (!artist.isEmpty() && settingOn("zqimage/exif/readartist"))
        m->setAuthor(artist);
    const QString copyright = tiffText(tiffHandle, TIFFTAG_COPYRIGHT);
    if (!copyright.isEmpty() && settingOn("zqimage/exif/readcopyright"))
        m->setCopyright(copyright);
    const QString dateTime = tiffText(tiffHandle, TIFFTAG_DATETIME);
    if (!dateTime.isEmpty() && settingOn("zqimage/exif/readdatetime"))
        m->setDateTime(dateTime);
}

void ZqImageReaderWriterTiff::surveyPyramid()
{
    quint32 width = 0;
    quint32 height = 0;
    TIFFGetField(tiffHandle, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiffHandle, TIFFTAG_IMAGELENGTH, &height);
    levelSizes.append(QSize(int(width), int(height)));
    lazyAccessPyramid = 1;
    auto half = [](qint64 v) { return std::clamp<qint64>((v + 1) / 2, 0, INT_MAX); };
    qint64 expectedW = width;
    qint64 expectedH = height;
    int directories = 1;
    while (TIFFReadDirectory(tiffHandle)) {
        currentDirectory = directories++;
        if (directories > maxDirectories) {
            lazyAccessPyramid = 0;
            break;
        }
        quint32 type = 0;
        TIFFGetField(tiffHandle, TIFFTAG_SUBFILETYPE, &type);
        if (type == FILETYPE_REDUCEDIMAGE)
            qDebug() << "IS reduced";
        else
            lazyAccessPyramid = 0;
        expectedW = half(expectedW);
        expectedH = half(expectedH);
        quint32 w = 0;
        quint32 h = 0;
        quint32 tw = 0;
        quint32 tl = 0;
        quint16 bps = 0;
        quint16 spp = 0;
        TIFFGetField(tiffHandle, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tiffHandle, TIFFTAG_IMAGELENGTH, &h);
        TIFFGetField(tiffHandle, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(tiffHandle, TIFFTAG_TILELENGTH, &tl);
        TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_BITSPERSAMPLE, &bps);
        TIFFGetFieldDefaulted(tiffHandle, TIFFTAG_SAMPLESPERPIXEL, &spp);
        levelSizes.append(QSize(int(std::min<quint32>(w, INT_MAX)), int(std::min<quint32>(h, INT_MAX))));
        if (std::abs(qint64(w) - expectedW) <= 1 && std::abs(qint64(h) - expectedH) <= 1) {
            qDebug() << "Size Match! " << w << h;
        } else {
            qDebug() << "Size Don't Match! " << w << h;
            lazyAccessPyramid = 0;
        }
        // Levels are decoded with the first directory's layout.
        if (tw != tileWidth || tl != quint32(tileLength) || bps != bitsPerSample || spp != samplesPerPixel)
            lazyAccessPyramid = 0;
    }
    setDirectory(0);
    const QSize last = levelSizes.last();
    if (last.width() > 512 || last.height() > 512) {
        qDebug() << "Last Size doesn't Match!" << last;
        lazyAccessPyramid = 0;
    }
}

// ---------------------------------------------------------------------------
// Choice of the reading path

bool ZqImageReaderWriterTiff::load(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    if (!openFileRead(device, progress, false)) {
        closeFile();
        if (progress)
            progress->reportError(errorString());
        return false;
    }
    // A metadata-only image, or one whose pixels could not be had.
    if (image->width() > 0 && !qobject_cast<ZqTiledImage*>(image) && !image->data(0, 0, false)) {
        closeFile();
        return fail(tr("The image holds no pixels to read into."));
    }
    bool ok = true;
    auto* tiledImage = qobject_cast<ZqTiledImage*>(image);
    if (wholeImageReader) {
        ok = readCompleteImage(progress);
        closeFile();
    } else if (stripAccess) {
        lazyAccess = 0;
        const bool ownDecoder = compression == CompressionNone || compression == CompressionDeflate
            || compression == CompressionLzw || compression == CompressionPackBits;
        const bool ownPredictor = predictor == 1 || (predictor == 2 && bitsPerSample != 32);
        if (!ownDecoder || !ownPredictor || (samplesPerPixel != 3 && samplesPerPixel != 4))
            ok = readAllRows(progress);
        else
            ok = readAllStrips(progress);
        closeFile();
    } else if (tiledImage && lazyAccess && image->saveProperties.map.value(QStringLiteral("lazyload")).toBool()
               && !filePath.isEmpty()) {
        tiledImage->setLazyLoader(QSharedPointer<ZqImageReaderWriter>(this));
        if (lazyAccessPyramid && levelSizes.size() == tiledImage->levelCount()) {
            setAllTileState(TileUnread);
            tiledImage->setPyramidReady(true);
            if (tiledImage->thumb().isNull() || tiledImage->thumbnail.isNull())
                tiledImage->generateThumb();
        } else {
            setLevelTileState(0, TileUnread);
            tiledImage->buildPyramid(progress);
        }
        return true;
    } else {
        lazyAccess = 0;
        ok = readAllTiles(progress);
        closeFile();
    }
    if (ok && !errorString().isEmpty())
        ok = false;
    if (!ok && progress && !errorString().isEmpty())
        progress->reportError(errorString());
    return ok && image->isActive();
}

bool ZqImageReaderWriterTiff::loadMeta(QIODevice* device)
{
    const bool ok = openFileRead(device, nullptr, true);
    closeFile();
    if (ok)
        image->loadState = 1;
    return ok;
}

// ---------------------------------------------------------------------------
// Readers through libtiff

bool ZqImageReaderWriterTiff::readCompleteImage(QSharedPointer<ZqProgress> progress)
{
    QMutexLocker locker(&tiffMutex);
    setDirectory(0);
    const int width = image->width();
    const int height = image->height();
    char message[1024] = {};
    TIFFRGBAImage rgba;
    if (!TIFFRGBAImageOK(tiffHandle, message) || !TIFFRGBAImageBegin(&rgba, tiffHandle, 0, message)) {
        locker.unlock();
        return fail(tr("This kind of TIFF file cannot be read: %1").arg(QString::fromLocal8Bit(message)));
    }
    rgba.req_orientation = ORIENTATION_TOPLEFT;
    // Band by band, so that no buffer of the whole image is needed.
    const int bandRows = 512;
    std::unique_ptr<quint32[]> raster(new (std::nothrow) quint32[size_t(width) * bandRows]);
    if (!raster) {
        TIFFRGBAImageEnd(&rgba);
        locker.unlock();
        return fail(tr("Not enough memory to read the TIFF file."));
    }
    bool ok = true;
    for (int y = 0; y < height && image->isActive(); y += bandRows) {
        const int rows = std::min(bandRows, height - y);
        if (progress) {
            progress->setValue(y);
            if (progress->canceled()) {
                image->inactive = true;
                break;
            }
        }
        rgba.row_offset = y;
        rgba.col_offset = 0;
        if (!TIFFRGBAImageGet(&rgba, raster.get(), quint32(width), quint32(rows))) {
            ok = false;
            break;
        }
        image->lockRow(y);
        for (int r = 0; r < rows; ++r)
            copyIntoImage(image, reinterpret_cast<const uchar*>(raster.get() + size_t(r) * size_t(width)), 0,
                          y + r, width, 4);
        image->unlockRow(y);
        image->cleanCache();
    }
    TIFFRGBAImageEnd(&rgba);
    locker.unlock();
    if (!ok)
        return fail(tr("The TIFF file is damaged: %1").arg(libraryError));
    return true;
}

void ZqImageReaderWriterTiff::convertFileRows(uchar* buffer, int pixels)
{
    if (samplesPerPixel == 3)
        image->RGBtoRGBA(buffer, pixels);
    if (associatedAlpha)
        image->RGBAmulToRGBA(buffer, pixels);
}

bool ZqImageReaderWriterTiff::readAllRows(QSharedPointer<ZqProgress> progress)
{
    createPyramidTask();
    image->loadState = 2;
    {
        QMutexLocker locker(&tiffMutex);
        setDirectory(0);
    }
    const int height = image->height();
    for (int y = 0; y < height && image->isActive(); y += 512) {
        if (progress) {
            progress->setValue(y);
            if (progress->canceled())
                image->inactive = true;
        }
        if (!image->isActive())
            break;
        image->lockRow(y);
        image->setRowTilesState(y, TileWriting);
        const bool ok = readTileRow(unsigned(y));
        image->setRowTilesState(y, TileChanged);
        if (pyramidTaskQueue)
            pyramidTaskQueue->addBaseTileRow(y);
        image->unlockRow(y);
        image->cleanCache();
        if (!ok) {
            image->inactive = true;
            break;
        }
    }
    removePyramidTask(progress);
    return errorString().isEmpty();
}

bool ZqImageReaderWriterTiff::readTileRow(unsigned int row)
{
    QMutexLocker locker(&tiffMutex);
    if (!tiffHandle)
        return false;
    setDirectory(0);
    const tmsize_t scanline = TIFFScanlineSize(tiffHandle);
    PooledBuffer buffer(bufferPool, std::max<qint64>(qint64(lineBytes), qint64(scanline)));
    const int width = image->width();
    const unsigned last = std::min(row + 511, unsigned(image->height() - 1));
    const int pixelBytes = int(pixelBits / 8);
    bool ok = true;
    for (unsigned y = row; y <= last; ++y) {
        if (TIFFReadScanline(tiffHandle, buffer.data(), y, 0) != 1) {
            ok = false;
            continue;
        }
        convertFileRows(buffer.data(), width);
        copyIntoImage(image, buffer.data(), 0, int(y), width, pixelBytes);
    }
    if (!ok) {
        const QString text = libraryError;
        locker.unlock();
        fail(tr("The TIFF file is damaged: %1").arg(text));
    }
    return ok;
}

bool ZqImageReaderWriterTiff::readAllTiles(QSharedPointer<ZqProgress> progress)
{
    QMutexLocker locker(&tiffMutex);
    setDirectory(0);
    const int width = image->width();
    const int height = image->height();
    const int tw = int(tileWidth);
    const int tl = tileLength;
    if (width == 0)
        return true;
    PooledBuffer buffer(bufferPool, std::max<qint64>(qint64(tileBytes), qint64(TIFFTileSize(tiffHandle))));
    const int pixelBytes = int(pixelBits / 8);
    bool ok = true;
    for (int y = 0; y < height && image->isActive() && ok; y += tl) {
        if (progress) {
            progress->setValue(y);
            if (progress->canceled()) {
                image->inactive = true;
                break;
            }
        }
        for (int x = 0; x < width; x += tw) {
            const int x2 = std::min(x + tw, width) - 1;
            const int y2 = std::min(y + tl, height) - 1;
            image->lockRect(x, y, x2, y2);
            if (TIFFReadTile(tiffHandle, buffer.data(), quint32(x), quint32(y), 0, 0) < 0) {
                ok = false;
                image->unlockRect(x, y, x2, y2);
                break;
            }
            convertFileRows(buffer.data(), tw * tl);
            for (int r = 0; r <= y2 - y; ++r)
                copyIntoImage(image, buffer.data() + size_t(r) * size_t(tw) * size_t(pixelBytes), x, y + r,
                              x2 - x + 1, pixelBytes);
            image->unlockRect(x, y, x2, y2);
        }
        image->cleanCache();
    }
    locker.unlock();
    if (!ok)
        return fail(tr("The TIFF file is damaged: %1").arg(libraryError));
    return true;
}

// ---------------------------------------------------------------------------
// Our own decoders: strips on all cores, tiles on demand

namespace {
// Raw bytes at an offset of the image's file, read through a pooled handle of
// its own so that workers never move libtiff's position.
qint64 readFileBytes(ZqResourceStack<QFile>& pool, const QString& path, quint64 offset, qint64 size,
                     QByteArray* buffer)
{
    ensureSize(buffer, size);
    QFile* file = pool.take();
    qint64 got = 0;
    if (!file->isOpen()) {
        file->setFileName(path);
        file->open(QIODevice::ReadOnly);
    }
    if (file->isOpen() && file->seek(qint64(offset)))
        got = file->read(buffer->data(), size);
    pool.giveBack(file);
    return std::max<qint64>(got, 0);
}

// Polls a parallel job until it is done; the caller's thread keeps handling
// events so that the interface stays alive and cancellation arrives.
void waitForJob(QFuture<void>& job, const std::function<void()>& poll)
{
    while (!job.isFinished()) {
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        poll();
        QThread::msleep(5);
    }
    job.waitForFinished();
    poll();
}

void undoPredictor(uchar* data, int rows, int width, int samples, int bits)
{
    if (width < 2)
        return;
    if (bits == 8) {
        const size_t stride = size_t(width) * size_t(samples);
        for (int r = 0; r < rows; ++r) {
            uchar* row = data + size_t(r) * stride;
            for (size_t i = size_t(samples); i < stride; ++i)
                row[i] = uchar(row[i] + row[i - size_t(samples)]);
        }
    } else if (bits == 16) {
        const size_t stride = size_t(width) * size_t(samples);
        for (int r = 0; r < rows; ++r) {
            auto* row = reinterpret_cast<quint16*>(data) + size_t(r) * stride;
            for (size_t i = size_t(samples); i < stride; ++i)
                row[i] = quint16(row[i] + row[i - size_t(samples)]);
        }
    }
}
} // namespace

bool ZqImageReaderWriterTiff::readAllStrips(QSharedPointer<ZqProgress> progress)
{
    {
        QMutexLocker locker(&tiffMutex);
        setDirectory(0);
    }
    const int width = image->width();
    const int height = image->height();
    int stripCount = int(TIFFNumberOfStrips(tiffHandle));
    quint32 rps = 0;
    if (TIFFGetField(tiffHandle, TIFFTAG_ROWSPERSTRIP, &rps) != 1)
        rps = 0;
    if (rps == 0 && stripCount == 1)
        rps = quint32(height);
    rps = std::min<quint32>(rps, quint32(height));
    if (qint64(stripCount) * qint64(rps) < qint64(height)) {
        qDebug() << "not enough rows for the image!";
        return fail(tr("The TIFF file's strips hold fewer rows than its image."));
    }
    const bool virtualStrips = compression == CompressionNone && stripCount == 1;
    if (virtualStrips) {
        rps = 512;
        stripCount = (height + 511) / 512;
    }
    // Very tall strips are streamed by libtiff row by row instead.
    if (quint64(rps) * lineBytes > maxStripBufferBytes)
        return readAllRows(progress);

    createPyramidTask();
    image->loadState = 2;
    const int samples = samplesPerPixel;
    const int sampleBytes = bitsPerSample / 8;
    const qint64 fileRowBytes = qint64(width) * samples * sampleBytes;
    const qint64 stripRgbaBytes = qint64(rps) * lineBytes;
    const bool swapped = TIFFIsByteSwapped(tiffHandle);
    const int pixelBytes = int(pixelBits / 8);
    // The strip tables, read once here, not by the workers.
    const int fileStrips = int(TIFFNumberOfStrips(tiffHandle));
    std::vector<quint64> offsets(static_cast<size_t>(fileStrips));
    std::vector<quint64> byteCounts(static_cast<size_t>(fileStrips));
    for (int k = 0; k < fileStrips; ++k) {
        offsets[size_t(k)] = TIFFGetStrileOffset(tiffHandle, quint32(k));
        byteCounts[size_t(k)] = TIFFGetStrileByteCount(tiffHandle, quint32(k));
    }
    const quint64 firstOffset = offsets.empty() ? 0 : offsets[0];

    std::atomic<bool> cancel{false};
    std::atomic<bool> damaged{false};
    std::atomic<int> finished{0};
    QMutex rowsMutex;
    QSet<int> finishedRows;
    int nextRow = 0;

    auto readStrip = [&](int k) {
        if (cancel || !image->isActive())
            return;
        const int first = int(qint64(k) * rps);
        const int last = std::min(int(qint64(rps) * (k + 1)), height) - 1;
        const int rows = last - first + 1;
        PooledBuffer input(bufferPool, stripRgbaBytes);
        quint64 offset = 0;
        qint64 size = 0;
        if (virtualStrips) {
            offset = firstOffset + quint64(fileRowBytes) * 512u * quint64(k);
            size = fileRowBytes * rows;
        } else {
            offset = offsets[size_t(k)];
            size = qint64(std::min<quint64>(byteCounts[size_t(k)], INT_MAX));
        }
        qint64 got = 0;
        if (size > 0) {
            if (!filePath.isEmpty()) {
                got = readFileBytes(filePool, filePath, offset, size, input.buffer);
            } else {
                QMutexLocker locker(&tiffMutex);
                ensureSize(input.buffer, size);
                if (readDevice->seek(qint64(offset)))
                    got = std::max<qint64>(readDevice->read(input.buffer->data(), size), 0);
            }
        }
        const qint64 needed = fileRowBytes * rows;
        uchar* pixels = input.data();
        std::unique_ptr<PooledBuffer> output;
        qint64 produced = got;
        if (compression != CompressionNone) {
            output = std::make_unique<PooledBuffer>(bufferPool, stripRgbaBytes);
            pixels = output->data();
            const int limit = int(std::min<qint64>(stripRgbaBytes, INT_MAX));
            if (compression == CompressionPackBits) {
                std::memset(pixels, 0, size_t(stripRgbaBytes));
                produced = unpack(input.data(), pixels, int(got), limit);
            } else if (compression == CompressionLzw) {
                produced = decode_lzw(QByteArray::fromRawData(input.buffer->constData(), int(got)), pixels, limit);
            } else {
                produced = qint64(decompressZlib(input.buffer->constData(), quint64(got),
                                                 reinterpret_cast<char*>(pixels), quint64(stripRgbaBytes)));
            }
        }
        if (produced < needed) {
            damaged = true;
            cancel = true;
            return;
        }
        if (swapped && sampleBytes > 1)
            image->RGBASwapByte(pixels, int((needed / sampleBytes + 3) / 4));
        if (predictor == 2)
            undoPredictor(pixels, rows, width, samples, bitsPerSample);
        convertFileRows(pixels, rows * width);
        for (int y = first; y <= last; ++y) {
            if (y == first || (y & 511) == 0) {
                image->lockRow(y);
                image->setRowTilesState(y, TileWriting);
            }
            copyIntoImage(image, pixels + size_t(y - first) * size_t(width) * size_t(pixelBytes), 0, y, width,
                          pixelBytes);
            if ((y & 511) == 511 || y == last)
                image->unlockRow(y);
        }
        {
            // The pyramid takes bands in order although strips finish in any order.
            QMutexLocker locker(&rowsMutex);
            for (int y = first; y <= last; ++y)
                finishedRows.insert(y);
            while (finishedRows.remove(nextRow)) {
                if ((nextRow & 511) == 511 || nextRow == height - 1) {
                    image->setRowTilesState(nextRow, TileChanged);
                    if (pyramidTaskQueue)
                        pyramidTaskQueue->addBaseTileRow(nextRow);
                }
                ++nextRow;
            }
        }
        output.reset();
        image->cleanCache();
        ++finished;
    };

    QList<int> strips(stripCount);
    for (int k = 0; k < stripCount; ++k)
        strips[k] = k;
    QFuture<void> job = QtConcurrent::map(&zqImageThreadPool, strips, [&](int k) {
        readStrip(k);
    });
    if (progress)
        progress->setMaximum(stripCount);
    waitForJob(job, [&] {
        if (progress) {
            progress->setValue(finished);
            if (progress->canceled())
                cancel = true;
        }
    });
    // A damaged strip leaves bands unfinished: the pyramid must not wait for them.
    if (damaged)
        image->inactive = true;
    removePyramidTask(progress);
    if (damaged)
        return fail(tr("The TIFF file is damaged: a strip does not decode to its rows."));
    if (cancel && progress && progress->canceled())
        image->inactive = true;
    return true;
}

int ZqImageReaderWriterTiff::readSingleTileData(int directory, int x, int y, QByteArray* buffer)
{
    if (compression == CompressionOther) {
        QMutexLocker locker(&tiffMutex);
        if (!tiffHandle || !setDirectory(directory))
            return 0;
        ensureSize(buffer, std::max<qint64>(qint64(tileBytes), qint64(TIFFTileSize(tiffHandle))));
        return int(std::max<tmsize_t>(TIFFReadTile(tiffHandle, buffer->data(), quint32(x), quint32(y), 0, 0), 0));
    }
    quint64 offset = 0;
    quint64 bytes = 0;
    {
        QMutexLocker locker(&tiffMutex);
        if (!tiffHandle || !setDirectory(directory))
            return 0;
        const quint32 tile = TIFFComputeTile(tiffHandle, quint32(x), quint32(y), 0, 0);
        if (tile < TIFFNumberOfTiles(tiffHandle)) {
            offset = TIFFGetStrileOffset(tiffHandle, tile);
            bytes = TIFFGetStrileByteCount(tiffHandle, tile);
        }
        if (bytes == 0) {
            ensureSize(buffer, tileBytes);
            return int(std::max<tmsize_t>(TIFFReadRawTile(tiffHandle, tile, buffer->data(), tileBytes), 0));
        }
    }
    if (bytes > quint64(INT_MAX))
        return 0;
    if (!filePath.isEmpty())
        return int(readFileBytes(filePool, filePath, offset, qint64(bytes), buffer));
    QMutexLocker locker(&tiffMutex);
    ensureSize(buffer, qint64(bytes));
    if (!readDevice->seek(qint64(offset)))
        return 0;
    return int(std::max<qint64>(readDevice->read(buffer->data(), qint64(bytes)), 0));
}

bool ZqImageReaderWriterTiff::ownDecoderFits() const
{
    // Our tile decoders take samples as stored: no predictor, host byte order.
    return predictor == 1 && (bitsPerSample == 8 || !TIFFIsByteSwapped(tiffHandle));
}

bool ZqImageReaderWriterTiff::decodeOwnTile(const QByteArray& raw, int bytes, uchar* out, int outBytes)
{
    qint64 produced = 0;
    const qint64 needed = qint64(tileWidth) * tileLength * filePixelBytes();
    if (compression == CompressionNone) {
        produced = std::min(bytes, outBytes);
        std::memcpy(out, raw.constData(), size_t(produced));
    } else if (compression == CompressionDeflate) {
        produced = qint64(decompressZlib(raw.constData(), quint64(bytes), reinterpret_cast<char*>(out),
                                         quint64(outBytes)));
    } else if (compression == CompressionLzw) {
        produced = decode_lzw(QByteArray::fromRawData(raw.constData(), bytes), out, outBytes);
    } else {
        return false;
    }
    if (produced < needed)
        return false;
    convertFileRows(out, int(tileWidth) * tileLength);
    return true;
}

bool ZqImageReaderWriterTiff::readTile(ZqImageTile* tile)
{
    auto* tiledImage = qobject_cast<ZqTiledImage*>(image);
    if (!tiled || !tiledImage || !tile || !tiffHandle)
        return false;
    int column = 0;
    int row = 0;
    int level = 0;
    if (!tiledImage->findTileLevel(tile->index, &column, &row, &level) || level >= levelSizes.size())
        return false;
    if (!tile->buffer.load())
        tiledImage->allocTile(tile);
    uchar* target = tile->buffer.load();
    if (!target)
        return false;
    const QSize levelSize = levelSizes.at(level);
    const int x0 = column * 512;
    const int y0 = row * 512;
    const int pixelBytes = 4 * int(image->format);
    const int tw = int(tileWidth);
    const int tl = tileLength;
    const bool streamCodec = (compression == CompressionJpeg && !jpegTables) || compression == CompressionWebp
        || compression == CompressionJxl;
    PooledBuffer buffer(bufferPool, tileBytes);
    bool ok = true;

    // A file tile that is a complete image stream, decoded by the image core.
    auto decodeStream = [&](int x, int y, int w, int h) -> QSharedPointer<ZqImage> {
        const int bytes = readSingleTileData(level, x, y, buffer.buffer);
        QByteArray stream = buffer.buffer->left(bytes);
        auto decoded = QSharedPointer<ZqImage>::create();
        decoded->fromData(&stream, nullptr);
        if (decoded->format != image->format || decoded->width() != w || decoded->height() != h)
            return {};
        return decoded;
    };

    if (x0 >= levelSize.width() || y0 >= levelSize.height()) {
        // The file's level is smaller than ours: nothing of it lies here.
        std::memset(target, 0, size_t(pixelBytes) * 512u * 512u);
    } else if (tw == 512 && tl == 512
               && (streamCodec || (compression <= CompressionLzw && ownDecoderFits()))) {
        if (streamCodec) {
            const QSharedPointer<ZqImage> decoded = decodeStream(x0, y0, 512, 512);
            if (decoded && decoded->data(0, 0, false)) {
                std::memcpy(target, decoded->data(0, 0, false), size_t(pixelBytes) * 512u * 512u);
            } else {
                std::memset(target, 0x22, size_t(pixelBytes) * 512u * 512u);
                qDebug() << "Wrong Tile format or size!";
            }
        } else {
            const int bytes = readSingleTileData(level, x0, y0, buffer.buffer);
            if (!decodeOwnTile(*buffer.buffer, bytes, target, pixelBytes * 512 * 512)) {
                qDebug() << "TIFF tile" << tile->index << "does not decode";
                ok = false;
            }
        }
    } else {
        for (int ty = y0 - (y0 % tl); ty < y0 + 512 && ty < levelSize.height(); ty += tl) {
            for (int tx = x0 - (x0 % tw); tx < x0 + 512 && tx < levelSize.width(); tx += tw) {
                const uchar* source = buffer.data();
                QSharedPointer<ZqImage> decoded;
                if (streamCodec) {
                    decoded = decodeStream(tx, ty, tw, tl);
                    if (!decoded) {
                        qDebug() << "wrong TIFF tile format";
                        decoded = QSharedPointer<ZqImage>::create(tw, tl, image->format,
                                                                  ZqColor(0, 0, 7.0f / 255.0f, 1));
                    }
                    source = decoded->data(0, 0, false);
                    if (!source)
                        continue;
                } else {
                    QMutexLocker locker(&tiffMutex);
                    ensureSize(buffer.buffer, std::max<qint64>(qint64(tileBytes), qint64(TIFFTileSize(tiffHandle))));
                    if (!setDirectory(level)
                        || TIFFReadTile(tiffHandle, buffer.data(), quint32(tx), quint32(ty), 0, 0) < 0) {
                        ok = false;
                        continue;
                    }
                    locker.unlock();
                    convertFileRows(buffer.data(), tw * tl);
                    source = buffer.data();
                }
                int fromX = 0;
                int toX = 0;
                int columns = 0;
                if (tx < x0) {
                    fromX = x0 - tx;
                    columns = std::min(tx + tw - x0, 512);
                } else {
                    toX = tx - x0;
                    columns = std::min(512 - (tx - x0), tw);
                }
                int fromY = 0;
                int toY = 0;
                int rows = 0;
                if (ty < y0) {
                    fromY = y0 - ty;
                    rows = std::min(ty + tl - y0, 512);
                } else {
                    toY = ty - y0;
                    rows = std::min(512 - (ty - y0), tl);
                }
                if (columns < 1) {
                    qDebug() << "Invalid tile subtile width!";
                    continue;
                }
                for (int r = 0; r < rows; ++r)
                    std::memcpy(target + (size_t(toY + r) * 512u + size_t(toX)) * size_t(pixelBytes),
                                source + (size_t(fromY + r) * size_t(tw) + size_t(fromX)) * size_t(pixelBytes),
                                size_t(columns) * size_t(pixelBytes));
            }
        }
    }
    const ZqImageTileLevel* levelRecord = tiledImage->level(level);
    if (levelRecord && column == int(levelRecord->widthTiles) - 1)
        tile->clampFillHorizontal((levelSize.width() - 1) % 512);
    if (levelRecord && row == int(levelRecord->heightTiles) - 1)
        tile->clampFillVertical((levelSize.height() - 1) % 512);
    tile->setState(TileLoaded);
    if (!ok)
        qDebug() << "TIFF tile" << tile->index << "could not be read completely:" << libraryError;
    return true;
}

// ---------------------------------------------------------------------------
// Writing

namespace {
constexpr quint64 bigTiffThreshold = 2113929216ull;
constexpr float resolution = 150.0f;

bool optionInt(const ZqImageProperties& properties, const char* key, int* value)
{
    const QVariant v = properties.map.value(QLatin1String(key));
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok && v.isValid())
        *value = n;
    return ok && v.isValid();
}

QByteArray deviceError(QIODevice* device)
{
    return device->errorString().toLocal8Bit();
}
} // namespace

bool ZqImageReaderWriterTiff::saveAborted(QSharedPointer<ZqProgress> progress, const QString& message)
{
    fail(message);
    if (progress)
        progress->reportError(errorString());
    return false;
}

void ZqImageReaderWriterTiff::setTiffFormat()
{
    TIFF* tif = tiffHandle;
    if (compression == CompressionWebp) {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    } else if (compression == CompressionJpeg) {
        writeAlpha = 0;
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    } else {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        if (image->format == ZqImageFormatFloat) {
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 32);
            TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
        } else if (image->format == ZqImageFormat16) {
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
            TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
        } else if (image->format == ZqImageFormat8) {
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
        }
    }
    if (writeAlpha) {
        const quint16 extra[1] = {EXTRASAMPLE_ASSOCALPHA};
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    } else {
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    }
}

void ZqImageReaderWriterTiff::saveHeader(QIODevice* device, bool crop, QRect& rect)
{
    rect = QRect(0, 0, image->width(), image->height());
    if (crop) {
        rect = image->getCropEstimate();
        qDebug() << "TIFF-Crop " << rect;
    }
    currentDirectory = -1;
    const quint64 bytes = quint64(image->width()) * quint64(image->height()) * quint64(image->format) * 4u;
    bigTiffOut = bytes > bigTiffThreshold;
    tiffHandle = ZqTiffHandlers::open(this, device, "zqiostream", bigTiffOut ? "w8" : "w");
    if (!tiffHandle)
        return;
    TIFF* tif = tiffHandle;
    const ZqImageProperties& options = image->saveProperties;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, quint32(rect.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, quint32(rect.height()));
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    setTiffFormat();
    TIFFSetField(tif, TIFFTAG_COMPRESSION, tiffCompression(compression));
    if (compression == CompressionJpeg)
        TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, resolution);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, resolution);
    int cropX = 0;
    int cropY = 0;
    int fullWidth = 0;
    int fullHeight = 0;
    if (crop) {
        TIFFSetField(tif, TIFFTAG_XPOSITION, float(rect.left()) / resolution);
        TIFFSetField(tif, TIFFTAG_YPOSITION, float(rect.top()) / resolution);
        TIFFSetField(tif, TIFFTAG_PIXAR_IMAGEFULLWIDTH, quint32(image->width()));
        TIFFSetField(tif, TIFFTAG_PIXAR_IMAGEFULLLENGTH, quint32(image->height()));
    } else {
        if (optionInt(options, "crop_x", &cropX) && optionInt(options, "crop_y", &cropY)) {
            TIFFSetField(tif, TIFFTAG_XPOSITION, float(cropX) / resolution);
            TIFFSetField(tif, TIFFTAG_YPOSITION, float(cropY) / resolution);
        }
        if (optionInt(options, "fullwidth", &fullWidth) && optionInt(options, "fullheight", &fullHeight)) {
            TIFFSetField(tif, TIFFTAG_PIXAR_IMAGEFULLWIDTH, quint32(fullWidth));
            TIFFSetField(tif, TIFFTAG_PIXAR_IMAGEFULLLENGTH, quint32(fullHeight));
        }
    }
    const bool noMetadata = options.map.value(QStringLiteral("nometadata")).toBool();
    if (!image->profileData.isEmpty())
        TIFFSetField(tif, TIFFTAG_ICCPROFILE, quint32(image->profileData.size()), image->profileData.constData());
    if (!noMetadata && !options.map.value(QStringLiteral("noxmp")).toBool()) {
        const QByteArray xmp = image->encodeXmp(true);
        if (!xmp.isEmpty())
            TIFFSetField(tif, TIFFTAG_XMLPACKET, quint32(xmp.size()), xmp.constData());
    }
    const QByteArray resources = encodeImageResources(true);
    if (!resources.isEmpty())
        TIFFSetField(tif, TIFFTAG_PHOTOSHOP, quint32(resources.size()), resources.constData());
    const QByteArray software =
        (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion())
            .toLatin1();
    TIFFSetField(tif, TIFFTAG_SOFTWARE, software.constData());
    // The texts that the reader takes back into the metadata.
    if (!noMetadata) {
        const ZqImageMetadata* m = image->metadata.data();
        const QList<QPair<ttag_t, QString>> texts = {{TIFFTAG_DOCUMENTNAME, m->title},
                                                     {TIFFTAG_IMAGEDESCRIPTION, m->description},
                                                     {TIFFTAG_ARTIST, m->author},
                                                     {TIFFTAG_COPYRIGHT, m->copyright},
                                                     {TIFFTAG_DATETIME, m->dateTime}};
        // DateTime has one fixed form; another text there would make the file invalid.
        static const QRegularExpression exifDate(QStringLiteral("^\\d{4}:\\d{2}:\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        for (const auto& text : texts)
            if (!text.second.isEmpty() && (text.first != TIFFTAG_DATETIME || exifDate.match(text.second).hasMatch()))
                TIFFSetField(tif, text.first, text.second.toLatin1().constData());
    }
}

void ZqImageReaderWriterTiff::writeExifDirectories(QIODevice* device)
{
    const ZqImageProperties& options = image->saveProperties;
    if (options.map.value(QStringLiteral("nometadata")).toBool()
        || options.map.value(QStringLiteral("noexif")).toBool())
        return;
    const QByteArray block = image->encodeExif();
    if (block.isEmpty())
        return;
    // The directories go behind the pixel data; libtiff places its own
    // directory after them at the end of the file.
    if (!TIFFFlushData(tiffHandle))
        return;
    ZqTiffExif::Appended appended = ZqTiffExif::appendDirectories(block, device, bigTiffOut,
                                                                  !TIFFIsBigEndian(tiffHandle));
    if (appended.exifOffset)
        TIFFSetField(tiffHandle, TIFFTAG_EXIFIFD, quint64(appended.exifOffset));
    if (appended.gpsOffset)
        TIFFSetField(tiffHandle, TIFFTAG_GPSIFD, quint64(appended.gpsOffset));
    if (!appended.ok)
        writeFailed = true;
}

bool ZqImageReaderWriterTiff::save(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    clearError();
    libraryError.clear();
    writeFailed = false;
    if (!device || !image)
        return fail(tr("Nothing to write."));
    if (image->width() < 1 || image->height() < 1)
        return saveAborted(progress, tr("An empty image cannot be written as TIFF."));
    writeAlpha = image->saveProperties.map.value(QStringLiteral("noalpha")).toBool() ? 0 : 1;
    auto* tiledImage = qobject_cast<ZqTiledImage*>(image);
    const bool strips = image->saveProperties.map.value(QStringLiteral("saveasstrip")).toBool()
        || settings.value(QStringLiteral("general/%1").arg(QStringLiteral("striptiff")), false).toBool();
    const bool ok = tiledImage && !strips ? saveTiles(device, progress) : saveStrip(device, progress);
    // Buffered file devices report a full disk only when their data go out.
    if (auto* fileDevice = qobject_cast<QFileDevice*>(device)) {
        if (!fileDevice->flush() && errorString().isEmpty())
            return saveAborted(progress, tr("The TIFF file could not be written: %1").arg(fileDevice->errorString()));
    }
    return ok && errorString().isEmpty();
}

bool ZqImageReaderWriterTiff::saveStrip(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    const bool crop = image->saveProperties.map.value(QStringLiteral("crop"), false).toBool();
    if (progress)
        progress->setMaximum(image->height());
    QRect rect;
    saveHeader(device, crop, rect);
    if (!tiffHandle)
        return saveAborted(progress, tr("The TIFF file could not be created: %1").arg(libraryError));
    if (rect.isEmpty()) {
        TIFFClose(tiffHandle);
        tiffHandle = nullptr;
        return saveAborted(progress, tr("The image has nothing to write."));
    }
    TIFF* tif = tiffHandle;
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 512);
    int quality = 0;
    if (compression == CompressionJpeg && optionInt(image->saveProperties, "quality", &quality)) {
        TIFFSetField(tif, TIFFTAG_JPEGQUALITY, quality);
        const int s = quality >= 90 ? 1 : 2;
        TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, s, s);
    }
    // JPEG and WebP take 8-bit samples whatever the image holds.
    const bool eightBit = compression == CompressionJpeg || compression == CompressionWebp;
    const int channelBytes = int(image->format);
    const int pixelBytes = 4 * channelBytes;
    std::vector<uchar> row(size_t(TIFFScanlineSize(tif)) + size_t(channelBytes) * 2048u
                           + size_t(rect.width()) * size_t(pixelBytes));
    bool failed = false;
    int locked = -1;
    auto lockBand = [&](int y, bool take) {
        if (crop) {
            for (int x = rect.left(); x <= rect.right(); x += 512)
                take ? image->lock(x, y) : image->unlock(x, y);
        } else {
            take ? image->lockRow(y) : image->unlockRow(y);
        }
    };
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        if (progress) {
            progress->setValue(y);
            if (progress->canceled())
                break;
        }
        if (locked < 0 || (y & 511) == 0) {
            lockBand(y, true);
            locked = y;
        }
        copyFromImage(image, row.data(), rect.left(), y, rect.width(), pixelBytes);
        if (((y + 1) & 511) == 0 || y == rect.bottom()) {
            lockBand(locked, false);
            locked = -1;
            image->cleanCache();
        }
        if (eightBit && image->format != ZqImageFormat8) {
            // Through the image's own colour conversion, at 8 bits.
            ZqImage band(rect.width(), 1, image->format, ZqColor(0, 0, 0, 0));
            if (uchar* p = band.data(0, 0, true))
                std::memcpy(p, row.data(), size_t(rect.width()) * size_t(pixelBytes));
            const QImage q = band.toQImage().convertToFormat(QImage::Format_RGBA8888);
            std::memcpy(row.data(), q.constBits(), size_t(rect.width()) * 4u);
            ZqImage eight(1, 1, ZqImageFormat8, ZqColor(0, 0, 0, 0));
            if (writeAlpha)
                eight.RGBAtoRGBAmul(row.data(), rect.width());
            else
                eight.RGBAtoRGBmul(row.data(), rect.width(), nullptr);
        } else if (writeAlpha) {
            image->RGBAtoRGBAmul(row.data(), rect.width());
        } else {
            image->RGBAtoRGBmul(row.data(), rect.width(), nullptr);
        }
        if (TIFFWriteScanline(tif, row.data(), quint32(y - rect.top()), 0) != 1 || writeFailed) {
            failed = true;
            break;
        }
    }
    if (locked >= 0)
        lockBand(locked, false);
    if (!failed)
        writeExifDirectories(device);
    TIFFClose(tif);
    tiffHandle = nullptr;
    if (failed || writeFailed || !libraryError.isEmpty())
        return saveAborted(progress, tr("The TIFF file could not be written: %1")
                                         .arg(libraryError.isEmpty() ? QString::fromLocal8Bit(deviceError(device))
                                                                     : libraryError));
    return true;
}

bool ZqImageReaderWriterTiff::saveTiles(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    auto* tiledImage = qobject_cast<ZqTiledImage*>(image);
    if (!tiledImage)
        return false;
    // Every level goes into the file: one that was never built would be written empty.
    if (!tiledImage->hasPyramid() && tiledImage->levelCount() > 1)
        tiledImage->buildPyramid(nullptr);
    const bool crop = image->saveProperties.map.value(QStringLiteral("crop"), false).toBool();
    int totalTiles = 0;
    for (int l = 0; l < tiledImage->levelCount(); ++l)
        totalTiles += int(tiledImage->level(l)->widthTiles * tiledImage->level(l)->heightTiles);
    if (progress)
        progress->setMaximum(totalTiles);
    QRect rect;
    // Tiles are written at their places in the whole image, so the first
    // directory must describe the whole image too.
    saveHeader(device, false, rect);
    Q_UNUSED(crop);
    if (!tiffHandle)
        return saveAborted(progress, tr("The TIFF file could not be created: %1").arg(libraryError));
    TIFF* tif = tiffHandle;
    const ZqImageProperties& options = image->saveProperties;
    int quality = 0;
    const bool hasQuality = optionInt(options, "quality", &quality);
    auto setTileTags = [&] {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, 512);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, 512);
        if (compression == CompressionJpeg && hasQuality) {
            TIFFSetField(tif, TIFFTAG_JPEGQUALITY, quality);
            const int s = quality >= 90 ? 1 : 2;
            TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, s, s);
        }
        if (compression == CompressionWebp && hasQuality) {
            if (quality >= 100) {
                TIFFSetField(tif, TIFFTAG_WEBP_LOSSLESS, 1);
                // The exact mode keeps the colour of transparent pixels (pseudo-tag of newer libtiff).
                if (TIFFFindField(tif, 65571, TIFF_ANY))
                    TIFFSetField(tif, 65571, quality != 100 ? 1 : 0);
            } else {
                TIFFSetField(tif, TIFFTAG_WEBP_LEVEL, quality);
            }
        }
    };
    setTileTags();

    const int channelBytes = int(image->format);
    const int outSamples = writeAlpha ? 4 : 3;
    const qint64 tileBufferBytes = qint64(channelBytes) * 1048576;
    ZqResourceStack<QByteArray> pool;
    QMutex writeMutex;
    std::atomic<bool> cancel{false};
    std::atomic<int> cacheCounter{100};
    std::atomic<int> levelDone{0};
    int tilesWritten = 0;
    const bool parallel = compression == CompressionDeflate || compression == CompressionJpeg
        || compression == CompressionWebp || compression == CompressionJxl;

    auto tileAborted = [&](const QString& message) {
        cancel = true;
        QMutexLocker locker(&writeMutex);
        if (errorString().isEmpty())
            fail(message);
    };

    for (int l = 0; l < tiledImage->levelCount() && !cancel; ++l) {
        const ZqImageTileLevel* level = tiledImage->level(l);
        if (l > 0) {
            TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, level->width);
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, level->height);
            TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
            setTiffFormat();
            TIFFSetField(tif, TIFFTAG_COMPRESSION, tiffCompression(compression));
            TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
            setTileTags();
        }
        const int across = int(level->widthTiles);
        const int down = int(level->heightTiles);
        auto fetch = [&](int column, int row) {
            ZqImageTile* tile = tiledImage->getTile(int(level->firstTile) + row * across + column);
            tiledImage->loadTile(tile, true, false, false);
            return tile;
        };
        if (!parallel) {
            PooledBuffer buffer(pool, tileBufferBytes);
            for (int row = 0; row < down && !cancel; ++row) {
                for (int column = 0; column < across && !cancel; ++column) {
                    if (progress) {
                        progress->step();
                        if (progress->canceled())
                            cancel = true;
                    }
                    ZqImageTile* tile = fetch(column, row);
                    if (tile->buffer.load())
                        std::memcpy(buffer.data(), tile->buffer.load(), size_t(tileBufferBytes));
                    else
                        std::memset(buffer.data(), 0, size_t(tileBufferBytes));
                    tile->decRef();
                    if (writeAlpha)
                        image->RGBAtoRGBAmul(buffer.data(), 512 * 512);
                    else
                        image->RGBAtoRGBmul(buffer.data(), 512 * 512, nullptr);
                    if (TIFFWriteTile(tif, buffer.data(), quint32(column * 512), quint32(row * 512), 0, 0) < 0
                        || writeFailed) {
                        tileAborted(tr("The TIFF file could not be written: %1").arg(libraryError));
                        if (progress)
                            progress->reportError(errorString());
                    }
                }
                image->cleanCache();
            }
        } else {
            QList<QPoint> positions;
            for (int row = 0; row < down; ++row)
                for (int column = 0; column < across; ++column)
                    positions.append(QPoint(column, row));
            levelDone = 0;
            auto writeTile = [&](const QPoint& position) {
                if (cancel)
                    return;
                ZqImageTile* tile = fetch(position.x(), position.y());
                QByteArray payload;
                if (compression == CompressionDeflate) {
                    PooledBuffer pixels(pool, tileBufferBytes);
                    if (tile->buffer.load()) {
                        if (writeAlpha)
                            image->RGBAtoRGBAmul(tile->buffer.load(), 512 * 512, pixels.data());
                        else
                            image->RGBAtoRGBmul(tile->buffer.load(), 512 * 512, pixels.data());
                    } else {
                        std::memset(pixels.data(), 0, size_t(tileBufferBytes));
                    }
                    const uLong inputBytes = uLong(channelBytes) * uLong(outSamples) * 262144u;
                    uLongf packed = compressBound(inputBytes);
                    PooledBuffer deflated(pool, qint64(packed));
                    if (compress(deflated.data(), &packed, pixels.data(), inputBytes) == Z_OK)
                        payload = QByteArray(deflated.buffer->constData(), qsizetype(packed));
                } else {
                    QSharedPointer<ZqImage> single = tiledImage->tileToZqImage(tile);
                    single->saveProperties.map.insert(QStringLiteral("nometadata"), 1);
                    for (const char* key : {"quality", "effort"})
                        if (options.map.contains(QLatin1String(key)))
                            single->saveProperties.map.insert(QLatin1String(key),
                                                              options.map.value(QLatin1String(key)));
                    const char* extension = compression == CompressionJpeg ? "jpg"
                        : compression == CompressionWebp                   ? "webp"
                                                                           : "jxl";
                    std::unique_ptr<ZqImageReaderWriter> writer(
                        ZqImageReaderWriter::factory(single.data(), QLatin1String(extension)));
                    if (!writer) {
                        tile->decRef();
                        tileAborted(tr("TIFF files with %1 compression cannot be written here.")
                                        .arg(QString::fromLatin1(extension).toUpper()));
                        return;
                    }
                    QBuffer stream(&payload);
                    stream.open(QIODevice::WriteOnly);
                    if (!writer->save(&stream, nullptr))
                        payload.clear();
                }
                tile->decRef();
                if (payload.isEmpty()) {
                    qDebug() << "Unknown compression method!";
                    tileAborted(tr("A tile of the TIFF file could not be compressed."));
                } else {
                    QMutexLocker locker(&writeMutex);
                    if (!cancel) {
                        const quint32 number =
                            TIFFComputeTile(tif, quint32(position.x() * 512), quint32(position.y() * 512), 0, 0);
                        if (TIFFWriteRawTile(tif, number, payload.data(), payload.size()) < 0 || writeFailed) {
                            qDebug() << "Saving TIFF Tile - Error: " << libraryError;
                            cancel = true;
                            fail(tr("The TIFF file could not be written: %1").arg(libraryError));
                        }
                    }
                }
                ++levelDone;
                if (--cacheCounter <= 0) {
                    cacheCounter = 100;
                    image->cleanCache();
                }
            };
            QFuture<void> job = QtConcurrent::map(&zqImageThreadPool, positions, writeTile);
            waitForJob(job, [&] {
                if (progress) {
                    progress->setValue(levelDone + tilesWritten);
                    if (progress->canceled())
                        cancel = true;
                }
            });
            tilesWritten += int(positions.size());
            if (cancel && progress && !errorString().isEmpty()) {
                progress->reportError(errorString());
                progress->setCanceled(true);
            }
        }
        if (cancel)
            break;
        if (l == 0)
            writeExifDirectories(device);
        if (!TIFFWriteDirectory(tif) || writeFailed) {
            tileAborted(tr("The TIFF file could not be written: %1").arg(libraryError));
            break;
        }
        TIFFFlush(tif);
    }
    TIFFClose(tif);
    tiffHandle = nullptr;
    if (!cancel && (writeFailed || !libraryError.isEmpty()))
        fail(tr("The TIFF file could not be written: %1").arg(libraryError));
    if (!errorString().isEmpty()) {
        if (progress)
            progress->reportError(errorString());
        return false;
    }
    return !cancel;
}
