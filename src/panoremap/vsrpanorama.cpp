#include "panoremap/vsrpanorama.h"

#include <QFileInfo>

#include "zqimagetools.h"
#include "zqtiledimage.h"

namespace {
bool isNonEmpty(const QSharedPointer<ZqImage>& image)
{
    return image && image->width() > 0 && image->height() > 0;
}

// Stops background work (pyramids, thumbnails) still running on an image that is dropped.
void abandon(const QSharedPointer<ZqImage>& image)
{
    if (image)
        image->inactive = true;
}
} // namespace

QSharedPointer<ZqImage> VsrPanorama::newImage()
{
    QSharedPointer<ZqImage> tiled = ZqImage::createTiledImage();
    if (tiled)
        return tiled;
    return QSharedPointer<ZqImage>::create();
}

VsrPanorama::VsrPanorama()
{
    image = newImage();
    image2 = newImage();
    for (auto& face : cubeFaces)
        face = newImage();
}

VsrPanorama::~VsrPanorama() = default;

void VsrPanorama::setPanoType(const PanoType& type)
{
    m_panoType = type;
}

void VsrPanorama::setMapType(const ThumbnailType& type)
{
    m_mapType = type;
    stereo = thumbProperties(type).stereo;
}

bool VsrPanorama::panoIsSingleImage() const
{
    return m_panoType == PanoTypeEquirectangular || m_panoType == PanoTypeCylindrical || m_panoType == PanoTypeFlat
        || m_panoType == PanoTypeVr180;
}

bool VsrPanorama::isEmpty() const
{
    if (panoIsSingleImage())
        return !isNonEmpty(image);
    if (m_panoType == PanoTypeCubic)
        return !isNonEmpty(cubeFaces[0]);
    return true;
}

QSharedPointer<ZqImage> VsrPanorama::metadataImage() const
{
    if (panoIsSingleImage())
        return image;
    if (m_panoType == PanoTypeCubic)
        return cubeFaces[0];
    return {};
}

ZqImageFormat VsrPanorama::format() const
{
    if (panoIsSingleImage())
        return image->format;
    if (m_panoType == PanoTypeCubic)
        return cubeFaces[0]->format;
    return ZqImageFormat8;
}

int VsrPanorama::state() const
{
    if (panoIsSingleImage())
        return image->loadState;
    if (m_panoType == PanoTypeCubic) {
        const int count = stereo ? 12 : 6;
        int lowest = cubeFaces[0]->loadState;
        for (int k = 1; k < count; ++k)
            lowest = std::min(lowest, cubeFaces[k]->loadState);
        return lowest;
    }
    return 0;
}

bool VsrPanorama::isComplete() const
{
    if (m_panoType == PanoTypeCubic) {
        for (int k = 0; k < 6; ++k)
            if (cubeFaces[k]->loadState != 3)
                return false;
        return loadComplete;
    }
    if (panoIsSingleImage())
        return image && image->loadState == 3 && loadComplete;
    return false;
}

void VsrPanorama::clear()
{
    abandon(image);
    emit imageInvalid();
    image = newImage();
    image2 = newImage();
    for (int k = 0; k < 12; ++k) {
        faceData[k].clear();
        abandon(cubeFaces[k]);
        cubeFaces[k] = newImage();
        overlapFaces[k].reset();
    }
    modified = false;
    unloaded = false;
}

void VsrPanorama::unload()
{
    QSharedPointer<ZqImage> old = image;
    abandon(old);
    image = newImage();
    image->fileName = old->fileName;
    image->fileFormat = old->fileFormat;
    image->init(old->width(), old->height(), old->format, ZqColor(0, 0, 0, 0));
    image->copyMetaData(old);
    image->loadState = 1;
    image2 = newImage();
    for (int k = 0; k < 12; ++k) {
        abandon(cubeFaces[k]);
        cubeFaces[k] = newImage();
        overlapFaces[k].reset();
        faceData[k].clear();
    }
    modified = false;
    imageLoaded = false;
    loadComplete = false;
    unloaded = true;
    emit imageInvalid();
}

void VsrPanorama::unloadCubeCache()
{
    for (int k = 0; k < 12; ++k) {
        abandon(cubeFaces[k]);
        cubeFaces[k] = newImage();
        overlapFaces[k].reset();
        faceData[k].clear();
    }
}

void VsrPanorama::buildPyramid(QSharedPointer<ZqProgress> progress)
{
    if (panoIsSingleImage()) {
        image->buildPyramid(progress);
        if (isNonEmpty(image2))
            image2->buildPyramid(progress);
    } else if (m_panoType == PanoTypeCubic) {
        for (auto& face : cubeFaces)
            if (isNonEmpty(face))
                face->buildPyramid(progress);
    }
}

bool VsrPanorama::isFileModified() const
{
    if (panoIsSingleImage())
        return image->isFileModified();
    if (m_panoType == PanoTypeCubic) {
        const int count = stereo ? 12 : 6;
        for (int k = 0; k < count; ++k)
            if (cubeFaces[k]->isFileModified())
                return true;
    }
    return false;
}

QDateTime VsrPanorama::maxFileModified() const
{
    if (panoIsSingleImage())
        return image->loadFileLastModified();
    QDateTime latest;
    if (m_panoType == PanoTypeCubic) {
        const int count = stereo ? 12 : 6;
        for (int k = 0; k < count; ++k) {
            const QDateTime t = cubeFaces[k]->loadFileLastModified();
            if (t.isValid() && (!latest.isValid() || t > latest))
                latest = t;
        }
    }
    return latest;
}

void doNeverDelete(VsrPanorama*) {}

QSharedPointer<VsrPanorama> getHolodeckPano()
{
    static QSharedPointer<VsrPanorama> placeholder;
    if (!placeholder) {
        placeholder = QSharedPointer<VsrPanorama>(new VsrPanorama, doNeverDelete);
        placeholder->setPanoType(PanoTypeCubic);
        for (int k = 0; k < 6; ++k) {
            placeholder->cubeFaces[k]->fromQImage(getHolodeck(k), ZqImageFormat8);
            if (auto* tiled = qobject_cast<ZqTiledImage*>(placeholder->cubeFaces[k].data()))
                tiled->keepLoaded = true;  // never swapped out
        }
    }
    return placeholder;
}
