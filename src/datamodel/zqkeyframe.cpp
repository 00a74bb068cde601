#include "zqkeyframe.h"
#include "config/animation/vsrconfigpanoramaanimationclip.h"
#include "config/animation/vsrconfigpanoramaanimationkeyframe.h"

#include "config/keywords/vsrconfigmaps.h"
#include "zqtextforms.h"

#include <climits>
#include <cmath>

namespace {

QString keyword(const QMap<KeyframeProperty, QByteArray>& table, KeyframeProperty value)
{
    return QString::fromUtf8(vsrKeyword(table, value));
}

} // namespace

QJsonValue ZqKeyframe::toJson() const
{
    if (keyframeProperty == KeyframePropertyUnknown && !rawJson.isEmpty())
        return rawJson;
    QJsonObject json;
    json.insert(QStringLiteral("time"), time);
    if (!valueString.isEmpty())
        json.insert(QStringLiteral("valueString"), valueString);
    else
        json.insert(QStringLiteral("value"), value);
    if (keyframeProperty == KeyframePropertyProjection)
        json.insert(QStringLiteral("transitionTime"), transitionTime);
    json.insert(QStringLiteral("keyframeType"), QString::fromUtf8(vsrKeyword(keyframeTypeMap, keyframeType)));
    if (hasHandles()) {
        json.insert(QStringLiteral("valueIn"), zqPointToJson(valueIn));
        json.insert(QStringLiteral("valueOut"), zqPointToJson(valueOut));
    }
    json.insert(QStringLiteral("keyframeProperty"), keyword(keyframePropertyMap, keyframeProperty));
    if (!hotspotId.isEmpty())
        json.insert(QStringLiteral("hotspotId"), hotspotId);
    if (!variableName.isEmpty())
        json.insert(QStringLiteral("variableName"), variableName);
    return json;
}

void ZqKeyframe::fromJson(const QJsonValue& value_)
{
    const QJsonObject json = value_.toObject();
    rawJson = QJsonObject();
    // Clamped so that an absurd number cannot overflow the conversion.
    const double t = std::trunc(json.value(QStringLiteral("time")).toDouble(0));
    time = std::isfinite(t) ? qint32(qBound(double(INT_MIN), t, double(INT_MAX))) : 0;
    if (json.contains(QStringLiteral("value")))
        value = json.value(QStringLiteral("value")).toDouble(0);
    if (json.contains(QStringLiteral("valueString")))
        valueString = json.value(QStringLiteral("valueString")).toString();
    if (json.contains(QStringLiteral("transitionTime")))
        transitionTime = json.value(QStringLiteral("transitionTime")).toDouble(0);
    keyframeType = vsrValue(keyframeTypeMap, json.value(QStringLiteral("keyframeType")).toString().toUtf8(),
                            KeyframeTypeLinear);
    const QByteArray property = json.value(QStringLiteral("keyframeProperty")).toString().toUtf8();
    bool known = false;
    for (auto it = keyframePropertyMap.constBegin(); it != keyframePropertyMap.constEnd(); ++it) {
        if (it.value() == property) {
            keyframeProperty = it.key();
            known = true;
            break;
        }
    }
    if (!known) {
        keyframeProperty = KeyframePropertyUnknown;
        rawJson = json;
    }
    if (hasHandles()) {
        valueIn = zqPointFromJson(json.value(QStringLiteral("valueIn")).toObject());
        valueOut = zqPointFromJson(json.value(QStringLiteral("valueOut")).toObject());
    }
    hotspotId.clear();
    if (json.contains(QStringLiteral("hotspotId"))) {
        hotspotId = json.value(QStringLiteral("hotspotId")).toString();
        additionalTrackId = QStringLiteral("%1|%2").arg(
            hotspotId, keyframeProperty == KeyframePropertyHotspotPan ? QStringLiteral("pan") : QStringLiteral("tilt"));
    }
    variableName.clear();
    if (json.contains(QStringLiteral("variableName"))) {
        variableName = json.value(QStringLiteral("variableName")).toString();
        additionalTrackId = variableName;
    }
}

bool ZqKeyframe::needsFormatVersion2() const
{
    return keyframeProperty == KeyframePropertyUnknown
        && rawJson.value(QStringLiteral("keyframeProperty")).toString() == QStringLiteral("target");
}

bool zqProjectFormatVersionSupported(int version)
{
    return version == 1 || version == 2;
}

void ZqKeyframe::setFromConfig(VsrConfigPanoramaAnimationKeyframe* config)
{
    if (!config)
        return;
    time = config->readValueInteger("time", 0);
    value = config->readValueFloat("value", 0);
    valueString = config->readValueString("valuestring", QString());
    transitionTime = config->readValueFloat("transitiontime", 0);
    keyframeType = config->keyframeType();
    if (hasHandles() && config->valueIn() && config->valueOut()) {
        valueIn = QPointF(config->valueIn()->time(), config->valueIn()->value());
        valueOut = QPointF(config->valueOut()->time(), config->valueOut()->value());
    }
    keyframeProperty = config->keyframeProperty();
    additionalTrackId = config->additionalTrackId();
    if (additionalTrackId.isEmpty())
        return;
    // The legacy track id tells the kind of an additional track: a hotspot
    // direction as "id|pan" or "id|tilt", anything else a variable name.
    const QStringList parts = additionalTrackId.split(QLatin1Char('|'));
    if (parts.size() == 2 && (parts.at(1) == QLatin1String("pan") || parts.at(1) == QLatin1String("tilt"))) {
        hotspotId = parts.at(0);
        keyframeProperty = parts.at(1) == QLatin1String("pan") ? KeyframePropertyHotspotPan : KeyframePropertyHotspotTilt;
    } else {
        variableName = additionalTrackId;
        keyframeProperty = KeyframePropertyVariableValue;
    }
}

void ZqKeyframe::setToConfig(VsrConfigPanoramaAnimationKeyframe* config) const
{
    if (!config)
        return;
    config->setTime(time);
    config->setValue(value);
    config->setValueString(valueString);
    config->setTransitionTime(transitionTime);
    config->setKeyframeType(keyframeType);
    if (hasHandles() && config->valueIn() && config->valueOut()) {
        config->valueIn()->setTime(valueIn.x());
        config->valueIn()->setValue(valueIn.y());
        config->valueOut()->setTime(valueOut.x());
        config->valueOut()->setValue(valueOut.y());
    }
    config->setKeyframeProperty(keyframeProperty);
    if (!variableName.isEmpty())
        config->setAdditionalTrackId(variableName);
    else if (keyframeProperty == KeyframePropertyHotspotPan)
        config->setAdditionalTrackId(hotspotId + QStringLiteral("|pan"));
    else if (keyframeProperty == KeyframePropertyHotspotTilt)
        config->setAdditionalTrackId(hotspotId + QStringLiteral("|tilt"));
}

bool ZqKeyframe::operator==(const ZqKeyframe& other) const
{
    if (keyframeProperty != other.keyframeProperty || variableName != other.variableName
        || keyframeType != other.keyframeType || time != other.time || !keyframeIsEqual(value, other.value))
        return false;
    if (other.hasHandles()) {
        return keyframeIsEqual(valueIn.x(), other.valueIn.x()) && keyframeIsEqual(valueIn.y(), other.valueIn.y())
            && keyframeIsEqual(valueOut.x(), other.valueOut.x()) && keyframeIsEqual(valueOut.y(), other.valueOut.y());
    }
    return keyframeIsEqual(transitionTime, other.transitionTime);
}
