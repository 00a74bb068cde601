// The node's element list: lookups, new identifiers, link counts, levelling
// of element positions and the element-based state queries.
#include "zqpanoramanode.h"
#include "zqpanoramanode_p.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmanimationsequence.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"

#include <cmath>

namespace {
constexpr int linkTypeNode = 2;

template <class T, class Predicate>
QSharedPointer<T> findFirst(const QList<QSharedPointer<ZqPanoramaElement>>& elements, Predicate predicate)
{
    for (const auto& element : elements) {
        auto typed = element.template dynamicCast<T>();
        if (typed && predicate(*typed))
            return typed;
    }
    return {};
}

// Rotates a direction by the levelling pitch and roll (degrees), or back.
void rotateLevel(double& x, double& y, double& z, double pitchDeg, double rollDeg, bool inverse)
{
    const double p = pitchDeg * 2.0 * M_PI / 360.0;
    const double r = rollDeg * 2.0 * M_PI / 360.0;
    if (!inverse) {
        const double y1 = y * std::cos(p) + z * std::sin(p);
        const double z1 = z * std::cos(p) - y * std::sin(p);
        const double x2 = x * std::cos(r) - y1 * std::sin(r);
        const double y2 = x * std::sin(r) + y1 * std::cos(r);
        x = x2;
        y = y2;
        z = z1;
    } else {
        const double x1 = x * std::cos(r) + y * std::sin(r);
        const double y1 = y * std::cos(r) - x * std::sin(r);
        const double y2 = y1 * std::cos(p) - z * std::sin(p);
        const double z2 = z * std::cos(p) + y1 * std::sin(p);
        x = x1;
        y = y2;
        z = z2;
    }
}

void levelPanTilt(double& pan, double& tilt, double pitch, double roll, bool inverse)
{
    const double toRad = M_PI / 180.0;
    double x = -std::sin(pan * toRad) * std::cos(tilt * toRad);
    double y = std::sin(tilt * toRad);
    double z = -std::cos(pan * toRad) * std::cos(tilt * toRad);
    rotateLevel(x, y, z, pitch, roll, inverse);
    if (x == 0 && y == 0 && z == 0) {
        pan = 0;
        tilt = 0;
        return;
    }
    pan = (std::atan2(x, z) + M_PI) * 180.0 / M_PI;
    if (pan > 180.0)
        pan -= 360.0;
    tilt = std::atan2(y, std::sqrt(x * x + z * z)) * 180.0 / M_PI;
}

QString modelSuffix(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}
} // namespace

QSharedPointer<ZqPanoramaElement> ZqPanoramaNode::findElementZqId(const QString& zqId) const
{
    return findFirst<ZqPanoramaElement>(elements, [&](const ZqPanoramaElement& e) { return e.zqId == zqId; });
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaNode::findElementInternId(int internId) const
{
    return findFirst<ZqPanoramaElement>(elements, [&](const ZqPanoramaElement& e) { return e.internId == internId; });
}

QSharedPointer<ZqPanoramaElementPointHotspot> ZqPanoramaNode::findPointHotspotByUid(const QString& uid) const
{
    return findFirst<ZqPanoramaElementPointHotspot>(elements, [&](const ZqPanoramaElement& e) { return e.uid == uid; });
}

QSharedPointer<ZqPanoramaElementMap> ZqPanoramaNode::findMapElementById(const QString& id) const
{
    return findFirst<ZqPanoramaElementMap>(elements, [&](const ZqPanoramaElement& e) { return e.id == id; });
}

QSharedPointer<ZqPanoramaElementControlPoint> ZqPanoramaNode::findControlPointById(const QString& id) const
{
    return findFirst<ZqPanoramaElementControlPoint>(elements, [&](const ZqPanoramaElement& e) { return e.id == id; });
}

QSharedPointer<ZqPanoramaElementFeature> ZqPanoramaNode::findCameraPointByUid(const QString& uid) const
{
    return findFirst<ZqPanoramaElementFeature>(elements, [&](const ZqPanoramaElement& e) { return e.uid == uid; });
}

QSharedPointer<ZqPanoramaElementFeature> ZqPanoramaNode::findCameraPointById(const QString& id) const
{
    return findFirst<ZqPanoramaElementFeature>(elements, [&](const ZqPanoramaElement& e) { return e.id == id; });
}

QSharedPointer<ZqPanoramaElementClip> ZqPanoramaNode::findAnimationClip(const QString& title) const
{
    return findFirst<ZqPanoramaElementClip>(elements,
                                            [&](const ZqPanoramaElementClip& e) { return e.title == title; });
}

QSharedPointer<ZqPanoramaElementPinnedMedia> ZqPanoramaNode::getBackgroundSound() const
{
    return findFirst<ZqPanoramaElementPinnedMedia>(elements, [](const ZqPanoramaElementPinnedMedia& e) {
        return e.id == QLatin1String("_background") && e.pan == -1 && e.tilt == -1;
    });
}

QList<QSharedPointer<ZqPanoramaElementPatch>> ZqPanoramaNode::patches() const
{
    return panoramaElementsType<ZqPanoramaElementPatch>();
}

QList<QSharedPointer<ZqPanoramaElementControlPoint>> ZqPanoramaNode::controlPoints(bool placedOnly) const
{
    QList<QSharedPointer<ZqPanoramaElementControlPoint>> result;
    for (const auto& point : panoramaElementsType<ZqPanoramaElementControlPoint>()) {
        if (!placedOnly || point->tilt > -10000)
            result.append(point);
    }
    return result;
}

bool ZqPanoramaNode::hasClipWithHotspotTracks(const QString& hotspotId) const
{
    for (const auto& clip : panoramaElementsType<ZqPanoramaElementClip>())
        if (clip->hotspotTrackIds.contains(hotspotId))
            return true;
    return false;
}

QList<QPair<QString, QString>> ZqPanoramaNode::getCameraPointConnections() const
{
    QList<QPair<QString, QString>> result;
    for (const auto& point : panoramaElementsType<ZqPanoramaElementFeature>()) {
        for (const QString& other : point->connections) {
            if (!result.contains(qMakePair(point->uid, other)) && !result.contains(qMakePair(other, point->uid)))
                result.append(qMakePair(point->uid, other));
        }
    }
    return result;
}

QString ZqPanoramaNode::getUniqueAnimationClipTitle() const
{
    for (int n = 1;; ++n) {
        const QString candidate = (n <= 9 ? QStringLiteral("Clip0%1") : QStringLiteral("Clip%1")).arg(n);
        if (isAnimationClipTitleUnique(candidate))
            return candidate;
    }
}

bool ZqPanoramaNode::isAnimationClipTitleUnique(const QString& title) const
{
    return !findAnimationClip(title);
}

QString ZqPanoramaNode::getUniqueAnimationTitle() const
{
    for (int n = 2;; ++n) {
        const QString candidate = (n <= 9 ? QStringLiteral("Animation0%1") : QStringLiteral("Animation%1")).arg(n);
        if (isAnimationTitleUnique(candidate))
            return candidate;
    }
}

bool ZqPanoramaNode::isAnimationTitleUnique(const QString& title) const
{
    if (!m_project || !m_project->projectAnimations())
        return true;
    for (const auto& sequence : m_project->projectAnimations()->animations)
        if (sequence && sequence->title == title)
            return false;
    return true;
}

QString ZqPanoramaNode::getNewElementId(int kind)
{
    const bool master = isMasterNode() && m_project && m_project->isTour();
    QString pattern;
    QStringList taken;
    switch (kind) {
    case ZqPanoramaElement::ElementTypePointHotspot:
    case ZqPanoramaElement::ElementTypePolyHotspot:
        pattern = kind == ZqPanoramaElement::ElementTypePointHotspot ? QStringLiteral("Point%1") : QStringLiteral("Poly%1");
        for (const auto& hotspot : panoramaElementsType<ZqPanoramaElementHotspot>())
            taken.append(hotspot->id);
        break;
    case ZqPanoramaElement::ElementTypeSound:
    case ZqPanoramaElement::ElementTypeImage:
    case ZqPanoramaElement::ElementTypeVideo:
    case 7:
    case ZqPanoramaElement::ElementTypeWeb:
    case ZqPanoramaElement::ElementTypeLensflare:
        pattern = kind == ZqPanoramaElement::ElementTypeLensflare ? QStringLiteral("Lensflare%1") : QStringLiteral("Element%1");
        for (const auto& pinned : panoramaElementsType<ZqPanoramaElementPinned>())
            taken.append(pinned->id);
        break;
    case ZqPanoramaElement::ElementTypeCameraPoint:
        pattern = QStringLiteral("CameraPoint%1");
        for (const auto& point : panoramaElementsType<ZqPanoramaElementFeature>())
            taken.append(point->id);
        break;
    default: return QString();
    }
    if (master)
        pattern.prepend(QStringLiteral("Master"));
    for (int n = 1;; ++n) {
        const QString candidate = pattern.arg(n, 2, 10, QLatin1Char('0'));
        if (!taken.contains(candidate))
            return candidate;
    }
}

void ZqPanoramaNode::calculateOutgoingHS()
{
    outgoingHS = 0;
    for (const auto& hotspot : panoramaElementsType<ZqPanoramaElementHotspot>()) {
        if (int(hotspot->linkType) == linkTypeNode
            || (int(hotspot->linkType) == 0 && hotspot->url.startsWith(QLatin1Char('{'))))
            ++outgoingHS;
    }
}

void ZqPanoramaNode::levelVector3d(ZqVector3d<double>& vector, bool inverse) const
{
    rotateLevel(vector.x, vector.y, vector.z, m_input->levelPitch, m_input->levelRoll, inverse);
}

bool ZqPanoramaNode::levelSingleElement(QSharedPointer<ZqPanoramaElement> element, bool inverse) const
{
    if (!element)
        return false;
    const double pitch = m_input->levelPitch;
    const double roll = m_input->levelRoll;
    if (auto hotspot = element.dynamicCast<ZqPanoramaElementPointHotspot>()) {
        levelPanTilt(hotspot->pan, hotspot->tilt, pitch, roll, inverse);
        return true;
    }
    if (auto polygon = element.dynamicCast<ZqPanoramaElementPolyHotspot>()) {
        for (const auto& vertex : polygon->vertices)
            if (vertex)
                levelPanTilt(vertex->pan, vertex->tilt, pitch, roll, inverse);
        return true;
    }
    if (auto point = element.dynamicCast<ZqPanoramaElementPoint>()) {
        // Patches are placed in the levelled image; only the way back moves them.
        if (element.dynamicCast<ZqPanoramaElementPatch>() && !inverse)
            return false;
        levelPanTilt(point->pan, point->tilt, pitch, roll, inverse);
        return true;
    }
    return false;
}

void ZqPanoramaNode::levelAllElements(bool inverse)
{
    const auto copy = elements;
    for (const auto& element : copy)
        levelSingleElement(element, inverse);
}

bool ZqPanoramaNode::hasBrokenAutoPlaceHS() const
{
    if (!m_project)
        return false;
    for (const auto& hotspot : panoramaElementsType<ZqPanoramaElementPointHotspot>()) {
        if (int(hotspot->linkType) != linkTypeNode || !hotspot->autoPlace)
            continue;
        const auto target = m_project->findNode(hotspot->url);
        if (target && !target->hasGpsData())
            return true;
    }
    return false;
}

void ZqPanoramaNode::addDefaultViewCamera()
{
    const QString nodeId = id();
    qsizetype firstPosition = -1;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        auto point = elements.at(i).dynamicCast<ZqPanoramaElementFeature>();
        if (!point)
            continue;
        if (point->id == point->nodeId)
            return;
        if (firstPosition < 0)
            firstPosition = i;
    }
    auto camera = QSharedPointer<ZqPanoramaElementFeature>::create();
    camera->id = nodeId;
    camera->nodeId = nodeId;
    camera->featureType = decltype(camera->featureType)(featureTypeNode);
    camera->locked = true;
    if (firstPosition < 0)
        elements.append(camera);
    else
        elements.insert(firstPosition, camera);
}

int ZqPanoramaNode::getPatchCount() const
{
    int count = 0;
    for (const auto& element : elements)
        if (element && element->type() == ZqPanoramaElement::ElementTypePatch)
            ++count;
    if (!isMasterNode()) {
        if (const auto master = masterNodeSPtr())
            count += master->getPatchCount();
    }
    return count;
}

bool ZqPanoramaNode::is3dMesh() const
{
    if (m_input->modelType != InputModelAuto)
        return m_input->modelType == InputModelGlb;
    const QString name = m_input->modelFile->rawName;
    return !name.isEmpty()
           && (ZqPanoInput::glbFileExtensions() + ZqPanoInput::tilesFileExtensions()).contains(modelSuffix(name));
}

bool ZqPanoramaNode::isSplat() const
{
    if (m_input->modelType != InputModelAuto)
        return m_input->modelType == InputModelSplat;
    const QString name = m_input->modelFile->rawName;
    return !name.isEmpty() && ZqPanoInput::splatFileExtensions().contains(modelSuffix(name));
}
