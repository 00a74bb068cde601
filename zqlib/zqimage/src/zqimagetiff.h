#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>

#include "zqimagereaderwriter.h"
#include "zqresourcestack.h"

struct tiff;
class QIODevice;
class ZqImageTile;

// TIFF and BigTIFF files on libtiff. Reading takes one of five paths chosen
// from the file's layout: libtiff's RGBA rendering for anything unusual,
// scanlines, strips decoded by our own decoders on all cores, tiles, or tiles
// read on demand while the file stays open (the tiled image then owns this
// reader). Writing gives strips of 512 rows, or 512 x 512 tiles with every
// pyramid level as a reduced-resolution directory.
class ZqImageReaderWriterTiff : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterTiff(ZqImage* image);
    ~ZqImageReaderWriterTiff() override;

    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool loadMeta(QIODevice* device) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::loadMeta;
    using ZqImageReaderWriter::save;
    // Pre: the tile's mutex is held by the caller (the tiled image's loadTile).
    bool readTile(ZqImageTile* tile) override;
    bool readTileRow(unsigned int row) override;
    bool openFileRead(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly) override;
    void closeFile() override;
    bool keep() override;

    bool saveStrip(QIODevice* device, QSharedPointer<ZqProgress> progress);
    bool saveTiles(QIODevice* device, QSharedPointer<ZqProgress> progress);
    void saveHeader(QIODevice* device, bool crop, QRect& rect);
    void setTiffFormat();

    bool readAllRows(QSharedPointer<ZqProgress> progress);
    bool readAllTiles(QSharedPointer<ZqProgress> progress);
    bool readCompleteImage(QSharedPointer<ZqProgress> progress);
    bool readAllStrips(QSharedPointer<ZqProgress> progress);
    int readSingleTileData(int directory, int x, int y, QByteArray* buffer);

    enum Compression {
        CompressionNone = 0,
        CompressionDeflate = 1,
        CompressionLzw = 2,
        CompressionPackBits = 3,
        CompressionJpeg = 4,
        CompressionWebp = 5,
        CompressionJxl = 6,
        CompressionOther = 9999
    };
    static int internalCompression(int tiffCompression);
    static int tiffCompression(int internalCode);

    tiff* tiffHandle = nullptr;
    quint16 samplesPerPixel = 0;
    quint32 tileWidth = 0;
    qint32 tileLength = 0;
    quint16 bitsPerSample = 0;
    quint16 photometric = 0;
    quint16 planarConfig = 0;
    quint32 pixelBits = 0;
    quint32 lineBytes = 0;
    quint32 tileBytes = 0;
    quint8 associatedAlpha = 0;
    quint8 writeAlpha = 1;
    ZqResourceStack<QByteArray> bufferPool;
    ZqResourceStack<QFile> filePool;
    quint8 stripAccess = 0;
    quint8 tiled = 0;
    quint8 lazyAccess = 0;
    quint8 lazyAccessPyramid = 0;
    quint8 wholeImageReader = 0;
    QList<QSize> levelSizes;
    int compression = CompressionNone;
    QMutex tiffMutex;
    int predictor = 1;
    int currentDirectory = -1;

private:
    friend struct ZqTiffHandlers;
    bool setDirectory(int directory);
    void noteLibraryError(const QString& message);
    void readMetadata(QIODevice* device);
    void surveyPyramid();
    // Checks the file's claims before anything is sized after them.
    bool checkPlausible(quint32 width, quint32 height);
    // Bytes of one pixel as stored in the file for the decoders of our own.
    int filePixelBytes() const { return int(samplesPerPixel) * int(bitsPerSample / 8); }
    void convertFileRows(uchar* buffer, int pixels);
    bool decodeOwnTile(const QByteArray& raw, int bytes, uchar* out, int outBytes);
    bool ownDecoderFits() const;
    void writeExifDirectories(QIODevice* device);
    bool saveAborted(QSharedPointer<ZqProgress> progress, const QString& message);

    QIODevice* readDevice = nullptr;
    QIODevice* ioDevice = nullptr;
    QString filePath;
    // The last libtiff error of this reader/writer's handles, quoted in its messages.
    QString libraryError;
    QMutex errorMutex;
    bool jpegTables = false;
    bool bigTiffOut = false;
    std::atomic<bool> writeFailed{false};
};
