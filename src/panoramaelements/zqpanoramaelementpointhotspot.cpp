#include "zqpanoramaelementpointhotspot.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/elements/vsrconfigpanoramahotspotitem.h"
#include "zqpanohelpers/zqpanohelpers.h"

#include "panoramaelements/zqpanoramaelementclip.h"

#include <QFileInfo>
#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWidget>

#include <cmath>

ZqPanoramaElementPointHotspot::ZqPanoramaElementPointHotspot() = default;

ZqPanoramaElementPointHotspot::ZqPanoramaElementPointHotspot(const ZqPanoramaElementPointHotspot& other)
    : ZqPanoramaElementHotspot()
{
    *this = other;
}

ZqPanoramaElementPointHotspot::~ZqPanoramaElementPointHotspot()
{
    deleteCustomImageTexture();
}

ZqPanoramaElementPointHotspot& ZqPanoramaElementPointHotspot::operator=(const ZqPanoramaElementPointHotspot& other)
{
    if (this == &other)
        return *this;
    ZqPanoramaElementHotspot::operator=(other);
    pan = other.pan;
    tilt = other.tilt;
    position3D = other.position3D;
    orientation3D = other.orientation3D;
    scale3D = other.scale3D;
    autoPlace = other.autoPlace;
    distance = other.distance;
    distanceAuto = other.distanceAuto;
    customImage = other.customImage;
    urlSafeCustomImage = other.urlSafeCustomImage;
    use3D = other.use3D;
    fov = other.fov;
    width = other.width;
    height = other.height;
    deleteCustomImageTexture();
    return *this;
}

void ZqPanoramaElementPointHotspot::deleteCustomImageTexture()
{
    if (!customImageTexture)
        return;
    // Without the context current the name is dropped; the context frees its
    // textures when it goes.
    if (QOpenGLContext* context = QOpenGLContext::currentContext())
        context->functions()->glDeleteTextures(1, &customImageTexture);
    customImageTexture = 0;
}

void ZqPanoramaElementPointHotspot::setCustomImage(const QString& fileName, VsrPanoramaProject* project)
{
    customImage = fileName;
    deleteCustomImageTexture();
    if (project)
        urlSafeCustomImage = project->uniqueMediaFilenameOrEmpty(fileName, QStringLiteral("image"));
}

QImage ZqPanoramaElementPointHotspot::customImageForTexture(QSharedPointer<ZqPanoramaNode> node) const
{
    if (!node || customImage.isEmpty())
        return QImage();
    const QString file = node->expandFilename(customImage, true);
    if (!QFileInfo(file).isFile())
        return QImage();
    QImage image(file);
    return image.isNull() ? image : image.mirrored(false, true);
}

void ZqPanoramaElementPointHotspot::createCustomImageTexture(QSharedPointer<ZqPanoramaNode> node)
{
    if (!QOpenGLContext::currentContext())
        return;
    const QImage image = customImageForTexture(node);
    if (image.isNull())
        return;
    deleteCustomImageTexture();
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    gl->glGenTextures(1, &customImageTexture);
    gl->glBindTexture(GL_TEXTURE_2D, customImageTexture);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.constBits());
    gl->glGenerateMipmap(GL_TEXTURE_2D);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementPointHotspot::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementPointHotspot>::create(*this);
}

QJsonObject ZqPanoramaElementPointHotspot::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElementHotspot::toJson(node);
    json.insert(QStringLiteral("autoPlace"), autoPlace);
    if (distance != 0)
        json.insert(QStringLiteral("distance"), distance);
    if (!distanceAuto)
        json.insert(QStringLiteral("distanceAuto"), false);
    json.insert(QStringLiteral("pan"), pan);
    json.insert(QStringLiteral("tilt"), tilt);
    json.insert(QStringLiteral("position3D"), vectorToJson(position3D));
    json.insert(QStringLiteral("orientation3D"), vectorToJson(orientation3D));
    json.insert(QStringLiteral("scale3D"), scale3D);
    if (!customImage.isEmpty()) {
        json.insert(QStringLiteral("customImage"), QJsonObject{{QStringLiteral("url"), customImage},
                                                               {QStringLiteral("use3D"), use3D},
                                                               {QStringLiteral("width"), width},
                                                               {QStringLiteral("height"), height},
                                                               {QStringLiteral("fov"), fov}});
    }
    return json;
}

bool ZqPanoramaElementPointHotspot::fromJson(const QJsonObject& json)
{
    ZqPanoramaElementHotspot::fromJson(json);
    autoPlace = json.value(QStringLiteral("autoPlace")).toBool(autoPlace);
    distance = json.value(QStringLiteral("distance")).toDouble(0);
    distanceAuto = json.value(QStringLiteral("distanceAuto")).toBool(true);
    pan = json.value(QStringLiteral("pan")).toDouble(pan);
    tilt = json.value(QStringLiteral("tilt")).toDouble(tilt);
    scale3D = json.value(QStringLiteral("scale3D")).toDouble(scale3D);
    position3D = vectorFromJson(json.value(QStringLiteral("position3D")).toObject());
    orientation3D = vectorFromJson(json.value(QStringLiteral("orientation3D")).toObject());
    if (json.contains(QStringLiteral("customImage"))) {
        const QJsonObject image = json.value(QStringLiteral("customImage")).toObject();
        customImage = image.value(QStringLiteral("url")).toString();
        deleteCustomImageTexture();
        use3D = image.value(QStringLiteral("use3D")).toBool(false);
        width = image.value(QStringLiteral("width")).toInt(0);
        height = image.value(QStringLiteral("height")).toInt(0);
        fov = image.value(QStringLiteral("fov")).toDouble(0);
    }
    return true;
}

void ZqPanoramaElementPointHotspot::elementToCfg(VsrConfigPanoramaHotspotItem* item) const
{
    if (!item)
        return;
    ZqPanoramaElementHotspot::elementToCfg(item);
    item->setItemType(HotspotItemPoint);
    if (VsrConfigPanoramaPosition* position = item->position()) {
        position->setPan(pan);
        position->setTilt(tilt);
        position->setFov(fov);
    }
    item->writeValueFloat("distance", distance);
    item->writeValueInteger("distanceauto", distanceAuto ? 1 : 0);
    item->writeValueInteger("autoplace", autoPlace ? 1 : 0);
    item->setCustomImage(customImage);
    item->setUrlSafeCustomImage(urlSafeCustomImage);
    item->writeValueInteger("use3d", use3D ? 1 : 0);
    item->writeValueInteger("width", width);
    item->writeValueInteger("height", height);
    item->setPosition3d(position3D);
    item->setOrientation3d(orientation3D);
    item->writeValueFloat("scale3d", scale3D);
}

void ZqPanoramaElementPointHotspot::cfgToElement(VsrConfigPanoramaHotspotItem* item)
{
    if (!item)
        return;
    ZqPanoramaElementHotspot::cfgToElement(item);
    if (VsrConfigPanoramaPosition* position = item->position()) {
        pan = position->readValueFloat("pan", 0);
        tilt = position->readValueFloat("tilt", 0);
        fov = position->readValueFloat("fov", 100);
    }
    distance = item->readValueFloat("distance", 0);
    distanceAuto = item->readValueInteger("distanceauto", 1) != 0;
    autoPlace = item->readValueInteger("autoplace", 0) != 0;
    customImage = item->customImage();
    deleteCustomImageTexture();
    urlSafeCustomImage = item->urlSafeCustomImage();
    use3D = item->readValueInteger("use3d", 0) != 0;
    width = item->readValueInteger("width", 0);
    height = item->readValueInteger("height", 0);
    position3D = item->position3d();
    orientation3D = item->orientation3d();
    scale3D = item->readValueFloat("scale3d", 1);
}

bool ZqPanoramaElementPointHotspot::isAutoPlaced(VsrPanoramaProject* project) const
{
    if (!project || !autoPlace)
        return false;
    const QSharedPointer<ZqPanoramaNode> node = project->findNode(nodeId);
    const QSharedPointer<ZqPanoramaNode> targetNode = project->findNode(url);
    return node && targetNode && targetNode != project->masterNode() && node->hasGpsData() && targetNode->hasGpsData();
}

bool ZqPanoramaElementPointHotspot::isAnimated(VsrPanoramaProject* project) const
{
    if (!project)
        return false;
    const QSharedPointer<ZqPanoramaNode> node = project->findNode(nodeId);
    const QSharedPointer<ZqPanoramaElementClip> openClip = project->curOpenAnimationClip();
    if (!node || !openClip)
        return false;
    const QSharedPointer<ZqPanoramaElementClip> clip = node->findAnimationClip(openClip->title);
    return clip && clip->hotspotTrackIds.contains(id);
}

double ZqPanoramaElementPointHotspot::getPanCalculated(VsrPanoramaProject* project) const
{
    if (isAnimated(project))
        return animatedPan;
    if (!isAutoPlaced(project))
        return pan;
    const QSharedPointer<ZqPanoramaNode> node = project->findNode(nodeId);
    return getAngleBetweenNodes(node, project->findNode(url)) + node->userdata()->heading;
}

double ZqPanoramaElementPointHotspot::getTiltCalculated(VsrPanoramaProject* project) const
{
    if (isAnimated(project))
        return animatedTilt;
    if (!isAutoPlaced(project))
        return tilt;
    const ZqProjectSettings* settings = project->projectSettings();
    if (!settings || !settings->useAltitude)
        return 0;
    return getElevationAngleBetweenNodes(project->findNode(nodeId), project->findNode(url));
}

bool ZqPanoramaElementPointHotspot::updateAutoPlace(VsrPanoramaProject* project)
{
    if (!autoPlace || !isAutoPlaced(project))
        return false;
    const double p = getPanCalculated(project) * M_PI / 180.0;
    const double t = getTiltCalculated(project) * M_PI / 180.0;
    ZqVector3d<double> direction(-std::sin(p) * std::cos(t), std::sin(t), -std::cos(p) * std::cos(t));
    project->findNode(nodeId)->levelVector3d(direction, false);
    if (direction.x == 0 && direction.y == 0 && direction.z == 0) {
        pan = 0;
        tilt = 0;
        return true;
    }
    double newPan = std::atan2(direction.x, direction.z) * 180.0 / M_PI + 180.0;
    if (newPan > 180)
        newPan -= 360;
    pan = newPan;
    tilt = std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z)) * 180.0 / M_PI;
    return true;
}

QFrame* ZqPanoramaElementPointHotspot::getTooltipWidget(QSharedPointer<VsrPanoramaProject> project)
{
    QFrame* frame = ZqPanoramaElementHotspot::getTooltipWidget(project);
    if (isAutoPlaced(project.data()) && tooltipPositionLabel && tooltipPositionValue) {
        if (auto* value = qobject_cast<QLabel*>(tooltipPositionValue.data()))
            value->setText(tr("auto-placed"));
        tooltipPositionLabel->show();
        tooltipPositionValue->show();
    }
    return frame;
}
