#include "zqpanoramaelementpinnedmedia.h"

#include "datamodel/vsrpanoramaproject.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/elements/vsrconfigpanoramasounditem.h"

#include <QtMath>
#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>

#include <cmath>

namespace {

constexpr int altFileSlots = 3;


} // namespace

ZqPanoramaElementPinnedMedia::ZqPanoramaElementPinnedMedia()
{
    removeAllAltFiles();
    for (ZqPanTiltFov& corner : corners)
        corner.tilt = -10000;
}

ZqPanoramaElementPinnedMedia::ZqPanoramaElementPinnedMedia(const ZqPanoramaElementPinnedMedia& other)
    : ZqPanoramaElementPinnedMedia()
{
    *this = other;
}

ZqPanoramaElementPinnedMedia& ZqPanoramaElementPinnedMedia::operator=(const ZqPanoramaElementPinnedMedia& other)
{
    if (this == &other)
        return *this;
    ZqPanoramaElementPinned::operator=(other);
    corners = other.corners;
    fileName = other.fileName;
    urlSafeFileName = other.urlSafeFileName;
    altFilesAuto = other.altFilesAuto;
    altFiles = other.altFiles;
    urlSafeAltFiles = other.urlSafeAltFiles;
    previewFile = other.previewFile;
    urlSafePreviewFile = other.urlSafePreviewFile;
    maskFile = other.maskFile;
    itemType = other.itemType;
    external = other.external;
    copyFile = other.copyFile;
    mode = other.mode;
    clickMode = other.clickMode;
    popoutScaling = other.popoutScaling;
    popBackMode = other.popBackMode;
    hidePinned = other.hidePinned;
    handCursor = other.handCursor;
    loop = other.loop;
    panSize = other.panSize;
    tiltSize = other.tiltSize;
    fieldSize = other.fieldSize;
    level = other.level;
    ambientLevel = other.ambientLevel;
    vrRotX = other.vrRotX;
    vrRotY = other.vrRotY;
    vrRotZ = other.vrRotZ;
    vrFov = other.vrFov;
    vrStretch = other.vrStretch;
    vrDimensions = other.vrDimensions;
    startMutedMobile = other.startMutedMobile;
    nodeChangeKeep = other.nodeChangeKeep;
    webContent = other.webContent;
    permeable = other.permeable;
    return *this;
}

PanoramaElementType ZqPanoramaElementPinnedMedia::type() const
{
    switch (itemType) {
    case SoundItemAudio: return ElementTypeSound;
    case SoundItemVideo: return ElementTypeVideo;
    case SoundItemImage: return ElementTypeImage;
    case SoundItemWebElement: return ElementTypeWeb;
    default: return ElementTypeNone;
    }
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementPinnedMedia::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementPinnedMedia>::create(*this);
}

QString ZqPanoramaElementPinnedMedia::generateUrlSafeFilename(VsrPanoramaProject* project, const QString& name) const
{
    return project ? project->uniqueMediaFilenameOrEmpty(name, VsrPanoramaProject::mediaFallbackName(itemType))
                   : QString();
}

void ZqPanoramaElementPinnedMedia::setFilename(const QString& name, VsrPanoramaProject* project)
{
    fileName = name;
    if (project)
        urlSafeFileName = generateUrlSafeFilename(project, name);
}

void ZqPanoramaElementPinnedMedia::setAltFilename(int slot, const QString& name, VsrPanoramaProject* project)
{
    if (slot < 0 || slot >= altFileSlots)
        return;
    // Lists assigned from outside may have lost slots.
    while (altFiles.size() < altFileSlots)
        altFiles.append(QString());
    while (urlSafeAltFiles.size() < altFileSlots)
        urlSafeAltFiles.append(QString());
    altFiles[slot] = name;
    if (project)
        urlSafeAltFiles[slot] = generateUrlSafeFilename(project, name);
}

void ZqPanoramaElementPinnedMedia::setPreviewFile(const QString& name, VsrPanoramaProject* project)
{
    previewFile = name;
    // A preview is a picture whatever the media is.
    if (project)
        urlSafePreviewFile = project->uniqueMediaFilenameOrEmpty(name, QStringLiteral("image"));
}

void ZqPanoramaElementPinnedMedia::removeAllAltFiles()
{
    altFiles = QStringList(altFileSlots, QString());
    urlSafeAltFiles = QStringList(altFileSlots, QString());
}

bool ZqPanoramaElementPinnedMedia::isBackgroundSound() const
{
    return itemType == SoundItemAudio && id == QLatin1String("_background") && pan == -1 && tilt == -1;
}

bool ZqPanoramaElementPinnedMedia::isVisualMedia() const
{
    return itemType == SoundItemVideo || itemType == SoundItemImage || itemType == SoundItemWebElement;
}

void ZqPanoramaElementPinnedMedia::transformToWorld(ZqVector3d<double>* point, double halfWidth)
{
    if (!point)
        return;
    double x = point->x;
    double y = point->y * vrStretch / 100;
    double z = point->z;
    const auto rotate = [](double angle, double& a, double& b) {
        const double c = std::cos(qDegreesToRadians(angle)), s = std::sin(qDegreesToRadians(angle));
        const double na = a * c + b * s;
        const double nb = b * c - a * s;
        a = na;
        b = nb;
    };
    rotate(vrRotX, y, z);
    {
        const double c = std::cos(qDegreesToRadians(vrRotY)), s = std::sin(qDegreesToRadians(vrRotY));
        const double nx = x * c - z * s;
        const double nz = x * s + z * c;
        x = nx;
        z = nz;
    }
    rotate(vrRotZ, x, y);
    const float d = float(halfWidth / std::tan(qDegreesToRadians(vrFov) / 2));
    z -= double(d);
    rotate(-tilt, y, z);
    {
        const double c = std::cos(qDegreesToRadians(-pan)), s = std::sin(qDegreesToRadians(-pan));
        const double nx = x * c - z * s;
        const double nz = x * s + z * c;
        x = nx;
        z = nz;
    }
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length != 0) {
        x /= length;
        y /= length;
        z /= length;
    }
    *point = ZqVector3d<double>(x, y, z);
}

QFrame* ZqPanoramaElementPinnedMedia::getTooltipWidget(QSharedPointer<VsrPanoramaProject>)
{
    QGridLayout* grid = nullptr;
    QFrame* frame = createTooltipFrame(&grid);
    int row = 0;
    addTooltipRow(grid, row++, tr("ID:"), id);
    if (itemType != SoundItemWebElement)
        addTooltipRow(grid, row++, tr("Filename:"), fileName);
    if (itemType == SoundItemAudio || itemType == SoundItemVideo)
        addTooltipRow(grid, row++, tr("Mode:"), soundTypeName.value(mode));
    if (isVisualMedia())
        addTooltipRow(grid, row++, tr("Click Mode:"), clickModeName.value(clickMode));
    return frame;
}

QJsonObject ZqPanoramaElementPinnedMedia::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElement::toJson(node);
    json.insert(QStringLiteral("mediaId"), id);
    json.insert(QStringLiteral("locked"), locked);
    json.insert(QStringLiteral("pan"), pan);
    json.insert(QStringLiteral("tilt"), tilt);
    json.insert(QStringLiteral("itemType"), QString::fromUtf8(vsrKeyword(soundItemTypeMap, itemType)));
    json.insert(QStringLiteral("fileName"), fileName);
    json.insert(QStringLiteral("urlSafeFileName"), urlSafeFileName);
    json.insert(QStringLiteral("mode"), mode);
    json.insert(QStringLiteral("nodeChangeKeep"), nodeChangeKeep);
    json.insert(QStringLiteral("panSize"), panSize);
    json.insert(QStringLiteral("tiltSize"), tiltSize);
    json.insert(QStringLiteral("fieldSize"), fieldSize);
    json.insert(QStringLiteral("ambientLevel"), ambientLevel);
    json.insert(QStringLiteral("level"), level);
    json.insert(QStringLiteral("startMutedMobile"), startMutedMobile);
    json.insert(QStringLiteral("loop"), loop);
    json.insert(QStringLiteral("copyFile"), copyFile);
    if (isVisualMedia()) {
        json.insert(QStringLiteral("clickMode"), QString::fromUtf8(vsrKeyword(clickModeMap, clickMode)));
        json.insert(QStringLiteral("popBackMode"), QString::fromUtf8(vsrKeyword(popBackModeMap, popBackMode)));
        json.insert(QStringLiteral("popoutScaling"), popoutScaling);
        json.insert(QStringLiteral("hidePinned"), hidePinned);
        json.insert(QStringLiteral("handCursor"), handCursor);
        json.insert(QStringLiteral("vrRotX"), vrRotX);
        json.insert(QStringLiteral("vrRotY"), vrRotY);
        json.insert(QStringLiteral("vrRotZ"), vrRotZ);
        json.insert(QStringLiteral("vrFov"), vrFov);
        json.insert(QStringLiteral("vrStretch"), vrStretch);
        json.insert(QStringLiteral("vrDimensions"), QJsonObject{{QStringLiteral("width"), vrDimensions.width()},
                                                                {QStringLiteral("height"), vrDimensions.height()}});
    }
    json.insert(QStringLiteral("altFilesAuto"), altFilesAuto);
    QJsonArray alternatives;
    for (int i = 0; i < altFiles.size(); ++i) {
        if (altFiles.at(i).isEmpty())
            continue;
        QJsonObject entry{{QStringLiteral("altFileName"), altFiles.at(i)}};
        if (!urlSafeAltFiles.value(i).isEmpty())
            entry.insert(QStringLiteral("urlSafeAltFileName"), urlSafeAltFiles.value(i));
        alternatives.append(entry);
    }
    if (!alternatives.isEmpty())
        json.insert(QStringLiteral("altFiles"), alternatives);
    json.insert(QStringLiteral("previewFile"), previewFile);
    json.insert(QStringLiteral("urlSafePreviewFile"), urlSafePreviewFile);
    json.insert(QStringLiteral("maskFile"), maskFile);
    json.insert(QStringLiteral("webContent"), webContent);
    json.insert(QStringLiteral("permeable"), permeable);
    return json;
}

bool ZqPanoramaElementPinnedMedia::fromJson(const QJsonObject& json)
{
    ZqPanoramaElement::fromJson(json);
    const auto value = [&json](const char* key) { return json.value(QLatin1String(key)); };
    id = value("mediaId").toString();
    locked = value("locked").toBool(false);
    pan = value("pan").toDouble(0);
    tilt = value("tilt").toDouble(0);
    itemType = vsrValue(soundItemTypeMap, value("itemType").toString().toUtf8(), SoundItemAudio);
    fileName = value("fileName").toString();
    urlSafeFileName = value("urlSafeFileName").toString();
    mode = value("mode").toInt(0);
    nodeChangeKeep = value("nodeChangeKeep").toBool(false);
    panSize = value("panSize").toDouble(0);
    tiltSize = value("tiltSize").toDouble(0);
    fieldSize = value("fieldSize").toDouble(0);
    ambientLevel = value("ambientLevel").toDouble(0);
    level = value("level").toDouble(0);
    startMutedMobile = value("startMutedMobile").toBool(false);
    loop = value("loop").toInt(0);
    copyFile = value("copyFile").toBool(false);
    if (isVisualMedia()) {
        clickMode = vsrValue(clickModeMap, value("clickMode").toString().toUtf8(), ClickModeNone);
        popBackMode = vsrValue(popBackModeMap, value("popBackMode").toString().toUtf8(), PopBackStop);
        popoutScaling = value("popoutScaling").toInt(0);
        hidePinned = value("hidePinned").toBool(false);
        handCursor = value("handCursor").toBool(false);
        vrRotX = value("vrRotX").toDouble(0);
        vrRotY = value("vrRotY").toDouble(0);
        vrRotZ = value("vrRotZ").toDouble(0);
        vrFov = value("vrFov").toDouble(0);
        vrStretch = value("vrStretch").toDouble(0);
        const QJsonObject dimensions = value("vrDimensions").toObject();
        vrDimensions = QSize(dimensions.value(QStringLiteral("width")).toInt(0),
                             dimensions.value(QStringLiteral("height")).toInt(0));
    }
    altFilesAuto = false;
    if (json.contains(QStringLiteral("altFilesAuto")))
        altFilesAuto = value("altFilesAuto").toBool(false);
    removeAllAltFiles();
    // Only three slots exist; further entries are ignored.
    const QJsonArray alternatives = value("altFiles").toArray();
    for (int i = 0; i < alternatives.size() && i < altFileSlots; ++i) {
        const QJsonObject entry = alternatives.at(i).toObject();
        altFiles[i] = entry.value(QStringLiteral("altFileName")).toString();
        urlSafeAltFiles[i] = entry.value(QStringLiteral("urlSafeAltFileName")).toString();
    }
    previewFile = value("previewFile").toString();
    urlSafePreviewFile = value("urlSafePreviewFile").toString();
    maskFile = value("maskFile").toString();
    webContent = value("webContent").toString();
    permeable = value("permeable").toBool(false);
    return true;
}

void ZqPanoramaElementPinnedMedia::cfgToElement(VsrConfigPanoramaSoundItem* item)
{
    if (!item)
        return;
    itemType = item->itemType();
    locked = item->readValueInteger("locked", 0) != 0;
    if (VsrConfigPanoramaPosition* position = item->position()) {
        pan = position->readValueFloat("pan", 0);
        tilt = position->readValueFloat("tilt", 0);
    }
    fileName = item->filename();
    urlSafeFileName = item->urlSafefilename();
    id = item->id();
    mode = item->readValueInteger("mode", 0);
    const int keep = item->nodeChangeKeep();
    nodeChangeKeep = keep == -1 ? mode == 1 : keep != 0;
    panSize = item->readValueFloat("pansize", 0);
    tiltSize = item->readValueFloat("tiltsize", 0);
    fieldSize = item->readValueFloat("fieldsize", 90);
    ambientLevel = item->readValueFloat("ambientlevel", 0);
    startMutedMobile = item->readValueInteger("startmutedmobile", 0) != 0;
    level = item->readValueFloat("level", 1);
    loop = item->readValueInteger("loop", 1);
    external = true;
    copyFile = item->readValueInteger("copyfile", 1) != 0 || item->readValueInteger("external", 1) == 0;
    if (isVisualMedia()) {
        clickMode = item->clickMode();
        popBackMode = item->popBackMode();
        popoutScaling = item->readValueInteger("popoutscaling", 100);
        hidePinned = item->readValueInteger("hidepinned", 0) != 0;
        handCursor = item->readValueInteger("handcursor", 0) != 0;
        if (VsrConfigPanoramaSoundItemVideoRect* rect = item->videoRect()) {
            vrRotX = rect->readValueFloat("rotx", 0);
            vrRotY = rect->readValueFloat("roty", 0);
            vrRotZ = rect->readValueFloat("rotz", 0);
            vrFov = rect->readValueFloat("fov", 0);
            vrStretch = rect->readValueFloat("stretch", 100);
            vrDimensions = QSize(qMax(1, rect->dimX()), qMax(1, rect->dimY()));
        }
    }
    removeAllAltFiles();
    for (int i = 0; i < altFileSlots; ++i) {
        if (!item->getAltFile(i).isEmpty())
            altFiles[i] = item->getAltFile(i);
        if (!item->getUrlSafeAltFile(i).isEmpty())
            urlSafeAltFiles[i] = item->getUrlSafeAltFile(i);
    }
    altFilesAuto = item->readValueInteger("altfilesauto", 0) != 0;
    previewFile = item->previewfile();
    urlSafePreviewFile = item->urlSafePreviewfile();
    maskFile = item->maskFile();
    webContent = item->webContent();
    permeable = item->readValueInteger("permeable", 0) != 0;
}

void ZqPanoramaElementPinnedMedia::elementToCfg(VsrConfigPanoramaSoundItem* item) const
{
    if (!item)
        return;
    item->setItemType(itemType);
    item->setId(id);
    item->setFilename(fileName);
    item->setUrlSafeFilename(urlSafeFileName);
    item->setMode(mode);
    item->setNodeChangeKeep(nodeChangeKeep ? 1 : 0);
    item->setLocked(locked);
    if (VsrConfigPanoramaPosition* position = item->position()) {
        position->setPan(pan);
        position->setTilt(tilt);
    }
    item->setPanSize(panSize);
    item->setTiltSize(tiltSize);
    item->setFieldSize(fieldSize);
    item->setAmbientLevel(ambientLevel);
    item->setStartMutedMobile(startMutedMobile);
    item->setLevel(level);
    item->setLoop(loop);
    item->setCopyFile(copyFile);
    if (isVisualMedia()) {
        item->setClickMode(clickMode);
        item->setPopoutScaling(popoutScaling);
        item->setPopBackMode(popBackMode);
        item->setHidePinned(hidePinned);
        item->setHandCursor(handCursor);
        if (VsrConfigPanoramaSoundItemVideoRect* rect = item->videoRect()) {
            rect->writeValueFloat("rotx", vrRotX);
            rect->writeValueFloat("roty", vrRotY);
            rect->writeValueFloat("rotz", vrRotZ);
            rect->writeValueFloat("fov", vrFov);
            rect->writeValueFloat("stretch", vrStretch);
            rect->setDimX(vrDimensions.width());
            rect->setDimY(vrDimensions.height());
        }
    }
    item->removeAllAltFiles();
    for (int i = 0; i < altFileSlots; ++i) {
        if (!altFiles.value(i).isEmpty())
            item->addAltFile(altFiles.value(i));
        if (!urlSafeAltFiles.value(i).isEmpty())
            item->addUrlSafeAltFile(urlSafeAltFiles.value(i));
    }
    item->setPreviewfile(previewFile);
    item->setMaskfile(maskFile);
    item->setUrlSafePreviewfile(urlSafePreviewFile);
    item->setWebContent(webContent);
    item->setPermeable(permeable);
    item->setAltFilesAuto(altFilesAuto);
}
