#include "zqkeyframe.h"

#include "vsrconfigmaps.h"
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
