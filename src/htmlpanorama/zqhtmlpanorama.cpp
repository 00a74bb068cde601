#include "htmlpanorama/zqhtmlpanorama.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "config/output/vsrconfigpanoramaoutputflyintransition.h"
#include "config/output/vsrconfigpanoramaoutputhotspotstyle.h"
#include "config/output/vsrconfigpanoramaoutputhotspottext.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssautorotate.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcssresizeitem.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcsswebvr.h"
#include "config/output/vsrconfigpanoramaoutputmenulink.h"
#include "config/output/vsrconfigpanoramaoutputsoundstransition.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "imagetiling/imagetiling.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "remap/zqremapparameter.h"
#include "skin/skin.h"
#include "zqfilenamepattern.h"
#include "htmlpanorama/medialeveling.h"
#include "htmlpanorama/skinscriptwriter.h"
#include "zqimagetools.h"
#include "zqsettings.h"

namespace {
QString htmlG6(double value)
{
    return QString::number(value, 'g', 6);
}

QString colorText(const QColor& color)
{
    return color.name().replace('#', QLatin1String("0x"));
}

QString trExport(const char* text)
{
    return QCoreApplication::translate("Export", text);
}

} // namespace

ZqHtmlPanorama::ZqHtmlPanorama(QSharedPointer<VsrPanoramaProject> project, VsrConfigPanoramaOutputHtmlCss* output,
                               QVariantMap* variables)
    : ZqXmlPanorama(project, output, variables), htmlOutput(output)
{
}

ZqHtmlPanorama::~ZqHtmlPanorama() = default;

int ZqHtmlPanorama::createOutput(QSharedPointer<ZqProgress> progress)
{
    const auto p = project();
    if (!p)
        return 1;
    prepareDocument(p);
    if (p->nodeCount() == 0)
        return -1;
    prepareTranslations(htmlOutput);
    const auto startNode = p->startNode();
    if (startNode)
        addSkins(startNode, progress);
    const bool tourMode = isTour();
    QDomElement tour;
    QSharedPointer<ZqProgress> sub = progress;
    if (tourMode) {
        tour = document.createElement(QStringLiteral("tour"));
        document.appendChild(tour);
        if (startNode)
            tour.setAttribute(QStringLiteral("start"), startNode->id());
        if (progress) {
            progress->setMaximum(p->nodeCount());
            progress->setValue(0);
            sub = progress->getSubProgress();
            progress->setLabel(QStringLiteral("!!"));
        }
    }
    QDomElement root;
    for (const auto& node : p->allNodes()) {
        if (!node)
            continue;
        QDomElement panorama = document.createElement(QStringLiteral("panorama"));
        if (!tourMode) {
            document.appendChild(panorama);
            addCustomPropertiesXml(panorama);
            addProjectConfigXml(panorama);
        } else {
            tour.appendChild(panorama);
            if (progress) {
                progress->setLabel(QCoreApplication::translate("TourExport", "Node: %1").arg(node->displayName(50)));
                progress->step();
                if (progress->canceled())
                    break;
            }
        }
        tileSize = htmlOutput ? htmlOutput->readValueInteger("tilesize", 0) : 0;
        if (tileSize == 0)
            tileSize = node->getTileSize();
        tileOverlapFactor = tileSize > 0 ? (tileSize + 10.0) / tileSize : 1.0;
        addNodeXml(node, panorama, sub);
        if (!tourMode) {
            finishTranslations();
            addProjectTranslations(panorama);
            addProjectNodeXml(panorama);
            panorama.setAttribute(QStringLiteral("hassounds"), hasSounds ? 1 : 0);
        }
        if (p->projectSettings()->unloadImages && node != startNode)
            node->unloadImages();
    }
    if (tourMode) {
        QDomElement master = document.createElement(QStringLiteral("masternode"));
        addProjectNodeXml(master);
        addProjectConfigXml(master);
        addAnimationSequencesXml(master);
        finishTranslations();
        addProjectTranslations(master);
        addHotspotMasterXml(master);
        tour.appendChild(master);
        tour.setAttribute(QStringLiteral("hassounds"), hasSounds ? 1 : 0);
        addCustomPropertiesXml(tour);
    }
    root = document.documentElement();
    if (p->floorplans() && !p->floorplans()->floorplans().isEmpty())
        addFloorplansXml(tourMode ? tour : root);
    root.setAttribute(QStringLiteral("appversion"), QCoreApplication::applicationVersion());
    root.setAttribute(QStringLiteral("apprev"), buildRevision());
    if (p->projectSettings()->outputProfile == OutputProfileP3)
        root.setAttribute(QStringLiteral("colorprofile"), QStringLiteral("display-p3"));
    root.insertBefore(creationComment(), QDomNode());

    if (progress) {
        progress->setLabel(QCoreApplication::translate("TourExport", "Adding Files"));
        if (progress->canceled())
            return -1;
    }
    addPlayer(sub);
    addAssets();
    addAdditionalMedia();
    add3dDecoders();
    addWebVR(sub);
    addFilelist();

    const QString descriptionFile = startNode ? startNode->expandFilename(htmlOutput->filename(), true)
                                              : expandFilename(htmlOutput->filename());
    const QString text = getXmlConfigString();
    if (templateVariables) {
        auto unique = [](QStringList list) {
            list.removeDuplicates();
            return list;
        };
        templateVariables->insert(QStringLiteral("_zq_panorama"), text);
        templateVariables->insert(QStringLiteral("_zq_external_css"), unique(externalCss));
        templateVariables->insert(QStringLiteral("_zq_external_js"), unique(externalJs));
        templateVariables->insert(QStringLiteral("_zq_external_preconnect"), unique(externalPreconnect));
        templateVariables->insert(QStringLiteral("_zq_vistrel_version"), QCoreApplication::applicationVersion());
    }
    QFile file(descriptionFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        addErrorMsg(trExport("Cannot write to file '%1'").arg(descriptionFile));
    return 0;
}

QDomElement ZqHtmlPanorama::addUserdataXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent)
{
    QDomElement userdata = ZqXmlBasicPanorama::addUserdataXml(node, parent);
    addFloorplanCoordsXml(node, userdata);
    return userdata;
}

void ZqHtmlPanorama::addNodeXml(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                                QSharedPointer<ZqProgress> progress)
{
    ZqXmlBasicPanorama::addNodeXml(node, panorama, progress);
    addViewingParameterXml(node, panorama);
    if (!isTour())
        addHotspotMasterXml(panorama);
    addHotspotsXml(node, panorama);
    addMediaXml(node, panorama, progress);
    if (htmlOutput && htmlOutput->readValueInteger("hideaboutbox", 0) != 0)
        panorama.setAttribute(QStringLiteral("hideabout"), 1);
    addFeatures(node, panorama);
    if (const auto p = project(); p && p->projectAnimations() && !p->projectAnimations()->animations.isEmpty())
        addAnimationXml(node, panorama);
}

void ZqHtmlPanorama::addImages(QSharedPointer<ZqPanoramaNode> node, QDomElement panorama,
                               QSharedPointer<ZqProgress> progress)
{
    // How the image is written follows from its type and size: read them for
    // a node whose image nobody has looked at yet (unless the project was
    // opened without its images).
    const auto p = project();
    const bool imagesReadable = p && !p->imageLoadingDisabled;
    VsrPanorama& images = *node->panorama();
    if (imagesReadable && node->hasImage() && images.panoType() == PanoTypeUnknown && !images.unloaded) {
        if (p->isLoading(node) || p->isInLoadingQueue(node))
            node->waitForImageLoaded(progress);
        else
            node->loadImageMetadata(QSharedPointer<ZqProgress>());
    }
    ZqXmlPanorama::addImages(node, panorama, progress);
    if (node->is3dModel())
        addModelXml(node, panorama, progress);
    if (node->panorama()->panoType() == PanoTypeCylindrical)
        outputPanoType = htmlOutput && htmlOutput->readValueInteger("nodistortion", 0) != 0 ? 4 : 2;
    addNodeThumbnails(node, progress);
    if (!node->hasImage())
        return;
    const VsrPanorama& set = *node->panorama();
    const QSize size = node->input()->size;
    if (set.isEmpty() && (size.width() <= 0 || size.height() <= 0) && !set.unloaded) {
        qDebug() << "Skipping empty panorama" << set.isEmpty();
        // A node whose image file cannot be read has nothing in the output.
        if (imagesReadable && !node->imageFilename(true).isEmpty())
            reportNodeImageFailure(node, node->imageFilename(true));
        return;
    }
    if (htmlOutput && htmlOutput->readValueInteger("leveltileenabled", 1) != 0) {
        ImageTiling tiling;
        setupTiling(node, tiling);
        exportTiledImage(node, progress, tiling);
        addInputXmlTiled(node, panorama, tiling);
    } else {
        addNormalImages(node, progress);
        addInputXmlNormal(node, panorama);
    }
}

QString ZqHtmlPanorama::tileResizeImageFilename(QSharedPointer<ZqPanoramaNode> node, int entry, int face)
{
    const auto& entries = htmlOutput->resizeItems();
    if (entry < 0 || entry >= entries.size())
        return QString();
    QString pattern = entries.at(entry)->cubeFileName();
    pattern.replace(QLatin1String("$x"), QString::number(entries.at(entry)->tileSize()));
    return tileImageFilename(node, face, pattern, QString());
}

bool ZqHtmlPanorama::probeNormalImage(QSharedPointer<ZqPanoramaNode> node)
{
    const QDateTime newest = node->maxFileModified();
    const int faces = node->panorama()->stereo ? 12 : 6;
    for (int face = 0; face < faces; ++face) {
        const QString file = expandFilename(tileImageFilename(node, face, QString(), QString()));
        const QFileInfo info(file);
        if (!info.exists() || info.lastModified() < newest)
            return true;
        QSize size;
        if (face == 0) {
            ZqImage image;
            image.load(file, nullptr);
            if (!image.textEntries.isEmpty()
                && image.textEntries.value(QStringLiteral("q")).toInt() != htmlOutput->faceQuality(0, false)) {
                qDebug() << "Quality changed";
                return true;
            }
            size = QSize(image.width(), image.height());
        } else {
            size = ZqImage::getImageSize(file);
        }
        if (size != QSize(tileSize, tileSize)) {
            qDebug() << "Size doesn't match " << size << " != " << QSize(tileSize, tileSize);
            return true;
        }
    }
    return false;
}

void ZqHtmlPanorama::addNormalImages(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress)
{
    VsrPanorama& set = *node->panorama();
    const int faces = set.stereo ? 12 : 6;
    const QDateTime newest = node->maxFileModified();
    const int previewMode = htmlOutput->preview();
    const bool progressive = htmlOutput->progressiveJpeg();
    const auto& entries = htmlOutput->resizeItems();
    if (probeNormalImage(node)) {
        bool made = false;
        // The faces with their overlap margin, kept by the image set.
        const QSharedPointer<ZqImage>& last = set.overlapFaces[faces - 1];
        if (!(last && last->width() == tileSize && set.cubeCacheTime.isValid() && set.cubeCacheTime >= newest)) {
            if (!waitForNodeImage(node, progress))
                return;
            set.cubeCachePitch = float(node->input()->levelPitch);
            set.cubeCacheRoll = float(node->input()->levelRoll);
            const float fov = float(2.0 * std::atan(tileOverlapFactor) * 180.0 / M_PI);
            set.remapCubeOverlap(progress, tileSize, fov);
            made = true;
        }
        for (int face = 0; face < faces; ++face) {
            const QSharedPointer<ZqImage> image = set.overlapFaces[face];
            if (!image || image->width() <= 0)
                continue;
            int smallest = image->width();
            QVariantMap levels = image->saveProperties.map.value(QStringLiteral("tmp_htmllevelqualities")).toMap();
            for (int i = 0; i < entries.size(); ++i) {
                const int d = entries.at(i)->tileSize();
                if (d < 1)
                    continue;
                const QString variant = expandFilename(tileResizeImageFilename(node, i, face));
                const int q = entries.at(i)->quality();
                const QFileInfo info(variant);
                smallest = std::min(smallest, d);
                if (!made && info.exists() && info.lastModified() >= newest
                    && levels.value(QString::number(d)) == QVariant(q))
                    continue;
                auto scaled = QSharedPointer<ZqImage>::create();
                scaled->init(d, d, ZqImageFormat8, ZqColor(0, 0, 0, 0));
                scaled->scaled(image, progress, unsigned(d), unsigned(d));
                scaled->saveProperties.map.insert(QStringLiteral("progressive"), progressive);
                scaled->saveProperties.map.insert(QStringLiteral("quality"), q);
                QDir().mkpath(info.absolutePath());
                scaled->save(variant, nullptr);
                levels.insert(QString::number(d), q);
            }
            image->saveProperties.map.insert(QStringLiteral("tmp_htmllevelqualities"), levels);
            const QString file = expandFilename(tileImageFilename(node, face, QString(), QString()));
            QDir().mkpath(QFileInfo(file).absolutePath());
            const int quality = htmlOutput->faceQuality(face, false);
            image->saveProperties.map.insert(QStringLiteral("progressive"), progressive);
            image->saveProperties.map.insert(QStringLiteral("quality"), quality);
            image->textEntries.insert(QStringLiteral("q"), QString::number(quality));
            if (!image->save(file, progress))
                addErrorMsg(QCoreApplication::translate("Export", "Cannot write to file '%1'").arg(file));
            if (previewMode != 0 && face < 6) {
                const int divisor = htmlOutput->previewResolution() < 2 ? 4 : htmlOutput->previewResolution();
                const int p = std::max(16, smallest / divisor);
                auto small = QSharedPointer<ZqImage>::create();
                small->scaled(image, nullptr, unsigned(p), unsigned(p));
                QImage picture = small->toQImage();
                if (previewMode == 1)
                    convertToGrayscale(&picture);
                else if (previewMode == 3)
                    convertToSepia(&picture);
                else if (previewMode == 4) {
                    auto blurred = QSharedPointer<ZqImage>::create();
                    blurred->init(p, p, small->format, ZqColor(0, 0, 0, 0));
                    small->applyGaussianBlur(blurred, 3.0f, nullptr);
                    picture = blurred->toQImage();
                }
                const QString previewFile = expandFilename(tileImageFilename(node, face, QString(), "_preview"));
                picture.save(previewFile, nullptr, htmlOutput->previewQuality());
            }
        }
    }
    for (int face = 0; face < faces; ++face) {
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i)->tileSize() >= 1)
                addToFilelist(expandFilename(tileResizeImageFilename(node, i, face)), QString());
        addToFilelist(expandFilename(tileImageFilename(node, face, QString(), QString())), QString());
        if (previewMode != 0 && face < 6)
            addToFilelist(expandFilename(tileImageFilename(node, face, QString(), "_preview")), QString());
    }
}

QDomElement ZqHtmlPanorama::addInputXmlNormal(QSharedPointer<ZqPanoramaNode> node, QDomElement parent)
{
    QDomElement input = document.createElement(QStringLiteral("input"));
    parent.appendChild(input);
    const VsrPanorama& set = *node->panorama();
    if (outputPanoType == 4) {
        input.setAttribute(QStringLiteral("cylinder"), 1);
        if (flatOutput)
            input.setAttribute(QStringLiteral("flat"), 1);
    }
    if (set.stereo) {
        input.setAttribute(QStringLiteral("stereo"), 1);
        input.setAttribute(QStringLiteral("fliplr"), set.stereoPairInOrder ? 1 : 0);
    }
    const QString scale = QString::number(tileOverlapFactor, 'f', 6);
    input.setAttribute(QStringLiteral("tilesize"), tileSize);
    input.setAttribute(QStringLiteral("tilescale"), scale);
    const bool baked = applyLeveling();
    input.setAttribute(QStringLiteral("levelingroll"), baked ? 0.0 : node->input()->levelRoll);
    input.setAttribute(QStringLiteral("levelingpitch"), baked ? 0.0 : node->input()->levelPitch);
    const int faces = set.stereo ? 12 : 6;
    for (int face = 0; face < faces; ++face)
        input.setAttribute(QStringLiteral("tile%1url").arg(face), tileImageFilename(node, face, QString(), QString()));
    if (htmlOutput->webvr() && htmlOutput->webvr()->enabled())
        input.setAttribute(QStringLiteral("tilevrurl"), tileImageFilename(node, -2, QString(), QString()));
    if (htmlOutput->preview() != 0)
        for (int face = 0; face < 6; ++face)
            input.setAttribute(QStringLiteral("prev%1url").arg(face),
                               tileImageFilename(node, face, QString(), QStringLiteral("_preview")));
    const auto& entries = htmlOutput->resizeItems();
    for (int i = 0; i < entries.size(); ++i) {
        QDomElement alt = document.createElement(QStringLiteral("altinput"));
        parent.appendChild(alt);
        alt.setAttribute(QStringLiteral("screensize"), entries.at(i)->screenSize());
        alt.setAttribute(QStringLiteral("tilesize"), entries.at(i)->tileSize());
        alt.setAttribute(QStringLiteral("tilescale"), scale);
        for (int face = 0; face < 6; ++face)
            alt.setAttribute(QStringLiteral("tile%1url").arg(face), tileResizeImageFilename(node, i, face));
    }
    QDomElement preview = document.createElement(QStringLiteral("preview"));
    preview.setAttribute(QStringLiteral("color"), colorText(htmlOutput->previewTrackColor()));
    input.appendChild(preview);
    addInputVideo(node, input, true);
    return input;
}

QDomElement ZqHtmlPanorama::addInputXmlTiled(QSharedPointer<ZqPanoramaNode> node, QDomElement parent,
                                             ImageTiling& tiling)
{
    QDomElement input = document.createElement(QStringLiteral("input"));
    parent.appendChild(input);
    const VsrPanorama& set = *node->panorama();
    if (flatOutput) {
        input.setAttribute(QStringLiteral("cylinder"), 1);
        input.setAttribute(QStringLiteral("flat"), 1);
    }
    if (set.stereo) {
        input.setAttribute(QStringLiteral("stereo"), 1);
        input.setAttribute(QStringLiteral("fliplr"), set.stereoPairInOrder ? 1 : 0);
    }
    const QSize first = tiling.levels.value(0);
    input.setAttribute(QStringLiteral("width"), first.width());
    input.setAttribute(QStringLiteral("height"), first.height());
    input.setAttribute(QStringLiteral("leveltilesize"), tiling.tileSize);
    input.setAttribute(QStringLiteral("levelbias"),
                       QString::number(htmlOutput->readValueFloat("levelswitchbias", 0.4), 'f', 3));
    input.setAttribute(QStringLiteral("levelbiashidpi"),
                       QString::number(htmlOutput->readValueFloat("levelswitchbiashidpi", 1.0), 'f', 3));
    input.setAttribute(QStringLiteral("overlap"), htmlOutput->readValueInteger("leveltileoverlap", 1) != 0 ? 1 : 0);
    input.setAttribute(QStringLiteral("leveltileurl"), node->expandVariables(htmlOutput->levelTileFilename()));
    const bool baked = applyLeveling();
    input.setAttribute(QStringLiteral("levelingroll"), baked ? 0.0 : node->input()->levelRoll);
    input.setAttribute(QStringLiteral("levelingpitch"), baked ? 0.0 : node->input()->levelPitch);
    for (int i = 0; i < tiling.levels.size(); ++i) {
        QDomElement level = document.createElement(QStringLiteral("level"));
        level.setAttribute(QStringLiteral("width"), tiling.levels.at(i).width());
        level.setAttribute(QStringLiteral("height"), tiling.levels.at(i).height());
        level.setAttribute(QStringLiteral("preload"), tiling.isCached(i) ? 1 : 0);
        level.setAttribute(QStringLiteral("predecode"), tiling.isDecoded(i) ? 1 : 0);
        input.appendChild(level);
    }
    QDomElement preview = document.createElement(QStringLiteral("preview"));
    preview.setAttribute(QStringLiteral("color"), colorText(htmlOutput->previewTrackColor()));
    if (htmlOutput->preview() != 0 && outputPanoType == 2)
        preview.setAttribute(QStringLiteral("strip"), 1);
    input.appendChild(preview);
    addInputVideo(node, input, true);
    return input;
}

QDomElement ZqHtmlPanorama::addHotspotsXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent)
{
    const auto p = project();
    if (!p)
        return QDomElement();
    QDomElement hotspots = document.createElement(QStringLiteral("hotspots"));
    QList<QSharedPointer<ZqPanoramaNode>> visited;
    const auto master = p->masterNode();
    if (!node->is3dModel() && master && master != node)
        visited << master;
    visited << node;
    const bool flat = node->panorama()->panoType() == PanoTypeFlat;
    for (const auto& holder : visited) {
        for (const auto& hotspot : holder->panoramaElementsType<ZqPanoramaElementHotspot>()) {
            QString outputUrl;
            const int type = int(hotspot->linkType);
            if (type == HotspotLinkImage || type == HotspotLinkVideo || type == HotspotLinkPdf) {
                checkHLS(hotspot->url);
                if (!hotspot->url.isEmpty() && hotspot->url.contains('.') && !hotspot->url.contains("://")) {
                    const QString source = p->expandFilename(hotspot->url, false);
                    QString folder = QStringLiteral("media/");
                    if (type == HotspotLinkImage) {
                        folder = htmlOutput->hotspotImagePath();
                        if (!folder.endsWith('/'))
                            folder += '/';
                    }
                    const QString name = hotspot->safeUrl.isEmpty() ? QFileInfo(source).fileName() : hotspot->safeUrl;
                    outputUrl = folder + name;
                    copyFileToOutput(source, outputUrl, true, QString());
                }
            }
            if (type == HotspotLinkVideo && htmlOutput->skinFile().isEmpty()) {
                if (hotspot->skinId.contains(QLatin1String("youtube")))
                    outputUrl = QStringLiteral("https://www.youtube.com/embed/%1?autoplay=true").arg(hotspot->url);
                if (hotspot->skinId.contains(QLatin1String("vimeo")))
                    outputUrl = QStringLiteral("https://player.vimeo.com/video/%1?autoplay=true").arg(hotspot->url);
            }
            const QString url = outputUrl.isEmpty() ? hotspot->url : outputUrl;
            const QString target = hotspot->calcTargetString(node);
            QString title = hotspot->title;
            QString description = hotspot->description;
            QSharedPointer<ZqPanoramaNode> targetNode;
            if (type == HotspotLinkNode) {
                targetNode = p->findNode(hotspot->url);
                if (targetNode && !hotspot->url.isEmpty()) {
                    if (title == "$ut" || title == "$(ut)")
                        title = targetNode->getUserdata(UserDataTitle, true);
                    if (description == "$ud" || description == "$(ud)")
                        description = targetNode->getUserdata(UserDataDescription, true);
                }
            }
            if (auto point = hotspot.dynamicCast<ZqPanoramaElementPointHotspot>()) {
                QDomElement e = document.createElement(QStringLiteral("hotspot"));
                hotspots.appendChild(e);
                e.setAttribute(QStringLiteral("id"), hotspot->id);
                e.setAttribute(QStringLiteral("skinid"), hotspot->getSkinIdDefault());
                if (type == HotspotLinkNode) {
                    point->updateAutoPlace(p.data());
                    double distance = point->distance;
                    if (point->distanceAuto && node->hasGpsData() && targetNode && targetNode->hasGpsData())
                        distance = 1000.0
                                   * (p->projectSettings()->useAltitude
                                          ? node->gpsLocation().distanceWithAltitude(targetNode->gpsLocation())
                                          : node->gpsLocation().distance(targetNode->gpsLocation()));
                    if (distance > 0)
                        e.setAttribute(QStringLiteral("distance"), htmlG6(distance));
                }
                if (node->is3dModel()) {
                    const auto& v = point->position3D;
                    e.setAttribute(QStringLiteral("position"),
                                   QStringLiteral("(%1,%2,%3)")
                                       .arg(QString::number(v.x, 'f', 16), QString::number(v.y, 'f', 16),
                                            QString::number(v.z, 'f', 16)));
                    e.setAttribute(QStringLiteral("orientation"), point->orientation3D.toStringXYZ());
                    e.setAttribute(QStringLiteral("scale"), point->scale3D);
                } else {
                    double pan = point->pan;
                    double tilt = point->tilt;
                    if (!flat)
                        levelDirection(node, pan, tilt);
                    e.setAttribute(QStringLiteral("pan"), htmlG6(pan));
                    e.setAttribute(QStringLiteral("tilt"), htmlG6(tilt));
                }
                e.setAttribute(QStringLiteral("title"), node->expandVariables(title));
                e.setAttribute(QStringLiteral("description"), node->expandVariables(description));
                e.setAttribute(QStringLiteral("url"), url);
                e.setAttribute(QStringLiteral("target"), target);
                if (!point->customImage.isEmpty()) {
                    const QString source = p->expandFilename(point->customImage, false);
                    const QString name = QStringLiteral("media/")
                                         + (point->urlSafeCustomImage.isEmpty() ? QFileInfo(source).fileName()
                                                                                : point->urlSafeCustomImage);
                    e.setAttribute(QStringLiteral("customimage"), name);
                    copyFileToOutput(source, name, true, QString());
                    e.setAttribute(QStringLiteral("customimagewidth"), point->width);
                    e.setAttribute(QStringLiteral("customimageheight"), point->height);
                    e.setAttribute(QStringLiteral("use3D"), point->use3D ? 1 : 0);
                    e.setAttribute(QStringLiteral("fov"), point->fov);
                    e.setAttribute(QStringLiteral("distance3D"),
                                   htmlG6(point->width * 0.5 / std::tan(point->fov * 0.5 * M_PI / 180.0)));
                }
                addHotspotCustomPropsValuesXml(hotspot, e);
                if (type == HotspotLinkVideo)
                    hasSounds = true;
            } else if (auto poly = hotspot.dynamicCast<ZqPanoramaElementPolyHotspot>()) {
                QDomElement e = document.createElement(QStringLiteral("polyhotspot"));
                hotspots.appendChild(e);
                e.setAttribute(QStringLiteral("id"), hotspot->id);
                e.setAttribute(QStringLiteral("title"), title);
                e.setAttribute(QStringLiteral("description"), description);
                e.setAttribute(QStringLiteral("url"), url);
                e.setAttribute(QStringLiteral("target"), target);
                if (!poly->useDefaultColor) {
                    e.setAttribute(QStringLiteral("backgroundcolor"), colorText(poly->backgroundColor));
                    e.setAttribute(QStringLiteral("bordercolor"), colorText(poly->borderColor));
                    e.setAttribute(QStringLiteral("backgroundalpha"), htmlG6(poly->backgroundColor.alphaF()));
                    e.setAttribute(QStringLiteral("borderalpha"), htmlG6(poly->borderColor.alphaF()));
                }
                if (!poly->vertices.isEmpty()) {
                    QStringList points;
                    for (const auto& vertex : poly->vertices) {
                        double pan = vertex->pan;
                        double tilt = vertex->tilt;
                        if (!flat)
                            levelDirection(node, pan, tilt);
                        points << htmlG6(pan) + "/" + htmlG6(tilt);
                    }
                    QDomElement polystring = document.createElement(QStringLiteral("polystring"));
                    polystring.appendChild(document.createTextNode(points.join('|')));
                    e.appendChild(polystring);
                }
                addHotspotCustomPropsValuesXml(hotspot, e);
            }
        }
    }
    if (!hotspots.hasChildNodes())
        return QDomElement();
    parent.appendChild(hotspots);
    return hotspots;
}

QDomElement ZqHtmlPanorama::addHotspotMasterXml(QDomElement parent)
{
    if (!project() || !htmlOutput)
        return QDomElement();
    QDomElement hotspots = document.createElement(QStringLiteral("hotspots"));
    hotspots.setAttribute(QStringLiteral("smoothmovement"), htmlOutput->readValueInteger("smoothhsmovement", 0) ? 1 : 0);
    ZqConfigNode fallback;
    ZqConfigNode* text = htmlOutput->hotspotText() ? static_cast<ZqConfigNode*>(htmlOutput->hotspotText()) : &fallback;
    QDomElement label = document.createElement(QStringLiteral("label"));
    hotspots.appendChild(label);
    const QColor textColor = text->readValueColor("textcolor", QColor(0, 0, 0));
    const QColor background = text->readValueColor("backgroundcolor", QColor(255, 255, 255));
    const QColor border = text->readValueColor("bordercolor", QColor(0, 0, 0));
    label.setAttribute(QStringLiteral("enabled"), text->readValueInteger("enabled", 1) ? 1 : 0);
    label.setAttribute(QStringLiteral("width"), text->readValueInteger("width", 180));
    label.setAttribute(QStringLiteral("height"),
                       text->readValueInteger("auto", 0) ? 0 : text->readValueInteger("height", 20));
    label.setAttribute(QStringLiteral("textcolor"), colorText(textColor));
    label.setAttribute(QStringLiteral("background"), text->readValueInteger("background", 1) ? 1 : 0);
    label.setAttribute(QStringLiteral("backgroundcolor"), colorText(background));
    label.setAttribute(QStringLiteral("bordercolor"), colorText(border));
    label.setAttribute(QStringLiteral("textalpha"), htmlG6(textColor.alphaF()));
    label.setAttribute(QStringLiteral("backgroundalpha"), htmlG6(background.alphaF()));
    label.setAttribute(QStringLiteral("borderalpha"), htmlG6(border.alphaF()));
    label.setAttribute(QStringLiteral("border"), text->readValueInteger("border", 1) ? 1 : 0);
    label.setAttribute(QStringLiteral("borderradius"), text->readValueInteger("borderradius", 1));
    label.setAttribute(QStringLiteral("wordwrap"), text->readValueInteger("textwrap", 1) ? 1 : 0);

    ZqConfigNode* style = htmlOutput->hotspotStyle() ? static_cast<ZqConfigNode*>(htmlOutput->hotspotStyle())
                                                     : &fallback;
    QDomElement polystyle = document.createElement(QStringLiteral("polystyle"));
    hotspots.appendChild(polystyle);
    static const QMap<QByteArray, int> modes{{"disabled", -1}, {"hidden", 0}, {"visible", 1}, {"showone", 2},
                                             {"showall", 3},   {"showid", 4}, {"hideid", 5},  {"toggleid", 6}};
    const QColor polyBackground = style->readValueColor("backgroundcolor", QColor(0, 0, 255, 64));
    const QColor polyBorder = style->readValueColor("bordercolor", QColor(0, 0, 255));
    polystyle.setAttribute(QStringLiteral("mode"), modes.value(style->readValueByteArray("viewmode", ""), 0));
    polystyle.setAttribute(QStringLiteral("backgroundcolor"), colorText(polyBackground));
    polystyle.setAttribute(QStringLiteral("bordercolor"), colorText(polyBorder));
    polystyle.setAttribute(QStringLiteral("backgroundalpha"), htmlG6(polyBackground.alphaF()));
    polystyle.setAttribute(QStringLiteral("borderalpha"), htmlG6(polyBorder.alphaF()));
    polystyle.setAttribute(QStringLiteral("handcursor"), style->readValueInteger("handcursor", 1) ? 1 : 0);
    parent.appendChild(hotspots);
    return hotspots;
}

void ZqHtmlPanorama::addFeatures(QSharedPointer<ZqPanoramaNode> node, QDomElement parent)
{
    const auto features = node->panoramaElementsType<ZqPanoramaElementFeature>();
    if (features.isEmpty())
        return;
    QDomElement list = document.createElement(QStringLiteral("features"));
    for (const auto& feature : features) {
        if (feature->id.isEmpty())
            continue;
        QDomElement e = document.createElement(QStringLiteral("feature"));
        list.appendChild(e);
        e.setAttribute(QStringLiteral("type"), feature->getFeatureTypeStr());
        e.setAttribute(QStringLiteral("id"), feature->id);
        e.setAttribute(QStringLiteral("position"), feature->position3D.toStringXYZ());
        e.setAttribute(QStringLiteral("orientation"), feature->orientation3D.toStringXYZ());
        e.setAttribute(QStringLiteral("weight"), QString::number(feature->weight, 'f', 1));
        if (feature->featureType == ZqPanoramaElementFeature::FeatureWaypoint)
            e.setAttribute(QStringLiteral("rotateToPath"), feature->rotateIntoFlightPath ? 1 : 0);
        if (feature->featureType == ZqPanoramaElementFeature::FeatureTargetCamera) {
            e.setAttribute(QStringLiteral("fov"), feature->fov);
            e.setAttribute(QStringLiteral("cameraMode"), int(feature->cameraMode));
        }
        QStringList ids;
        for (const QString& uid : feature->connections)
            if (const auto other = node->findCameraPointByUid(uid))
                ids << other->id;
        e.setAttribute(QStringLiteral("connections"), ids.join(','));
    }
    parent.appendChild(list);
}

void ZqHtmlPanorama::addProjectConfigXml(QDomElement parent)
{
    addAutorotationXml(parent);
    addTransitionXml(parent);
    addSoundsTransitionXml(parent);
    addFlyInTransitionXml(parent);
    addControlXml(parent);
    addVrXml(parent);
}

QDomElement ZqHtmlPanorama::addAutorotationXml(QDomElement parent)
{
    ZqConfigNode* c = htmlOutput ? htmlOutput->autorotate() : nullptr;
    if (!c || c->readValueInteger("enabled", 0) == 0)
        return QDomElement();
    QDomElement e = document.createElement(QStringLiteral("autorotate"));
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("enabled"), 1);
    e.setAttribute(QStringLiteral("speed"), QString::number(c->readValueFloat("speed", double(0.1f)), 'f', 3));
    e.setAttribute(QStringLiteral("delay"), QString::number(c->readValueFloat("delay", 5), 'f', 2));
    e.setAttribute(QStringLiteral("nodedelay"), QString::number(c->readValueFloat("nodedelay", 0), 'f', 2));
    e.setAttribute(QStringLiteral("noderandom"), c->readValueInteger("noderandom", 1) ? 1 : 0);
    e.setAttribute(QStringLiteral("nodefilter"), c->readValueString("nodefilter", QString()));
    e.setAttribute(QStringLiteral("returntohorizon"),
                   QString::number(c->readValueFloat("returntohorizon", 0), 'f', 3));
    e.setAttribute(QStringLiteral("horizonfromdefview"), c->readValueInteger("horizonfromdefview", 0) ? 1 : 0);
    e.setAttribute(QStringLiteral("startloaded"), c->readValueInteger("afterloaded", 0) ? 1 : 0);
    e.setAttribute(QStringLiteral("useanimation"), c->readValueInteger("useAnimation", 0) ? 1 : 0);
    return e;
}

QDomElement ZqHtmlPanorama::addSoundsTransitionXml(QDomElement parent)
{
    ZqConfigNode* c = htmlOutput ? htmlOutput->soundsTransition() : nullptr;
    if (!c || c->readValueInteger("enabled", 0) == 0)
        return QDomElement();
    QDomElement e = document.createElement(QStringLiteral("soundstransition"));
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("enabled"), 1);
    e.setAttribute(QStringLiteral("transitiontime"), c->readValueFloat("transitiontime", 2.0));
    e.setAttribute(QStringLiteral("crossfade"), c->readValueInteger("crossfade", 0) ? 1 : 0);
    return e;
}

QDomElement ZqHtmlPanorama::addFlyInTransitionXml(QDomElement parent)
{
    ZqConfigNode* c = htmlOutput ? htmlOutput->flyInTransition() : nullptr;
    if (!c || c->readValueInteger("enabled", 0) == 0)
        return QDomElement();
    QDomElement e = document.createElement(QStringLiteral("flyintransition"));
    parent.appendChild(e);
    e.setAttribute(QStringLiteral("enabled"), 1);
    e.setAttribute(QStringLiteral("speed"), QString::number(c->readValueFloat("speed", 2.0), 'f', 2));
    return e;
}

QDomElement ZqHtmlPanorama::addControlXml(QDomElement parent)
{
    if (!htmlOutput)
        return QDomElement();
    ZqConfigNode* c = htmlOutput;
    QDomElement e = document.createElement(QStringLiteral("control"));
    parent.appendChild(e);
    auto flag = [&](const char* attribute, const char* key, int fallback) {
        e.setAttribute(QString::fromLatin1(attribute), c->readValueInteger(key, fallback) ? 1 : 0);
    };
    e.setAttribute(QStringLiteral("sensitivity"), c->readValueInteger("sensitivity", 8));
    flag("simulatemass", "masssimulation", 1);
    flag("rubberband", "rubberband", 0);
    flag("zoomcentercursor", "zoomcentercursor", 1);
    flag("lockedmouse", "locked", 0);
    flag("lockedkeyboard", "keyboardlocked", 0);
    flag("lockedkeyboardzoom", "keyboardzoomlocked", 0);
    flag("lockedwheel", "lockedwheel", 0);
    flag("invertwheel", "invertwheel", 0);
    e.setAttribute(QStringLiteral("speedwheel"), c->readValueFloat("speedwheel", 1.0));
    flag("dblclickfullscreen", "dblclickfullscreen", 0);
    flag("invertcontrol", "invertcontrol", 1);
    flag("contextfullscreen", "fullscreencontext", 1);
    flag("contextvr", "vrcontext", 1);
    flag("contextprojections", "projectionscontext", 0);
    for (VsrConfigPanoramaOutputMenuLink* link : htmlOutput->menuLinks()) {
        QDomElement m = document.createElement(QStringLiteral("menulink"));
        e.appendChild(m);
        m.setAttribute(QStringLiteral("text"), link->readValueString("text", QString()));
        m.setAttribute(QStringLiteral("url"), link->readValueString("url", QString()));
    }
    flag("hideabout", "hideaboutbox", 0);
    return e;
}

QDomElement ZqHtmlPanorama::addVrXml(QDomElement parent)
{
    ZqConfigNode* c = htmlOutput ? htmlOutput->webvr() : nullptr;
    if (!c || c->readValueInteger("enabled", 0) == 0)
        return QDomElement();
    QDomElement e = document.createElement(QStringLiteral("vr"));
    parent.appendChild(e);
    static const QMap<QByteArray, int> hands{{"none", 0}, {"nohands", 1}, {"simple", 2}, {"realistic", 3}};
    e.setAttribute(QStringLiteral("toggleskinbutton"), c->readValueInteger("toggleskinbutton", 1) ? 1 : 0);
    e.setAttribute(QStringLiteral("skinbuttonposition"), c->readValueInteger("skinbuttonposition", 0));
    e.setAttribute(QStringLiteral("defaulthsscale"), c->readValueInteger("defaulthsscale", 100));
    e.setAttribute(QStringLiteral("handtracking"), hands.value(c->readValueByteArray("handtracking", ""), 3));
    return e;
}

bool ZqHtmlPanorama::loadSkin(QString path, QSharedPointer<Skin>& model, bool vr)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isRelative())
        path = Skin::defaultSkinDirectory(vr).absolutePath() + "/" + path;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".zqsk");
    if (!QFileInfo::exists(path)) {
        addErrorMsg(trExport("Unable to open skin '%1'").arg(path));
        return false;
    }
    model = QSharedPointer<Skin>::create(project().staticCast<ZqProject>());
    model->skinWPtr = model;
    model->clear();
    model->load(path, false);
    return true;
}

void ZqHtmlPanorama::addSkins(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress)
{
    if (!project() || !htmlOutput)
        return;
    QSharedPointer<Skin> model;
    if (loadedSkins.isEmpty()) {
        if (loadSkin(node->expandVariables(QDir::fromNativeSeparators(htmlOutput->skinFile())), model, false))
            loadedSkins.append(model);
    } else {
        model = loadedSkins.first();
    }
    if (model)
        addSingleSkin(model, node, progress, false);
    if (htmlOutput->webvr() && htmlOutput->webvr()->enabled()) {
        QSharedPointer<Skin> vrModel;
        if (loadSkin(node->expandVariables(QDir::fromNativeSeparators(htmlOutput->vrSkinFile())), vrModel, true)) {
            // Its colours are laid on once, in addSingleSkin as for the web skin:
            // a second pass would undo colours that the output swaps.
            loadedSkins.append(vrModel);
            addSingleSkin(vrModel, node, progress, true);
            // The player's buttons that show and hide the VR skin.
            for (const char* icon : {"vrSkinShow.svg", "vrSkinHide.svg"})
                copyFileToOutput(QStringLiteral(":/images/") + QLatin1String(icon),
                                 QStringLiteral("webxr/") + QLatin1String(icon), true, QString());
        }
    }
}

void ZqHtmlPanorama::addSingleSkin(QSharedPointer<Skin> model, QSharedPointer<ZqPanoramaNode> node,
                                   QSharedPointer<ZqProgress> progress, bool vr)
{
    model->assignUid();
    setupMapElements(model);
    if (std::none_of(mediaSkins.cbegin(), mediaSkins.cend(), [&](const auto& entry) { return entry.first == model; }))
        mediaSkins.append({model, vr ? QStringLiteral("vr") : QString()});
    const QString prefix = vr ? QStringLiteral("vr") : QString();
    SkinScriptRequest request;
    request.skin = model;
    request.project = project();
    request.vr = vr;
    request.configuration = htmlOutput->readValueMap((prefix + "skinconfiguration").toLatin1());
    QVariantMap colours = htmlOutput->readValueMap((prefix + "skincolorsconfiguration").toLatin1());
    addDefaultsToConfigMap(request.configuration, model->variables);
    QString styleSheet = model->embeddedStylesheet;
    preProcessSkin(model, request.configuration, colours, styleSheet);
    model->embeddedStylesheet = styleSheet;
    applyExternalizedColors(model, colours);
    request.tables = htmlOutput->readValueMap((prefix + "skintablesconfiguration").toLatin1());
    request.media = htmlOutput->readValueMap((prefix + "skinmediaconfiguration").toLatin1());
    request.maxInlineSize = htmlOutput->readValueInteger("skinMaxInlineSize", 10000);
    request.svgToPng = vr || htmlOutput->readValueInteger("skinSvgToPng", 0) != 0;
    QString imageFolder = htmlOutput->skinImagePath();
    if (vr)
        imageFolder.replace(QLatin1String("images"), QStringLiteral("images_vr"));
    request.imageFolder = node->expandVariables(imageFolder);
    QString outputFile = expandFilename(htmlOutput->skinOutFilename());
    const QFileInfo info(outputFile);
    QDir().mkpath(info.absolutePath());
    request.outputFolder = info.absolutePath();
    if (vr)
        outputFile = info.absolutePath() + "/" + info.baseName() + "_vr." + info.completeSuffix();
    const SkinScriptResult result = generateSkinScript(request, progress);
    fileList.append(result.files, QStringLiteral("skin"));
    addNodeImageRequests(result.nodeImages);
    addApiElements(progress, outputFile, model);
    // The script is rewritten only when it changes, so that an unchanged
    // output keeps its files' times; its generation time alone is no change.
    const QByteArray bytes = result.lines.join('\n').toUtf8();
    const auto withoutStamp = [](const QByteArray& script) {
        QList<QByteArray> lines = script.split('\n');
        lines.removeIf([](const QByteArray& line) { return line.startsWith("// Generated "); });
        return lines;
    };
    QFile existing(outputFile);
    if (existing.open(QIODevice::ReadOnly) && withoutStamp(existing.readAll()) == withoutStamp(bytes))
        return;
    existing.close();
    QFile file(outputFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        addErrorMsg(trExport("Cannot write to file '%1'").arg(outputFile));
}

void ZqHtmlPanorama::addPlayer(QSharedPointer<ZqProgress>)
{
    const QString resource = QStringLiteral(":/resources/vistrel_player") + (usesHls ? "" : "_nohls") + "_gc.js";
    ZqSettings settings;
    QString name = settings.value(QStringLiteral("html5/player"), resource).toString();
    name = settings.value(QStringLiteral("html5/player/") + QCoreApplication::applicationVersion(), name).toString();
    QStringList header;
    QStringList lines;
    QFile source(name);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        addErrorMsg(trExport("Cannot read from file '%1'").arg(name));
    } else {
        lines = QString::fromUtf8(source.readAll()).split('\n');
        const QString version = QCoreApplication::applicationVersion() + "/" + buildRevision();
        const QString product = QStringLiteral("%1 HTML5/CSS3 & WebGL Panorama Player")
                                    .arg(QCoreApplication::applicationName() + " " + version);
        const QString notice =
            QStringLiteral("(c) %1 Larkwood Software").arg(QDate::currentDate().year());
        header << QString(70, '/') << "// " + product.leftJustified(64) + " //"
               << "// " + notice.leftJustified(64) + " //" << QString(70, '/') << QString() << QString();
        const bool hideAbout = htmlOutput && htmlOutput->readValueInteger("hideaboutbox", 0) != 0;
        QStringList kept;
        for (QString line : lines) {
            line.replace(QLatin1String("Vistrel-version-###"), version);
            if (hideAbout)
                line.replace(QLatin1String("<<L>>"), QLatin1String("<<U>>"));
            if (!line.startsWith(QLatin1String("//")))
                kept << line;
        }
        lines = kept;
    }
    const QByteArray content = header.join('\n').toLatin1() + lines.join('\n').toLatin1();
    const QString target = expandFilename(QStringLiteral("vistrel_player.js"));
    QFile existing(target);
    const bool same = existing.open(QIODevice::ReadOnly) && existing.readAll() == content;
    existing.close();
    addToFilelist(target, QString());
    if (same)
        return;
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        addErrorMsg(trExport("Cannot write to file '%1'").arg(target));
}

void ZqHtmlPanorama::addWebVR(QSharedPointer<ZqProgress> progress)
{
    if (!htmlOutput || !htmlOutput->webvr() || !htmlOutput->webvr()->enabled())
        return;
    const auto p = project();
    if (!p)
        return;
    QDir().mkpath(expandFilename(QStringLiteral("webxr")));
    QSharedPointer<ZqProgress> sub;
    if (progress) {
        sub = progress->getSubProgress();
        progress->setLabel(QCoreApplication::translate("TourExport", "VR Preview Images"));
        progress->setMaximum(p->nodeCount());
    }
    TilePlaceholders placeholders;
    placeholders['c'] = QStringLiteral("vr");
    placeholders['s'] = QStringLiteral("vr");
    placeholders['r'] = 0;
    placeholders['l'] = 0;
    placeholders['x'] = 0;
    placeholders['y'] = 0;
    // One preview image, reused for every node.
    QSharedPointer<ZqImage> preview = ZqImage::createTiledImage();
    if (!preview)
        preview = QSharedPointer<ZqImage>::create();
    preview->init(512, 256, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    const bool tiled = htmlOutput->readValueInteger("leveltileenabled", 1) != 0;
    for (int i = 0; i < p->nodeCount(); ++i) {
        if (progress) {
            progress->step();
            if (progress->canceled())
                return;
        }
        const auto node = p->node(i);
        if (!node || !node->hasImage())
            continue;
        QString name;
        if (tiled) {
            name = htmlOutput->levelTileFilename();
            if (name.contains(QLatin1String("%k")))
                hashedTilename(p->projectSettings()->uuid.toString(QUuid::WithBraces), node->id(), placeholders, name);
            expandPatternFilename(placeholders, name);
            name = expandFilename(node->expandVariables(name));
        } else {
            name = expandFilename(tileImageFilename(node, -2, QString(), QString()));
        }
        const QFileInfo existing(name);
        if (existing.exists() && existing.lastModified() >= node->maxFileModified()) {
            addToFilelist(name, QString());
            continue;
        }
        if (!waitForNodeImage(node, sub))
            continue;
        ZqRemapParameter parameter;
        parameter.projection = ProjectionEqui;
        parameter.fov = 360.0f;
        parameter.projectionParameter = 1.0f;
        parameter.levelPitch = float(node->input()->levelPitch);
        parameter.levelRoll = float(node->input()->levelRoll);
        parameter.destination[0] = preview;
        if (node->panorama()->remapPanoramaNew(nullptr, parameter) == 0)
            preview->save(name, nullptr);
        addToFilelist(name, QString());
    }
}

void ZqHtmlPanorama::addAssets()
{
    if (!htmlOutput)
        return;
    const auto p = project();
    for (const QString& folder : htmlOutput->assets()) {
        if (folder.isEmpty() || !p)
            continue;
        const QString source = p->expandFilename(folder, true);
        copyFolderToOutput(source, QFileInfo(source).fileName(), true, QStringLiteral("assets"));
    }
}

void ZqHtmlPanorama::addAdditionalMedia()
{
    if (hasSounds && QFile::exists(QStringLiteral(":/resources/testsound.mp3")))
        copyFileToOutput(QStringLiteral(":/resources/testsound.mp3"), QStringLiteral("media/testsound.mp3"), true,
                         QString());
}
