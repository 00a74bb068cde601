#include "zqviewingparameters.h"
#include "config/vsrconfigpanoramaviewingparameter.h"

#include "config/keywords/vsrconfigmaps.h"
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

void ZqViewingParameters::setFromConfig(VsrConfigPanoramaViewingparameter* config)
{
    if (!config || !config->pan() || !config->tilt() || !config->fov() || !config->cameraOrientation3d()
        || !config->flyInStart())
        return;
    VsrConfigFovMinMaxDefault* fov = config->fov();
    defaultPan = config->pan()->start();
    defaultTilt = config->tilt()->start();
    defaultFov = fov->start();
    minPan = config->pan()->minimum();
    maxPan = config->pan()->maximum();
    minTilt = config->tilt()->minimum();
    maxTilt = config->tilt()->maximum();
    fovMinUnit = fov->fovMinUnit();
    minFov = fovMinUnit == FovMinUnitPixels ? fov->minimumPixels() : fov->minimum();
    maxFov = fov->maximum();
    maxFovStereographic = fov->maxFovStereographic();
    maxFovFisheye = fov->maxFovFisheye();
    scaleToFit = config->scaleToFit();
    projection = config->projection();
    cameraPosition3d = config->cameraPosition3d();
    cameraOrientation3d = ZqPanTiltFov(config->cameraOrientation3d()->pan(), config->cameraOrientation3d()->tilt(),
                                       config->cameraOrientation3d()->fov());
    cameraMode3d = config->cameraMode3d();
    flyInProjection = config->flyInProjection();
    flyInPan = config->flyInStart()->pan();
    flyInTilt = config->flyInStart()->tilt();
    flyInFov = config->flyInStart()->fov();
    defaultViewTimestamp = config->defaultViewTimestamp();
}

void ZqViewingParameters::setToConfig(VsrConfigPanoramaViewingparameter* config) const
{
    if (!config || !config->pan() || !config->tilt() || !config->fov() || !config->cameraOrientation3d()
        || !config->flyInStart())
        return;
    VsrConfigFovMinMaxDefault* fov = config->fov();
    config->pan()->setStart(defaultPan);
    config->tilt()->setStart(defaultTilt);
    fov->setStart(defaultFov);
    config->pan()->setMinimum(minPan);
    config->pan()->setMaximum(maxPan);
    config->tilt()->setMinimum(minTilt);
    config->tilt()->setMaximum(maxTilt);
    fov->setFovMinUnit(fovMinUnit);
    if (fovMinUnit == FovMinUnitPixels)
        fov->setMinimumPixels(minFov);
    else
        fov->setMinimum(minFov);
    fov->setMaximum(maxFov);
    fov->setMaxFovStereographic(maxFovStereographic);
    fov->setMaxFovFisheye(maxFovFisheye);
    config->setScaleToFit(scaleToFit);
    config->setProjection(projection);
    config->setCameraPosition3d(cameraPosition3d);
    config->cameraOrientation3d()->setPan(cameraOrientation3d.pan);
    config->cameraOrientation3d()->setTilt(cameraOrientation3d.tilt);
    config->cameraOrientation3d()->setFov(cameraOrientation3d.fov);
    config->setCameraMode3d(cameraMode3d);
    config->setFlyInProjection(flyInProjection);
    config->flyInStart()->setPan(flyInPan);
    config->flyInStart()->setTilt(flyInTilt);
    config->flyInStart()->setFov(flyInFov);
    config->setDefaultViewTimestamp(defaultViewTimestamp);
}
