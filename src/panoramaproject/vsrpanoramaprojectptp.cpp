// Import of foreign tour projects (.kpt XML files).
#include "vsrpanoramaproject.h"

#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmuserdata.h"
#include "zqimage.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr double degreesPerRadian = 57.29577951308232;

// One imported pano: its node, its foreign id and its element, read again for the spots.
struct PtpNode
{
    ZqPanoramaNodeSPtr node;
    QString objectId;
    QDomElement element;
    bool planar = false;
};

bool parseDouble(const QDomElement& element, const QString& attribute, double& value)
{
    bool ok = false;
    const double parsed = element.attribute(attribute).toDouble(&ok);
    if (ok)
        value = parsed;
    return ok;
}

double doubleOr0(const QDomElement& element, const QString& attribute)
{
    double value = 0;
    parseDouble(element, attribute, value);
    return value;
}

int intOr0(const QDomElement& element, const QString& attribute)
{
    bool ok = false;
    const int value = element.attribute(attribute).toInt(&ok);
    return ok ? value : 0;
}

QList<QDomElement> childElements(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> result;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        result.append(e);
    return result;
}

QString numbered(const QString& prefix, int counter)
{
    return prefix + QStringLiteral("%1").arg(counter, 2, 10, QLatin1Char('0'));
}

QDomElement spotAction(const QDomElement& spot)
{
    return spot.firstChildElement(QStringLiteral("presetAction")).firstChildElement(QStringLiteral("action"));
}

} // namespace

int VsrPanoramaProject::loadPtP(const QString& fileName, ZqProgressPtr progress)
{
    // The file is checked whole before the project changes in any way.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        emit showErrorMessage(tr("File '%1' can't be opened!").arg(QDir::toNativeSeparators(fileName)), true);
        return -1;
    }
    QDomDocument document;
    QString message;
    int line = 0, column = 0;
    if (!document.setContent(file.readAll(), &message, &line, &column)) {
        emit showErrorMessage(tr("Error: %1\nLine %2, Column %3").arg(message).arg(line).arg(column), true);
        return -2;
    }
    const QDomElement project = document.documentElement().firstChildElement(QStringLiteral("project"));
    if (project.isNull()) {
        emit showErrorMessage(tr("File '%1' holds no tour project!").arg(QDir::toNativeSeparators(fileName)), true);
        return -2;
    }
    const QFileInfo info(fileName);
    setProjectFilename(info.absoluteDir().filePath(info.baseName() + QStringLiteral(".vsrt")));

    std::map<QString, std::unique_ptr<PtpNode>> records;
    for (const QDomElement& group : childElements(project, QStringLiteral("group"))) {
        const QDomElement groupDescription = group.firstChildElement(QStringLiteral("description"));
        int imported = 0;
        for (const QDomElement& pano : childElements(group, QStringLiteral("pano"))) {
            const QDomElement description = pano.firstChildElement(QStringLiteral("description"));
            if (description.isNull())
                continue;
            const ZqPanoramaNodeSPtr node = addNode(QString(), false);
            auto record = std::make_unique<PtpNode>();
            record->node = node;
            record->objectId = pano.attribute(QStringLiteral("objectId"));
            record->element = pano;
            PtpNode& ptp = *record;
            records[ptp.objectId] = std::move(record);

            const QSharedPointer<ZqPanoInput> input = node->input();
            bool named = false;
            const QString single = description.attribute(QStringLiteral("filename"));
            if (!single.isEmpty()) {
                input->inputFile->rawName = single;
                named = true;
            } else {
                const QDomNodeList faces = description.elementsByTagName(QStringLiteral("filename"));
                if (faces.count() >= 6) {
                    for (int i = 0; i < 6; ++i)
                        input->cubeFaceFiles[i] = faces.at(i).toElement().attribute(QStringLiteral("name"));
                    input->inputType = InputTypeCubefaces;
                    named = !input->cubeFaceFiles.at(5).isEmpty();
                }
            }
            if (pano.attribute(QStringLiteral("planar")) == QLatin1String("true")) {
                input->inputType = InputTypeFlat;
                ptp.planar = true;
            }
            if (node->isEmpty() && named) {
                node->loadImageMetadata(ZqProgressPtr());
                node->readImageMetaData();
            }

            const QSharedPointer<ZqDMUserdata> u = node->userdata();
            u->setTitle(description.attribute(QStringLiteral("name")));
            u->description = description.attribute(QStringLiteral("description"));
            const QSharedPointer<ZqViewingParameters> view = node->viewingParameters();
            double value = 0;
            if (parseDouble(pano, QStringLiteral("startYaw"), value))
                view->defaultPan = -value;
            parseDouble(pano, QStringLiteral("startPitch"), view->defaultTilt);
            parseDouble(pano, QStringLiteral("startFov"), view->defaultFov);
            view->fovMinUnit = FovMinUnitDegrees;
            parseDouble(pano, QStringLiteral("minFov"), view->minFov);
            parseDouble(pano, QStringLiteral("maxFov"), view->maxFov);
            const QDomElement gps = description.firstChildElement(QStringLiteral("gps"));
            if (!gps.isNull())
                u->setLatLonStr(gps.attribute(QStringLiteral("latitude")), gps.attribute(QStringLiteral("longitude")));
            parseDouble(pano, QStringLiteral("heading"), u->heading);

            const QString sound = pano.attribute(QStringLiteral("backgroundSoundFile"));
            if (!sound.isEmpty()) {
                auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
                media->itemType = SoundItemAudio;
                media->id = QStringLiteral("_background");
                media->pan = -1;
                media->tilt = -1;
                media->fileName = sound;
                media->mode = 1;
                media->loop = intOr0(pano, QStringLiteral("backgroundSoundLoops"));
                media->nodeId = node->id();
                node->elements.append(media);
            }
            const QDomElement nadir = pano.firstChildElement(QStringLiteral("nadirPatch"));
            if (!nadir.isNull()) {
                auto patch = QSharedPointer<ZqPanoramaElementPatch>::create();
                patch->fileName = nadir.attribute(QStringLiteral("file"));
                patch->fov = std::atan(doubleOr0(nadir, QStringLiteral("scale"))) * degreesPerRadian;
                patch->tilt = -90;
                patch->roll = -doubleOr0(nadir, QStringLiteral("orientation"));
                patch->locked = false;
                patch->nodeId = node->id();
                node->elements.append(patch);
            }

            ++imported;
            const bool morePanos = !pano.nextSiblingElement(QStringLiteral("pano")).isNull();
            if (morePanos || imported >= 2)
                u->addTag(groupDescription.attribute(QStringLiteral("name")).replace(QLatin1Char(' '), QLatin1Char('_')));
        }
    }

    const auto linkedNode = [&records](const QDomElement& action) -> PtpNode* {
        const auto it = records.find(action.attribute(QStringLiteral("targetId")));
        return it == records.end() ? nullptr : it->second.get();
    };

    for (const auto& [objectId, record] : records) {
        const ZqPanoramaNodeSPtr node = record->node;
        int points = 0, polygons = 0, flares = 0;
        for (const QDomElement& spot : childElements(record->element, QStringLiteral("spot"))) {
            const QString type = spot.attribute(QStringLiteral("type"));
            if (type == QLatin1String("point")) {
                auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
                double x = 0, y = 0;
                if (parseDouble(spot, QStringLiteral("relativeX"), x)) {
                    const double width = intOr0(record->element, QStringLiteral("width"));
                    const double height = intOr0(record->element, QStringLiteral("height"));
                    if (!record->planar)
                        hotspot->pan = (0.5 - x) * 360;
                    else if (width >= 1 && height >= 1)
                        hotspot->pan = (0.5 - x) * (width * 100 / height);
                    else
                        hotspot->pan = (0.5 - x) * 100;
                }
                if (parseDouble(spot, QStringLiteral("relativeY"), y))
                    hotspot->tilt = (0.5 - y) * (record->planar ? 100 : 180);
                hotspot->id = numbered(QStringLiteral("Point"), ++points);
                const QDomElement description = spot.firstChildElement(QStringLiteral("description"));
                if (!description.isNull()) {
                    hotspot->title = description.attribute(QStringLiteral("tooltip"));
                    hotspot->description = description.attribute(QStringLiteral("description"));
                }
                const QDomElement preset = spot.firstChildElement(QStringLiteral("presetAction"));
                const QDomElement action = preset.firstChildElement(QStringLiteral("action"));
                if (preset.isNull()) {
                    QString text;
                    QTextStream stream(&text);
                    spot.save(stream, 4);
                    qDebug() << "no presetAction: " << text;
                } else if (action.isNull()) {
                    qDebug() << "no action";
                } else {
                    const QString id = action.attribute(QStringLiteral("id"));
                    const QString chooser =
                        action.firstChildElement(QStringLiteral("filechooser")).attribute(QStringLiteral("default"));
                    if (id == QLatin1String("object")) {
                        hotspot->linkType = HotspotLinkNode;
                        if (PtpNode* target = linkedNode(action))
                            hotspot->url = QLatin1Char('{') + target->node->id() + QLatin1Char('}');
                        double yaw = 0, pitch = 0;
                        if (parseDouble(action, QStringLiteral("startYaw"), yaw)
                            && parseDouble(action, QStringLiteral("startPitch"), pitch)) {
                            double fov = doubleOr0(action, QStringLiteral("startFov"));
                            if (fov < 1 || fov > 120)
                                fov = 70;
                            hotspot->target = QStringLiteral("%1/%2/%3")
                                                  .arg(-yaw, 0, 'f', 1)
                                                  .arg(pitch, 0, 'f', 1)
                                                  .arg(fov, 0, 'f', 1);
                        }
                        if (hotspot->title.isEmpty())
                            hotspot->title = QStringLiteral("$(ut)");
                    } else if (id == QLatin1String("displayinternalimage")) {
                        hotspot->linkType = HotspotLinkImage;
                        hotspot->url = chooser;
                    } else if (id == QLatin1String("displayinternalvideo")) {
                        hotspot->linkType = HotspotLinkVideo;
                        hotspot->linkSubType = HotspotLinkSubVideoFile;
                        hotspot->url = chooser;
                    } else if (id == QLatin1String("openurl")) {
                        hotspot->linkType = HotspotLinkUrl;
                        hotspot->url = action.firstChildElement(QStringLiteral("row"))
                                           .firstChildElement(QStringLiteral("string"))
                                           .attribute(QStringLiteral("default"));
                    } else if (id == QLatin1String("displaywebvideo")) {
                        hotspot->linkType = HotspotLinkVideo;
                        for (const QDomElement& select : childElements(action, QStringLiteral("select"))) {
                            if (select.attribute(QStringLiteral("id")) != QLatin1String("source"))
                                continue;
                            const QString source = select.attribute(QStringLiteral("default"));
                            if (source == QLatin1String("vimeo"))
                                hotspot->linkSubType = HotspotLinkSubVideoVimeo;
                            else if (source == QLatin1String("youtube"))
                                hotspot->linkSubType = HotspotLinkSubVideoYoutube;
                        }
                        for (const QDomElement& string : childElements(action, QStringLiteral("string"))) {
                            if (string.attribute(QStringLiteral("id")) == QLatin1String("videoid"))
                                hotspot->url = string.attribute(QStringLiteral("default"));
                        }
                    }
                }
                hotspot->nodeId = node->id();
                node->elements.append(hotspot);
            } else if (type == QLatin1String("polygon")) {
                auto polygon = QSharedPointer<ZqPanoramaElementPolyHotspot>::create();
                polygon->id = numbered(QStringLiteral("Poly"), ++polygons);
                const QDomElement description = spot.firstChildElement(QStringLiteral("description"));
                if (description.hasAttribute(QStringLiteral("description")))
                    polygon->description = description.attribute(QStringLiteral("description"));
                double x = 0, y = 0;
                for (const QDomElement& point : childElements(spot, QStringLiteral("point"))) {
                    parseDouble(point, QStringLiteral("x"), x);
                    parseDouble(point, QStringLiteral("y"), y);
                    polygon->addPolyPoint((0.5 - x) * 360, (0.5 - y) * 180);
                }
                const QDomElement action = spotAction(spot);
                if (!action.isNull()) {
                    polygon->linkType = HotspotLinkNode;
                    if (PtpNode* target = linkedNode(action))
                        polygon->url = QLatin1Char('{') + target->node->id() + QLatin1Char('}');
                    double yaw = 0, pitch = 0, fov = 0;
                    if (parseDouble(action, QStringLiteral("startYaw"), yaw)
                        && parseDouble(action, QStringLiteral("startPitch"), pitch)
                        && parseDouble(action, QStringLiteral("startFov"), fov)) {
                        if (fov < 1)
                            fov = 70;
                        polygon->target = QStringLiteral("%1/%2/%3")
                                              .arg(-yaw, 0, 'f', 1)
                                              .arg(pitch, 0, 'f', 1)
                                              .arg(fov, 0, 'f', 1);
                    }
                }
                polygon->nodeId = node->id();
                node->elements.append(polygon);
            } else if (type == QLatin1String("lensflare")) {
                auto flare = QSharedPointer<ZqPanoramaElementPinnedLensflare>::create();
                flare->id = numbered(QStringLiteral("Lensflare"), ++flares);
                flare->pan = (0.5 - doubleOr0(spot, QStringLiteral("relativeX"))) * 360;
                flare->tilt = (0.5 - doubleOr0(spot, QStringLiteral("relativeY"))) * 180;
                flare->lensflareType = LensflareSimple;
                flare->nodeId = node->id();
                node->elements.append(flare);
            }
        }
        node->writePanoramaElements();
    }

    int floorplanNumber = 0;
    for (const QDomElement& plan : childElements(project, QStringLiteral("mapFloorPlan"))) {
        VsrConfigPanoramaFloorplans* list = floorplans();
        if (!list)
            break;
        VsrConfigPanoramaFloorplanItem* item = list->addNewFloorplan();
        item->setFloorplanFileName(plan.attribute(QStringLiteral("filename")));
        QSize size(1000, 1000);
        const QString image = expandFilename(item->floorplanFileName(), true);
        if (QFileInfo::exists(image)) {
            size = ZqImage::getImageSize(image);
            if (size.width() < 0 || size.height() < 0)
                size = QSize(0, 0);
        }
        const QString id = QStringLiteral("Floorplan%1").arg(++floorplanNumber);
        item->setId(id);
        item->setType(FloorplanItemFile);
        item->setFloorplanAnchorNodes(1);
        item->setFloorplanOutputBackgroundColor(QColor(0, 0, 0, 0));
        for (const QDomElement& spot : childElements(plan, QStringLiteral("spot"))) {
            PtpNode* target = linkedNode(spotAction(spot));
            if (!target)
                continue;
            auto position = QSharedPointer<ZqDMFloorplanCoordinates>::create();
            position->x = int(doubleOr0(spot, QStringLiteral("relativeX")) * size.width());
            position->y = int(doubleOr0(spot, QStringLiteral("relativeY")) * size.height());
            position->autoPlace = false;
            target->node->userdata()->addNewFloorplanCoordinates(id, position);
        }
        if (masterNode_) {
            auto map = QSharedPointer<ZqPanoramaElementMap>::create();
            map->cfgToElement(item);
            masterNode_->elements.append(map);
        }
    }

    records.clear();
    emit panoramaProjectInitialized();
    emit floorplanUndoRedo();
    emit panoramaElementAdded();
    updateConnections();
    loadImages(progress);
    needsSaveAs = true;
    return 0;
}
