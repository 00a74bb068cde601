#include "zqxmlpanorama/zqxmlpanorama.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "config/keywords/vsrinputmaps.h"
#include "config/output/vsrconfigpanoramaoutputleveltile.h"
#include "config/output/vsrconfigpanoramaoutputplayer.h"
#include "config/output/vsrconfigpanoramaoutputtransition.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmanimationsequence.h"
#include "datamodel/zqdmsequenceelement.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqkeyframe.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "imagetiling/imagetiling.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoremap/vsrpanorama.h"
#include "zqimage.h"
#include "zqsettings.h"

namespace {
// The first source file of the node's image that no longer exists, if any:
// the files the input names and those its loaded pictures came from.
QString missingImageFile(const QSharedPointer<ZqPanoramaNode>& node)
{
    QStringList files{node->imageFilename(true)};
    if (node->input()->inputType == InputTypeCubefaces)
        for (const QString& face : std::as_const(node->input()->cubeFaceFiles))
            files << (face.isEmpty() ? QString() : node->expandFilename(face, true));
    const VsrPanorama& set = *node->panorama();
    if (set.image)
        files << set.image->fileName;
    for (const QSharedPointer<ZqImage>& face : set.cubeFaces)
        if (face)
            files << face->fileName;
    for (const QString& file : std::as_const(files))
        if (!file.isEmpty() && !file.contains(QLatin1String("://")) && !QFileInfo::exists(file))
            return file;
    return QString();
}

QString viewG6(double value)
{
    return QString::number(value, 'g', 6);
}

QString fixedVector(const ZqVector3d<double>& v)
{
    return QStringLiteral("(%1,%2,%3)")
        .arg(QString::number(v.x, 'f', 16), QString::number(v.y, 'f', 16), QString::number(v.z, 'f', 16));
}
} // namespace

ZqXmlPanorama::ZqXmlPanorama(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputPlayer* item,
                             QVariantMap* variables)
    : ZqXmlBasicPanorama(project), outputItem(item)
{
    templateVariables = variables;
    cacheRemapCube = ZqSettings().value(QStringLiteral("output/cacheremapcube"), false).toBool();
}

ZqXmlPanorama::~ZqXmlPanorama() = default;

QString ZqXmlPanorama::outputFolder()
{
    const auto p = project();
    if (!p || !outputItem)
        return QString();
    return QFileInfo(p->expandFilename(outputItem->filename(), true)).absolutePath();
}

QString ZqXmlPanorama::expandFilename(const QString& name)
{
    const auto p = project();
    if (!p)
        return name;
    return QDir(outputFolder()).absoluteFilePath(p->expandVariables(name));
}

void ZqXmlPanorama::addFilelist()
{
    const auto p = project();
    if (!p || !outputItem)
        return;
    const QDir folder(outputFolder());
    QStringList relative;
    for (const QString& file : fileList.list())
        relative << folder.relativeFilePath(file);
    outputItem->fileList().replace(fileList);
    if (templateVariables)
        templateVariables->insert(QStringLiteral("_zq_filelist"), relative);
}

QString ZqXmlPanorama::tileImageFilename(QSharedPointer<ZqPanoramaNode> node, int face, QString pattern,
                                         const QString& suffix)
{
    if (pattern.isEmpty())
        pattern = outputItem ? outputItem->cubeFileName() : QStringLiteral("images/$n_o.jpg");
    pattern = node->expandVariables(pattern);
    const int slash = int(pattern.lastIndexOf('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : pattern.left(slash);
    const QString fileName = slash < 0 ? pattern : pattern.mid(slash + 1);
    const int dot = int(fileName.lastIndexOf('.'));
    const QString base = (dot < 0 ? fileName : fileName.left(dot)) + suffix;
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    if (face == -1)
        return folder + "/" + base + "." + extension;
    if (face == -2)
        return folder + "/" + base + "vr." + extension;
    const QString naming = outputItem ? outputItem->cubeFaceNaming() : QStringLiteral("_5");
    QStringList sequence = cubeFaceSequences.value(0);
    for (const QStringList& s : cubeFaceSequences)
        if (s.value(5) == naming) {
            sequence = s;
            break;
        }
    return folder + "/" + base + sequence.value(face % 6) + (face >= 6 ? "l" : "") + "." + extension;
}

void ZqXmlPanorama::addAssets() {}

void ZqXmlPanorama::addAdditionalMedia() {}

QDomElement ZqXmlPanorama::addViewingParameterXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent)
{
    QDomElement view = document.createElement(QStringLiteral("view"));
    parent.appendChild(view);
    const ZqViewingParameters& v = *node->viewingParameters();
    view.setAttribute(QStringLiteral("pannorth"), viewG6(node->userdata() ? node->userdata()->heading : 0));
    QDomElement start = document.createElement(QStringLiteral("start"));
    view.appendChild(start);
    if (node->is3dModel()) {
        start.setAttribute(QStringLiteral("pan"), viewG6(v.cameraOrientation3d.pan));
        start.setAttribute(QStringLiteral("tilt"), viewG6(v.cameraOrientation3d.tilt));
        start.setAttribute(QStringLiteral("fov"), viewG6(v.cameraOrientation3d.fov));
        start.setAttribute(QStringLiteral("position"), fixedVector(v.cameraPosition3d));
        static const QMap<int, QString> modes{{-1, "keep"}, {0, "panorama"}, {1, "walk"},
                                              {2, "fly"},   {16, "orbit"},  {17, "flyover"}};
        start.setAttribute(QStringLiteral("mode"), modes.value(int(v.cameraMode3d)));
    } else {
        start.setAttribute(QStringLiteral("pan"), viewG6(v.defaultPan));
        start.setAttribute(QStringLiteral("tilt"), viewG6(v.defaultTilt));
        start.setAttribute(QStringLiteral("fov"), viewG6(v.defaultFov));
    }
    const int type = int(node->panorama()->panoType());
    if (type != 4) {
        start.setAttribute(QStringLiteral("projection"), int(v.projection));
        QDomElement flyin = document.createElement(QStringLiteral("flyin"));
        view.appendChild(flyin);
        flyin.setAttribute(QStringLiteral("pan"), viewG6(v.flyInPan));
        flyin.setAttribute(QStringLiteral("tilt"), viewG6(v.flyInTilt));
        flyin.setAttribute(QStringLiteral("fov"), viewG6(v.flyInFov));
        flyin.setAttribute(QStringLiteral("projection"), int(v.flyInProjection));
    }
    QDomElement min = document.createElement(QStringLiteral("min"));
    QDomElement max = document.createElement(QStringLiteral("max"));
    view.appendChild(min);
    view.appendChild(max);
    const double hfov = node->input()->hfov;
    const bool pixels = v.fovMinUnit == FovMinUnitPixels;
    auto optional = [&]() {
        if (v.maxFovStereographic > 1)
            max.setAttribute(QStringLiteral("fovstereographic"), viewG6(v.maxFovStereographic));
        if (v.maxFovFisheye != 0)
            max.setAttribute(QStringLiteral("fovfisheye"), viewG6(v.maxFovFisheye));
    };
    if (type == 3 || type == 4) {
        double limit = 100;
        if (type == 3) {
            const QSize size = node->input()->size;
            limit = size.width() > 0
                        ? std::atan(size.height() * M_PI / ((360.0 / hfov) * size.width())) * 180.0 / M_PI
                        : 90.0;
        }
        min.setAttribute(QStringLiteral("pan"), viewG6(-0.5 * hfov));
        min.setAttribute(QStringLiteral("tilt"), viewG6(std::max(-limit, v.minTilt)));
        if (pixels)
            min.setAttribute(QStringLiteral("fovpixel"), v.minFov);
        else
            min.setAttribute(QStringLiteral("fov"), viewG6(v.minFov));
        max.setAttribute(QStringLiteral("pan"), viewG6(0.5 * hfov));
        max.setAttribute(QStringLiteral("tilt"), viewG6(std::min(v.maxTilt, limit)));
        max.setAttribute(QStringLiteral("fov"), viewG6(type == 4 ? 100.0 : v.maxFov));
        if (type == 3)
            optional();
    } else {
        min.setAttribute(QStringLiteral("pan"), viewG6(v.minPan));
        min.setAttribute(QStringLiteral("tilt"), viewG6(v.minTilt));
        min.setAttribute(pixels ? QStringLiteral("fovpixel") : QStringLiteral("fov"), viewG6(v.minFov));
        max.setAttribute(QStringLiteral("pan"), viewG6(v.maxPan));
        max.setAttribute(QStringLiteral("tilt"), viewG6(v.maxTilt));
        max.setAttribute(QStringLiteral("fov"), viewG6(v.maxFov));
        optional();
    }
    max.setAttribute(QStringLiteral("scaletofit"), v.scaleToFit ? 1 : 0);
    if (const auto p = project())
        view.setAttribute(QStringLiteral("fovmode"), int(p->projectSettings()->fovMode));
    return view;
}

QString ZqXmlPanorama::getClipStartView(QSharedPointer<ZqPanoramaNode> node, const QString& clipTitle)
{
    const auto clip = node ? node->findAnimationClip(clipTitle) : nullptr;
    if (!clip || clip->keyframes.size() < 3)
        return QString();
    QString projection = QStringLiteral("4");
    if (clip->keyframes.size() > 3 && clip->keyframes.at(3)->keyframeProperty == KeyframePropertyProjection)
        projection = viewG6(clip->keyframes.at(3)->value);
    return QStringLiteral("%1/%2/%3/%4")
        .arg(clip->keyframes.at(0)->value)
        .arg(clip->keyframes.at(1)->value)
        .arg(clip->keyframes.at(2)->value)
        .arg(projection);
}

QDomElement ZqXmlPanorama::addAnimationSequencesXml(QDomElement parent)
{
    const auto p = project();
    if (!p)
        return QDomElement();
    QDomElement sequences = document.createElement(QStringLiteral("animationsequences"));
    parent.appendChild(sequences);
    if (!p->projectAnimations())
        return sequences;
    for (const auto& animation : p->projectAnimations()->animations) {
        QDomElement sequence = document.createElement(QStringLiteral("sequence"));
        sequences.appendChild(sequence);
        sequence.setAttribute(QStringLiteral("title"), animation->title);
        int index = 0;
        for (const auto& element : animation->sequenceElements) {
            QDomElement e = document.createElement(QStringLiteral("sequenceelement"));
            sequence.appendChild(e);
            e.setAttribute(QStringLiteral("index"), index++);
            e.setAttribute(QStringLiteral("nodeid"), element->nodeId);
            e.setAttribute(QStringLiteral("cliptitle"), element->pTitle);
            if (const auto node = p->findNode(element->nodeId))
                e.setAttribute(QStringLiteral("startview"), getClipStartView(node, element->pTitle));
        }
    }
    return sequences;
}

QDomElement ZqXmlPanorama::addTransitionXml(QDomElement parent)
{
    QDomElement e = document.createElement(QStringLiteral("transition"));
    parent.appendChild(e);
    VsrConfigPanoramaOutputTransition fallback;
    VsrConfigPanoramaOutputTransition* t = outputItem && outputItem->transition() ? outputItem->transition() : &fallback;
    const TransitionType type = t->transitionType();
    e.setAttribute(QStringLiteral("enabled"), t->enabled() ? 1 : 0);
    e.setAttribute(QStringLiteral("type"), QString::fromLatin1(vsrKeyword(transitionTypeMap, type)));
    e.setAttribute(QStringLiteral("delay"), QString::fromLatin1(vsrKeyword(transitionDelayMap, t->transitionDelay())));
    e.setAttribute(QStringLiteral("softedge"), t->softEdge());
    e.setAttribute(QStringLiteral("blendtime"), type != TransitionCut ? t->readValueFloat("transitiontime", 1) : 0.0);
    e.setAttribute(QStringLiteral("zoomspeed"), viewG6(t->readValueFloat("zoomspeed", 2)));
    e.setAttribute(QStringLiteral("zoomfov"), viewG6(t->readValueFloat("zoomfov", 20)));
    e.setAttribute(QStringLiteral("zoomafterinfov"), viewG6(t->readValueFloat("zoomafterinfov", -1)));
    e.setAttribute(QStringLiteral("zoomafteroutfov"), viewG6(t->readValueFloat("zoomafteroutfov", -1)));
    e.setAttribute(QStringLiteral("zoomin"), int(t->zoomInEnabled()));
    e.setAttribute(QStringLiteral("zoomout"), int(t->zoomOutEnabled()));
    e.setAttribute(QStringLiteral("zoomoutpause"), t->zoomOutWait() ? 1 : 0);
    e.setAttribute(QStringLiteral("blendcolor"), t->transitionColor().name().replace('#', QLatin1String("0x")));
    return e;
}

void ZqXmlPanorama::generatedAutoTileLevels(QSize size, int tileSize, ImageTiling& tiling)
{
    tiling.levels.clear();
    qDebug() << "Generating auto tile levels for size " << size << " and tile size " << tileSize;
    int w = size.width();
    int h = size.height();
    QString log;
    for (;;) {
        tiling.levels.append(QSize(w, h));
        if (w <= tileSize && h <= tileSize)
            break;
        w /= 2;
        h /= 2;
        log += QStringLiteral("[%1x%2] ").arg(w).arg(h);
    }
    qDebug() << "Generated " << tiling.levels.size() << " levels" << log;
}

bool ZqXmlPanorama::applyLeveling()
{
    return true;
}

void ZqXmlPanorama::addImages(QSharedPointer<ZqPanoramaNode> node, QDomElement, QSharedPointer<ZqProgress>)
{
    const int type = int(node->panorama()->panoType());
    const bool noDistortion = outputItem && outputItem->readValueInteger("nodistortion", 0) != 0;
    outputPanoType = type;
    if (type == 1 || type == 5)
        outputPanoType = 2;
    else if (type == 3 && noDistortion)
        outputPanoType = 4;
    flatOutput = outputPanoType == 4;
    tileSize = outputItem ? outputItem->readValueInteger("tilesize", 0) : 0;
    if (tileSize == 0)
        tileSize = node->getTileSize();
    tileOverlapFactor = tileSize > 0 ? (tileSize + 10.0) / tileSize : 1.0;
}

void ZqXmlPanorama::setupTiling(QSharedPointer<ZqPanoramaNode> node, ImageTiling& tiling)
{
    const auto p = project();
    if (!p || !outputItem)
        return;
    tiling.outputProfile = int(p->projectSettings()->outputProfile);
    tiling.embeddedLevels = outputItem->readValueInteger("levelnumembeded", 0);
    tiling.cachedLevels = outputItem->readValueInteger("levelnumloaded", 1);
    tiling.decodedLevels = outputItem->readValueInteger("levelnumdecoded", 1);
    tiling.tileSize = outputItem->calcOutputTileSize();
    tiling.overlap = outputItem->levelTileOverlap() ? 1 : 0;
    if (tiling.tileSize <= 29)
        tiling.tileSize = 512;
    tiling.preview = outputItem->preview();
    tiling.previewResolution = outputItem->previewResolution();
    tiling.quality = outputItem->quality();
    tiling.previewQuality = outputItem->previewQuality();
    tiling.panoType = outputPanoType;
    const QSize input = node->input()->size;
    if (!outputItem->tileLevels().isEmpty()) {
        outputItem->sortTileLevels();
        tileSize = outputItem->tileLevels().first()->width();
        const QSize reference = outputPanoType == 2 ? QSize(tileSize, tileSize) : input;
        tiling.levels.clear();
        for (VsrConfigPanoramaOutputLevelTile* level : outputItem->tileLevels()) {
            const int w = level->width();
            const int h = reference.width() > 0 ? int(qint64(w) * reference.height() / reference.width()) : 0;
            tiling.levels.append(QSize(w, h));
        }
    } else {
        tileSize = node->getTileSize();
        const QSize reference = outputPanoType == 2 ? QSize(tileSize, tileSize) : input;
        generatedAutoTileLevels(reference, tiling.tileSize, tiling);
    }
    tiling.filenamePattern = expandFilename(node->expandVariables(outputItem->levelTileFilename()));
    tiling.fileList = &fileList;
    tiling.panorama = node->panoramaSPtr();
    tiling.projectId = p->projectSettings()->uuid.toString(QUuid::WithBraces);
    tiling.nodeId = node->id();
    tiling.fileGroup = QStringLiteral("tiles_") + node->id();
    tiling.generateFileList(0);
}

bool ZqXmlPanorama::waitForNodeImage(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress)
{
    if (failedNodes.contains(node->id()))
        return false;
    if (progress && progress->canceled())
        return false;
    // A source file that is gone is reported, not written from what memory still holds.
    const QString missing = missingImageFile(node);
    if (!missing.isEmpty()) {
        reportNodeImageFailure(node, missing);
        return false;
    }
    const VsrPanorama& set = *node->panorama();
    bool loaded = set.isComplete() && !set.loading && set.imageLoaded && !set.unloaded;
    if (!loaded)
        loaded = node->waitForImageLoaded(progress) && set.isComplete() && set.imageLoaded && !set.unloaded;
    if (!loaded && !(progress && progress->canceled()))
        loaded = node->loadImage(progress);
    if (progress && progress->canceled())
        return false;
    if (!loaded)
        reportNodeImageFailure(node, node->imageFilename(true));
    return loaded;
}

void ZqXmlPanorama::reportNodeImageFailure(QSharedPointer<ZqPanoramaNode> node, const QString& file)
{
    if (failedNodes.contains(node->id()))
        return;
    failedNodes.insert(node->id());
    addErrorMsg(QCoreApplication::translate("Export", "Cannot load the image '%1' of node '%2'")
                    .arg(file, node->displayName(50)));
}

void ZqXmlPanorama::exportTiledImage(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress,
                                     ImageTiling& tiling)
{
    QDateTime sourceTime = node->maxFileModified();
    // Tiles at an address are not ours to write; a project opened without its
    // images keeps the tiles it has.
    const auto p = project();
    const bool skip = tiling.filenamePattern.contains(QLatin1String("://")) || (p && p->imageLoadingDisabled);
    bool mustWrite = false;
    if (!skip) {
        if (node->filesModified()) {
            sourceTime = QDateTime::currentDateTimeUtc();
            mustWrite = true;
        } else {
            const QVariantMap current{{"preview", tiling.preview},
                                      {"previewq", tiling.previewQuality},
                                      {"quality", tiling.quality},
                                      {"size", tiling.tileSize}};
            QVariantMap& memo = node->exportMemo;
            bool quick = memo.value(QStringLiteral("done:") + tiling.filenamePattern).toBool();
            for (auto it = current.constBegin(); it != current.constEnd(); ++it)
                quick = quick && memo.contains(it.key()) && memo.value(it.key()).toInt() == it.value().toInt()
                        && !memo.value(it.key()).toString().isEmpty();
            mustWrite = !tiling.probeAllImageFiles(sourceTime, quick);
            for (auto it = current.constBegin(); it != current.constEnd(); ++it)
                memo.insert(it.key(), mustWrite ? QVariant(QString()) : it.value());
        }
    }
    const bool convert = (node->panorama()->panoType() == PanoTypeEquirectangular
                          || node->panorama()->panoType() == PanoTypeVr180
                          || node->panorama()->panoType() == PanoTypeCylindrical)
                         && outputPanoType == 2;
    if (skip)
        return;
    QSharedPointer<ZqProgress> sub;
    if (progress) {
        sub = progress->getSubProgress();
        const int faces = node->panorama()->stereo ? 12 : 6;
        progress->setMaximum(faces * int(tiling.levels.size()));
        progress->start();
        progress->setLabel(QCoreApplication::translate("Html5 Export", "Tile Images"));
    }
    if (mustWrite) {
        if (!waitForNodeImage(node, progress))
            return;
        if (convert)
            node->convertToCubic(tileSize, progress, sourceTime, applyLeveling());
    }
    if (progress && progress->canceled())
        return;
    if (outputPanoType == 2) {
        if (mustWrite)
            tiling.tileCubic(progress, sub);
    } else {
        tiling.tileFlat(node->panorama()->image, progress, sub, mustWrite, 0);
    }
    for (const QString& file : tiling.failedFiles())
        addErrorMsg(QCoreApplication::translate("Export", "Cannot write to file '%1'").arg(file));
    if (!(progress && progress->canceled()) && tiling.failedFiles().isEmpty())
        node->exportMemo.insert(QStringLiteral("done:") + tiling.filenamePattern, true);
    if (convert && !cacheRemapCube)
        node->unloadCubeCache();
}
