#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QSharedPointer>

#include "thumbnails/thumbnailproperty.h"
#include "config/keywords/vsrinputmaps.h"
#include "zqimage.h"
#include "zqmatrix3d.h"
#include "zqpantiltfov.h"
#include "zqprogress.h"
#include "remap/zqremapparameter.h"

class MrxRemap;

// Pixels of one tour node: one projected image (a second one for the other eye
// of a stereo pair) or six cube faces per eye, with the cube cache made from a
// single image and the overlap faces of the tile writer. Offers the remaps,
// cube layouts and view limits of the panorama. It has no lock of its own: the
// node serialises the lifecycle operations.
class VsrPanorama : public QObject
{
    Q_OBJECT
public:
    // Result codes of the remap entry points.
    enum RemapResult {
        RemapOk = 0,
        RemapNoProjection = 2,
        RemapCanceled = 10,
        RemapFaceMissing = 12,
        RemapNoSource = 99,
        RemapNoVideoFrame = 700,
        RemapEmptyDestination = 1001,
        RemapPixelsLost = 1002,
    };

    VsrPanorama();
    ~VsrPanorama() override;

    PanoType panoType() const { return m_panoType; }
    ThumbnailType mapType() const { return m_mapType; }
    void setPanoType(const PanoType& type);
    void setMapType(const ThumbnailType& type);
    bool panoIsSingleImage() const;
    bool isEmpty() const;
    QSharedPointer<ZqImage> metadataImage() const;
    ZqImageFormat format() const;
    int state() const;
    bool isComplete() const;
    void clear();
    void unload();
    void unloadCubeCache();
    void buildPyramid(QSharedPointer<ZqProgress> progress);
    bool isFileModified() const;
    QDateTime maxFileModified() const;

    // Remap entry points; results are RemapResult codes.
    int remapPanoramaNew(QSharedPointer<ZqProgress> progress, ZqRemapParameter parameter);
    int remapEquiToCube(QSharedPointer<ZqProgress> progress, int size, float pitch, float roll);
    int remapCubeToEqui(QSharedPointer<ZqProgress> progress, int width, float pitch, float roll);
    // Runs a prepared engine on one worker per processor thread, polling in
    // 10 ms waits; cancellation comes from the progress. False when pixels of a
    // source or destination were lost on the way (the reason is on the progress).
    static bool executeRempapping(QSharedPointer<ZqProgress> progress, MrxRemap& remap);
    // Writes a flat image, seen as a rectilinear view, into the panorama.
    int insertImage(QSharedPointer<ZqProgress> progress, ZqRemapParameter parameter, QSharedPointer<ZqImage> image);

    // Moves a view into what the node's limits and the image allow.
    void checkLimits(ZqPanTiltFov* view, ZqPanTiltFov min, ZqPanTiltFov max, double aspect, bool fit) const;
    void checkLimitsOnePass(ZqPanTiltFov* view, ZqPanTiltFov min, ZqPanTiltFov max, double aspect, bool fit) const;

    // Cube faces with an overlap margin for the tile writer.
    int remapCubeOverlap(QSharedPointer<ZqProgress> progress, int size, float fov);
    int remapPanorama(QSharedPointer<ZqProgress> progress, Projection projection, QSharedPointer<ZqImage> destination,
                      bool filter, ZqMatrix3d<float> matrix, float fov, bool secondImageSet);

    // Cube layouts.
    void decodeCube(ThumbnailType type, QSharedPointer<ZqImage> source);
    void encodeCube(QSharedPointer<ZqImage> target, ThumbnailType type, QColor background);
    void decodeVCross(QSharedPointer<ZqImage> source);
    void decodeHCross(QSharedPointer<ZqImage> source);
    void decodeVTee(QSharedPointer<ZqImage> source);
    void decodeHTee(QSharedPointer<ZqImage> source);
    void decodeHStrip(QSharedPointer<ZqImage> source, bool pairInOrder);
    void decodeVStrip(QSharedPointer<ZqImage> source, bool pairInOrder);
    void decodeStripVR(QSharedPointer<ZqImage> source, bool pairInOrder);
    void decode3x2(QSharedPointer<ZqImage> source, int gap);
    void encodeVCross(QSharedPointer<ZqImage> target, QColor background);
    void encodeHCross(QSharedPointer<ZqImage> target, QColor background);
    void encodeVTee(QSharedPointer<ZqImage> target, QColor background);
    void encodeHTee(QSharedPointer<ZqImage> target, QColor background);
    void encodeHStrip(QSharedPointer<ZqImage> target, bool pairInOrder);
    void encodeVStrip(QSharedPointer<ZqImage> target, bool pairInOrder);
    void encodeStripVR(QSharedPointer<ZqImage> target, bool pairInOrder);
    void encode3x2(QSharedPointer<ZqImage> target, int gap);
    void decodeStereoEqui(QSharedPointer<ZqImage> source, bool pairInOrder);
    void decodeStereoVr180(QSharedPointer<ZqImage> source, bool pairInOrder);
    void encodeStereoEqui(QSharedPointer<ZqImage> target, bool pairInOrder);

    // A new empty image of the kind the panorama holds (tiled when available).
    static QSharedPointer<ZqImage> newImage();

    // Patches were laid into the images (the node's patched flag).
    bool modified = false;
    // A load of the node is pending or finishing.
    bool loading = false;
    double hfov = 360.0;
    bool imageLoaded = false;
    bool loadComplete = false;
    bool stereo = false;
    bool stereoPairInOrder = false;
    bool unloaded = false;
    QSharedPointer<ZqImage> image;
    QSharedPointer<ZqImage> image2;
    QSharedPointer<ZqImage> cubeFaces[12];
    QSharedPointer<ZqImage> overlapFaces[12];
    QByteArray faceData[12];
    QDateTime cubeCacheTime;
    float cubeCachePitch = 0.0f;
    float cubeCacheRoll = 0.0f;

signals:
    void imageUpdated();
    void imageInvalid();

private:
    // Progress label and start, and the log line, shared by every remap.
    static void beginRemap(QSharedPointer<ZqProgress> progress);
    void splitStereo(QSharedPointer<ZqImage> source, bool pairInOrder, int width, int height, int secondX,
                     int secondY);

    PanoType m_panoType = PanoTypeUnknown;
    ThumbnailType m_mapType = ThumbUnknown;
};

// The process-wide placeholder panorama (six grid faces); never destroyed.
QSharedPointer<VsrPanorama> getHolodeckPano();
void doNeverDelete(VsrPanorama* panorama);
