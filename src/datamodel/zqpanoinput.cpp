#include "zqpanoinput.h"
#include "config/vsrconfigpanoramainput.h"

#include "config/keywords/vsrconfigmaps.h"
#include "vsrpanoramaproject.h"
#include "zqdmjson.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramanode/zqpanoramanode.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

QSharedPointer<ZqDMFile> copyFile(const QSharedPointer<ZqDMFile>& file)
{
    return QSharedPointer<ZqDMFile>::create(file ? *file : ZqDMFile());
}

void assignCopies(QList<QSharedPointer<ZqDMFile>>& files, const QList<QSharedPointer<ZqDMFile>>& sources)
{
    files.clear();
    for (const auto& file : sources)
        files.append(copyFile(file));
}

} // namespace

ZqPanoInput::ZqPanoInput(QPointer<ZqPanoramaNode> node_, VsrConfigPanoramaInput* config)
    : inputFile(QSharedPointer<ZqDMFile>::create(node_))
    , videoFile(QSharedPointer<ZqDMFile>::create(node_))
    , modelFile(QSharedPointer<ZqDMFile>::create(node_))
    , modelPreviewFile(QSharedPointer<ZqDMFile>::create(node_))
    , modelMobileFile(QSharedPointer<ZqDMFile>::create(node_))
{
    if (config)
        setFromConfig(config);
    else
        initValues();
    bgColor = QColor(0x80, 0x80, 0x80);
    node = node_;
}

ZqPanoInput::ZqPanoInput(const ZqPanoInput& other)
{
    copyFields(other);
}

ZqPanoInput& ZqPanoInput::operator=(const ZqPanoInput& other)
{
    if (this != &other)
        copyFields(other);
    return *this;
}

void ZqPanoInput::copyFields(const ZqPanoInput& other)
{
    inputType = other.inputType;
    inputFile = copyFile(other.inputFile);
    cubeFaceFiles = other.cubeFaceFiles;
    stereoLR = other.stereoLR;
    size = other.size;
    hfov = other.hfov;
    levelPitch = other.levelPitch;
    levelRoll = other.levelRoll;
    levelTimestamp = other.levelTimestamp;
    hideInList = other.hideInList;
    imageTimestamp = other.imageTimestamp;
    partialValues = other.partialValues;
    videoFile = copyFile(other.videoFile);
    assignCopies(altVideoFiles, other.altVideoFiles);
    videoLevel = other.videoLevel;
    videoType = other.videoType;
    startOnLoad = other.startOnLoad;
    startMutedMobile = other.startMutedMobile;
    videoEndAction = other.videoEndAction;
    nextNodeId = other.nextNodeId;
    targetView = other.targetView;
    modelType = other.modelType;
    modelFile = copyFile(other.modelFile);
    modelPreviewFile = copyFile(other.modelPreviewFile);
    modelMobileFile = copyFile(other.modelMobileFile);
    bgColor = other.bgColor;
    modelPosition = other.modelPosition;
    modelOrientation = other.modelOrientation;
    modelCenter = other.modelCenter;
    modelScale = other.modelScale;
    unitsPerMeter = other.unitsPerMeter;
    flightCameraSpeed = other.flightCameraSpeed;
    modelTransitions = other.modelTransitions;
    loadOnStart = other.loadOnStart;
    textures = other.textures;
    revealType = other.revealType;
    revealSpeed = other.revealSpeed;
    modelTags = other.modelTags;
    modelLocked = other.modelLocked;
    optimizeEnable = other.optimizeEnable;
    optimizeTimestamp = other.optimizeTimestamp;
    textureFormat = other.textureFormat;
    textureQuality = other.textureQuality;
    desktopMaxTexture = other.desktopMaxTexture;
    mobileMaxTexture = other.mobileMaxTexture;
    removeTextures = other.removeTextures;
}

void ZqPanoInput::initValues()
{
    inputType = InputTypeAuto;
    cubeFaceFiles = QStringList(6, QString());
    stereoLR = true;
    size = QSize(0, 0);
    hfov = 360;
    levelPitch = 0;
    levelRoll = 0;
    levelTimestamp = QDateTime::currentDateTimeUtc();
    hideInList = false;
    imageTimestamp = QDateTime::currentDateTimeUtc();
    partialValues = QJsonObject();
    altVideoFiles.clear();
    videoLevel = 1.0;
    videoType = ProjectionEqui;
    startOnLoad = true;
    startMutedMobile = false;
    videoEndAction = VideoEndLoop;
    nextNodeId.clear();
    targetView.clear();
    modelType = InputModelAuto;
    bgColor = QColor(0x80, 0x80, 0x80);
    modelPosition = modelOrientation = modelCenter = ZqVector3d<double>();
    modelScale = -1.0;
    unitsPerMeter = 1.0;
    flightCameraSpeed = 1.0;
    modelTransitions = true;
    loadOnStart = false;
    textures = 0;
    revealType = 0;
    revealSpeed = 1.0;
    modelTags.clear();
    modelLocked = false;
    optimizeEnable = true;
    textureFormat = QStringLiteral("webp");
    textureQuality = 70;
    desktopMaxTexture = 4096;
    mobileMaxTexture = 1024;
    removeTextures = false;
}

void ZqPanoInput::setFilenames(QSharedPointer<ZqPanoramaNode> node_, InputType previousType)
{
    if (previousType == InputTypeCubefaces && inputType == InputTypeAuto && !cubeFaceFiles.value(0).isEmpty()) {
        inputFile->rawName = cubeFaceFiles.value(0);
        cubeFaceFiles = QStringList(6, QString());
    } else if (previousType == InputTypeAuto && inputType == InputTypeCubefaces && node_) {
        const QStringList faces = node_->cubefaceCheck(inputFile->rawName, true);
        if (faces.size() < 6)
            return;
        for (int i = 0; i < 6; ++i)
            cubeFaceFiles[i] = node_->expandFilename(faces.at(i), true);
        inputFile->rawName.clear();
    }
}

QStringList ZqPanoInput::glbFileExtensions()
{
    return {QStringLiteral("gltf"), QStringLiteral("glb")};
}

QStringList ZqPanoInput::splatFileExtensions()
{
    return {QStringLiteral("ksplat"), QStringLiteral("splat"), QStringLiteral("ply"), QStringLiteral("spz"),
            QStringLiteral("sog")};
}

QStringList ZqPanoInput::tilesFileExtensions()
{
    return {QStringLiteral("json")};
}

QStringList ZqPanoInput::modelFileExtensions(bool withSplats)
{
    QStringList list = glbFileExtensions();
    if (withSplats)
        list += splatFileExtensions();
    return list + tilesFileExtensions();
}

QString ZqPanoInput::modelFileFilterExtensions(bool withSplats)
{
    QStringList patterns;
    for (const QString& extension : modelFileExtensions(withSplats))
        patterns.append(QStringLiteral("*.") + extension);
    return patterns.join(QLatin1Char(' '));
}

InputModelType ZqPanoInput::modelFileToType(const QString& fileName)
{
    const QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (glbFileExtensions().contains(extension))
        return InputModelGlb;
    if (splatFileExtensions().contains(extension))
        return InputModelSplat;
    if (tilesFileExtensions().contains(extension))
        return InputModel3dTiles;
    return InputModelUnknown;
}

InputModelType ZqPanoInput::detectedModelType() const
{
    if (modelType != InputModelAuto)
        return modelType;
    return modelFileToType(modelFile->rawName.toLower());
}

QJsonObject ZqPanoInput::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("type"), vsrKeyword(inputTypeMap, inputType, QStringLiteral("auto")));
    json.insert(QStringLiteral("file"), inputFile->toJson());
    QJsonArray cubes;
    for (const QString& face : cubeFaceFiles) {
        if (!face.isEmpty()) {
            cubes = QJsonArray::fromStringList(cubeFaceFiles);
            break;
        }
    }
    json.insert(QStringLiteral("cubefiles"), cubes);

    if (!modelFile->rawName.isEmpty()) {
        const QJsonObject optimize{{QStringLiteral("enable"), optimizeEnable},
                                   {QStringLiteral("textureFormat"), textureFormat},
                                   {QStringLiteral("textureQuality"), textureQuality},
                                   {QStringLiteral("desktopMaxTexture"), desktopMaxTexture},
                                   {QStringLiteral("mobileMaxTexture"), mobileMaxTexture},
                                   {QStringLiteral("removeTextures"), removeTextures},
                                   {QStringLiteral("timestamp"), ZqDMJson::dateTimeToJson(optimizeTimestamp)}};
        const QJsonObject model{{QStringLiteral("type"), vsrKeyword(inputModelTypeMap, modelType, QStringLiteral("auto"))},
                                {QStringLiteral("file"), modelFile->toJson()},
                                {QStringLiteral("previewFile"), modelPreviewFile->toJson()},
                                {QStringLiteral("mobileFile"), modelMobileFile->toJson()},
                                {QStringLiteral("bgColor"), bgColor.name(QColor::HexRgb)},
                                {QStringLiteral("position"), ZqDMJson::vectorToJson(modelPosition)},
                                {QStringLiteral("orientation"), ZqDMJson::vectorToJson(modelOrientation)},
                                {QStringLiteral("center"), ZqDMJson::vectorToJson(modelCenter)},
                                {QStringLiteral("scale"), modelScale},
                                {QStringLiteral("unitsPerMeter"), unitsPerMeter},
                                {QStringLiteral("flightCameraSpeed"), flightCameraSpeed},
                                {QStringLiteral("transitions"), modelTransitions},
                                {QStringLiteral("loadOnStart"), loadOnStart},
                                {QStringLiteral("textures"), textures},
                                {QStringLiteral("revealType"), revealType},
                                {QStringLiteral("revealSpeed"), revealSpeed},
                                {QStringLiteral("modelTags"), modelTags},
                                {QStringLiteral("modelLocked"), modelLocked},
                                {QStringLiteral("optimize"), optimize}};
        json.insert(QStringLiteral("model"), model);
    }

    QJsonObject video = videoFile->toJson();
    video.insert(QStringLiteral("stereoLR"), stereoLR);
    video.insert(QStringLiteral("level"), videoLevel);
    video.insert(QStringLiteral("type"), vsrKeyword(projectionMap, videoType));
    video.insert(QStringLiteral("startOnLoad"), startOnLoad);
    video.insert(QStringLiteral("startMutedMobile"), startMutedMobile);
    video.insert(QStringLiteral("endAction"), vsrKeyword(videoEndActionMap, videoEndAction));
    video.insert(QStringLiteral("nextNodeId"), nextNodeId);
    video.insert(QStringLiteral("targetView"), targetView);
    QJsonArray alternatives;
    for (const auto& file : altVideoFiles) {
        if (!file->rawName.isEmpty())
            alternatives.append(file->toJson());
    }
    video.insert(QStringLiteral("alternatives"), alternatives);
    json.insert(QStringLiteral("video"), video);

    json.insert(QStringLiteral("hFov"), hfov);
    if (inputType == InputTypeEquirectangularPartial) {
        for (auto it = partialValues.constBegin(); it != partialValues.constEnd(); ++it)
            json.insert(it.key(), it.value());
    }
    json.insert(QStringLiteral("levelling"), QJsonObject{{QStringLiteral("pitch"), levelPitch},
                                                         {QStringLiteral("roll"), levelRoll},
                                                         {QStringLiteral("timestamp"), ZqDMJson::dateTimeToJson(levelTimestamp)}});
    json.insert(QStringLiteral("hideInList"), hideInList);
    json.insert(QStringLiteral("size"), QJsonObject{{QStringLiteral("width"), size.width()},
                                                    {QStringLiteral("height"), size.height()}});
    if (node) {
        VsrPanorama* panorama = node->panorama();
        json.insert(QStringLiteral("panoType"), vsrKeyword(panoTypeMap, panorama->panoType()));
        // The last record of a type holds its current keyword.
        QString mapName = QStringLiteral("unknown");
        for (const ThumbnailProperty& property : thumbTypes) {
            if (property.type == panorama->mapType())
                mapName = property.name;
        }
        json.insert(QStringLiteral("mapType"), mapName);
    }
    json.insert(QStringLiteral("imageTimestamp"), ZqDMJson::dateTimeToJson(imageTimestamp));
    return json;
}

void ZqPanoInput::fromJson(const QJsonObject& json)
{
    using namespace ZqDMJson;
    inputType = vsrValue(inputTypeMap, json.value(QStringLiteral("type")).toString(), InputTypeAuto);
    inputFile->fromJson(json.value(QStringLiteral("file")).toObject());
    const QJsonArray cubes = json.value(QStringLiteral("cubefiles")).toArray();
    if (cubes.size() >= 6) {
        for (int i = 0; i < 6; ++i)
            cubeFaceFiles[i] = cubes.at(i).toString();
    }

    const QJsonObject model = json.value(QStringLiteral("model")).toObject();
    if (!model.isEmpty()) {
        modelType = vsrValue(inputModelTypeMap, model.value(QStringLiteral("type")).toString(), InputModelAuto);
        modelFile->fromJson(model.value(QStringLiteral("file")).toObject());
        if (modelType == InputModelAuto)
            modelType = modelFileToType(modelFile->rawName.toLower());
        modelPreviewFile->fromJson(model.value(QStringLiteral("previewFile")).toObject());
        modelMobileFile->fromJson(model.value(QStringLiteral("mobileFile")).toObject());
        const QString color = model.value(QStringLiteral("bgColor")).toString();
        bgColor = color.isEmpty() ? QColor(bgColor.name(QColor::HexRgb)) : QColor(color);
        modelPosition = vectorFromJson(model.value(QStringLiteral("position")).toObject());
        modelOrientation = vectorFromJson(model.value(QStringLiteral("orientation")).toObject());
        modelCenter = vectorFromJson(model.value(QStringLiteral("center")).toObject());
        readDouble(model, QStringLiteral("scale"), modelScale);
        readDouble(model, QStringLiteral("unitsPerMeter"), unitsPerMeter);
        readDouble(model, QStringLiteral("flightCameraSpeed"), flightCameraSpeed);
        readBool(model, QStringLiteral("transitions"), modelTransitions);
        readBool(model, QStringLiteral("loadOnStart"), loadOnStart);
        readInt(model, QStringLiteral("textures"), textures);
        readInt(model, QStringLiteral("revealType"), revealType);
        readDouble(model, QStringLiteral("revealSpeed"), revealSpeed);
        modelTags = model.value(QStringLiteral("modelTags")).toString();
        readBool(model, QStringLiteral("modelLocked"), modelLocked);
        const QJsonObject optimize = model.value(QStringLiteral("optimize")).toObject();
        if (!optimize.isEmpty()) {
            readBool(optimize, QStringLiteral("enable"), optimizeEnable);
            readString(optimize, QStringLiteral("textureFormat"), textureFormat);
            readInt(optimize, QStringLiteral("textureQuality"), textureQuality);
            readInt(optimize, QStringLiteral("desktopMaxTexture"), desktopMaxTexture);
            readInt(optimize, QStringLiteral("mobileMaxTexture"), mobileMaxTexture);
            readBool(optimize, QStringLiteral("removeTextures"), removeTextures);
            optimizeTimestamp = dateTimeFromJson(optimize.value(QStringLiteral("timestamp")));
        }
    }

    const QJsonObject video = json.value(QStringLiteral("video")).toObject();
    videoFile->fromJson(video);
    stereoLR = video.value(QStringLiteral("stereoLR")).toBool(false);
    videoLevel = video.value(QStringLiteral("level")).toDouble(0);
    videoType = vsrValue(projectionMap, video.value(QStringLiteral("type")).toString(), ProjectionEqui);
    startOnLoad = video.value(QStringLiteral("startOnLoad")).toBool(true);
    startMutedMobile = video.value(QStringLiteral("startMutedMobile")).toBool(false);
    videoEndAction = vsrValue(videoEndActionMap, video.value(QStringLiteral("endAction")).toString(), VideoEndLoop);
    nextNodeId = video.value(QStringLiteral("nextNodeId")).toString();
    targetView = video.value(QStringLiteral("targetView")).toString();
    altVideoFiles.clear();
    const QJsonArray alternatives = video.value(QStringLiteral("alternatives")).toArray();
    for (const QJsonValue& entry : alternatives) {
        auto file = QSharedPointer<ZqDMFile>::create(inputFile->node);
        file->fromJson(entry.toObject());
        altVideoFiles.append(file);
    }

    hfov = json.value(QStringLiteral("hFov")).toDouble(360);
    partialValues = QJsonObject();
    if (inputType == InputTypeEquirectangularPartial) {
        for (const char* key : {"vFov", "hOffset", "vOffset"}) {
            const QString name = QString::fromLatin1(key);
            if (json.contains(name))
                partialValues.insert(name, json.value(name));
        }
    }
    const QJsonObject levelling = json.value(QStringLiteral("levelling")).toObject();
    levelPitch = levelling.value(QStringLiteral("pitch")).toDouble(0);
    levelRoll = levelling.value(QStringLiteral("roll")).toDouble(0);
    levelTimestamp = dateTimeFromJson(levelling.value(QStringLiteral("timestamp")));
    hideInList = json.value(QStringLiteral("hideInList")).toBool(false);
    const QJsonObject sizeObject = json.value(QStringLiteral("size")).toObject();
    size = QSize(sizeObject.value(QStringLiteral("width")).toInt(0), sizeObject.value(QStringLiteral("height")).toInt(0));

    if (node) {
        VsrPanorama* panorama = node->panorama();
        const QJsonValue panoType = json.value(QStringLiteral("panoType"));
        if (panoType.isString())
            panorama->setPanoType(vsrValue(panoTypeMap, panoType.toString(), PanoTypeUnknown));
        const QString mapName = json.value(QStringLiteral("mapType")).toString();
        ThumbnailType mapType = ThumbUnknown;
        for (const ThumbnailProperty& property : thumbTypes) {
            if (property.name == mapName)
                mapType = property.type;
        }
        panorama->setMapType(mapType);
        node->updateHFov();
    }
    imageTimestamp = dateTimeFromJson(json.value(QStringLiteral("imageTimestamp")));
}

void ZqPanoInput::copyProperty(ZqPanoInput* source, PanoInputProperty property, QSharedPointer<ZqPanoramaNode> node_)
{
    copyProperties(source, QSet<PanoInputProperty>{property}, node_);
}

void ZqPanoInput::copyProperties(ZqPanoInput* source, const QSet<PanoInputProperty>& properties,
                                 QSharedPointer<ZqPanoramaNode> node_)
{
    if (!source || !node_ || !node_->project() || properties.isEmpty())
        return;
    VsrPanoramaProject* project = node_->project();
    const auto has = [&](PanoInputProperty p) { return properties.contains(p); };

    if (has(PanoInputInputType) || (has(PanoInputVideoProjection) && source->inputType != inputType)) {
        inputType = source->inputType;
        node_->addReloadQueue();
        emit project->inputTypeChanged(inputType);
    }

    static const PanoInputProperty order[] = {
        PanoInputModelType, PanoInputModelFile, PanoInputModelPreviewFile, PanoInputModelMobileFile,
        PanoInputBgColor, PanoInputOptimizeEnable, PanoInputModelPlacement, PanoInputUnitsPerMeter,
        PanoInputFlightCameraSpeed, PanoInputModelTransitions, PanoInputLoadOnStart, PanoInputTextures,
        PanoInputRevealType, PanoInputRevealSpeed, PanoInputModelTags, PanoInputOptimizeSettings,
        PanoInputModelLocked, PanoInputInputFile, PanoInputCubeFaceFiles, PanoInputStereoOrder,
        PanoInputVideoFile, PanoInputAltVideos, PanoInputVideoLevel, PanoInputVideoProjection,
        PanoInputStartOnLoad, PanoInputStartMutedMobile, PanoInputEndAction, PanoInputTargetView,
        PanoInputHFov, PanoInputLevelPitch, PanoInputLevelRoll, PanoInputLevelling};
    for (PanoInputProperty property : order) {
        if (!has(property))
            continue;
        switch (property) {
        case PanoInputModelType: modelType = source->modelType; break;
        case PanoInputModelFile:
            modelFile->rawName = source->modelFile->rawName;
            modelType = modelFileToType(modelFile->rawName);
            break;
        case PanoInputModelPreviewFile:
            modelPreviewFile->rawName = source->modelPreviewFile->rawName;
            node_->updateNodePreviewImage(true);
            break;
        case PanoInputModelMobileFile: modelMobileFile->rawName = source->modelMobileFile->rawName; break;
        case PanoInputBgColor: bgColor = source->bgColor; break;
        case PanoInputOptimizeEnable: optimizeEnable = source->optimizeEnable; break;
        case PanoInputModelPlacement:
            modelPosition = source->modelPosition;
            modelOrientation = source->modelOrientation;
            modelCenter = source->modelCenter;
            modelScale = source->modelScale;
            break;
        case PanoInputUnitsPerMeter: unitsPerMeter = source->unitsPerMeter; break;
        case PanoInputFlightCameraSpeed: flightCameraSpeed = source->flightCameraSpeed; break;
        case PanoInputModelTransitions: modelTransitions = source->modelTransitions; break;
        case PanoInputLoadOnStart: loadOnStart = source->loadOnStart; break;
        case PanoInputTextures: textures = source->textures; break;
        case PanoInputRevealType: revealType = source->revealType; break;
        case PanoInputRevealSpeed: revealSpeed = source->revealSpeed; break;
        case PanoInputModelTags: modelTags = source->modelTags; break;
        case PanoInputOptimizeSettings:
            optimizeTimestamp = source->optimizeTimestamp;
            textureFormat = source->textureFormat;
            textureQuality = source->textureQuality;
            desktopMaxTexture = source->desktopMaxTexture;
            mobileMaxTexture = source->mobileMaxTexture;
            removeTextures = source->removeTextures;
            break;
        case PanoInputModelLocked:
            modelLocked = source->modelLocked;
            emit project->modelLockedToggled(modelLocked);
            break;
        case PanoInputInputFile:
            inputFile->rawName = source->inputFile->rawName;
            inputType = source->inputType;
            break;
        case PanoInputCubeFaceFiles: cubeFaceFiles = source->cubeFaceFiles; break;
        case PanoInputStereoOrder: stereoLR = source->stereoLR; break;
        case PanoInputVideoFile:
            videoFile = copyFile(source->videoFile);
            videoType = source->videoType;
            break;
        case PanoInputAltVideos:
            assignCopies(altVideoFiles, source->altVideoFiles);
            break;
        case PanoInputVideoLevel: videoLevel = source->videoLevel; break;
        case PanoInputVideoProjection: videoType = source->videoType; break;
        case PanoInputStartOnLoad: startOnLoad = source->startOnLoad; break;
        case PanoInputStartMutedMobile: startMutedMobile = source->startMutedMobile; break;
        case PanoInputEndAction:
            videoEndAction = source->videoEndAction;
            nextNodeId = source->nextNodeId;
            break;
        case PanoInputTargetView: targetView = source->targetView; break;
        case PanoInputHFov:
            hfov = source->hfov;
            node_->panorama()->hfov = hfov;
            break;
        case PanoInputLevelling:
            levelPitch = source->levelPitch;
            levelRoll = source->levelRoll;
            break;
        case PanoInputLevelPitch: levelPitch = source->levelPitch; break;
        case PanoInputLevelRoll: levelRoll = source->levelRoll; break;
        default: break;
        }
    }

    if (has(PanoInputLevelling) || has(PanoInputLevelPitch) || has(PanoInputLevelRoll)) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const auto& patch : node_->patches()) {
            if (patch->applyAfterLevelling)
                patch->lastModified = now;
        }
        levelTimestamp = now;
        emit project->levelingChanged();
    }
    if (has(PanoInputHideInList))
        hideInList = source->hideInList;

    if (has(PanoInputModelFile))
        emit project->modelFileChanged();
    for (PanoInputProperty p : {PanoInputModelPlacement, PanoInputTextures, PanoInputFlightCameraSpeed}) {
        if (has(p))
            emit project->modelTransformChanged();
    }
    if (has(PanoInputModelTags)) {
        emit project->tagsUpdated();
        emit project->tagColorsChanged();
    }
}

void ZqPanoInput::setFromConfig(VsrConfigPanoramaInput* config)
{
    if (!config)
        return;
    if (!inputFile)
        inputFile = QSharedPointer<ZqDMFile>::create(node);
    if (!videoFile)
        videoFile = QSharedPointer<ZqDMFile>::create(node);
    inputType = config->type();
    inputFile->rawName = config->filename();
    for (int face = 0; face < 6; ++face)
        cubeFaceFiles[face] = config->filenames(face);
    stereoLR = config->readValueInteger("stereolr", 1) != 0;
    videoFile->rawName = config->videoFile();
    videoFile->safeName = config->urlSafeVideoFile();
    altVideoFiles.clear();
    for (int i = 0; i < 3; ++i)
        altVideoFiles.append(QSharedPointer<ZqDMFile>::create(videoFile->node, config->getAltVideo(i),
                                                              config->getUrlSafeAltVideo(i)));
    videoLevel = config->readValueFloat("videolevel", 1);
    videoType = config->videoType();
    startOnLoad = config->readValueInteger("startonload", 1) != 0;
    startMutedMobile = config->readValueInteger("startmutedmobile", 0) != 0;
    videoEndAction = config->videoEndAction();
    nextNodeId = config->nextNodeId();
    targetView = config->targetView();
    hfov = config->readValueFloat("hfov", 360);
    levelPitch = config->readValueFloat("levelpitch", 0);
    levelRoll = config->readValueFloat("levelroll", 0);
    levelTimestamp = config->levelTimestamp();
    hideInList = config->readValueInteger("hideinlist", 0) != 0;
    size = QSize(config->readValueInteger("width", 0), config->readValueInteger("height", 0));
    imageTimestamp = config->imageTimestamp();
}
