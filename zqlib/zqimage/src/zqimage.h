#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <functional>

#include <opencv2/core.hpp>

#include "zqcolor.h"
#include "zqimagemetadata.h"
#include "zqimageproperties.h"
#include "zqmatrix3d.h"
#include "zqoutputprofile.h"
#include "zqprogress.h"
#include "zqrect.h"
#include "zqresample.h"
#include "zqtilestate.h"

// Width of one channel in bytes; every image has four channels (R, G, B, A).
enum ZqImageFormat { ZqImageFormat8 = 1, ZqImageFormat16 = 2, ZqImageFormatFloat = 4 };

// Pixel buffer shared by the images made from one another with clone(). There is
// no copy-on-write: sharing images see each other's writes. The count is plain,
// so cloning and clearing images of one buffer happens in one thread.
struct ZqImageData
{
    int refCount = 1;
    uchar* buffer = nullptr;
};


// Default resampling kernel number of new images (setupDefaults reads it).
extern int pDefaultFilterType;

class QWidget;
class ZqImage;
using ZqImagePtr = QSharedPointer<ZqImage>;

// RGBA raster with 8-bit, 16-bit or float channels in one contiguous buffer.
// 8- and 16-bit values are gamma-encoded, float values linear; colours are
// straight, never premultiplied. The lock, tile and cache operations do nothing
// here: they exist so that code written for tiled images runs on plain ones.
// A plain image holds fewer than 2^31 pixels and a buffer below 4 GiB.
class ZqImage : public QObject
{
    Q_OBJECT
public:
    ZqImage();
    explicit ZqImage(const QImage& image);
    ZqImage(int width, int height, ZqImageFormat format, ZqColor fill);
    ZqImage(const ZqImage& other);
    ZqImage& operator=(const ZqImage& other);
    ~ZqImage() override;

    // Shares other's pixels (no copy); ICC bytes and metadata stay this image's.
    void clone(const ZqImage& other);
    // As above, and takes over the ICC bytes too.
    void clone(QSharedPointer<ZqImage> other);
    void copyImageProfileData(QSharedPointer<ZqImage> other);
    void copyImageProfileData(const ZqImage* other);
    QByteArray iccProfile() const { return profileData; }

    void initDefault();
    static void setupDefaults();
    void setDefaultFilter(FilterType type);
    void fillGamma();
    // Builds the gamma table when it is missing.
    void ensureGamma();

    // Makes a new image of the same kind as `kind` (tiled or plain), not initialised.
    static QSharedPointer<ZqImage> createSameKind(const ZqImage* kind);
    // The tiled image registers how it is made, so that operations that need an
    // intermediate or a result of the caller's kind can make one.
    static void setTiledImageFactory(std::function<QSharedPointer<ZqImage>()> factory);
    static QSharedPointer<ZqImage> createTiledImage();

    // File types, their names and size limits (extensions are lower case).
    static QStringList imageFileExtentions();
    static QStringList imageFileWebExtentions();
    static QString imageFileFilterExtentions(bool web);
    static QString imageFileFilter(bool web);
    static QString imageFileFilterWebSvg();
    static QString imageFileLoslessExtentions();
    static QString imageFileFormatName(const QString& extension);
    static QSize maxImageSize(const QString& extension);
    static QString imageSizeError(QSize size, const QString& extension);
    static QString imageSizeWarning(QSize size, const QString& extension);
    static QSize getImageSize(const QString& fileName);

    // Metadata blocks and colour profiles.
    void copyMetaData(const ZqImage* other);
    void copyMetaData(QSharedPointer<ZqImage> other);
    void decodeExif(const QByteArray& exif);
    QByteArray encodeExif();
    QByteArray getJpegThumb(QSize size, int maxBytes);
    void decodeXmp(const QByteArray& packet);
    QByteArray encodeXmp(bool keepExisting);
    void testForAdobeRGB();
    static QByteArray getIccProfile(const QString& name);
    static QByteArray getIccProfile(OutputProfile profile);
    static QString iccProfileDescription(const QByteArray& profile);
    QString iccProfileDescription();
    static QByteArray getScreenIccProfile(QWidget* widget);
    // The candidate when it is a usable ICC profile, else empty (with a debug message when not empty).
    static QByteArray validScreenProfile(const QByteArray& candidate);
    // Makes the pixels transparent outside the inscribed ellipse, fading over border pixels inside it.
    void maskCircle(float border);

    // Plain (non-virtual) pixel operations. The PreLocked reads convert like
    // pixel and pixelGamma (transparent black outside) but take no lock.
    ZqColor pixelPreLocked(int x, int y);
    ZqColor pixelGammaPreLocked(int x, int y);
    void setPixelGammaPreLocked(int x, int y, float r, float g, float b, float a);
    void boxBlur(int radius, QSharedPointer<ZqProgress> progress);

    // Row converters on raw buffers of n pixels of this image's channel width.
    void RGBtoRGBA(void* p, int n) const;
    void RGBAtoRGB(void* p, int n) const;
    void RGBAtoRGBAmul(void* src, int n, void* dst = nullptr) const;
    void RGBAtoRGBmul(void* src, int n, void* dst) const;
    void RGBAmulToRGBA(void* p, int n) const;
    void RGBAinv(void* p, int n) const;
    void RGBASwapByte(void* p, int n) const;

    // Virtual interface; the tiled image overrides what it must (see its class).
    virtual void clearData();
    virtual void clear();
    virtual bool init(int width, int height, ZqImageFormat format, ZqColor fill);
    virtual bool isActive();
    virtual int width();
    virtual int height();
    virtual uchar* data(unsigned x, unsigned y, bool forWriting);
    virtual bool load(const QString& fileName, QSharedPointer<ZqProgress> progress);
    virtual bool loadMeta(const QString& fileName);
    virtual bool save(const QString& fileName, QSharedPointer<ZqProgress> progress);
    virtual QDateTime loadFileLastModified();
    virtual QDateTime lastModified();
    virtual void setLastModified(QDateTime time);
    virtual bool isFileModified();
    virtual bool isPartialEquirect();
    virtual QImage thumb();
    virtual void setThumb(QImage image);
    virtual void applyLevels(QSharedPointer<ZqImage> target, int black, float gamma, int white, ZqColor balance);
    virtual void applySharpening(QSharedPointer<ZqImage> target, float amount);
    virtual void applyGaussianBlur(QSharedPointer<ZqImage> target, float radius, QSharedPointer<ZqProgress> progress);
    virtual void applyUnsharpMask(QSharedPointer<ZqImage> target, float amount, float radius, float threshold);
    virtual void applyUnsharpMask_nothread(QSharedPointer<ZqImage> target, float amount, float radius, float threshold);
    virtual void createCircleBlurCover(QSharedPointer<ZqImage> cover, QSharedPointer<ZqProgress> progress);
    virtual void getHistogram(unsigned (&histogram)[4][256]);
    virtual QSharedPointer<ZqImage> getSubImage(int x, int y, unsigned width, unsigned height, ZqColor fill);
    virtual QSharedPointer<ZqImage> getSubImage(QRect rect);
    virtual void fromQImage(QImage image, ZqImageFormat format);
    virtual QImage toQImage();
    virtual QImage toQImageCms(QByteArray targetProfile);
    virtual cv::Mat toMat(int type);
    virtual void insertImage(int x, int y, QSharedPointer<ZqImage> source, bool turn, bool mirror);
    virtual void fill(ZqColor color);
    virtual uchar* scanLine(int y);
    virtual void copyNewFrom(QSharedPointer<ZqImage> source, int x, int y, int width, int height, bool turn,
                             bool mirror);
    virtual void copyFrom(QSharedPointer<ZqImage> source, int sx, int sy, int width, int height, int dx, int dy);
    virtual QRgb pixelRgb(int x, int y);
    virtual ZqColor pixel(int x, int y);
    virtual void setPixel(int x, int y, float r, float g, float b, float a);
    virtual void setPixelPreLocked(int x, int y, ZqColor color);
    virtual void setPixelPreLocked(int x, int y, float r, float g, float b, float a);
    virtual ZqImage rot180();
    virtual void setPixelGamma(int x, int y, float r, float g, float b, float a);
    virtual ZqColor pixelGamma(int x, int y);
    virtual ZqColor pixelFiltered(float x, float y, bool normaliseByTotal);
    virtual ZqColor filter(int x, int y, int nx, int ny, float* wx, float* wy, bool normaliseByTotal,
                           ZqRect* heldRect);
    virtual ZqColor filterXYPreLocked(int x, int y, int nx, int ny, float* weights);
    virtual void blendPixel(int x, int y, float r, float g, float b, float a);
    virtual void blendPixelPreLocked(int x, int y, float r, float g, float b, float a);
    virtual void lockRow(int y);
    virtual void unlockRow(int y);
    virtual void lockColumn(int x);
    virtual void unlockColumn(int x);
    virtual void lock(int x, int y);
    virtual void unlock(int x, int y);
    virtual void lockRect(const QRect& rect);
    virtual void lockRect(const ZqRect& rect);
    virtual void lockRect(int x1, int y1, int x2, int y2);
    virtual void unlockRect(const QRect& rect);
    virtual void unlockRect(const ZqRect& rect);
    virtual void unlockRect(int x1, int y1, int x2, int y2);
    virtual void lockRectDiff(ZqRect held, ZqRect wanted);
    virtual void markUpdateRow(int y);
    virtual void markUpdateLevelRow(int level, int y);
    virtual void setAllTilesState(ZqTileState state);
    virtual void setRowTilesState(int y, ZqTileState state);
    virtual void showRefCount();
    virtual int widthTiles();
    virtual int heightTiles();
    virtual int tileCount();
    virtual void cleanCache();
    virtual bool scaled(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, QSize size);
    virtual bool scaled(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, unsigned width,
                        unsigned height);
    virtual bool scaled_nothread(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress,
                                 unsigned width, unsigned height);
    virtual bool scaleImage(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, unsigned width,
                            unsigned height);
    virtual bool fastScaled(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, unsigned width,
                            unsigned height);
    virtual bool fromData(QByteArray* bytes, QSharedPointer<ZqProgress> progress);
    virtual bool combineImagesGamma(QList<QSharedPointer<ZqImage>> images, QSharedPointer<ZqProgress> progress);
    virtual bool transform(QSharedPointer<ZqImage> source, ZqMatrix3d<float> matrix,
                           QSharedPointer<ZqProgress> progress, bool filtered);
    virtual QRect getCropEstimate();
    virtual bool convertToIccProfile(QByteArray profile);
    virtual QSharedPointer<ZqImage> rotate(int quarterTurns, QSharedPointer<ZqProgress> progress);
    virtual int orientation();
    virtual bool buildPyramid(QSharedPointer<ZqProgress> progress);
    virtual bool hasPyramid();
    // Why part of the pixels cannot be trusted (a tile the swap file did not give
    // back); empty while all can. Saves and remaps that read the image fail with it.
    virtual QString pixelError();

protected:
    // Beyond the shared slots: what the tiled image does its own way.
    // The picture an EXIF thumbnail is made from (the coarsest level of a tiled image).
    virtual QImage thumbnailSource();
    // Applies a Little CMS transform to all pixels in place (tile by tile on a tiled image).
    virtual void transformPixels(void* transform);

public:
    // Fields, in this order; readers and writers reach them directly.
    int imageWidth = 0;
    int imageHeight = 0;
    ZqImageFormat format = ZqImageFormat8;
    ZqImageData* imageData = nullptr;
    ZqFilterFunction filterFunction = nullptr;
    float filterSupport = 2.0f;
    int loadState = 0;
    bool inactive = false;
    QDateTime fileTime;
    QDateTime modifiedTime;
    QImage thumbnail;
    QString fileFormat;
    QString fileName;
    QMap<QString, QString> textEntries;
    ZqImageProperties saveProperties;
    float* gammaTable = nullptr;
    QSharedPointer<ZqImageMetadata> metadata;
    QByteArray profileData;

protected:
    // The plain conversions behind setPixel and pixel, shared by the PreLocked forms.
    void storePixel(uchar* p, float r, float g, float b, float a, bool gamma = false) const;
    // First step of every init: size, format, load state and ICC bytes.
    void initFields(int width, int height, ZqImageFormat format);
    ZqColor loadPixel(const uchar* p) const;
    ZqColor loadPixelGamma(const uchar* p) const;
};

Q_DECLARE_METATYPE(ZqImage)
