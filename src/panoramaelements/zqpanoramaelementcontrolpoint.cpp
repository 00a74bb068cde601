#include "zqpanoramaelementcontrolpoint.h"

#include "config/vsrconfigpanoramacontrolpoint.h"

ZqPanoramaElementControlPoint::ZqPanoramaElementControlPoint(const ZqPanoramaElementControlPoint& other)
    : ZqPanoramaElementPoint()
{
    *this = other;
}

ZqPanoramaElementControlPoint& ZqPanoramaElementControlPoint::operator=(const ZqPanoramaElementControlPoint& other)
{
    ZqPanoramaElementPoint::operator=(other);
    position3D = other.position3D;
    orientation3D = other.orientation3D;
    return *this;
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementControlPoint::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementControlPoint>::create(*this);
}

QJsonObject ZqPanoramaElementControlPoint::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElement::toJson(node);
    json.insert(QStringLiteral("cpid"), id);
    json.insert(QStringLiteral("pan"), pan);
    json.insert(QStringLiteral("tilt"), tilt);
    json.insert(QStringLiteral("position3D"), vectorToJson(position3D));
    json.insert(QStringLiteral("orientation3D"), vectorToJson(orientation3D));
    return json;
}

bool ZqPanoramaElementControlPoint::fromJson(const QJsonObject& json)
{
    ZqPanoramaElement::fromJson(json);
    const QJsonValue cpid = json.value(QStringLiteral("cpid"));
    if (cpid.isString())
        id = cpid.toString();
    pan = json.value(QStringLiteral("pan")).toDouble(pan);
    tilt = json.value(QStringLiteral("tilt")).toDouble(tilt);
    position3D = vectorFromJson(json.value(QStringLiteral("position3D")).toObject());
    orientation3D = vectorFromJson(json.value(QStringLiteral("orientation3D")).toObject());
    return true;
}

void ZqPanoramaElementControlPoint::elementToCfg(VsrConfigPanoramaControlPoint* item) const
{
    if (!item)
        return;
    item->setId(id);
    item->setPan(pan);
    item->setTilt(tilt);
    item->setPosition3d(position3D);
    item->setOrientation3d(orientation3D);
}

void ZqPanoramaElementControlPoint::cfgToElement(VsrConfigPanoramaControlPoint* item)
{
    if (!item)
        return;
    id = item->id();
    pan = item->pan();
    tilt = item->tilt();
    position3D = item->position3d();
    orientation3D = item->orientation3d();
}
