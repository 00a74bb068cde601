#include "zqpanoramaelementfeature.h"

#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqdmjson.h"

#include <QCoreApplication>

// Filled before any interface language is loaded, so the labels keep these texts.
const QMap<ZqPanoramaElementFeature::ZqFeatureType, QString> ZqPanoramaElementFeature::featureTypeString = {
    {FeatureNode, QStringLiteral("node")},
    {FeatureWaypoint, QStringLiteral("waypoint")},
    {FeatureClusterPoint, QStringLiteral("clusterpoint")},
    {FeatureTargetCamera, QStringLiteral("targetcamera")},
};

const QMap<ZqPanoramaElementFeature::ZqFeatureType, QString> ZqPanoramaElementFeature::featureTypeName = {
    {FeatureNode, QCoreApplication::translate("FeatureType", "Tour Node")},
    {FeatureWaypoint, QCoreApplication::translate("FeatureType", "Waypoint")},
    {FeatureClusterPoint, QCoreApplication::translate("FeatureType", "Cluster Point")},
    {FeatureTargetCamera, QCoreApplication::translate("FeatureType", "Target Camera")},
};

ZqPanoramaElementFeature::ZqPanoramaElementFeature(const ZqPanoramaElementFeature& other)
    : ZqPanoramaElement()
{
    *this = other;
}

ZqPanoramaElementFeature& ZqPanoramaElementFeature::operator=(const ZqPanoramaElementFeature& other)
{
    ZqPanoramaElement::operator=(other);
    position3D = other.position3D;
    orientation3D = other.orientation3D;
    fov = other.fov;
    cameraMode = other.cameraMode;
    weight = other.weight;
    featureType = other.featureType;
    connections = other.connections;
    locked = other.locked;
    rotateIntoFlightPath = other.rotateIntoFlightPath;
    return *this;
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementFeature::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementFeature>::create(*this);
}

QString ZqPanoramaElementFeature::getFeatureTypeStr() const
{
    return featureTypeString.value(featureType);
}

QString ZqPanoramaElementFeature::getFeatureTypeName() const
{
    return featureTypeName.value(featureType);
}

QString ZqPanoramaElementFeature::cameraModeStr() const
{
    const auto it = cameraModeMap.constFind(cameraMode);
    return it == cameraModeMap.constEnd() ? QStringLiteral("unknown") : QString::fromUtf8(it.value());
}

void ZqPanoramaElementFeature::setCameraMode(const QString& text)
{
    cameraMode = parseCameraMode3d(text.toUtf8(), cameraMode);
}

QJsonObject ZqPanoramaElementFeature::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElement::toJson(node);
    json.insert(QStringLiteral("featuretype"), getFeatureTypeStr());
    json.insert(QStringLiteral("position3D"), vectorToJson(position3D));
    json.insert(QStringLiteral("orientation3D"), vectorToJson(orientation3D));
    json.insert(QStringLiteral("fov"), fov);
    json.insert(QStringLiteral("cameraMode"), cameraModeStr());
    json.insert(QStringLiteral("weight"), weight);
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("connections"), ZqDMJson::stringsToJson(connections));
    json.insert(QStringLiteral("locked"), locked);
    json.insert(QStringLiteral("rotateIntoFlightPath"), rotateIntoFlightPath);
    return json;
}

bool ZqPanoramaElementFeature::fromJson(const QJsonObject& json)
{
    ZqPanoramaElement::fromJson(json);
    featureType = vsrValue(featureTypeString, json.value(QStringLiteral("featuretype")).toString(), FeatureWaypoint);
    position3D = vectorFromJson(json.value(QStringLiteral("position3D")).toObject());
    orientation3D = vectorFromJson(json.value(QStringLiteral("orientation3D")).toObject());
    fov = json.value(QStringLiteral("fov")).toDouble(fov);
    weight = json.value(QStringLiteral("weight")).toDouble(weight);
    setCameraMode(json.value(QStringLiteral("cameraMode")).toString());
    const QJsonValue idValue = json.value(QStringLiteral("id"));
    const QJsonValue legacyId = json.value(QStringLiteral("targetnodeid"));
    id = idValue.isString() ? idValue.toString() : legacyId.isString() ? legacyId.toString() : QString();
    connections = ZqDMJson::stringsFromJson(json.value(QStringLiteral("connections")));
    locked = json.value(QStringLiteral("locked")).toBool(false);
    rotateIntoFlightPath = json.value(QStringLiteral("rotateIntoFlightPath")).toBool(false);
    return true;
}
