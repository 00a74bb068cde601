// Source thumbnails, previews, rendered thumbnails and the stored preview.
#include "zqpanoramanode.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"
#include "zqimagethread.h"
#include "zqimagetools.h"
#include "zqsettings.h"
#include "zqtiledimage.h"
#include "zqtiledlevelimage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPainter>
#include <QRunnable>
#include <QThread>

#include <cmath>

namespace {
// Below this many output pixels a thumbnail is rendered at twice the size and halved.
constexpr qint64 supersampleLimit = 5000000;
constexpr int previewWidth = 190;
constexpr int previewHeight = 125;

bool imageReady(const VsrPanorama& set)
{
    return set.isComplete() && !set.loading && set.imageLoaded;
}

// One round of a wait for the loader: events are handled, then the thread rests a moment
// instead of spinning, since the loader sets its flags without waking this thread.
void processPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers, 5);
    QThread::msleep(1);
}

QByteArray encodeWebp(const QImage& image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "webp", -1))
        bytes.clear();
    return bytes;
}

// Cut out of the middle of a picture scaled to cover the requested size.
QImage coverCrop(const QImage& source, int width, int height)
{
    const QImage scaled = source.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const int left = width < scaled.width() ? (scaled.width() - width) / 2 : 0;
    const int top = height < scaled.height() ? (scaled.height() - height) / 2 : 0;
    return scaled.copy(left, top, width, height);
}
} // namespace

bool ZqPanoramaNode::waitForImageLoaded(QSharedPointer<ZqProgress> progress)
{
    if (imageFilename(true).isEmpty())
        return true;
    const VsrPanorama& set = *m_panorama;
    if ((set.isComplete() && !set.loading && set.imageLoaded && !set.unloaded) || set.state() > 2)
        return true;
    if (progress)
        progress->start();
    const auto self = selfSPtr();
    if (!self || !m_project)
        return true;
    if (m_project->jumpLoadingQueue(self, true)) {
        if (progress)
            progress->setLabel(tr("Waiting for image queue"));
        while (m_project->isInLoadingQueue(self)) {
            processPendingEvents();
            if (progress && progress->canceled())
                return false;
        }
    }
    for (;;) {
        if (set.isComplete() && !set.loading && set.imageLoaded)
            return true;
        if (!m_project->isInLoadingQueue(self) && !m_project->isLoading(self))
            return false;
        processPendingEvents();
        if (progress && m_loadProgress)
            progress->copyStatus(m_loadProgress);
        if (progress && progress->canceled())
            return false;
    }
}

QImage ZqPanoramaNode::getSourceThumbnail(int width, int height)
{
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    {
        QPainter clear(&result);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.fillRect(result.rect(), Qt::transparent);
    }
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const VsrPanorama& set = *m_panorama;
    if (set.panoIsSingleImage()) {
        const QSharedPointer<ZqImage> image = set.image;
        if (image && image->width() > 0 && image->height() > 0) {
            const QImage thumb = image->thumb();
            if (!thumb.isNull() && thumb.width() > 0 && thumb.height() > 0) {
                QSize size;
                if (qint64(thumb.width()) * height > qint64(thumb.height()) * width)
                    size = QSize(width, int(qint64(thumb.height()) * width / thumb.width()));
                else
                    size = QSize(int(qint64(thumb.width()) * height / thumb.height()), height);
                const QImage scaled = thumb.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                painter.drawImage((width - size.width()) / 2, (height - size.height()) / 2, scaled);
            }
        }
    } else if (set.panoType() == PanoTypeCubic) {
        const int s = std::min(width / 4, height / 3);
        const int x0 = (width - 4 * s) / 2;
        const int y0 = (height - 3 * s) / 2;
        const QPoint places[6] = {{x0 + s, y0 + s}, {x0 + 2 * s, y0 + s}, {x0 + 3 * s, y0 + s},
                                  {x0, y0 + s},     {x0 + s, y0},         {x0 + s, y0 + 2 * s}};
        for (int i = 0; i < 6 && s > 0; ++i) {
            const QImage thumb = set.cubeFaces[i] ? set.cubeFaces[i]->thumb() : QImage();
            if (!thumb.isNull())
                painter.drawImage(places[i], thumb.scaled(s, s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    return result;
}

QImage ZqPanoramaNode::getPreviewImage(int width, int height, bool wait, QSharedPointer<ZqProgress> progress)
{
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 480;
    }
    if (wait) {
        const auto self = selfSPtr();
        if (!m_panorama->isComplete() && m_project && !m_project->isLoading(self))
            m_project->addLoadImageQueue(self, true, false);
        waitForImageLoaded(progress);
    }
    if (!m_input->modelFile->rawName.isEmpty() || imageReady(*m_panorama)) {
        const ZqViewingParameters& view = *m_viewingParameters;
        ZqPanTiltFov current(view.defaultPan, view.defaultTilt, view.defaultFov);
        const ZqPanTiltFov minimum(view.minPan, view.minTilt, view.minFov);
        const ZqPanTiltFov maximum(view.maxPan, view.maxTilt, view.maxFov);
        for (int i = 0; i < 3; ++i)
            m_panorama->checkLimits(&current, minimum, maximum, double(width) / height, false);
        const QSharedPointer<ZqImage> thumb = getThumbnail(ThumbRectilinear, width, height, false, current.pan,
                                                           current.tilt, 0, current.fov, progress);
        return thumb->toQImage();
    }
    return getSourceThumbnail(width, height);
}

QSharedPointer<ZqImage> ZqPanoramaNode::getThumbnail(ThumbnailType type, int width, int height, bool useDefaultView,
                                                     double pan, double tilt, double roll, double fov,
                                                     QSharedPointer<ZqProgress> progress)
{
    ZqThumbParameter parameter;
    parameter.type = type;
    if (useDefaultView) {
        const ZqViewingParameters& view = *m_viewingParameters;
        parameter.explicitProjection = view.projection;
        parameter.pan = float(view.defaultPan);
        parameter.tilt = float(view.defaultTilt);
        parameter.fov = float(view.defaultFov);
        parameter.roll = 0.0f;
    } else {
        parameter.explicitProjection = ProjectionUnknown;
        parameter.pan = float(pan);
        parameter.tilt = float(tilt);
        parameter.fov = float(fov);
        parameter.roll = float(roll);
    }
    parameter.width = width;
    parameter.height = height;
    return getThumbnail(parameter, progress);
}

QSharedPointer<ZqImage> ZqPanoramaNode::getThumbnail(ZqThumbParameter parameter, QSharedPointer<ZqProgress> progress)
{
    QSharedPointer<ZqImage> result = newSetImage();
    if (progress) {
        progress->setLabel(tr("Transformation"));
        progress->start();
    }
    Projection projection = parameter.projection();

    if (!m_input->modelFile->rawName.isEmpty()) {
        QImage picture;
        const QSharedPointer<ZqDMFile> preview = m_input->modelPreviewFile;
        if (preview && !preview->rawName.isEmpty() && !preview->rawName.contains(QLatin1String("://")))
            picture = QImage(expandFilename(preview->rawName, true));
        if (picture.isNull())
            picture = previewImageSnapshot().image;
        if (!picture.isNull() && parameter.width > 0 && parameter.height > 0)
            result->fromQImage(coverCrop(picture, parameter.width, parameter.height), ZqImageFormat8);
        return result;
    }
    VsrPanorama& set = *m_panorama;
    if (projection == ProjectionUnknown || set.isEmpty() || set.panoType() == PanoTypeUnknown)
        return result;

    int w = parameter.width - (parameter.type == ThumbVideoStrip ? 24 : 0);
    int h = getThumbnailHeight(parameter.type, w);
    if (h < 1)
        h = parameter.height;
    int tile = 0;
    if (projection == ProjectionCube) {
        tile = getThumbnailTileWidth(parameter.type, w);
        w = tile;
        h = 6 * tile;
        projection = ProjectionCubeVStrip;
    }
    if (w <= 0 || h <= 0)
        return result;
    const bool supersample = qint64(w) * h < supersampleLimit;
    if (!result->init(supersample ? 2 * w : w, supersample ? 2 * h : h, set.format(), ZqColor(0, 0, 0, 0)))
        return result;

    ZqRemapParameter remap = parameter.toRemap();
    remap.projection = projection;
    if (m_project)
        remap.fovMode = m_project->fovMode();
    remap.levelPitch = float(m_input->levelPitch);
    remap.levelRoll = float(m_input->levelRoll);
    remap.destination[0] = result;

    if (set.panoType() == PanoTypeFlat) {
        const QSharedPointer<ZqImage> source = set.image;
        const int W = source->width();
        const int H = source->height();
        const double k = double(parameter.width) / parameter.height * parameter.fov / 100.0;
        const double s = parameter.fov / 100.0;
        int x0 = int((W + H * (parameter.pan / -50.0 - k)) * 0.5);
        int x1 = int((W + H * (k + parameter.pan / -50.0)) * 0.5);
        int y0 = int((H + H * (parameter.tilt / -50.0 - s)) * 0.5);
        int y1 = int((H + H * (s + parameter.tilt / -50.0)) * 0.5);
        if (x0 < 0)
            x0 = 0;
        if (y0 < 0)
            y0 = 0;
        if (x0 >= W)
            x0 = W - 1;
        if (y0 >= H)
            y0 = H - 1;
        if (y1 > H - 1)
            y1 = H - 1;
        if (x1 > W - 1)
            x1 = W - 1;
        QRect rect = QRect(QPoint(x0, y0), QPoint(x1, y1)).intersected(QRect(0, 0, W, H));
        if (rect.isEmpty()) {
            result->scaled(source, QSharedPointer<ZqProgress>(), QSize(parameter.width, parameter.height));
            return result;
        }
        QSharedPointer<ZqImage> levelSource = source;
        auto tiled = source.dynamicCast<ZqTiledImage>();
        if (tiled && tiled->levelCount() > 1) {
            const int m = std::max(tiled->levelCount(), 1) - 1;
            int level = m;
            for (int i = 0; i < m; ++i) {
                const ZqImageTileLevel* next = tiled->level(i + 1);
                if (next && ZqTiledLevelImage(tiled.data(), i + 1).width() <= 3 * parameter.width) {
                    level = i;
                    break;
                }
            }
            if (level > 0) {
                auto view = QSharedPointer<ZqTiledLevelImage>::create(tiled.data(), level);
                const int lw = view->width();
                const int nx0 = rect.left() * lw / W;
                const int ny0 = rect.top() * lw / W;
                const int nx1 = nx0 + rect.width() * lw / W - 1;
                const int ny1 = ny0 + rect.height() * lw / W - 1;
                rect = QRect(QPoint(nx0, ny0), QPoint(nx1, ny1)).intersected(QRect(0, 0, lw, view->height()));
                levelSource = view;
            }
        }
        auto crop = QSharedPointer<ZqImage>::create(rect.width(), rect.height(), set.format(), ZqColor(0, 0, 0, 0));
        crop->copyFrom(levelSource, rect.left(), rect.top(), rect.width(), rect.height(), 0, 0);
        result->scaled(crop, QSharedPointer<ZqProgress>(), QSize(parameter.width, parameter.height));
        return result;
    }

    if (set.remapPanoramaNew(progress, remap) != 0)
        return result;
    if (projection == ProjectionCubeVStrip) {
        VsrPanorama strip;
        strip.decodeVStrip(result, false);
        if (supersample) {
            for (int i = 0; i < 6; ++i) {
                if (progress) {
                    progress->setOffset(i * tile);
                    progress->setFactor(6);
                }
                QSharedPointer<ZqImage> half = newSetImage();
                half->scaled(strip.cubeFaces[i], progress, QSize(tile, tile));
                strip.cubeFaces[i]->copyNewFrom(half, 0, 0, -1, -1, false, false);
            }
            if (progress) {
                progress->setOffset(0);
                progress->setFactor(1);
            }
        }
        if (parameter.type == ThumbVideoStrip) {
            for (int i = 0; i < 6; ++i) {
                const QImage grown = imageGrowBorder(strip.cubeFaces[i]->toQImage(), 4);
                strip.cubeFaces[i]->fromQImage(grown, ZqImageFormat8);
            }
        }
        strip.encodeCube(result, parameter.type, QColor(0, 0, 0, 0));
    } else if (supersample) {
        QSharedPointer<ZqImage> half = newSetImage();
        half->init(result->width() / 2, result->height() / 2, result->format, ZqColor(0, 0, 0, 0));
        half->scaled(result, progress, QSize(result->width() / 2, result->height() / 2));
        result->copyNewFrom(half, 0, 0, -1, -1, false, false);
    }
    return result;
}

QSharedPointer<ZqImage> ZqPanoramaNode::getControlPointImage(double pan, double tilt, QSize size,
                                                             QSharedPointer<ZqProgress> progress)
{
    const auto self = selfSPtr();
    if (!m_panorama->isComplete() && m_project && !m_project->isLoading(self))
        m_project->addLoadImageQueue(self, true, false);
    waitForImageLoaded(progress);
    if (!imageReady(*m_panorama))
        return {};
    const int tile = getTileSize();
    const double fov = tile > 0 ? std::atan(double(size.width()) / tile) * 180.0 / M_PI : 90.0;
    return getThumbnail(ThumbRectilinear, size.width(), size.height(), false, pan, tilt, 0, fov, progress);
}

int ZqPanoramaNode::getTileSize()
{
    const int w = m_input->size.width();
    const bool pi = settings.value(QStringLiteral("general/%1").arg(QStringLiteral("usepioutput")), false).toBool();
    int result = 0;
    switch (m_panorama->panoType()) {
    case PanoTypeEquirectangular:
        result = pi ? int(std::floor(w / M_PI)) : w / 4;
        if (result == 0 && w > 0)
            result = 1;
        break;
    case PanoTypeVr180:
        result = pi ? int(std::floor(2.0 * w / M_PI)) : w / 2;
        if (result == 0 && w > 0)
            result = 1;
        break;
    case PanoTypeCylindrical: {
        const double hfov = m_panorama->hfov > 0 ? m_panorama->hfov : 360.0;
        const double full = w * 360.0 / hfov;
        result = int(std::floor(pi ? full / M_PI : full / 4.0));
        break;
    }
    case PanoTypeCubic:
    case PanoTypeFlat: result = w; break;
    default: break;
    }
    return result;
}

QImage ZqPanoramaNode::previewImage() const
{
    QMutexLocker locker(&previewMutex);
    return m_previewImage.isNull() ? emptyNodeImage : m_previewImage;
}

ZqPanoramaNode::PreviewImageSnapshot ZqPanoramaNode::previewImageSnapshot() const
{
    QMutexLocker locker(&previewMutex);
    return PreviewImageSnapshot{m_previewImage, m_previewBytes, m_previewTime};
}

QByteArray ZqPanoramaNode::previewImageRaw() const
{
    QMutexLocker locker(&previewMutex);
    return m_previewBytes;
}

bool ZqPanoramaNode::hasPreviewImage() const
{
    QMutexLocker locker(&previewMutex);
    return !m_previewImage.isNull();
}

void ZqPanoramaNode::setPreviewImage(const QImage& image)
{
    const QByteArray bytes = encodeWebp(image);
    {
        QMutexLocker locker(&previewMutex);
        if (image == m_previewImage)
            return;
        m_previewImage = image;
        if (!image.isNull()) {
            if (bytes != m_previewBytes) {
                m_previewBytes = bytes;
                m_previewTime = QDateTime::currentDateTimeUtc();
                if (m_project)
                    ++m_project->previewChangeCount;
            }
        } else {
            const bool counts = !m_previewBytes.isEmpty() || m_previewTime.isValid();
            m_previewBytes.clear();
            m_previewTime = QDateTime();
            if (counts && m_project)
                ++m_project->previewChangeCount;
        }
    }
    emit previewUpdated(this);
}

void ZqPanoramaNode::setPreviewImageRaw(const QByteArray& bytes, const QDateTime& timeStamp)
{
    QImage decoded;
    if (!bytes.isNull())
        decoded.loadFromData(bytes, "webp");
    {
        QMutexLocker locker(&previewMutex);
        if (bytes == m_previewBytes && (!timeStamp.isValid() || timeStamp == m_previewTime))
            return;
        const bool changed = bytes != m_previewBytes;
        m_previewBytes = bytes;
        if (changed)
            m_previewImage = decoded;
        if (m_previewBytes.isNull())
            m_previewTime = QDateTime();
        else if (timeStamp.isValid())
            m_previewTime = timeStamp;
        else if (changed)
            m_previewTime = QDateTime::currentDateTimeUtc();
        if (m_project)
            ++m_project->previewChangeCount;
    }
    emit previewUpdated(this);
}

void ZqPanoramaNode::renewPreviewFromSource()
{
    if (deleted || !m_panorama)
        return;
    const QSharedPointer<ZqImage> meta = m_panorama->metadataImage();
    if (!meta || meta->thumb().isNull())
        return;
    const QImage thumb = getSourceThumbnail(previewWidth, previewHeight);
    if (!thumb.isNull() && thumb.width() > 0)
        setPreviewImage(thumb);
}

void ZqPanoramaNode::updateNodePreviewImage(bool runAsync)
{
    if (!m_input->modelFile->rawName.isEmpty()) {
        updateThumbFromModelPreviewImage();
        return;
    }
    if (imageFilename(true).isEmpty())
        return;
    if (!runAsync) {
        renewPreviewFromSource();
        return;
    }
    // The task holds the node through a weak pointer taken strong for its run,
    // so that it never outlives the node; a node the project does not hold
    // renews its preview at once.
    const QWeakPointer<ZqPanoramaNode> weak = selfSPtr().toWeakRef();
    if (weak.isNull()) {
        renewPreviewFromSource();
        return;
    }
    zqImageThreadPool.start([weak]() {
        if (const auto node = weak.toStrongRef()) {
            QMutexLocker locker(&node->imageMutex);
            node->renewPreviewFromSource();
        }
    });
}

void ZqPanoramaNode::updateThumbFromModelPreviewImage()
{
    const QSharedPointer<ZqDMFile> preview = m_input->modelPreviewFile;
    if (!preview || preview->rawName.isEmpty() || preview->rawName.contains(QLatin1String("://")))
        return;
    const QImage picture(expandFilename(preview->rawName, true));
    if (picture.isNull())
        return;
    setPreviewImage(picture.scaled(previewWidth, previewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
