// The image transformation output: each node's panorama re-projected into an
// image file, a cube layout in one image, or six cube face files.
#include "panoramaexport/zqpanoramaexport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "config/keywords/vsrinputmaps.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramanode/zqpanoramanode.h"
#include "remap/steps/mrxremapaction.h"
#include "zqimagetools.h"
#include "zqsettings.h"

namespace {
constexpr qint64 oversamplingLimit = 5000000;

QString trTransform(const char* text)
{
    return QCoreApplication::translate("ZqPanoramaExport", text);
}

// An error goes to the progress object, or to the log when there is none.
void reportProblem(const QSharedPointer<ZqProgress>& progress, const QString& message)
{
    if (progress)
        progress->reportError(message);
    else
        qWarning().noquote() << message;
}

// False when the format cannot hold the size (the reason is reported).
bool checkSize(QSize size, const QString& suffix, const QSharedPointer<ZqProgress>& progress)
{
    const QString error = ZqImage::imageSizeError(size, suffix);
    if (!error.isEmpty()) {
        reportProblem(progress, error);
        return false;
    }
    // With a progress object the dock has asked for the warning before the run.
    if (!progress) {
        const QString warning = ZqImage::imageSizeWarning(size, suffix);
        if (!warning.isEmpty())
            qWarning().noquote() << warning;
    }
    return true;
}

// The node image, loaded; a node that the background loader does not hold
// is read here.
bool nodeImageLoaded(const QSharedPointer<ZqPanoramaNode>& node, const QSharedPointer<ZqProgress>& progress)
{
    const VsrPanorama& set = *node->panorama();
    const auto complete = [&] { return set.isComplete() && set.imageLoaded && !set.unloaded && !set.isEmpty(); };
    bool loaded = node->waitForImageLoaded(progress) && complete();
    if (!loaded && !(progress && progress->canceled()))
        loaded = node->loadImage(progress) && complete();
    return loaded && !(progress && progress->canceled());
}

QSharedPointer<ZqImage> newTiledImage()
{
    QSharedPointer<ZqImage> image = VsrPanorama::newImage();
    return image ? image : QSharedPointer<ZqImage>::create();
}

ZqColor toZqColor(const QColor& c)
{
    return ZqColor(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
}

void setProgressSlice(const QSharedPointer<ZqProgress>& progress, int offset, int factor)
{
    if (progress) {
        progress->setOffset(offset);
        progress->setFactor(factor);
    }
}

// The node's metadata, colour profile and user data on an output image.
void carryMetadata(const QSharedPointer<ZqPanoramaNode>& node, const QSharedPointer<ZqImage>& image)
{
    if (const QSharedPointer<ZqImage> source = node->panorama()->metadataImage()) {
        image->copyMetaData(source);
        image->copyImageProfileData(source);
    }
    if (!image->metadata)
        image->metadata = QSharedPointer<ZqImageMetadata>::create();
    node->applyMetaDataToImage(image);
}

// The expanded output name for a node: folder, base name and suffix.
struct OutputName
{
    QString folder;
    QString base;
    QString suffix;
};

OutputName splitOutputName(const QString& file)
{
    const QFileInfo info(file);
    return OutputName{info.absolutePath(), info.completeBaseName(), info.suffix()};
}

int saveCubeFaceFiles(const QSharedPointer<ZqPanoramaNode>& node, VsrConfigPanoramaOutputThumb* item,
                      VsrPanorama& cube, const ZqRemapParameter& view, const QString& suffix,
                      const QSharedPointer<ZqProgress>& progress)
{
    const OutputName name = splitOutputName(node->expandFilename(item->filename(), true));
    const QString naming = item->cubeFaceNaming();
    QStringList sequence = cubeFaceSequences.value(0);
    for (const QStringList& candidate : std::as_const(cubeFaceSequences))
        if (candidate.value(5) == naming)
            sequence = candidate;
    const int faceWidth = cube.cubeFaces[0]->width();
    if (!checkSize(QSize(faceWidth, cube.cubeFaces[0]->height()), suffix, progress))
        return ZqPanoramaExport::ResultTooLarge;
    QDir().mkpath(name.folder);
    const double heading = node->userdata() ? node->userdata()->heading : 0.0;
    int result = ZqPanoramaExport::ResultOk;
    for (int i = 0; i < 6; ++i) {
        const QString file = name.folder + "/" + name.base + sequence.value(i) + "." + name.suffix;
        setProgressSlice(progress, i * faceWidth, 6);
        const QSharedPointer<ZqImage> face = cube.cubeFaces[i];
        face->saveProperties = item->imageProperties();
        face->saveProperties.map.remove(QStringLiteral("subsampling"));
        carryMetadata(node, face);
        ZqImageMetadata& meta = *face->metadata;
        meta.pitch = 0;
        meta.roll = 0;
        meta.equirectangular = false;
        meta.heading = normAngle(heading - view.pan + (i < 4 ? i * 90.0 : 0.0));
        qDebug().noquote() << "Save file: " + file;
        // The other faces are still written; the run fails all the same.
        if (!face->save(file, progress))
            result = ZqPanoramaExport::ResultSaveFailed;
    }
    setProgressSlice(progress, 0, 1);
    return result;
}
} // namespace

QSize transformationOutputSize(QSharedPointer<ZqPanoramaNode> node, VsrConfigPanoramaOutputThumb* item)
{
    const ThumbnailType type = item->thumbnailType();
    int width = item->width();
    if (width <= 0) {
        if (thumbToProjection(type) != ProjectionCubeVStrip)
            return QSize(-1, -1);
        width = node->getTileSize();
    }
    int height = getThumbnailHeight(type, width);
    if (height <= 0)
        height = item->height();
    if (height <= 0)
        height = width;
    return QSize(width, height);
}

QString ZqPanoramaExport::transformationSizeWarning()
{
    const auto project = projectRef.toStrongRef();
    auto* thumb = qobject_cast<VsrConfigPanoramaOutputThumb*>(item);
    if (!project || !thumb)
        return QString();
    const QString suffix = QFileInfo(thumb->filename()).suffix();
    if (project->isTour() && thumb->filename().contains('$')) {
        for (const auto& node : project->allNodes()) {
            if (!node || !node->hasImage())
                continue;
            const QString warning = ZqImage::imageSizeWarning(transformationOutputSize(node, thumb), suffix);
            if (!warning.isEmpty())
                return tr("Node '%1': %2").arg(node->displayName(30), warning);
        }
        return QString();
    }
    const auto node = project->currentNode();
    if (!node || !node->hasImage())
        return QString();
    return ZqImage::imageSizeWarning(transformationOutputSize(node, thumb), suffix);
}

int ZqPanoramaExport::exportThumbFile(QSharedPointer<ZqProgress> progress)
{
    const auto project = projectRef.toStrongRef();
    if (!project)
        return ResultCanceled;
    int result = ResultOk;
    if (auto* thumb = qobject_cast<VsrConfigPanoramaOutputThumb*>(item)) {
        if (project->isTour() && thumb->filename().contains('$')) {
            QSharedPointer<ZqProgress> sub;
            if (progress) {
                sub = progress->getSubProgress();
                progress->setMaximum(project->nodeCount());
            }
            for (const auto& node : project->allNodes()) {
                if (!node)
                    continue;
                if (progress) {
                    progress->setLabel(tr("Node: %1").arg(node->displayName(40)));
                    progress->step();
                    if (progress->canceled()) {
                        result = ResultCanceled;
                        continue;
                    }
                }
                // The first failure stops the rendering of the later nodes.
                if (result != ResultOk || !node->hasImage())
                    continue;
                result = exportNodeTransformation(node, thumb, sub);
            }
        } else {
            const auto node = project->currentNode();
            if (!node || !node->hasImage())
                result = ResultCanceled;
            else
                result = exportNodeTransformation(node, thumb, progress);
        }
        if (result != ResultOk && result != ResultTooLarge && result != ResultLoadFailed
            && !(progress && progress->canceled())) {
            const QString message = tr("An error occurred (Error code %1)!").arg(result);
            // Without a progress object the log is the only place a caller can look.
            reportProblem(progress, message);
        }
    }
    if (progress)
        progress->stop();
    return result;
}

int ZqPanoramaExport::exportNodeTransformation(QSharedPointer<ZqPanoramaNode> node, VsrConfigPanoramaOutputThumb* item,
                                               QSharedPointer<ZqProgress> progress)
{
    QSharedPointer<ZqImage> destination = newTiledImage();
    QSharedPointer<ZqProgress> sub;
    if (progress) {
        progress->setLabel(trTransform("Transformation"));
        progress->start();
        sub = progress->getSubProgress();
    }
    if (!nodeImageLoaded(node, sub ? sub : progress)) {
        if (progress && progress->canceled())
            return ResultCanceled;
        reportProblem(progress, trTransform("Cannot load the image '%1' of node '%2'")
                                    .arg(node->imageFilename(true), node->displayName(50)));
        return ResultLoadFailed;
    }
    const auto finish = [&](int result) {
        return progress && progress->canceled() ? int(ResultCanceled) : result;
    };
    VsrPanorama& source = *node->panorama();
    const ZqViewingParameters& defaults = *node->viewingParameters();
    const QString suffix = QFileInfo(item->filename()).suffix();
    const ThumbnailType type = item->thumbnailType();
    Projection projection = thumbToProjection(type);
    if (item->defaultView() && (type == ThumbFisheye || type == ThumbStereographic || type == ThumbRectilinear)
        && defaults.projection != ProjectionUnknown)
        projection = defaults.projection;
    if (projection == ProjectionUnknown)
        return finish(ResultNoProjection);

    bool autoSize = false;
    int width = item->width();
    if (width <= 0) {
        if (projection == ProjectionCubeVStrip) {
            width = node->getTileSize();
        } else {
            width = 100;
            autoSize = true;
        }
    }
    // The 4 pixel borders of each face give the 24 pixels back.
    if (type == ThumbVideoStrip)
        width -= 24;
    int height = getThumbnailHeight(type, width);
    if (height <= 0)
        height = item->height();
    if (height <= 0)
        height = width;
    const int factor =
        qint64(width) * height >= oversamplingLimit || item->noOversampling() || autoSize ? 1 : 2;
    if (!autoSize && !checkSize(QSize(width, height), suffix, progress))
        return finish(ResultTooLarge);
    const QColor background = item->backgroundColor();

    ZqRemapParameter view;
    view.projection = projection;
    if (item->defaultView()) {
        view.pan = float(defaults.defaultPan);
        view.tilt = float(defaults.defaultTilt);
        view.fov = float(defaults.defaultFov);
    } else {
        view.pan = float(item->defaultViewPan() ? defaults.defaultPan : item->pan());
        view.tilt = float(item->defaultViewTilt() ? defaults.defaultTilt : item->tilt());
        view.fov = float(item->defaultViewFov() ? defaults.defaultFov : item->fov());
        view.roll = float(item->roll());
    }
    if (type == ThumbEquirectangular)
        view.fov = 360.0f;
    else if (type == ThumbCylinder && item->defaultView())
        view.fov = float(source.panoType() == PanoTypeCylindrical ? source.hfov : 360.0);
    view.levelPitch = float(node->input()->levelPitch);
    view.levelRoll = float(node->input()->levelRoll);
    if (node->project())
        view.fovMode = node->project()->fovMode();
    view.autoSize = autoSize;
    view.backgroundColor = background;

    const ZqColor fill = toZqColor(background);
    const bool cube = projection == ProjectionCube;
    VsrPanorama faces;
    if (cube) {
        faces.setPanoType(PanoTypeCubic);
        const int side = getThumbnailTileWidth(type, factor * width);
        for (int i = 0; i < 6; ++i) {
            faces.cubeFaces[i] = newTiledImage();
            if (!faces.cubeFaces[i]->init(side, side, source.format(), fill))
                return finish(ResultNoDestination);
            view.destination[i] = faces.cubeFaces[i];
        }
    } else {
        if (!destination->init(factor * width, factor * height, source.format(), fill))
            return finish(ResultNoDestination);
        view.destination[0] = destination;
    }
    const int remapped = source.remapPanoramaNew(progress, view);
    if (remapped != 0)
        return finish(remapped);

    if (cube) {
        const int side = getThumbnailTileWidth(type, width);
        if (factor == 2) {
            for (int i = 0; i < 6; ++i) {
                setProgressSlice(progress, i * width, 6);
                QSharedPointer<ZqImage> scaled = newTiledImage();
                if (!scaled->scaled(faces.cubeFaces[i], progress, unsigned(side), unsigned(side)))
                    return finish(ResultNoDestination);
                scaled->copyImageProfileData(faces.cubeFaces[i]);
                faces.cubeFaces[i] = scaled;
            }
            setProgressSlice(progress, 0, 1);
        }
        if (type == ThumbCubeFaces) {
            destination.reset();
            const int saved = saveCubeFaceFiles(node, item, faces, view, suffix, progress);
            return saved == ResultTooLarge ? saved : finish(saved);
        }
        if (type == ThumbVideoStrip) {
            for (int i = 0; i < 6; ++i) {
                auto grown = QSharedPointer<ZqImage>::create();
                grown->fromQImage(imageGrowBorder(faces.cubeFaces[i]->toQImage(), 4), ZqImageFormat8);
                grown->copyImageProfileData(faces.cubeFaces[i]);
                faces.cubeFaces[i] = grown;
            }
        }
        faces.encodeCube(destination, type, background);
    } else if (factor == 2) {
        QSharedPointer<ZqImage> half = newTiledImage();
        if (!half->scaled(destination, progress, unsigned(destination->width() / 2),
                          unsigned(destination->height() / 2)))
            return finish(ResultNoDestination);
        half->copyImageProfileData(destination);
        destination = half;
    }

    const QString file = node->expandFilename(item->filename(), true);
    qDebug().noquote() << "Save file: " + file;
    carryMetadata(node, destination);
    destination = node->applyGoogleMetadata(destination, view, item->cropViewingLimits(), progress);
    destination->saveProperties = item->imageProperties();
    const bool subsampling =
        projection == ProjectionCubeVStrip
            ? ZqSettings().value(QStringLiteral("general/jpeg/colorsubsampling"), false).toBool()
            : true;
    destination->saveProperties.map.insert(QStringLiteral("subsampling"), subsampling);
    destination->metadata->pitch = 0;
    destination->metadata->roll = 0;
    if (!checkSize(QSize(destination->width(), destination->height()), suffix, progress))
        return finish(ResultTooLarge);
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!destination->save(file, progress))
        return finish(ResultSaveFailed);
    return finish(ResultOk);
}
