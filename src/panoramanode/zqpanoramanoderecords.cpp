// The node record of the project file and the legacy configuration form.
#include "zqpanoramanode.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "config/vsrconfigpanorama.h"

#include <QJsonArray>

namespace {
template <class T>
QJsonArray writeArray(const ZqPanoramaNode& node, ZqPanoramaNode* self)
{
    QJsonArray array;
    for (const auto& element : node.panoramaElementsType<T>())
        array.append(element->toJson(self));
    return array;
}

// Replaces every element of kind T by the entries of the array, in order.
template <class T>
void readArray(ZqPanoramaNode& node, const QJsonValue& value)
{
    node.removeElementsType<T>();
    const QString nodeId = node.id();
    for (const QJsonValue& entry : value.toArray()) {
        auto element = QSharedPointer<T>::create();
        element->fromJson(entry.toObject());
        element->nodeId = nodeId;
        node.elements.append(element);
    }
}

// Only the exact kind: polygon hotspots are not point hotspots, and so on.
template <class T>
QList<QSharedPointer<T>> exactKind(const ZqPanoramaNode& node)
{
    QList<QSharedPointer<T>> result;
    for (const auto& element : node.panoramaElementsType<T>())
        if (element->metaObject() == &T::staticMetaObject)
            result.append(element);
    return result;
}
} // namespace

QJsonObject ZqPanoramaNode::toJson(JsonExportFlags flags)
{
    QJsonObject record;
    record.insert(QStringLiteral("id"), id());
    record.insert(QStringLiteral("nodeNumId"), idNr());
    if (flags & ExportUserdata)
        record.insert(QStringLiteral("userdata"), m_userdata->toJson());
    if (flags & ExportGeoRef) {
        QJsonObject geo;
        geo.insert(QStringLiteral("heading"), m_userdata->heading);
        geo.insert(QStringLiteral("location"),
                   ZqLocation(m_userdata->latitude, m_userdata->longitude, m_userdata->altitude).toGeoJson());
        geo.insert(QStringLiteral("altitude"), m_userdata->altitude);
        QJsonArray floorplans;
        for (auto it = m_userdata->floorplanCoordinates.constBegin(); it != m_userdata->floorplanCoordinates.constEnd();
             ++it) {
            if (!it.value())
                continue;
            floorplans.append(QJsonObject{{QStringLiteral("fid"), it.key()},
                                          {QStringLiteral("x"), it.value()->x},
                                          {QStringLiteral("y"), it.value()->y},
                                          {QStringLiteral("autoPlace"), it.value()->autoPlace}});
        }
        geo.insert(QStringLiteral("floorplans"), floorplans);
        record.insert(QStringLiteral("geoRef"), geo);
    }
    if (flags & ExportView)
        record.insert(QStringLiteral("view"), m_viewingParameters->toJson());
    if (flags & ExportImage) {
        const QString folder = QStringLiteral("tiles/") + id();
        QJsonArray levels;
        for (int s = getTileSize();; s /= 2) {
            levels.append(QJsonObject{{QStringLiteral("width"), s}, {QStringLiteral("height"), s}});
            if (s < 511)
                break;
        }
        record.insert(QStringLiteral("image"), QJsonObject{{QStringLiteral("folder"), folder},
                                                            {QStringLiteral("tileUrl"), folder},
                                                            {QStringLiteral("levels"), levels}});
        record.insert(QStringLiteral("levelTileSize"), 510);
    }
    if (flags & ExportHotspots) {
        QJsonArray points;
        for (const auto& hotspot : exactKind<ZqPanoramaElementPointHotspot>(*this))
            points.append(hotspot->toJson(this));
        record.insert(QStringLiteral("hotspots"), points);
        record.insert(QStringLiteral("polyHotspots"), writeArray<ZqPanoramaElementPolyHotspot>(*this, this));
    }
    if (flags & ExportInput)
        record.insert(QStringLiteral("input"), m_input->toJson());
    if (flags & ExportClips)
        record.insert(QStringLiteral("animationClips"), writeArray<ZqPanoramaElementClip>(*this, this));
    if (flags & ExportPatches)
        record.insert(QStringLiteral("patches"), writeArray<ZqPanoramaElementPatch>(*this, this));
    if (flags & ExportPinnedMedia)
        record.insert(QStringLiteral("pinnedMedia"), writeArray<ZqPanoramaElementPinnedMedia>(*this, this));
    if (flags & ExportLensflares)
        record.insert(QStringLiteral("lensflares"), writeArray<ZqPanoramaElementPinnedLensflare>(*this, this));
    if (flags & ExportControlPoints)
        record.insert(QStringLiteral("controlpoints"), writeArray<ZqPanoramaElementControlPoint>(*this, this));
    if (flags & ExportFeatures)
        record.insert(QStringLiteral("features"), writeArray<ZqPanoramaElementFeature>(*this, this));
    if (flags & ExportStreetView)
        record.insert(QStringLiteral("streetview"), m_streetView->toJson());
    if ((int(flags) & 0xffffff) == 0xffffff) {
        if (!clippingPlanes.isEmpty())
            record.insert(QStringLiteral("clippingplanes"), clippingPlanes);
        if (!clippingObjects.isEmpty())
            record.insert(QStringLiteral("clippingObjects"), clippingObjects);
    }
    return record;
}

void ZqPanoramaNode::fromJson(const QJsonObject& record, bool notify)
{
    if (record.contains(QStringLiteral("input")))
        m_input->fromJson(record.value(QStringLiteral("input")).toObject());
    if (record.contains(QStringLiteral("userdata"))) {
        const QJsonObject u = record.value(QStringLiteral("userdata")).toObject();
        bool titleChanged = false;
        if (notify) {
            if (u.contains(QStringLiteral("title"))) {
                const QString title = u.value(QStringLiteral("title")).toString();
                if (title != m_userdata->title()) {
                    m_userdata->setTitle(title);
                    titleChanged = true;
                    emit titleUpdated();
                }
            }
            if (u.contains(QStringLiteral("customNodeId"))) {
                const QString custom = u.value(QStringLiteral("customNodeId")).toString();
                if (custom != m_userdata->customNodeId) {
                    m_userdata->customNodeId = custom;
                    emit customNodeIdUpdated();
                }
            }
            if (u.contains(QStringLiteral("tags"))) {
                QStringList tags;
                for (const QJsonValue& tag : u.value(QStringLiteral("tags")).toArray())
                    tags.append(tag.toString());
                if (tags.join(QLatin1Char('|')) != m_userdata->tags.join(QLatin1Char('|'))) {
                    m_userdata->tags = tags;
                    emit tagsUpdated();
                }
            }
        }
        const bool changed = m_userdata->fromJson(u);
        if (notify && (changed || titleChanged))
            emit userdataUpdated(id());
    }
    if (record.contains(QStringLiteral("view"))) {
        m_viewingParameters->fromJson(record.value(QStringLiteral("view")).toObject());
        if (notify)
            emit viewingParametersChanged();
    }
    if (record.contains(QStringLiteral("geoRef"))) {
        const QJsonObject geo = record.value(QStringLiteral("geoRef")).toObject();
        m_userdata->heading = geo.value(QStringLiteral("heading")).toDouble(0);
        if (geo.contains(QStringLiteral("altitude")))
            m_userdata->altitude = geo.value(QStringLiteral("altitude")).toDouble(m_userdata->altitude);
        ZqLocation location(m_userdata->latitude, m_userdata->longitude, m_userdata->altitude);
        if (location.fromGeoJson(geo.value(QStringLiteral("location")).toObject())
            && (!qFuzzyCompare(location.latitude(), m_userdata->latitude)
                || !qFuzzyCompare(location.longitude(), m_userdata->longitude))) {
            m_userdata->setLatitude(location.latitude());
            m_userdata->setLongitude(location.longitude());
            if (notify)
                emitLocationUpdated();
        }
        if (geo.contains(QStringLiteral("floorplans"))) {
            m_userdata->removeAllFloorplanCoordinates();
            for (const QJsonValue& value : geo.value(QStringLiteral("floorplans")).toArray()) {
                const QJsonObject entry = value.toObject();
                auto coordinates = QSharedPointer<ZqDMFloorplanCoordinates>::create();
                coordinates->x = qint32(entry.value(QStringLiteral("x")).toDouble(0));
                coordinates->y = qint32(entry.value(QStringLiteral("y")).toDouble(0));
                coordinates->autoPlace = entry.value(QStringLiteral("autoPlace")).toBool(false);
                m_userdata->addNewFloorplanCoordinates(entry.value(QStringLiteral("fid")).toString(), coordinates);
            }
        }
    }
    if (record.contains(QStringLiteral("patches")))
        readArray<ZqPanoramaElementPatch>(*this, record.value(QStringLiteral("patches")));
    if (record.contains(QStringLiteral("hotspots"))) {
        readArray<ZqPanoramaElementPointHotspot>(*this, record.value(QStringLiteral("hotspots")));
        readArray<ZqPanoramaElementPolyHotspot>(*this, record.value(QStringLiteral("polyHotspots")));
    }
    if (record.contains(QStringLiteral("pinnedMedia")))
        readArray<ZqPanoramaElementPinnedMedia>(*this, record.value(QStringLiteral("pinnedMedia")));
    if (record.contains(QStringLiteral("lensflares")))
        readArray<ZqPanoramaElementPinnedLensflare>(*this, record.value(QStringLiteral("lensflares")));
    if (record.contains(QStringLiteral("animationClips")))
        readArray<ZqPanoramaElementClip>(*this, record.value(QStringLiteral("animationClips")));
    if (record.contains(QStringLiteral("controlpoints")))
        readArray<ZqPanoramaElementControlPoint>(*this, record.value(QStringLiteral("controlpoints")));
    if (record.contains(QStringLiteral("features")))
        readArray<ZqPanoramaElementFeature>(*this, record.value(QStringLiteral("features")));
    if (record.contains(QStringLiteral("clippingplanes")))
        clippingPlanes = record.value(QStringLiteral("clippingplanes")).toArray();
    if (record.contains(QStringLiteral("clippingObjects")))
        clippingObjects = record.value(QStringLiteral("clippingObjects")).toArray();
    if (!isMasterNode() && !m_input->modelFile->rawName.isEmpty())
        addDefaultViewCamera();
    if (record.contains(QStringLiteral("streetview")))
        m_streetView->fromJson(record.value(QStringLiteral("streetview")).toObject());
}

void ZqPanoramaNode::readFromConfig(VsrConfigPanorama* config, bool readElements)
{
    m_configNode = config;
    if (!config)
        return;
    m_userdata->setFromConfig(config->userdata());
    m_viewingParameters->setFromConfig(config->viewingParameter());
    m_streetView->setFromConfig(config->streetview());
    m_input->setFromConfig(config->input());
    readPanoramaElements(config, readElements);
}

void ZqPanoramaNode::readPanoramaElements(VsrConfigPanorama* config, bool readElements)
{
    if (!config)
        return;
    const QString nodeId = config->id();
    elements.clear();
    auto add = [&](const QSharedPointer<ZqPanoramaElement>& element) {
        element->nodeId = nodeId;
        elements.append(element);
    };
    if (readElements) {
        if (config->input() && config->input()->patch()) {
            for (VsrConfigPanoramaPatchItem* item : config->input()->patch()->items()) {
                auto patch = QSharedPointer<ZqPanoramaElementPatch>::create();
                patch->cfgToElement(item);
                add(patch);
            }
        }
        for (int i = 0; i < config->hotspotCount(); ++i) {
            VsrConfigPanoramaHotspotItem* item = config->hotspot(i);
            if (!item)
                continue;
            if (item->itemType() == HotspotItemPoint) {
                auto hotspot = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
                hotspot->cfgToElement(item);
                add(hotspot);
            } else if (item->itemType() == HotspotItemPoly) {
                auto hotspot = QSharedPointer<ZqPanoramaElementPolyHotspot>::create();
                hotspot->cfgToElement(item);
                add(hotspot);
            }
        }
        if (VsrConfigPanoramaSound* sounds = config->sounds()) {
            if (!sounds->backgroundFile().isEmpty()) {
                auto background = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
                background->fileName = sounds->backgroundFile();
                background->itemType = SoundItemAudio;
                background->id = QStringLiteral("_background");
                background->pan = -1;
                background->tilt = -1;
                background->mode = 1;
                background->level = sounds->readValueFloat("backgroundlevel", 1);
                background->external = sounds->readValueInteger("backgroundexternal", 0) != 0;
                add(background);
            }
            for (VsrConfigPanoramaSoundItem* item : sounds->sounds()) {
                auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
                media->cfgToElement(item);
                add(media);
            }
            for (VsrConfigPanoramaLensflareItem* item : sounds->lensflares()) {
                auto flare = QSharedPointer<ZqPanoramaElementPinnedLensflare>::create();
                flare->cfgToElement(item);
                add(flare);
            }
        }
    }
    if (VsrConfigPanoramaFloorplans* floorplans = config->floorplans()) {
        for (VsrConfigPanoramaFloorplanItem* item : floorplans->floorplans()) {
            auto map = QSharedPointer<ZqPanoramaElementMap>::create();
            map->cfgToElement(item);
            add(map);
        }
    }
    if (readElements) {
        for (VsrConfigPanoramaAnimationClip* item : config->clips()) {
            auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
            clip->cfgToElement(item);
            add(clip);
        }
    }
    for (VsrConfigPanoramaControlPoint* item : config->controlPoints()) {
        auto point = QSharedPointer<ZqPanoramaElementControlPoint>::create();
        point->cfgToElement(item);
        add(point);
    }
}

void ZqPanoramaNode::writePanoramaElements()
{
    VsrConfigPanorama* config = configNode();
    if (!config)
        return;
    if (config->input() && config->input()->patch())
        config->input()->patch()->removeAllItems();
    if (config->hotspots())
        config->hotspots()->clear();
    if (config->sounds()) {
        config->sounds()->removeAllSounds();
        config->sounds()->removeAllLensflares();
    }
    config->removeAllControlPoints();
    for (const auto& element : elements) {
        if (auto patch = element.dynamicCast<ZqPanoramaElementPatch>()) {
            if (config->input() && config->input()->patch())
                patch->elementToCfg(config->input()->patch()->addNewItem());
        } else if (auto point = element.dynamicCast<ZqPanoramaElementPointHotspot>()) {
            if (config->hotspots())
                point->elementToCfg(config->hotspots()->addNewHotspot());
        } else if (auto polygon = element.dynamicCast<ZqPanoramaElementPolyHotspot>()) {
            if (config->hotspots())
                polygon->elementToCfg(config->hotspots()->addNewHotspot());
        } else if (auto media = element.dynamicCast<ZqPanoramaElementPinnedMedia>()) {
            if (config->sounds())
                media->elementToCfg(config->sounds()->addNewSound());
        } else if (auto flare = element.dynamicCast<ZqPanoramaElementPinnedLensflare>()) {
            if (config->sounds())
                flare->elementToCfg(config->sounds()->addNewLensflare());
        } else if (auto controlPoint = element.dynamicCast<ZqPanoramaElementControlPoint>()) {
            controlPoint->elementToCfg(config->addNewControlPoint());
        }
    }
}
