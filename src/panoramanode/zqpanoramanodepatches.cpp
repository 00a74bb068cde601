// Patches: the image under a patch, laying patches into the node image,
// exporting a patch layer and the external generation script.
#include "zqpanoramanode.h"
#include "zqpanoramanode_p.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "zqimagemetadata.h"
#include "zqprocessdialog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int roundUp64(int n)
{
    return n <= 0 ? 0 : ((n - 1) | 63) + 1;
}

Projection patchProjection(PatchItemType type)
{
    switch (type) {
    case PatchItemMirrorball: return ProjectionMirrorball;
    case PatchItemSphere: return ProjectionOrtho;
    case PatchItemAngular: return ProjectionAngular;
    default: return ProjectionRectilinear;
    }
}

bool isGeneratedView(PatchItemType type)
{
    return type == PatchItemMirrorball || type == PatchItemSphere || type == PatchItemAngular;
}
} // namespace

double ZqPanoramaNode::getPixelPerAngle() const
{
    const VsrPanorama& set = *m_panorama;
    const double w = set.image ? set.image->width() : 0;
    switch (set.panoType()) {
    case PanoTypeEquirectangular: return w / (2.0 * M_PI);
    case PanoTypeVr180: return w / M_PI;
    case PanoTypeCubic: return (set.cubeFaces[0] ? set.cubeFaces[0]->width() : 0) * 0.5;
    case PanoTypeCylindrical: return set.hfov > 0 ? w / (set.hfov * M_PI / 180.0) : 0;
    default: return 0;
    }
}

QSize ZqPanoramaNode::getDefaultPatchSize(QSharedPointer<ZqPanoramaElementPatch> patch) const
{
    if (!patch)
        return QSize();
    const double p = getPixelPerAngle();
    const double a = 2.0 * std::tan(patch->fov * M_PI / 180.0 / 2.0);
    const int w = int(std::floor(p * a + 0.5));
    const int h = patch->aspectRatio != 0 ? int(std::floor(p * a / patch->aspectRatio + 0.5)) : 0;
    return QSize(roundUp64(w), roundUp64(h));
}

ZqRemapParameter ZqPanoramaNode::patchRemapParameter(const ZqPanoramaElementPatch& patch) const
{
    ZqRemapParameter parameter;
    parameter.pan = float(patch.pan);
    parameter.tilt = float(patch.tilt);
    parameter.roll = float(patch.roll);
    parameter.fov = float(patch.fov);
    parameter.projectionParameter = 1.0f;
    if (patch.applyAfterLevelling) {
        parameter.levelPitch = float(m_input->levelPitch);
        parameter.levelRoll = float(m_input->levelRoll);
    }
    parameter.fovMode = FovModeHorizontal;
    return parameter;
}

void ZqPanoramaNode::preparePatchImage(QSharedPointer<ZqImage> image, QSharedPointer<ZqImage> second,
                                       QSharedPointer<ZqPanoramaElementPatch> patch,
                                       QSharedPointer<ZqProgress> progress)
{
    if (!patch || !image)
        return;
    VsrPanorama& set = *m_panorama;
    const PatchItemType type = patch->itemType;
    const QString signatureKey = QStringLiteral("$%1").arg(patch->patchSignature());
    if (type == PatchItemImage) {
        const QString file = expandFilename(patch->fileName, true);
        const QDateTime modified = QFileInfo(file).lastModified();
        if (modified.isValid() && (!inputFileTime.isValid() || modified > inputFileTime))
            inputFileTime = modified;
        fileTimes[file] = later(modified, patch->lastModified);
        if (set.stereo) {
            QSharedPointer<ZqImage> both = newSetImage();
            both->load(file, progress);
            const int half = both->width() / 2;
            image->init(half, both->height(), both->format, ZqColor(0, 0, 0, 0));
            image->insertImage(0, 0, both, false, false);
            if (second) {
                second->init(half, both->height(), both->format, ZqColor(0, 0, 0, 0));
                second->insertImage(-half, 0, both, false, false);
            }
        } else {
            image->load(file, progress);
        }
        return;
    }
    if (type < PatchItemImage || type > PatchItemBlurNadir)
        return;
    const QSize size = getDefaultPatchSize(patch);
    ZqRemapParameter parameter = patchRemapParameter(*patch);
    parameter.projection = patchProjection(type);
    if (isGeneratedView(type)) {
        image->init(size.width(), size.height(), set.format(), ZqColor(0, 0, 0, 0));
        if (set.stereo && second)
            second->init(size.width(), size.height(), set.format(), ZqColor(0, 0, 0, 0));
        if (!hasSize(image))
            return;
        if (type == PatchItemMirrorball || type == PatchItemAngular)
            parameter.projectionParameter = float(1.0 - patch->fov / 360.0);
        parameter.flip = true;
        parameter.circleCrop = true;
        parameter.circleFeather = 4.0f / float(image->width());
    } else {
        if (image->width() != size.width() || image->height() != size.height() || image->format != set.format()) {
            image->init(size.width(), size.height(), set.format(), ZqColor(0, 0, 0, 0));
            if (set.stereo && second)
                second->init(size.width(), size.height(), set.format(), ZqColor(0, 0, 0, 0));
        }
        if (!hasSize(image))
            return;
    }
    parameter.destination[0] = image;
    set.remapPanoramaNew(progress, parameter);
    if (set.stereo && second && hasSize(second)) {
        parameter.destination[0] = second;
        parameter.secondImageSet = true;
        set.remapPanoramaNew(progress, parameter);
    }
    if (!isGeneratedView(type)) {
        QList<QSharedPointer<ZqImage>> images{image};
        if (set.stereo && second && hasSize(second))
            images.append(second);
        for (const auto& target : images) {
            if (type == PatchItemBlurNadir) {
                QSharedPointer<ZqImage> copy = newSetImage();
                copy->copyNewFrom(target, 0, 0, -1, -1, false, false);
                target->createCircleBlurCover(copy, progress);
            } else {
                const int w = target->width();
                const int h = target->height();
                const int radius = int(patch->blurIntensity / 10.0 * std::clamp((w + h) / 20, 6, 50));
                target->boxBlur(radius, progress);
                if (type == PatchItemBlurCircle)
                    target->maskCircle(10.0f);
            }
        }
    }
    fileTimes[signatureKey] = patch->lastModified;
}

bool ZqPanoramaNode::insertPatch(QSharedPointer<ZqPanoramaElementPatch> patch, QSharedPointer<ZqProgress> progress)
{
    VsrPanorama& set = *m_panorama;
    if (!patch || set.isEmpty() || set.panoType() == PanoTypeFlat)
        return true;
    QSharedPointer<ZqImage> image = newSetImage();
    QSharedPointer<ZqImage> second = newSetImage();
    preparePatchImage(image, second, patch, progress);
    ZqRemapParameter parameter = patchRemapParameter(*patch);
    parameter.projection = ProjectionUnknown;
    if (patch->maskType == PatchMaskRect) {
        parameter.feather = float(patch->feather);
        parameter.insertRect = patch->maskRect();
    } else if (patch->maskType == PatchMaskCircle) {
        parameter.feather = float(patch->feather);
        parameter.insertCircle = float(patch->circleSize);
    }
    if (hasSize(image))
        set.insertImage(progress, parameter, image);
    if (set.stereo && hasSize(second)) {
        parameter.secondImageSet = true;
        set.insertImage(progress, parameter, second);
    }
    set.modified = true;
    return true;
}

bool ZqPanoramaNode::applyPatches(QSharedPointer<ZqProgress> progress)
{
    fileTimes.clear();
    patchesAppliedTime = QDateTime::currentDateTimeUtc();
    if (m_panorama->isEmpty())
        return true;
    if (progress)
        progress->start();
    bool changed = false;
    bool result = true;
    if (m_project) {
        if (const auto self = m_project->getNodeSPtr(this))
            result = applyPatchesFromNode(progress, self, changed);
        if (m_project->isTour()) {
            if (const auto master = m_project->masterNode())
                result = applyPatchesFromNode(progress, master, changed) && result;
        }
    }
    if (changed)
        m_panorama->buildPyramid(progress);
    if (progress)
        progress->stop();
    return result;
}

bool ZqPanoramaNode::applyPatchesFromNode(QSharedPointer<ZqProgress> progress, QSharedPointer<ZqPanoramaNode> node,
                                          bool& changed)
{
    bool result = true;
    if (!node)
        return result;
    for (const auto& patch : node->panoramaElementsType<ZqPanoramaElementPatch>()) {
        result = insertPatch(patch, progress) && result;
        changed = true;
    }
    return result;
}

QSharedPointer<ZqImage> ZqPanoramaNode::extractPatchImage(QSharedPointer<ZqPanoramaElementPatch> patch,
                                                          QSharedPointer<ZqProgress> progress, QSize maxSize)
{
    QSharedPointer<ZqImage> result = newSetImage();
    if (!patch)
        return result;
    VsrPanorama& set = *m_panorama;
    QSize size = getDefaultPatchSize(patch);
    if (maxSize.width() > 0 && maxSize.height() > 0
        && (size.width() > maxSize.width() || size.height() > maxSize.height()))
        size = size.scaled(maxSize, Qt::KeepAspectRatio);
    ZqRemapParameter parameter = patchRemapParameter(*patch);
    parameter.projection = ProjectionRectilinear;
    if (size.width() <= 0 || size.height() <= 0)
        return result;
    if (set.stereo) {
        result->init(2 * size.width(), size.height(), set.format(), ZqColor(0, 0, 0, 0));
        for (int eye = 0; eye < 2; ++eye) {
            QSharedPointer<ZqImage> view = newSetImage();
            view->init(size.width(), size.height(), set.format(), ZqColor(0, 0, 0, 0));
            parameter.destination[0] = view;
            parameter.secondImageSet = eye == 1;
            set.remapPanoramaNew(progress, parameter);
            result->insertImage(eye * size.width(), 0, view, false, false);
        }
    } else {
        result->init(size.width(), size.height(), set.format(), ZqColor(0, 0, 0, 0));
        parameter.destination[0] = result;
        set.remapPanoramaNew(progress, parameter);
    }
    if (const QSharedPointer<ZqImage> meta = set.metadataImage())
        result->copyMetaData(meta);
    if (!result->metadata)
        result->metadata = QSharedPointer<ZqImageMetadata>::create();
    result->metadata->heading = 0;
    result->metadata->pitch = 0;
    result->metadata->equirectangular = false;
    result->saveProperties.map.insert(QStringLiteral("quality"), patch->quality);
    result->metadata->setDescription(QStringLiteral("Patch - Pan: %1, Tilt: %2, Roll: %3, FoV: %4")
                                         .arg(double(float(patch->pan)))
                                         .arg(double(float(patch->tilt)))
                                         .arg(double(float(patch->roll)))
                                         .arg(double(float(patch->fov))));
    return result;
}

bool ZqPanoramaNode::extractPatch(QSharedPointer<ZqPanoramaElementPatch> patch, QSharedPointer<ZqProgress> progress)
{
    if (!patch)
        return false;
    const QSharedPointer<ZqImage> image = extractPatchImage(patch, progress, QSize());
    patch->expandFilename();
    const QString file = expandFilename(patch->fileName, true);
    if (file.isEmpty() || !hasSize(image))
        return false;
    const bool saved = image->save(file, progress);
    fileTimes[file] = QFileInfo(file).lastModified();
    return saved;
}

bool ZqPanoramaNode::exportPatch(QSharedPointer<ZqPanoramaElementPatch> patch, const QString& fileName,
                                 QSharedPointer<ZqProgress> progress)
{
    // Whatever keeps the layer from being written is a failure the user is told,
    // not a success whose file is missing later.
    const auto fail = [&](const QString& message) {
        qWarning().noquote() << message;
        if (progress)
            progress->reportError(message);
        return false;
    };
    const QString shownName = QDir::toNativeSeparators(fileName);
    VsrPanorama& set = *m_panorama;
    const QSharedPointer<ZqImage> source = set.image;
    if (set.panoType() == PanoTypeFlat)
        return fail(tr("No patch layer was exported to '%1': a flat picture has no patch layers.").arg(shownName));
    if (!patch || set.isEmpty() || !hasSize(source))
        return fail(tr("No patch layer was exported to '%1': the node has no loaded panorama to lay a patch on.")
                        .arg(shownName));
    QSharedPointer<ZqImage> image = newSetImage();
    QSharedPointer<ZqImage> second = newSetImage();
    preparePatchImage(image, second, patch, progress);
    if (!hasSize(image))
        return fail(tr("No patch layer was exported to '%1': the image of patch '%2' could not be prepared.")
                        .arg(shownName, patch->id));
    ZqRemapParameter parameter = patchRemapParameter(*patch);
    parameter.projection = ProjectionUnknown;
    VsrPanorama layer;
    layer.setPanoType(set.panoType());
    if (!layer.image->init(source->width(), source->height(), source->format, ZqColor(0, 0, 0, 0)))
        return fail(tr("No patch layer was exported to '%1': there is not enough memory for it.").arg(shownName));
    if (layer.insertImage(QSharedPointer<ZqProgress>(), parameter, image) != VsrPanorama::RemapOk)
        return fail(tr("No patch layer was exported to '%1': the patch could not be laid on the panorama.")
                        .arg(shownName));
    layer.image->copyImageProfileData(source);
    if (!layer.image->save(fileName, QSharedPointer<ZqProgress>()))
        return fail(tr("The patch layer could not be written to '%1'.").arg(shownName));
    return true;
}

bool ZqPanoramaNode::generateScriptPatch(QSharedPointer<ZqPanoramaElementPatch> patch, QImage img, QImage mask,
                                         QJsonObject options)
{
    return generateScriptPatch(patch, img, mask, options, QSharedPointer<ZqProgress>());
}

bool ZqPanoramaNode::generateScriptPatch(QSharedPointer<ZqPanoramaElementPatch> patch, QImage img, QImage mask,
                                         QJsonObject options, QSharedPointer<ZqProgress> progress)
{
    ZqProcessDialog dialog;
    const QDir folder = ZqProcessDialog::scriptDirectory();
    qDebug() << "Script folder" << folder.absolutePath();
    if (folder.path().isEmpty() || !folder.exists() || !patch)
        return false;
    // The script is our own program's companion: a missing script or one that
    // cannot start (no interpreter) is told to the user and nothing is written.
    // A caller without progress has no way to show the message, so the dialog
    // shows it modally.
    const QString program = folder.absoluteFilePath(QStringLiteral("generate.py"));
    auto fail = [&dialog, &progress](const QString& message) {
        qWarning() << message;
        dialog.addMessage(message);
        if (progress)
            progress->reportError(message);
        else
            dialog.exec();
        return false;
    };
    if (!QFileInfo(program).isFile())
        return fail(tr("The patch generation script '%1' was not found.").arg(program));
    img.save(folder.absoluteFilePath(QStringLiteral("img.png")));
    mask.save(folder.absoluteFilePath(QStringLiteral("mask.png")));
    dialog.show();
    QStringList arguments{expandFilename(patch->fileName, true)};
    if (options.contains(QStringLiteral("prompt"))) {
        arguments.append(options.value(QStringLiteral("prompt")).toVariant().toString());
        if (options.contains(QStringLiteral("negativePrompt")))
            arguments.append(options.value(QStringLiteral("negativePrompt")).toVariant().toString());
    }
    dialog.addMessage(QStringLiteral("Executing ") + program);
    QProcess* process = dialog.process();
    process->setWorkingDirectory(folder.absolutePath());
    process->start(program, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(30000)) {
        dialog.hide();
        return fail(tr("The patch generation script '%1' could not be started: %2")
                        .arg(program, process->errorString()));
    }
    const int exitCode = dialog.waitForFinished();
    if (exitCode != 0) {
        // Shown again as a modal dialog so that the user reads the output.
        dialog.hide();
        dialog.exec();
    }
    return true;
}
