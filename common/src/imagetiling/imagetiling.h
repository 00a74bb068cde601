#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "zqprogress.h"

class VsrPanorama;
class ZqFileList;
class ZqImage;

using TilePlaceholders = QMap<QChar, QVariant>;

// Replaces every "%k" in name by the hashed tile name: the MD5 of
// "projectId|nodeId|%c|%l|%x|%y|" (expanded with the placeholders) in base 32.
// The tour player computes the same name, so the key text is part of the output.
void hashedTilename(const QString& projectId, const QString& nodeId, const TilePlaceholders& placeholders,
                    QString& name);

// Writes the multiresolution tile pyramid of one node image or floor plan:
// configure the fields, probe what is on disk, run one driver, list the files.
// Levels are widest first; the level number in names counts from the smallest.
// The tiles of one level are cut in parallel on the image library's pool.
class ImageTiling
{
public:
    ImageTiling();
    ImageTiling(const ImageTiling&) = delete;
    ImageTiling& operator=(const ImageTiling&) = delete;
    virtual ~ImageTiling();

    // File names, probing and the file list.
    QString getTileFilename(const TilePlaceholders& placeholders) const;
    static void cubeFaceToMap(TilePlaceholders& placeholders, int face);
    bool probeAllImageFiles(const QDateTime& sourceTime, bool quickCheck);
    bool probeCubeFaceImageFiles(const QDateTime& sourceTime, int face, bool quickCheck);
    bool probeImageFiles(int levelIndex, TilePlaceholders placeholders, const QDateTime& sourceTime, int columnOffset,
                         int rowOffset);
    int getPreviewWidth() const;
    bool generateFileList(int levelBase);
    void generateCubeFaceFileList(int face, int levelBase);

    // Colour conversion of the tiles.
    void clearColorTransformation();
    bool setTargetProfile(QSharedPointer<ZqImage> image, const QByteArray& target);

    // Cuts one level into tiles and writes them; blocks until the level is done.
    // neighbours: the six faces of the level for cube borders, or null.
    void tileImage(QSharedPointer<ZqImage> image, int quality, const TilePlaceholders& placeholders,
                   QSharedPointer<ZqProgress> progress, int levelIndex, QSharedPointer<ZqImage>* neighbours,
                   int faceIndex, int columnOffset, int rowOffset);

    // Drivers: every level from the largest to the smallest.
    void tileCubic(QSharedPointer<ZqProgress> progress, QSharedPointer<ZqProgress> levelProgress);
    void tileFlat(QSharedPointer<ZqImage> image, QSharedPointer<ZqProgress> progress,
                  QSharedPointer<ZqProgress> levelProgress, bool retileAll, int faceNumber);
    void createCubePreview(QSharedPointer<ZqProgress> progress, QSharedPointer<ZqProgress> levelProgress);

    bool isEmbedded(int index) const;
    bool isCached(int index) const;
    bool isDecoded(int index) const;

    // Files that could not be written, also after the retry (thread-safe).
    QStringList failedFiles() const;

    QSharedPointer<VsrPanorama> panorama;
    int panoType = 2;
    QString projectId;
    QString nodeId;
    QString filenamePattern;
    ZqFileList* fileList = nullptr;
    QString fileGroup;
    QList<QSize> levels;
    int embeddedLevels = 0;
    int cachedLevels = 1;
    int decodedLevels = 1;
    int tileSize = -1;
    int quality = 5;
    int overlap = 1;
    QColor padColor;
    int outputProfile = 0;
    bool mapTiles = false;
    int preview = 0;
    int previewResolution = 4;
    int previewQuality = 25;
    QByteArray targetProfile;
    void* sourceCmsProfile = nullptr;
    void* targetCmsProfile = nullptr;
    void* colorTransform = nullptr;

private:
    int faceCount() const;
    TilePlaceholders previewPlaceholders() const;
    QString groupFor(const TilePlaceholders& placeholders) const;
    void writeTile(const QSharedPointer<ZqImage>& image, int x, int y, int quality, const TilePlaceholders& placeholders,
                   QSharedPointer<ZqImage>* neighbours, int faceIndex, int columnOffset, int rowOffset,
                   bool convert, bool wrap);

    mutable QMutex failedMutex;
    QStringList failed;
};
