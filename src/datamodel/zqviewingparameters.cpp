#include "zqviewingparameters.h"

#include "vsrconfigmaps.h"
#include "zqdmjson.h"

using ZqDMJson::readDouble;

namespace {

// The projections a view can take; other numbers are ignored on reading.
void readProjection(const QJsonObject& object, Projection& field)
{
    const int value = object.value(QStringLiteral("projection")).toInt();
    if (value == ProjectionRectilinear || value == ProjectionStereo || value == ProjectionFisheye)
        field = Projection(value);
}

} // namespace

QJsonObject ZqViewingParameters::toJson() const
{
    const bool pixels = fovMinUnit == FovMinUnitPixels;
    QJsonObject json;
    json.insert(QStringLiteral("default"), QJsonObject{{QStringLiteral("pan"), defaultPan},
                                                       {QStringLiteral("tilt"), defaultTilt},
                                                       {QStringLiteral("fov"), defaultFov},
                                                       {QStringLiteral("projection"), int(projection)}});
    json.insert(QStringLiteral("min"), QJsonObject{{QStringLiteral("pan"), minPan},
                                                   {QStringLiteral("tilt"), minTilt},
                                                   {QStringLiteral("fov"), pixels ? QJsonValue(0) : QJsonValue(minFov)},
                                                   {QStringLiteral("fovPixel"), pixels ? QJsonValue(minFov) : QJsonValue(0)}});
    json.insert(QStringLiteral("max"), QJsonObject{{QStringLiteral("pan"), maxPan},
                                                   {QStringLiteral("tilt"), maxTilt},
                                                   {QStringLiteral("fov"), maxFov},
                                                   {QStringLiteral("scaleToFit"), scaleToFit},
                                                   {QStringLiteral("fovStereographic"), maxFovStereographic},
                                                   {QStringLiteral("fovFisheye"), maxFovFisheye}});
    json.insert(QStringLiteral("flyIn"), QJsonObject{{QStringLiteral("pan"), flyInPan},
                                                     {QStringLiteral("tilt"), flyInTilt},
                                                     {QStringLiteral("fov"), flyInFov},
                                                     {QStringLiteral("projection"), int(flyInProjection)}});
    json.insert(QStringLiteral("cameraPosition3d"), ZqDMJson::vectorToJson(cameraPosition3d));
    json.insert(QStringLiteral("cameraOrientation3d"), QJsonObject{{QStringLiteral("pan"), cameraOrientation3d.pan},
                                                                   {QStringLiteral("tilt"), cameraOrientation3d.tilt},
                                                                   {QStringLiteral("fov"), cameraOrientation3d.fov}});
    json.insert(QStringLiteral("cameraMode3d"), QString::fromUtf8(vsrKeyword(cameraModeMap, cameraMode3d)));
    json.insert(QStringLiteral("defaultViewTimestamp"), ZqDMJson::dateTimeToJson(defaultViewTimestamp));
    return json;
}

void ZqViewingParameters::fromJson(const QJsonObject& json)
{
    const QJsonObject def = json.value(QStringLiteral("default")).toObject();
    if (!def.isEmpty()) {
        readDouble(def, QStringLiteral("pan"), defaultPan);
        readDouble(def, QStringLiteral("tilt"), defaultTilt);
        readDouble(def, QStringLiteral("fov"), defaultFov);
        readProjection(def, projection);
    }
    const QJsonObject min = json.value(QStringLiteral("min")).toObject();
    if (!min.isEmpty()) {
        readDouble(min, QStringLiteral("pan"), minPan);
        readDouble(min, QStringLiteral("tilt"), minTilt);
        if (min.contains(QStringLiteral("fovPixel")) || min.contains(QStringLiteral("fov"))) {
            const QJsonValue pixel = min.value(QStringLiteral("fovPixel"));
            if (pixel.isDouble() && pixel.toDouble() != 0) {
                fovMinUnit = FovMinUnitPixels;
                minFov = pixel.toDouble();
            } else {
                fovMinUnit = FovMinUnitDegrees;
                readDouble(min, QStringLiteral("fov"), minFov);
            }
        }
    }
    const QJsonObject max = json.value(QStringLiteral("max")).toObject();
    if (!max.isEmpty()) {
        readDouble(max, QStringLiteral("pan"), maxPan);
        readDouble(max, QStringLiteral("tilt"), maxTilt);
        readDouble(max, QStringLiteral("fov"), maxFov);
        ZqDMJson::readBool(max, QStringLiteral("scaleToFit"), scaleToFit);
        readDouble(max, QStringLiteral("fovStereographic"), maxFovStereographic);
        readDouble(max, QStringLiteral("fovFisheye"), maxFovFisheye);
    }
    const QJsonObject flyIn = json.value(QStringLiteral("flyIn")).toObject();
    if (!flyIn.isEmpty()) {
        readDouble(flyIn, QStringLiteral("pan"), flyInPan);
        readDouble(flyIn, QStringLiteral("tilt"), flyInTilt);
        readDouble(flyIn, QStringLiteral("fov"), flyInFov);
        readProjection(flyIn, flyInProjection);
    }
    const QJsonObject orientation = json.value(QStringLiteral("cameraOrientation3d")).toObject();
    if (!orientation.isEmpty()) {
        readDouble(orientation, QStringLiteral("pan"), cameraOrientation3d.pan);
        readDouble(orientation, QStringLiteral("tilt"), cameraOrientation3d.tilt);
        readDouble(orientation, QStringLiteral("fov"), cameraOrientation3d.fov);
    }
    if (json.contains(QStringLiteral("cameraPosition3d")))
        cameraPosition3d = ZqDMJson::vectorFromJson(json.value(QStringLiteral("cameraPosition3d")).toObject());
    if (json.contains(QStringLiteral("cameraMode3d")))
        cameraMode3d = parseCameraMode3d(json.value(QStringLiteral("cameraMode3d")).toString().toUtf8(), cameraMode3d);
    if (json.contains(QStringLiteral("defaultViewTimestamp")))
        defaultViewTimestamp = ZqDMJson::dateTimeFromJson(json.value(QStringLiteral("defaultViewTimestamp")));
}

double ZqViewingParameters::getMaxFovProjection(Projection projection_) const
{
    if (projection_ == ProjectionFisheye)
        return maxFovFisheye;
    if (projection_ == ProjectionStereo)
        return maxFovStereographic;
    return maxFov;
}
