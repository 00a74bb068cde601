// Reading the node image: the metadata pass, the load pass, cube faces for
// output, caches and change detection.
#include "zqpanoramanode.h"
#include "zqpanoramanode_p.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "config/keywords/vsrinputmaps.h"
#include "zqsettings.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QScopeGuard>

#include <cmath>

namespace {
void report(const QSharedPointer<ZqProgress>& progress, const QString& message)
{
    if (progress)
        progress->reportError(message);
}

// A tiled image whose file can be read tile by tile (a tiled TIFF) is read on
// demand: only what is shown, within the tile memory budget.
void readLazily(const QSharedPointer<ZqImage>& image)
{
    image->saveProperties.map.insert(QStringLiteral("lazyload"), true);
}

// Reads only size and metadata where the reader can; the fallback reader
// cannot, and then the whole image is read. Records the file on the image.
bool readMetaOrFull(const QSharedPointer<ZqImage>& image, const QString& file, bool& readFully,
                    const QSharedPointer<ZqProgress>& progress)
{
    readFully = false;
    readLazily(image);
    if (image->loadMeta(file)) {
        if (image->fileName.isEmpty())
            image->fileName = QFileInfo(file).absoluteFilePath();
        return true;
    }
    readFully = true;
    if (!image->load(file, progress))
        return false;
    if (image->fileName.isEmpty())
        image->fileName = QFileInfo(file).absoluteFilePath();
    return true;
}
} // namespace

QSharedPointer<ZqImage> ZqPanoramaNode::newSetImage() const
{
    return VsrPanorama::newImage();
}

QString ZqPanoramaNode::expandedImageFile()
{
    return expandFilename(imageFilename(false), true);
}

bool ZqPanoramaNode::loadImageMetadata(QSharedPointer<ZqProgress> progress)
{
    // The input takes the detected types from the image set (its JSON form
    // writes them from there).
    return loadImageMetadataIntern(progress);
}

bool ZqPanoramaNode::loadImageMetadataIntern(QSharedPointer<ZqProgress> progress)
{
    // After a full read the preview is renewed and the views are told, whatever
    // the rest of the pass decides; both once the lock is released.
    bool readFully = false;
    const auto announce = qScopeGuard([this, &readFully] {
        if (!readFully)
            return;
        updateNodePreviewImage(false);
        emit imageUpdated();
    });
    QMutexLocker locker(&imageMutex);
    VsrPanorama& set = *m_panorama;
    set.clear();
    inputFileTime = QDateTime();
    set.stereoPairInOrder = !m_input->stereoLR;

    const InputType type = m_input->inputType;
    if (type == InputTypeUnknown)
        return false;

    if (type == InputTypeCubefaces) {
        set.setPanoType(PanoTypeCubic);
        set.setMapType(ThumbCubeFaces);
        bool anyName = false;
        for (const QString& name : m_input->cubeFaceFiles)
            anyName = anyName || !name.isEmpty();
        if (!anyName)
            return false;
        for (int i = 0; i < 6; ++i) {
            const QString name = m_input->cubeFaceFiles.value(i);
            if (name.isEmpty() || name == QLatin1String("."))
                continue;
            const QString file = expandFilename(name, true);
            qDebug() << "Loading cubeface " << i << ": " << file;
            const QSharedPointer<ZqImage>& face = set.cubeFaces[i];
            bool full = false;
            if (!readMetaOrFull(face, file, full, progress)) {
                report(progress, tr("File '%1' can't be opened!").arg(file));
                return false;
            }
            if (full) {
                set.faceData[i].clear();
                inputFileTime = later(inputFileTime, QFileInfo(file).lastModified());
            }
            if (!hasSize(face)) {
                report(progress, tr("Error opening image! Out of memory?"));
                return false;
            }
        }
        m_input->size = QSize(set.cubeFaces[0]->width(), set.cubeFaces[0]->height());
        m_input->imageTimestamp = inputFileTime;
        return true;
    }

    QString file = imageFilename(false);
    if (file.isEmpty())
        return false;
    file = expandFilename(file, true);
    const QFileInfo info(file);
    inputFileTime = info.lastModified();
    if (!info.exists()) {
        report(progress, tr("File '%1' does not exist!").arg(file));
        qDebug() << "File does not exist! " << file;
        return false;
    }
    if ((type == InputTypeAuto && info.suffix() == QLatin1String("mov")) || type == InputTypeQuicktime) {
        report(progress, tr("File '%1' can't be opened!").arg(file));
        return false;
    }

    QSharedPointer<ZqImage> image = newSetImage();
    readLazily(image);
    if (!image->loadMeta(file)) {
        imageLoadTime = QDateTime::currentDateTimeUtc();
        if (!image->load(file, progress)) {
            report(progress, tr("File '%1' can't be opened!").arg(file));
            return false;
        }
        readFully = true;
    }
    if (image->fileName.isEmpty())
        image->fileName = info.absoluteFilePath();
    if (!hasSize(image)) {
        report(progress, tr("Error opening image! Out of memory?"));
        return false;
    }
    const int w = image->width();
    const int h = image->height();
    m_input->size = QSize(w, h);
    m_input->imageTimestamp = inputFileTime;

    PanoType pano = PanoTypeUnknown;
    ThumbnailType map = ThumbUnknown;
    switch (type) {
    case InputTypeAuto:
        if (w == 2 * h || image->isPartialEquirect()) {
            pano = PanoTypeEquirectangular;
            map = ThumbEquirectangular;
        } else if (m_input->videoType == ProjectionVr180 && w == h) {
            pano = PanoTypeVr180;
            map = ThumbVr180;
        } else if (m_input->videoType == ProjectionVr180Stereo && w > h) {
            pano = PanoTypeVr180;
            map = ThumbStereoVr180;
        } else {
            pano = PanoTypeCubic;
            if (w == h) {
                const QStringList faces = cubefaceCheck(file, true);
                if (faces.size() >= 6) {
                    set.setMapType(ThumbCubeFaces);
                    for (int i = 0; i < 6; ++i) {
                        const QString face = expandFilename(faces.at(i), true);
                        qDebug() << "Loading cubeface " << i << ": " << face;
                        set.faceData[i].clear();
                        inputFileTime = later(inputFileTime, QFileInfo(face).lastModified());
                        bool full = false;
                        if (!readMetaOrFull(set.cubeFaces[i], face, full, progress)) {
                            report(progress, tr("File '%1' can't be opened!").arg(face));
                            return false;
                        }
                    }
                    set.setPanoType(PanoTypeCubic);
                    set.setMapType(ThumbCubeFaces);
                    return true;
                }
            }
            if (w == 6 * h)
                map = ThumbHorizontalStrip;
            if (w == 12 * h)
                map = ThumbStereoHorizontalStrip;
            if (h == 6 * w)
                map = ThumbVerticalStrip;
            if (h == 12 * w)
                map = ThumbStereoVerticalStrip;
            if (3 * w == 4 * h)
                map = ThumbHorizontalCross;
            if (4 * w == 3 * h)
                map = ThumbVerticalCross;
            if (map == ThumbUnknown) {
                if (w != h) {
                    pano = PanoTypeCylindrical;
                    map = ThumbCylinder;
                } else {
                    // A square image without sibling faces is an over-under stereo pair.
                    pano = PanoTypeEquirectangular;
                    map = ThumbStereoEquirectangular;
                }
            }
        }
        break;
    case InputTypeCross:
        pano = PanoTypeCubic;
        if (3 * w == 4 * h)
            map = ThumbHorizontalCross;
        else if (4 * w == 3 * h)
            map = ThumbVerticalCross;
        break;
    case InputTypeTee:
        pano = PanoTypeCubic;
        if (3 * w == 4 * h)
            map = ThumbHorizontalTee;
        else if (4 * w == 3 * h)
            map = ThumbVerticalTee;
        break;
    case InputTypeStrip:
        pano = PanoTypeCubic;
        if (w >= 12 * h || w == 3 * h)
            map = ThumbStereoHorizontalStrip;
        else if (w >= 6 * h)
            map = ThumbHorizontalStrip;
        else if (h >= 12 * w || h == 3 * w)
            map = ThumbStereoVerticalStrip;
        else if (h >= 6 * w)
            map = ThumbVerticalStrip;
        break;
    case InputTypeStripVr:
        pano = PanoTypeCubic;
        if (w >= 12 * h)
            map = ThumbStereoStripVr;
        else if (w >= 6 * h)
            map = ThumbStripVr;
        break;
    case InputTypeEquirectangular:
        pano = PanoTypeEquirectangular;
        map = (w == h || w == 4 * h) ? ThumbStereoEquirectangular : ThumbEquirectangular;
        break;
    case InputTypeVr180:
        pano = PanoTypeVr180;
        map = w == 2 * h ? ThumbStereoVr180 : ThumbVr180;
        break;
    case InputTypeEquirectangularPartial:
        pano = PanoTypeEquirectangular;
        map = ThumbEquirectangular;
        break;
    default: break;
    }
    if (type == InputTypeCylindrical) {
        pano = PanoTypeCylindrical;
        map = ThumbCylinder;
    } else if (type == InputTypeFlat) {
        pano = PanoTypeFlat;
        map = ThumbFlat;
    }

    if (pano == PanoTypeEquirectangular || pano == PanoTypeCylindrical || pano == PanoTypeFlat
        || pano == PanoTypeVr180) {
        set.image = image;
        set.setPanoType(pano);
        set.setMapType(map);
        set.hfov = pano == PanoTypeCylindrical ? m_input->hfov : 360.0;
    } else if (pano == PanoTypeCubic && map != ThumbUnknown) {
        set.image = image;
        const int tile = getThumbnailTileWidth(map, w);
        if (tile > 0) {
            m_input->size = QSize(tile, tile);
            // The first face carries the panorama's metadata until the layout is cut.
            set.cubeFaces[0]->copyMetaData(image);
            set.cubeFaces[0]->init(tile, tile, image->format, ZqColor(0, 0, 0, 0));
        }
        set.setPanoType(pano);
        set.setMapType(map);
    } else {
        return false;
    }
    return true;
}

QStringList ZqPanoramaNode::cubefaceCheck(const QString& fileName, bool checkExists)
{
    QStringList result;
    if (fileName.isEmpty())
        return result;
    const QFileInfo info(expandFilename(fileName, true));
    const QString folder = info.absolutePath();
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    for (const QStringList& sequence : cubeFaceSequences) {
        int face = -1;
        for (int k = 0; k < sequence.size(); ++k) {
            if (!sequence.at(k).isEmpty() && base.endsWith(sequence.at(k)))
                face = k;
        }
        if (face < 0)
            continue;
        const QString stem = base.left(base.size() - sequence.at(face).size());
        QStringList names;
        bool complete = true;
        for (const QString& ending : sequence) {
            QString name = folder + QLatin1Char('/') + stem + ending;
            if (!suffix.isEmpty())
                name += QLatin1Char('.') + suffix;
            if (checkExists && !QFileInfo::exists(name)) {
                complete = false;
                break;
            }
            names.append(name);
        }
        if (!complete)
            continue;
        for (const QString& name : names)
            result.append(getRelativeFilename(name));
    }
    return result;
}

bool ZqPanoramaNode::loadImage(QSharedPointer<ZqProgress> progress)
{
    const QSharedPointer<ZqImage> meta = m_panorama->metadataImage();
    if (!meta || meta->loadState == 0 || m_panorama->unloaded)
        loadImageMetadata(progress);
    QString file = imageFilename(false);
    if (file.isEmpty())
        return false;
    file = expandFilename(file, true);

    QMutexLocker locker(&imageMutex);
    VsrPanorama& set = *m_panorama;
    set.imageLoaded = false;
    set.loadComplete = false;
    set.stereoPairInOrder = !m_input->stereoLR;
    emit imageUpdated();
    imageLoadTime = QDateTime::currentDateTimeUtc();
    if (progress)
        progress->start();

    if (set.panoIsSingleImage()) {
        QSharedPointer<ZqImage> img = set.image;
        const QString source = img->fileName.isEmpty() ? file : img->fileName;
        const int w = img->width();
        const int h = img->height();
        bool alreadyRead = false;
        if (m_input->inputType == InputTypeAuto && img->isPartialEquirect() && img->metadata) {
            alreadyRead = true;
            QSize full = img->metadata->fullPanoSize;
            QSize crop = img->metadata->croppedAreaSize;
            int x = img->metadata->croppedAreaTopLeft.x();
            int y = img->metadata->croppedAreaTopLeft.y();
            const QSize size(w, h);
            if (crop.width() > 0 && crop != size) {
                qDebug() << "Image resize after stitching: " << crop << " -> " << size;
                x = x * size.width() / crop.width();
                y = y * size.width() / crop.width();
                full.setWidth(full.width() * size.width() / crop.width());
                full.setHeight(full.height() * size.width() / crop.width());
                if (2 * full.height() != full.width()) {
                    if (2 * full.height() < size.width())
                        full.setHeight((full.width() + 1) / 2);
                    else
                        full.setWidth(2 * full.height());
                }
                crop = size;
            }
            if (full.width() < size.width() + x || full.height() < size.height() + y) {
                qDebug() << "Image does not fit!!!";
                qDebug() << "Cropped:" << crop;
                qDebug() << "PanoSize:" << full;
                qDebug() << "Pos:" << QPoint(x, y);
            } else {
                QSharedPointer<ZqImage> canvas = newSetImage();
                canvas->init(full.width(), full.height(), img->format, ZqColor(0, 0, 0, 0));
                canvas->copyImageProfileData(img);
                canvas->copyMetaData(img);
                set.image = canvas;
                set.setPanoType(PanoTypeEquirectangular);
                set.setMapType(ThumbEquirectangular);
                img->load(source, progress);
                canvas->insertImage(x, y, img, false, false);
                canvas->buildPyramid(progress);
                canvas->loadState = img->loadState;
                canvas->fileName = img->fileName;
                img = canvas;
            }
        } else if (set.panoType() == PanoTypeEquirectangular && w && h && (w == h || w == 4 * h)) {
            alreadyRead = true;
            set.setPanoType(PanoTypeEquirectangular);
            set.setMapType(ThumbEquirectangular);
            set.stereo = true;
            img->load(source, progress);
            set.decodeStereoEqui(img, set.stereoPairInOrder);
            set.image->fileName = source;
            set.image->loadState = 3;
            img = set.image;
        } else if (set.panoType() == PanoTypeVr180 && w && h && w > h) {
            alreadyRead = true;
            set.setPanoType(PanoTypeVr180);
            set.setMapType(ThumbVr180);
            set.stereo = true;
            img->load(source, progress);
            set.decodeStereoVr180(img, set.stereoPairInOrder);
            set.image->fileName = source;
            set.image->loadState = 3;
            img = set.image;
        }
        if (!alreadyRead)
            img->load(source, progress);
        set.loading = true;
        set.imageLoaded = true;
    } else if (set.panoType() == PanoTypeCubic) {
        if (set.mapType() == ThumbCubeFaces) {
            for (int i = 0; i < 6; ++i) {
                if (progress) {
                    progress->setFactor(6);
                    progress->setOffset(i);
                }
                const QSharedPointer<ZqImage>& face = set.cubeFaces[i];
                if (!face->fileName.isEmpty())
                    face->load(face->fileName, progress);
            }
        } else {
            set.image->load(set.image->fileName.isEmpty() ? file : set.image->fileName, progress);
            set.decodeCube(set.mapType(), set.image);
            // The cut faces hold their pixels in memory.
            for (const auto& face : set.cubeFaces)
                if (hasSize(face))
                    face->loadState = 3;
            set.buildPyramid(QSharedPointer<ZqProgress>());
        }
        set.imageLoaded = true;
    }

    if (progress) {
        progress->setFactor(1);
        progress->setOffset(0);
    }
    applyPatches(progress);
    if (progress)
        progress->stop();
    set.loading = false;
    set.loadComplete = true;
    emit imageUpdated();
    locker.unlock();
    updateNodePreviewImage(false);
    emit previewUpdated(this);
    return true;
}

int ZqPanoramaNode::convertToCubic(int faceSize, QSharedPointer<ZqProgress> progress, QDateTime notBefore,
                                   bool applyLevelling)
{
    waitForImageLoaded(progress);
    VsrPanorama& set = *m_panorama;
    const QSharedPointer<ZqImage>& face = set.cubeFaces[0];
    if (set.panoType() == PanoTypeEquirectangular || set.panoType() == PanoTypeVr180) {
        if (faceSize == 0)
            faceSize = getTileSize();
        const float pitch = applyLevelling ? float(m_input->levelPitch) : 0.0f;
        const float roll = applyLevelling ? float(m_input->levelRoll) : 0.0f;
        const bool valid = hasSize(face) && face->width() >= faceSize && set.cubeCacheTime >= notBefore
                           && set.cubeCachePitch == pitch && set.cubeCacheRoll == roll;
        if (!valid) {
            waitForImageLoaded(progress);
            if (set.remapEquiToCube(progress, faceSize, pitch, roll) != 0) {
                clearCache();
                return 0;
            }
        }
    }
    if (set.panoType() == PanoTypeCylindrical) {
        if (faceSize == 0)
            faceSize = getTileSize();
        if (!hasSize(face) || face->width() < faceSize || set.cubeCacheTime < notBefore) {
            waitForImageLoaded(progress);
            if (set.remapEquiToCube(progress, faceSize, 0, 0) != 0) {
                clearCache();
                return 0;
            }
        }
    }
    if (faceSize == 0)
        faceSize = set.cubeFaces[0]->width();
    return faceSize;
}

void ZqPanoramaNode::clearCache()
{
    QMutexLocker locker(&imageMutex);
    VsrPanorama& set = *m_panorama;
    const PanoType type = set.panoType();
    for (int i = 0; i < 6; ++i) {
        if ((type == PanoTypeEquirectangular || type == PanoTypeCylindrical || type == PanoTypeVr180)
            && set.cubeFaces[i])
            set.cubeFaces[i]->clear();
        if (set.overlapFaces[i])
            set.overlapFaces[i]->clear();
    }
}

void ZqPanoramaNode::unloadCubeCache()
{
    QMutexLocker locker(&imageMutex);
    m_panorama->unloadCubeCache();
}

int ZqPanoramaNode::getOptimalTileSize(int size, int step)
{
    const double h = m_viewingParameters->defaultFov * 0.5 * M_PI / 180.0;
    if (m_panorama->panoType() == PanoTypeCylindrical) {
        const double W = m_panorama->image->width();
        const double H = m_panorama->image->height();
        const double v = std::atan(H * M_PI / ((360.0 / m_input->hfov) * W));
        return int(std::floor(2.0 * (size * 0.5) * std::tan(v) / std::tan(h)));
    }
    const int x = int(std::floor(2.0 * (size * 0.5) / std::tan(h)));
    if (step <= 0)
        return x;
    const int t = x + step - 2;
    return t - (t % step) + 1;
}

QString ZqPanoramaNode::getPreviewFilename()
{
    if (!settings.value(QStringLiteral("preview/save"), true).toBool())
        return QString();
    const QString image = imageFilename(true);
    if (image.isEmpty())
        return QString();
    const QFileInfo info(image);
    if (info.completeBaseName().isEmpty())
        return QString();
    const QString name = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".preview.jpg");
    return QFileInfo(name).isRelative() ? QString() : name;
}

bool ZqPanoramaNode::filesModified()
{
    if (m_panorama->isFileModified())
        return true;
    if (patchesModifiedTime.isValid() && (!patchesAppliedTime.isValid() || patchesAppliedTime < patchesModifiedTime))
        return true;
    const auto master = masterNodeSPtr();
    if (master && master.data() != this && master->patchesModifiedTime.isValid()
        && (!patchesAppliedTime.isValid() || patchesAppliedTime < master->patchesModifiedTime))
        return true;
    for (auto it = fileTimes.constBegin(); it != fileTimes.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('$')))
            continue;
        const QDateTime now = QFileInfo(it.key()).lastModified();
        if (now.isValid() && it.value().isValid() && now > it.value())
            return true;
    }
    return false;
}

QDateTime ZqPanoramaNode::maxFileModified()
{
    QDateTime result = m_panorama->maxFileModified();
    result = later(result, m_input->levelTimestamp);
    result = later(result, patchesModifiedTime);
    const auto master = masterNodeSPtr();
    if (master)
        result = later(result, master->patchesModifiedTime);
    for (const QDateTime& time : fileTimes)
        result = later(result, time);
    return result;
}

bool ZqPanoramaNode::queueLoadImages(bool jump)
{
    if (m_loadProgress)
        m_loadProgress->setCanceled(false);
    VsrPanorama& set = *m_panorama;
    if (set.image)
        set.image->inactive = false;
    for (const auto& face : set.cubeFaces)
        if (face)
            face->inactive = false;
    if (!m_project)
        return true;
    bool wanted = false;
    bool previewOnly = false;
    const ZqProjectSettings* projectSettings = m_project->projectSettings();
    if (m_project->imageLoadingDisabled || !projectSettings || !projectSettings->loadAllImages) {
        wanted = previewOnly = false;
    } else if (!projectSettings->unloadImages) {
        wanted = true;
    } else {
        wanted = previewOnly = previewImageRaw().isEmpty();
    }
    if (isCurrentNode())
        jump = true;
    if (!jump && !wanted)
        return true;
    m_project->addLoadImageQueue(m_project->findNode(id()), jump, !jump && previewOnly);
    return true;
}

bool ZqPanoramaNode::unloadImages()
{
    QMutexLocker locker(&imageMutex);
    if (!m_project || !m_project->projectSettings() || !m_project->projectSettings()->unloadImages || isCurrentNode())
        return false;
    qDebug() << "Unload " << id();
    m_panorama->unload();
    emit previewUpdated(this);
    emit imageUpdated();
    return true;
}

bool ZqPanoramaNode::reloadImages(QSharedPointer<ZqProgress> progress)
{
    if (m_panorama->panoType() != PanoTypeEquirectangular)
        return false;
    return m_panorama->image->load(m_panorama->image->fileName, progress);
}
