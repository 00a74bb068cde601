#include "zqprojectsettings.h"
#include "config/vsrconfigpanorama.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/vsrconfigpanoramaprojectsettings.h"
#include "config/floorplans/vsrconfigpanoramastreetviewproject.h"
#include "config/vsrconfigpanoramauserdata.h"

#include "config/keywords/vsrconfigmaps.h"
#include "vsrpanoramaproject.h"
#include "panoramanode/zqpanoramanode.h"

#include <QJsonArray>
#include <QLocale>

ZqProjectSettings::ZqProjectSettings(VsrPanoramaProject* project_)
    : project(project_)
    , customPreview(QSharedPointer<ZqDMFile>::create())
{
}

ZqProjectSettings::ZqProjectSettings(const ZqProjectSettings& other)
    : ZqProjectSettings(nullptr)
{
    *this = other;
}

ZqProjectSettings& ZqProjectSettings::operator=(const ZqProjectSettings& other)
{
    if (this == &other)
        return *this;
    project = other.project;
    uuid = other.uuid;
    title = other.title;
    description = other.description;
    author = other.author;
    copyright = other.copyright;
    comment = other.comment;
    publishUrl = other.publishUrl;
    customPreview = QSharedPointer<ZqDMFile>::create(other.customPreview ? *other.customPreview : ZqDMFile());
    useAltitude = other.useAltitude;
    translation = other.translation;
    fovMode = other.fovMode;
    tags = other.tags;
    startnode = other.startnode;
    streetView = other.streetView;
    googleApiKey = other.googleApiKey;
    nimbrel = other.nimbrel;
    outputProfile = other.outputProfile;
    unloadImages = other.unloadImages;
    loadAllImages = other.loadAllImages;
    controlPointData = other.controlPointData;
    customProperties = other.customProperties;
    customPropertyIndex = other.customPropertyIndex;
    backgroundSound = other.backgroundSound;
    mapGrid = other.mapGrid;
    floorplanGrid = other.floorplanGrid;
    return *this;
}

QSharedPointer<ZqProjectTagData> ZqProjectSettings::getTagData(const QString& tag)
{
    auto it = tags.find(tag);
    if (it == tags.end())
        it = tags.insert(tag, QSharedPointer<ZqProjectTagData>::create());
    return it.value();
}

void ZqProjectSettings::setMutedTags(const QList<QString>& list)
{
    for (const QString& tag : list)
        getTagData(tag)->muted = true;
}

void ZqProjectSettings::setExportAutoTags(const QVariantMap& map)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        getTagData(it.key())->autoTagExportName = it.value().toString();
}

void ZqProjectSettings::setTagColors(const QVariantMap& map)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        getTagData(it.key())->color = it.value().toString();
}

void ZqProjectSettings::setTagSymbols(const QVariantMap& map)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        getTagData(it.key())->symbol = it.value().toString();
}

namespace {

// Tag to the text of one field, for the tags whose field is set.
template<typename Field>
QVariantMap collectTags(const QMap<QString, QSharedPointer<ZqProjectTagData>>& tags, Field field, const QString& unset)
{
    QVariantMap map;
    for (auto it = tags.constBegin(); it != tags.constEnd(); ++it) {
        const QString& text = (*it.value()).*field;
        if (text != unset)
            map.insert(it.key(), text);
    }
    return map;
}

} // namespace

QList<QString> ZqProjectSettings::mutedTags() const
{
    QList<QString> list;
    for (auto it = tags.constBegin(); it != tags.constEnd(); ++it) {
        if (it.value()->muted)
            list.append(it.key());
    }
    return list;
}

QVariantMap ZqProjectSettings::exportAutoTags() const
{
    return collectTags(tags, &ZqProjectTagData::autoTagExportName, QString());
}

QVariantMap ZqProjectSettings::tagColors() const
{
    return collectTags(tags, &ZqProjectTagData::color, QStringLiteral("nocolor"));
}

QVariantMap ZqProjectSettings::tagSymbols() const
{
    return collectTags(tags, &ZqProjectTagData::symbol, QString());
}

void ZqProjectSettings::addBackgroundSound()
{
    if (backgroundSound)
        return;
    backgroundSound = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    backgroundSound->id = QStringLiteral("_background");
}

void ZqProjectSettings::deleteBackgroundSound()
{
    backgroundSound.reset();
}

QSharedPointer<ZqPanoramaElementPinnedMedia> ZqProjectSettings::getBackgroundSound()
{
    addBackgroundSound();
    return backgroundSound;
}

QSharedPointer<ZqDMStreetViewLevel> ZqProjectSettings::findStreetViewLevel(const QString& tag) const
{
    for (const auto& level : streetView.levels) {
        if (level->tag == tag)
            return level;
    }
    return {};
}

QJsonObject ZqProjectSettings::toJson()
{
    if (!customPreview)
        customPreview = QSharedPointer<ZqDMFile>::create();
    if (project) {
        if (const QSharedPointer<ZqPanoramaNode> start = project->startNode())
            startnode = start->id();
    }

    QJsonObject json;
    if (!uuid.isNull())
        json.insert(QStringLiteral("uuid"), uuid.toString(QUuid::WithBraces));
    json.insert(QStringLiteral("title"), title);
    json.insert(QStringLiteral("description"), description);
    json.insert(QStringLiteral("author"), author);
    json.insert(QStringLiteral("copyright"), copyright);
    json.insert(QStringLiteral("comment"), comment);
    json.insert(QStringLiteral("publishUrl"), publishUrl);
    json.insert(QStringLiteral("customPreview"), customPreview->toJson());
    json.insert(QStringLiteral("startnode"), startnode);
    json.insert(QStringLiteral("useAltitude"), useAltitude);
    json.insert(QStringLiteral("googleApiKey"), googleApiKey);
    json.insert(QStringLiteral("fovMode"), QString::fromUtf8(vsrKeyword(fovModeMap, fovMode)));
    json.insert(QStringLiteral("translation"),
                QJsonObject{{QStringLiteral("language"), translation.language},
                            {QStringLiteral("hotspotMedia"), translation.hotspotMedia},
                            {QStringLiteral("pinnedMedia"), translation.pinnedMedia},
                            {QStringLiteral("path"), translation.path},
                            {QStringLiteral("names"), QJsonObject::fromVariantMap(translation.names)},
                            {QStringLiteral("enabled"), QJsonObject::fromVariantMap(translation.enabled)},
                            {QStringLiteral("available"), QJsonObject::fromVariantMap(translation.available)}});
    if (!tags.isEmpty()) {
        QJsonObject tagsJson;
        for (auto it = tags.constBegin(); it != tags.constEnd(); ++it) {
            if (!it.value()->hasDefaultValues())
                tagsJson.insert(it.key(), it.value()->toJson());
        }
        json.insert(QStringLiteral("tags"), tagsJson);
    }
    json.insert(QStringLiteral("nimbrel"), QJsonObject{{QStringLiteral("accountId"), nimbrel.accountId},
                                                       {QStringLiteral("projectId"), nimbrel.projectId},
                                                       {QStringLiteral("inNimbrel"), nimbrel.inNimbrel}});
    QJsonArray levels;
    for (const auto& level : streetView.levels) {
        levels.append(QJsonObject{{QStringLiteral("tag"), level->tag},
                                  {QStringLiteral("title"), level->title},
                                  {QStringLiteral("index"), level->index}});
    }
    json.insert(QStringLiteral("streetview"), QJsonObject{{QStringLiteral("levels"), levels},
                                                          {QStringLiteral("accountId"), streetView.accountId},
                                                          {QStringLiteral("placeIdCache"), streetView.placeIdCache}});
    if (backgroundSound && !backgroundSound->fileName.isEmpty())
        json.insert(QStringLiteral("backgroundSound"), backgroundSound->toJson(nullptr));
    json.insert(QStringLiteral("floorplanGrid"), floorplanGrid.toJson());
    json.insert(QStringLiteral("mapGrid"), mapGrid.toJson());
    QJsonObject properties;
    for (auto it = customProperties.constBegin(); it != customProperties.constEnd(); ++it)
        properties.insert(it.key(), it.value()->toJson());
    json.insert(QStringLiteral("customProperties"), properties);
    QJsonObject controlPoints;
    for (auto it = controlPointData.constBegin(); it != controlPointData.constEnd(); ++it)
        controlPoints.insert(it.key(), it.value()->toJson());
    json.insert(QStringLiteral("controlPointData"), controlPoints);
    json.insert(QStringLiteral("loadAllImages"), loadAllImages);
    json.insert(QStringLiteral("unloadImages"), unloadImages);
    json.insert(QStringLiteral("outputProfile"), outputProfileMap.value(int(outputProfile)));
    return json;
}

void ZqProjectSettings::fromJson(const QJsonObject& json)
{
    if (!customPreview)
        customPreview = QSharedPointer<ZqDMFile>::create();
    uuid = QUuid::fromString(json.value(QStringLiteral("uuid")).toString());
    if (uuid.isNull())
        uuid = QUuid::createUuid();
    title = json.value(QStringLiteral("title")).toString();
    description = json.value(QStringLiteral("description")).toString();
    author = json.value(QStringLiteral("author")).toString();
    copyright = json.value(QStringLiteral("copyright")).toString();
    comment = json.value(QStringLiteral("comment")).toString();
    publishUrl = json.value(QStringLiteral("publishUrl")).toString();
    startnode = json.value(QStringLiteral("startnode")).toString();
    googleApiKey = json.value(QStringLiteral("googleApiKey")).toString();
    customPreview->fromJson(json.value(QStringLiteral("customPreview")).toObject());
    useAltitude = json.value(QStringLiteral("useAltitude")).toBool(false);
    fovMode = vsrValue(fovModeMap, json.value(QStringLiteral("fovMode")).toString().toUtf8(), FovModeDiagonal);

    const QJsonObject translationJson = json.value(QStringLiteral("translation")).toObject();
    translation.language = translationJson.value(QStringLiteral("language"))
                               .toString(QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-')));
    translation.hotspotMedia = translationJson.value(QStringLiteral("hotspotMedia")).toBool(true);
    translation.pinnedMedia = translationJson.value(QStringLiteral("pinnedMedia")).toBool(true);
    translation.path = translationJson.value(QStringLiteral("path")).toString(QStringLiteral("translations"));
    translation.names = translationJson.value(QStringLiteral("names")).toObject().toVariantMap();
    translation.enabled = translationJson.value(QStringLiteral("enabled")).toObject().toVariantMap();
    translation.available = translationJson.value(QStringLiteral("available")).toObject().toVariantMap();

    tags.clear();
    const QJsonObject tagsJson = json.value(QStringLiteral("tags")).toObject();
    for (auto it = tagsJson.constBegin(); it != tagsJson.constEnd(); ++it) {
        auto data = QSharedPointer<ZqProjectTagData>::create();
        data->fromJson(it.value().toObject());
        tags.insert(it.key(), data);
    }

    const QJsonObject nimbrelJson = json.value(QStringLiteral("nimbrel")).toObject();
    nimbrel.accountId = nimbrelJson.value(QStringLiteral("accountId")).toString();
    nimbrel.projectId = nimbrelJson.value(QStringLiteral("projectId")).toString();
    nimbrel.inNimbrel = nimbrelJson.value(QStringLiteral("inNimbrel")).toBool(false);

    const QJsonObject streetViewJson = json.value(QStringLiteral("streetview")).toObject();
    streetView.accountId = streetViewJson.value(QStringLiteral("accountId")).toString();
    streetView.placeIdCache = streetViewJson.value(QStringLiteral("placeIdCache")).toString();
    streetView.levels.clear();
    const QJsonArray levels = streetViewJson.value(QStringLiteral("levels")).toArray();
    for (const QJsonValue& entry : levels) {
        const QJsonObject levelJson = entry.toObject();
        auto level = QSharedPointer<ZqDMStreetViewLevel>::create();
        level->tag = levelJson.value(QStringLiteral("tag")).toString();
        level->title = levelJson.value(QStringLiteral("title")).toString();
        level->index = levelJson.value(QStringLiteral("index")).toDouble(0);
        streetView.levels.append(level);
    }

    backgroundSound.reset();
    if (json.value(QStringLiteral("backgroundSound")).isObject()) {
        backgroundSound = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
        backgroundSound->fromJson(json.value(QStringLiteral("backgroundSound")).toObject());
    }

    floorplanGrid.fromJson(json.value(QStringLiteral("floorplanGrid")).toObject());
    mapGrid.fromJson(json.value(QStringLiteral("mapGrid")).toObject());

    customProperties.clear();
    customPropertyIndex.clear();
    const QJsonObject properties = json.value(QStringLiteral("customProperties")).toObject();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        auto property = QSharedPointer<ZqDMCustomProperty>::create();
        property->fromJson(it.value().toObject());
        customProperties.insert(it.key(), property);
        customPropertyIndex.insert(property->index, it.key());
    }

    controlPointData.clear();
    const QJsonObject controlPoints = json.value(QStringLiteral("controlPointData")).toObject();
    for (auto it = controlPoints.constBegin(); it != controlPoints.constEnd(); ++it) {
        auto data = QSharedPointer<ZqDMControlPointData>::create();
        data->fromJson(it.value().toObject());
        controlPointData.insert(it.key(), data);
    }

    loadAllImages = json.value(QStringLiteral("loadAllImages")).toBool(true);
    unloadImages = json.value(QStringLiteral("unloadImages")).toBool(false);
    outputProfile = OutputProfile(vsrValue(outputProfileMap, json.value(QStringLiteral("outputProfile")).toString(),
                                           int(OutputProfileSrgb)));
}

void ZqProjectSettings::setFromConfig(VsrConfigPanorama* root)
{
    VsrConfigPanoramaProjectSettings* settings = root ? root->projectSettings() : nullptr;
    if (!settings)
        return;
    uuid = QUuid::createUuid();
    if (VsrConfigPanoramaUserdata* userdata = settings->userdata()) {
        title = userdata->title();
        description = userdata->description();
        author = userdata->author();
        copyright = userdata->copyright();
        comment = userdata->comment();
    }
    useAltitude = settings->readValueInteger("usenodealtitude", 0) != 0;
    translation.language = settings->language();
    translation.hotspotMedia = settings->readValueInteger("translatehotspotmedia", 1) != 0;
    translation.pinnedMedia = settings->readValueInteger("translatepinnedmedia", 1) != 0;
    translation.path = settings->translationsPath();
    translation.names = settings->readValueMap("translationsnames");
    translation.enabled = settings->readValueMap("translationsenabled");
    translation.available = settings->readValueMap("translationsavailable");
    fovMode = settings->fovMode();

    // Asking the node for its background sound would add one; look first.
    if (!settings->domNode().firstChildElement(QStringLiteral("backgroundsound")).isNull()) {
        backgroundSound = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
        backgroundSound->cfgToElement(settings->getBackgroundSound());
    }
    if (VsrConfigPanoramaNimbrelProject* cloud = root->nimbrelProject()) {
        nimbrel.accountId = cloud->accountId();
        nimbrel.projectId = cloud->id();
        nimbrel.inNimbrel = cloud->readValueInteger("nimbrelhotspots", 0) != 0;
    }

    setMutedTags(settings->mutedTags().split(QLatin1Char('|'), Qt::SkipEmptyParts));
    setExportAutoTags(settings->readValueMap("exportautotags"));
    setTagColors(settings->readValueMap("tagcolors"));
    setTagSymbols(settings->readValueMapBin("tagsymbols"));

    streetView.levels.clear();
    if (VsrConfigPanoramaStreetviewProject* streetViewProject = root->streetviewProject()) {
        for (VsrConfigPanoramaStreetviewLevel* node : streetViewProject->levels()) {
            auto level = QSharedPointer<ZqDMStreetViewLevel>::create();
            level->tag = node->tag();
            level->title = node->title();
            level->index = node->readValueFloat("levelindex", 0);
            streetView.levels.append(level);
        }
    }
    if (VsrConfigPanoramaOutput* output = root->output()) {
        streetView.accountId = output->googleAccountId();
        streetView.placeIdCache = output->placeIdCache();
    }
    mapGrid.setFromConfig(settings->mapGrid());
    floorplanGrid.setFromConfig(settings->floorplanGrid());
    if (VsrConfigPanoramaFloorplans* floorplans = root->floorplans())
        googleApiKey = floorplans->googleApiKey();

    controlPointData.clear();
    for (VsrConfigPanoramaControlPointData* node : settings->controlPointsData()) {
        auto data = QSharedPointer<ZqDMControlPointData>::create();
        data->symbol = node->symbol();
        data->description = node->description();
        controlPointData.insert(node->id(), data);
    }

    customProperties.clear();
    int counter = 0;
    for (ZqConfigCustomProperty* node : root->customProperties()) {
        auto property = QSharedPointer<ZqDMCustomProperty>::create();
        property->description = node->description();
        property->defaultValue = node->defaultValue();
        property->type = node->type();
        property->propertyType = node->propertyType();
        property->index = counter;
        if (VsrConfigSkinVariableMetaData* metadata = node->metadata()) {
            property->ui = metadata->limits();
            property->minValue = metadata->readValueFloat("minvalue", 0);
            property->maxValue = metadata->readValueFloat("maxvalue", 0);
            property->precision = metadata->readValueInteger("precision", 1);
            property->list = VsrConfigSkinVariableMetaData::listValuesFromStringList(metadata->listValues());
        }
        const QString name = node->variableName();
        customProperties.insert(name, property);
        customPropertyIndex.insert(counter, name);
        ++counter;
    }
}
