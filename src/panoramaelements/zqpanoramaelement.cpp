#include "zqpanoramaelement.h"

#include "datamodel/zqdmjson.h"
#include "zqpanoramaelementfeature.h"
#include "zqpanoramaelementhotspot.h"
#include "zqpanoramaelementmap.h"
#include "zqpanoramaelementcontrolpoint.h"
#include "zqpanoramaelementpatch.h"
#include "zqpanoramaelementpinnedlensflare.h"
#include "zqpanoramaelementpinnedmedia.h"
#include "zqpanoramaelementpointhotspot.h"
#include "zqpanoramaelementpolyhotspot.h"
#include "zqdialog/zqtooltipwidget.h"

#include <QAtomicInt>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QUuid>

namespace {
// Serial numbers of elements constructed in this process.
QAtomicInt internElementId(0);
} // namespace

ZqPanoramaElement::ZqPanoramaElement()
    : QObject(nullptr)
    , uid(QUuid::createUuid().toString(QUuid::WithBraces))
    , internId(internElementId.fetchAndAddOrdered(1))
{
}

ZqPanoramaElement::ZqPanoramaElement(CopyTag)
    : QObject(nullptr)
{
}

ZqPanoramaElement::ZqPanoramaElement(const ZqPanoramaElement& other)
    : ZqPanoramaElement(CopyTag())
{
    ZqPanoramaElement::operator=(other);
}

ZqPanoramaElement::~ZqPanoramaElement() = default;

ZqPanoramaElement& ZqPanoramaElement::operator=(const ZqPanoramaElement& other)
{
    if (this == &other)
        return *this;
    id = other.id;
    uid = other.uid;
    internId = other.internId;
    zqId = other.zqId;
    nodeId = other.nodeId;
    return *this;
}

QFrame* ZqPanoramaElement::getTooltipWidget(QSharedPointer<VsrPanoramaProject>)
{
    return nullptr;
}

void ZqPanoramaElement::transformToWorld(ZqVector3d<double>*, double)
{
}

QJsonObject ZqPanoramaElement::toJson(ZqPanoramaNode*) const
{
    QJsonObject json;
    if (!zqId.isEmpty())
        json.insert(QStringLiteral("_id"), zqId);
    json.insert(QStringLiteral("uid"), uid);
    return json;
}

bool ZqPanoramaElement::fromJson(const QJsonObject& json)
{
    if (json.contains(QStringLiteral("_id")))
        zqId = json.value(QStringLiteral("_id")).toString();
    if (json.contains(QStringLiteral("uid")))
        uid = json.value(QStringLiteral("uid")).toString();
    return true;
}

bool ZqPanoramaElement::copyFrom(QSharedPointer<ZqPanoramaElement> other)
{
    return other ? copyFrom(other.data()) : false;
}

bool ZqPanoramaElement::copyFrom(ZqPanoramaElement* other)
{
    if (!other)
        return false;
    auto* patch = qobject_cast<ZqPanoramaElementPatch*>(this);
    auto* otherPatch = qobject_cast<ZqPanoramaElementPatch*>(other);
    if (patch && otherPatch) {
        *patch = *otherPatch;
        return true;
    }
    auto* point = qobject_cast<ZqPanoramaElementPointHotspot*>(this);
    auto* otherPoint = qobject_cast<ZqPanoramaElementPointHotspot*>(other);
    if (point && otherPoint) {
        *point = *otherPoint;
        return true;
    }
    if (copyFromType<ZqPanoramaElementPolyHotspot>(other))
        return true;
    // Hotspots of different shapes share only the hotspot fields.
    auto* hotspot = qobject_cast<ZqPanoramaElementHotspot*>(this);
    auto* otherHotspot = qobject_cast<ZqPanoramaElementHotspot*>(other);
    if (hotspot && otherHotspot) {
        hotspot->ZqPanoramaElementHotspot::operator=(*otherHotspot);
        return true;
    }
    auto* media = qobject_cast<ZqPanoramaElementPinnedMedia*>(this);
    auto* otherMedia = qobject_cast<ZqPanoramaElementPinnedMedia*>(other);
    if (media && otherMedia) {
        *media = *otherMedia;
        return true;
    }
    return copyFromType<ZqPanoramaElementPinnedLensflare>(other) || copyFromType<ZqPanoramaElementMap>(other)
        || copyFromType<ZqPanoramaElementControlPoint>(other) || copyFromType<ZqPanoramaElementFeature>(other);
}

QJsonObject ZqPanoramaElement::vectorToJson(const ZqVector3d<double>& vector)
{
    return ZqDMJson::vectorToJson(vector);
}

ZqVector3d<double> ZqPanoramaElement::vectorFromJson(const QJsonObject& object)
{
    return ZqDMJson::vectorFromJson(object);
}

QFrame* ZqPanoramaElement::createTooltipFrame(QGridLayout** grid)
{
    auto* frame = new QFrame(nullptr, Qt::ToolTip);
    styleTooltipWidget(frame);
    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    *grid = layout;
    return frame;
}

void ZqPanoramaElement::addTooltipRow(QGridLayout* grid, int row, const QString& label, const QString& value)
{
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(new QLabel(value), row, 1);
}
