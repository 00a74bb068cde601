#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "zqimage.h"
#include "zqprogress.h"
#include "zqtilestate.h"

class QFile;
class QIODevice;
class ZqImageTile;
class ZqBuildPyramidTaskQueue;
class ZqImageReaderWriter;

// Serialises folder creation of every image save.
extern QMutex zqimageCreatePathMutex;

// Big-endian byte forms used by Photoshop resource blocks and the PSD/PSB writer.
QByteArray baInt16(short value);
QByteArray baInt32(int value);
QByteArray baInt64(long long value);
int readBaInt32(const QByteArray& data, int pos);
// One image-resource block with an empty name, padded to even length.
QByteArray generateImgResource(short id, const QByteArray& data);

// One image file format as the registry knows it. The formats of the program
// are known from the start (names, extensions, first bytes); a reader/writer
// plugs in by registering a creator under the format's key.
struct ZqImageFileFormat
{
    using Creator = std::function<ZqImageReaderWriter*(ZqImage* image, const QString& extension)>;

    QString key;
    QStringList extensions;
    QString displayName;
    QList<QByteArray> signatures; // first bytes that identify data in memory
    bool offered = true;          // part of the lists the file dialogs show
    Creator create;
    std::function<QString()> libraryVersion;
};

// Base of every image reader/writer. A reader sizes the image with initImage,
// writes rows while the image is active, feeds the pyramid queue of a tiled
// image and returns isActive(). Failures are return values; the reason is kept
// as text on the reader/writer (errorString), logged and added to the progress
// object's errors. A reader that delivers tiles later stays alive (keep()
// true), owned by the tiled image.
class ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriter(ZqImage* image);
    ZqImageReaderWriter(const ZqImageReaderWriter&) = delete;
    ZqImageReaderWriter& operator=(const ZqImageReaderWriter&) = delete;

    virtual void createPyramidTask();
    virtual void removePyramidTask(QSharedPointer<ZqProgress> progress);
    virtual ~ZqImageReaderWriter();
    virtual QString formatName();
    virtual bool load(QIODevice* device, QSharedPointer<ZqProgress> progress);
    virtual bool loadMeta(QIODevice* device);
    virtual bool save(QIODevice* device, QSharedPointer<ZqProgress> progress);
    virtual bool load(const QString& fileName, QSharedPointer<ZqProgress> progress);
    virtual bool loadMeta(const QString& fileName);
    virtual bool save(const QString& fileName, QSharedPointer<ZqProgress> progress);
    virtual bool readTile(ZqImageTile* tile);
    virtual bool readTileRow(unsigned int y);
    virtual bool openFileRead(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly);
    virtual void closeFile();
    virtual bool keep();
    // Codecs that read pixels and metadata in one pass implement loadIntern;
    // load and loadMeta of the base call it (metadata only: the file's size
    // and metadata, then load state 1). The base reads nothing.
    virtual bool loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly);

    // Why the last load or save failed, or what was wrong with a file that still
    // loaded; empty after a clean run. Each reader/writer keeps its own text, so
    // images loading at once on several threads do not mix their messages.
    QString errorString() const;

    // Sizes the target before pixels are written; false stops the reader.
    bool initImage(int width, int height, ZqImageFormat format);
    void setAllTileState(ZqTileState state);
    void setLevelTileState(int level, ZqTileState state);
    void generateThumbImage();
    void decodeImageResources(const QByteArray& data);
    QByteArray encodeImageResources(bool thumbnailOnly);

    // A new reader/writer for the extension (compared as given), owned by the caller; null when none.
    static ZqImageReaderWriter* factory(ZqImage* image, const QString& extension);
    // The reader/writer for data that starts with a known signature; null when none.
    static ZqImageReaderWriter* factoryForData(ZqImage* image, const QByteArray& firstBytes);
    static QStringList libVersions();

    // Registers a format or plugs a creator into a known one (same key). Returns true.
    static bool registerFormat(const ZqImageFileFormat& format);
    static void unregisterFormat(const QString& key);
    static QList<ZqImageFileFormat> formats();
    static ZqImageFileFormat formatByKey(const QString& key);

    // What the tiled image provides to the reading protocol: a pyramid queue
    // for a tiled target (null otherwise), waiting for and ending it, marking
    // the pyramid ready with its thumbnail, and the tile states of one level.
    struct PyramidSupport
    {
        std::function<ZqBuildPyramidTaskQueue*(ZqImage* image)> createQueue;
        std::function<void(ZqBuildPyramidTaskQueue* queue, QSharedPointer<ZqProgress> progress)> finishQueue;
        std::function<void(ZqImage* image, bool queueFinished)> pyramidFinished;
        std::function<void(ZqImage* image, int level, ZqTileState state)> setLevelTileState;
    };
    static void setPyramidSupport(const PyramidSupport& support);

    ZqBuildPyramidTaskQueue* pyramidTaskQueue = nullptr;
    ZqImage* image = nullptr;
    QFile* file = nullptr;

protected:
    // Starts a load or save with no error text.
    void clearError();
    // Logs the message and keeps it as the error text unless one is kept
    // already (the first failure is the cause); adds it to the progress
    // object's errors when there is one. Safe from worker threads. Returns false.
    bool fail(const QString& message, QSharedPointer<ZqProgress> progress = nullptr);
    // The message for a file of width x height pixels whose size initImage refused:
    // an image without a size could not be made at all, a sized one has another size
    // or channel width (otherSize, worded by the format).
    QString sizeRefusal(int width, int height, const QString& otherSize) const;

    // The band rhythm of readers: lockReadBand takes the 512-row band of row y
    // and marks its tiles as being filled; releaseReadBand marks them filled,
    // releases the band, trims the tile store and, when toPyramid is set, hands
    // the band to the pyramid task. Writers take bands with image->lockRow and
    // give them back with releaseWriteBand (no tile states change).
    void lockReadBand(int y);
    // Row y of the image to and from a buffer of its pixels, one 512-pixel tile
    // piece at a time; a piece without memory is skipped (zeros when reading).
    static void putRow(ZqImage* image, int y, const uchar* row);
    static void getRow(ZqImage* image, int y, uchar* row);
    void releaseReadBand(int y, bool toPyramid = true);
    void releaseWriteBand(int y);

private:
    mutable QMutex errorMutex;
    QString error;
};
