// What the skin's map elements need in the output: the map libraries the page
// loads, their folders beside the skin script, the map pin, and the floor
// plans as simple images, geo overlays or map tiles.
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QQueue>
#include <QTransform>
#include <QUrl>

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqprojectsettings.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "imagetiling/imagetiling.h"
#include "skin/skin.h"
#include "skin/skinelementmap.h"
#include "zqimage.h"
#include "zqsettings.h"

namespace {
QString mapsTrTour(const char* text)
{
    return QCoreApplication::translate("TourExport", text);
}

QString floorplanSuffix(VsrConfigPanoramaFloorplanItem* item)
{
    return item->floorplanOutputFormat() != 0 ? QStringLiteral("png") : QStringLiteral("jpg");
}
} // namespace

void ZqHtmlPanorama::setupMapElements(QSharedPointer<Skin> model)
{
    const auto p = project();
    if (!model || !p)
        return;
    VsrConfigPanoramaFloorplans* plans = p->floorplans();
    for (const auto& element : model->elementsBreadthFirst()) {
        const auto map = qSharedPointerDynamicCast<SkinElementMap>(element);
        if (!map)
            continue;
        if (map->mapId == QLatin1String("_firstmap") || map->mapId == QLatin1String("_firstfloorplan")) {
            const int wanted = map->mapId == QLatin1String("_firstmap") ? 2 : 1;
            map->mapId = QStringLiteral("_none");
            if (plans)
                for (VsrConfigPanoramaFloorplanItem* item : plans->floorplans())
                    if (item->type() == wanted) {
                        map->mapId = item->id();
                        break;
                    }
        }
        if (!map->isFloorplan && map->mapApi == MapApiAuto) {
            map->mapApi = MapApiLeaflet;
            VsrConfigPanoramaFloorplanItem* item = plans ? plans->findFloorplanById(map->mapId) : nullptr;
            if (item
                && (item->mapProvider() == MapProviderGoogleMap || item->mapProvider() == MapProviderGoogleCustomStyle))
                map->mapApi = MapApiGoogle;
        }
    }
}

void ZqHtmlPanorama::copy3rdPartyResource(const QString& skinFolder, const QString& name)
{
    const QString resource = QStringLiteral(":/resources/3rdparty/") + name;
    const QString target = skinFolder + "/3rdparty/" + name;
    QDirIterator files(resource, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        copyFileToOutput(file, target + file.mid(resource.size()), true, QStringLiteral("3rdparty"));
    }
}

void ZqHtmlPanorama::addApiElements(QSharedPointer<ZqProgress> progress, QString skinFile,
                                    QSharedPointer<Skin> model)
{
    const auto p = project();
    if (!p || !model || !htmlOutput)
        return;
    addSkinLibraries(skinFile, model);
    bool google = false, googleClusterer = false, leaflet = false, leafletClusterer = false;
    bool simpleNeeded = false, tiledNeeded = false;
    QString key;
    QStringList overlays;
    for (const auto& element : model->elementsBreadthFirst()) {
        const auto map = qSharedPointerDynamicCast<SkinElementMap>(element);
        if (!map || map->mapId == QLatin1String("_none"))
            continue;
        if (map->isFloorplan)
            (map->simpleFloorplan ? simpleNeeded : tiledNeeded) = true;
        if (!map->apiKey.isEmpty())
            key = map->apiKey;
        if (!map->isFloorplan && map->mapApi == MapApiGoogle) {
            google = true;
            googleClusterer = googleClusterer || map->markerClustering;
        } else if (!map->isFloorplan || !map->simpleFloorplan) {
            leaflet = true;
            leafletClusterer = leafletClusterer || map->markerClustering;
        }
        if (!map->floorplanOverlay.isEmpty())
            overlays << map->floorplanOverlay;
    }
    if (!p->projectSettings()->googleApiKey.isEmpty())
        key = p->projectSettings()->googleApiKey;
    if (templateVariables) {
        templateVariables->insert(QStringLiteral("_zq_google_maps_api"), google ? "1" : "0");
        templateVariables->insert(QStringLiteral("_zq_google_maps_markerclusterer_api"), googleClusterer ? "1" : "0");
        templateVariables->insert(QStringLiteral("_zq_leafjs_api"), leaflet ? "1" : "0");
        if (!key.isEmpty())
            templateVariables->insert(QStringLiteral("_zq_google_maps_api_key"), key);
    }
    addMapScripts(google, googleClusterer, leaflet, leafletClusterer, key);

    const QString skinFolder = QFileInfo(skinFile).absolutePath();
    const QString imageFolder = QDir(skinFolder).absoluteFilePath(p->expandVariables(htmlOutput->skinImagePath()));
    if (leaflet || simpleNeeded)
        copyFileToOutput(QStringLiteral(":/images/map_pin_skin.png"), imageFolder + "/_zqMapPin.png", true,
                         QString());
    if (leaflet)
        copy3rdPartyResource(skinFolder, QStringLiteral("leaflet"));
    if (googleClusterer)
        copy3rdPartyResource(skinFolder, QStringLiteral("google_markerclusterer"));
    if (leafletClusterer)
        copy3rdPartyResource(skinFolder, QStringLiteral("leaflet_markercluster"));
    if (progress && progress->canceled())
        return;
    if (simpleNeeded)
        generateSimpleFloorplans(p, QDir(imageFolder), progress);

    for (const QString& id : std::as_const(overlays)) {
        VsrConfigPanoramaFloorplanItem* item = p->findFloorplan(id);
        if (!item || item->floorplanFileName().isEmpty() || item->floorplanLatitude().isEmpty()
            || item->floorplanLongitude().isEmpty())
            continue;
        const QString file = p->expandFilename(item->floorplanFileName(), true);
        QImage picture(file);
        if (picture.isNull()) {
            addErrorMsg(QCoreApplication::translate("Export", "Cannot read from file '%1'").arg(file));
            continue;
        }
        picture = picture.transformed(QTransform().rotate(-item->floorplanNorth()), Qt::SmoothTransformation);
        if (picture.width() > 5000)
            picture = picture.scaled(5000, int(5000 / (double(picture.width()) / picture.height())),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QDir().mkpath(imageFolder);
        const QString base = QFileInfo(file).fileName().section('.', 0, 0);
        ZqImage overlay(picture);
        if (item->floorplanOutputFormat() == 0)
            overlay.saveProperties.map.insert(QStringLiteral("quality"), item->floorplanOutputQuality());
        const QString target = imageFolder + "/" + base + "." + floorplanSuffix(item);
        if (!overlay.save(target, nullptr))
            addErrorMsg(QCoreApplication::translate("Export", "Cannot write to file '%1'").arg(target));
        fileList.append(target, QString());
    }

    VsrConfigPanoramaFloorplans* plans = p->floorplans();
    if (!tiledNeeded || !plans || (progress && progress->canceled()))
        return;
    QSharedPointer<ZqProgress> sub;
    if (progress) {
        progress->setLabel(mapsTrTour("Tiling Maps"));
        progress->setValue(0);
        progress->setMaximum(int(plans->floorplans().size()));
        sub = progress->getSubProgress();
    }
    for (VsrConfigPanoramaFloorplanItem* item : plans->floorplans()) {
        if (item->type() != 1)
            continue;
        if (progress) {
            if (progress->canceled())
                break;
            progress->step();
            progress->setLabel(mapsTrTour("Map: %1").arg(item->title()));
        }
        ImageTiling tiling;
        tiling.fileList = &fileList;
        tiling.panoType = 1;
        tiling.filenamePattern = expandFilename(
            QDir(imageFolder).filePath(QStringLiteral("maptiles/%1/%l/%x_%y.") + floorplanSuffix(item)).arg(item->id()));
        tileFloorplan(tiling, sub, p->expandFilename(item->floorplanFileName(), true), item);
        tiling.fileGroup = QStringLiteral("tiles_map_") + item->id();
        tiling.generateFileList(7);
    }
}

void ZqHtmlPanorama::addMapScripts(bool google, bool googleClusterer, bool leaflet, bool leafletClusterer,
                                   QString key)
{
    if (google) {
        const QString host =
            ZqSettings().value(QStringLiteral("html5/googlemapshost"), QStringLiteral("https://maps.googleapis.com"))
                .toString();
        externalJs << host + QStringLiteral("/maps/api/js?v=3&key=") + QString::fromLatin1(QUrl::toPercentEncoding(key));
        if (googleClusterer)
            externalJs << QStringLiteral("3rdparty/google_markerclusterer/markerclusterer.js");
    }
    if (leaflet) {
        externalJs << QStringLiteral("3rdparty/leaflet/leaflet.js");
        externalCss << QStringLiteral("3rdparty/leaflet/leaflet.css");
        if (leafletClusterer) {
            externalJs << QStringLiteral("3rdparty/leaflet_markercluster/leaflet.markercluster.js");
            externalCss << QStringLiteral("3rdparty/leaflet_markercluster/MarkerCluster.css")
                        << QStringLiteral("3rdparty/leaflet_markercluster/MarkerCluster.Default.css");
        }
    }
}

void ZqHtmlPanorama::generateSimpleFloorplans(QSharedPointer<VsrPanoramaProject> p, QDir folder,
                                              QSharedPointer<ZqProgress> progress)
{
    if (!p || !p->floorplans() || (progress && progress->canceled()))
        return;
    for (VsrConfigPanoramaFloorplanItem* item : p->floorplans()->floorplans()) {
        if (item->type() != 1)
            continue;
        const QString file = p->expandFilename(item->floorplanFileName(), true);
        const QSize size = ZqImage::getImageSize(file);
        if (size.width() <= 0 || size.height() <= 0)
            continue;
        item->imageWidth = size.width();
        item->imageHeight = size.height();
        const int longest = std::max(size.width(), size.height());
        int levels = 1;
        for (qint64 edge = 1000; edge < longest; edge *= 2)
            ++levels;
        const QString suffix = floorplanSuffix(item);
        const int quality = item->floorplanOutputQuality();
        const QDateTime sourceTime = QFileInfo(file).lastModified();
        auto levelFile = [&](int level) {
            return folder.filePath(QStringLiteral("maptiles/%1_%2.%3").arg(item->id()).arg(level).arg(suffix));
        };
        bool rewrite = false;
        for (int level = levels; level >= 1; --level) {
            const QFileInfo info(levelFile(level));
            if (!info.exists() || info.lastModified() < sourceTime)
                rewrite = true;
            if (!rewrite && level == 1 && suffix == QLatin1String("jpg")) {
                ZqImage written;
                written.loadMeta(info.filePath());
                if (!written.textEntries.isEmpty() && written.textEntries.value(QStringLiteral("q")).toInt() != quality)
                    rewrite = true;
            }
            fileList.append(info.filePath(), QString());
        }
        if (!rewrite)
            continue;
        auto image = QSharedPointer<ZqImage>::create();
        if (!image->load(file, progress)) {
            addErrorMsg(QCoreApplication::translate("Export", "Cannot read from file '%1'").arg(file));
            continue;
        }
        if (progress && progress->canceled())
            continue;
        for (int level = levels; level >= 1; --level) {
            image->saveProperties.map.insert(QStringLiteral("quality"), quality);
            image->textEntries.insert(QStringLiteral("q"), QString::number(quality));
            if (!image->save(levelFile(level), nullptr))
                addErrorMsg(QCoreApplication::translate("Export", "Cannot write to file '%1'").arg(levelFile(level)));
            if (level > 1) {
                auto half = QSharedPointer<ZqImage>::create();
                half->scaleImage(image, progress, unsigned(image->width() / 2), unsigned(image->height() / 2));
                half->saveProperties = image->saveProperties;
                image = half;
            }
        }
    }
}

void ZqHtmlPanorama::tileFloorplan(ImageTiling& tiling, QSharedPointer<ZqProgress> progress, const QString& imageFile,
                                   VsrConfigPanoramaFloorplanItem* floorplan)
{
    tiling.embeddedLevels = 0;
    tiling.cachedLevels = 0;
    tiling.decodedLevels = 0;
    tiling.tileSize = 256;
    tiling.mapTiles = true;
    tiling.quality = floorplan->floorplanOutputQuality();
    tiling.overlap = 0;
    tiling.padColor = floorplan->floorplanOutputFormat() != 0 ? QColor(0, 0, 0, 0)
                                                              : floorplan->floorplanOutputBackgroundColor();
    const QSize size = ZqImage::getImageSize(imageFile);
    if (size.width() <= 0 || size.height() <= 0) {
        addErrorMsg(QCoreApplication::translate("Export", "Cannot read from file '%1'").arg(imageFile));
        return;
    }
    tiling.levels.clear();
    int w = size.width(), h = size.height();
    tiling.levels << QSize(w, h);
    while (w > 256 || h > 256) {
        w /= 2;
        h /= 2;
        tiling.levels << QSize(w, h);
    }
    const int count = int(tiling.levels.size());
    floorplan->zoomLevels = count;
    floorplan->imageWidth = size.width();
    floorplan->imageHeight = size.height();
    QSharedPointer<ZqProgress> levelProgress;
    if (progress) {
        levelProgress = progress->getSubProgress();
        progress->setMaximum(count);
        progress->start();
        progress->setLabel(QCoreApplication::translate("Html5 Export", "Tile Maps"));
    }
    const QDateTime reference = std::max(QFileInfo(imageFile).lastModified(), floorplan->lastModified());
    if (tiling.probeAllImageFiles(reference, false))
        return;
    auto image = ZqImage::createTiledImage();
    if (!image)
        image = QSharedPointer<ZqImage>::create();
    if (!image->load(imageFile, levelProgress)) {
        addErrorMsg(QCoreApplication::translate("Export", "Cannot read from file '%1'").arg(imageFile));
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (progress) {
            progress->step();
            if (progress->canceled())
                return;
        }
        const int z = count + 5 - i;
        TilePlaceholders placeholders;
        placeholders['l'] = z + 1;
        tiling.tileImage(image, tiling.quality, placeholders, levelProgress, i, nullptr, 0, 1 << z, 1 << z);
        if (i + 1 < count) {
            auto next = ZqImage::createTiledImage();
            if (!next)
                next = QSharedPointer<ZqImage>::create();
            if (floorplan->floorplanOutputCrispEdges() && floorplan->floorplanOutputFormat() == 1)
                next->fastScaled(image, levelProgress, unsigned(image->width() / 2), unsigned(image->height() / 2));
            else
                next->scaled(image, levelProgress, unsigned(image->width() / 2), unsigned(image->height() / 2));
            image = next;
        }
    }
    for (const QString& failed : tiling.failedFiles())
        addErrorMsg(QCoreApplication::translate("Export", "Cannot write to file '%1'").arg(failed));
}
