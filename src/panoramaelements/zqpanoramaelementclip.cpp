#include "zqpanoramaelementclip.h"

#include "config/keywords/vsrconfigmaps.h"
#include "config/animation/vsrconfigpanoramaanimationclip.h"

#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>

namespace {

QString panTrackId(const QString& hotspotId)
{
    return QStringLiteral("%1|pan").arg(hotspotId);
}

QString tiltTrackId(const QString& hotspotId)
{
    return QStringLiteral("%1|tilt").arg(hotspotId);
}

bool isHotspotProperty(KeyframeProperty property)
{
    return property == KeyframePropertyHotspotPan || property == KeyframePropertyHotspotTilt;
}

} // namespace

ZqKeyframeSPtr ZqPanoramaElementClip::addNewKeyframe()
{
    auto keyframe = ZqKeyframeSPtr::create();
    keyframes.append(keyframe);
    return keyframe;
}

ZqKeyframeSPtr ZqPanoramaElementClip::findKeyframe(KeyframeProperty property, int time, const QString& trackId) const
{
    if (property == KeyframePropertyUnknown)
        return {};
    for (const ZqKeyframeSPtr& keyframe : keyframes) {
        if (keyframe->keyframeProperty != property || keyframe->time != time)
            continue;
        if (hasTrackId(property) && keyframe->additionalTrackId != trackId)
            continue;
        return keyframe;
    }
    return {};
}

ZqKeyframeSPtr ZqPanoramaElementClip::findKeyframeExact(const ZqKeyframe* keyframe, const QString& trackId) const
{
    if (!keyframe)
        return {};
    const bool handles = keyframe->keyframeType == KeyframeTypeBezier || keyframe->keyframeType == KeyframeTypeContinuousBezier;
    for (const ZqKeyframeSPtr& candidate : keyframes) {
        if (hasTrackId(candidate->keyframeProperty) ? candidate->additionalTrackId != trackId
                                                    : candidate->keyframeProperty == KeyframePropertyUnknown)
            continue;
        if (candidate->time != keyframe->time || candidate->keyframeProperty != keyframe->keyframeProperty
            || !keyframeIsEqual(candidate->value, keyframe->value)
            || !keyframeIsEqual(candidate->transitionTime, keyframe->transitionTime)
            || candidate->keyframeType != keyframe->keyframeType)
            continue;
        if (handles
            && !(keyframeIsEqual(candidate->valueIn.x(), keyframe->valueIn.x())
                 && keyframeIsEqual(candidate->valueIn.y(), keyframe->valueIn.y())
                 && keyframeIsEqual(candidate->valueOut.x(), keyframe->valueOut.x())
                 && keyframeIsEqual(candidate->valueOut.y(), keyframe->valueOut.y())))
            continue;
        return candidate;
    }
    return {};
}

void ZqPanoramaElementClip::addHotspotTracks(const QString& hotspotId)
{
    if (hotspotTrackIds.contains(hotspotId))
        return;
    hotspotTrackIds.append(hotspotId);
    const QString pan = panTrackId(hotspotId);
    if (!additionalTrackTitles.contains(pan)) {
        additionalTrackTitles.insert(pan, QStringLiteral("HotspotPan"));
        additionalTrackTypes.insert(pan, SkinVariableHotspot);
    }
    const QString tilt = tiltTrackId(hotspotId);
    if (!additionalTrackTitles.contains(tilt)) {
        additionalTrackTitles.insert(tilt, QStringLiteral("HotspotTilt"));
        additionalTrackTypes.insert(tilt, SkinVariableHotspot);
    }
}

void ZqPanoramaElementClip::removeHotspotTracks(const QString& hotspotId)
{
    if (!hotspotTrackIds.contains(hotspotId))
        return;
    hotspotTrackIds.removeAll(hotspotId);
    for (const QString& track : {panTrackId(hotspotId), tiltTrackId(hotspotId)}) {
        if (additionalTrackTitles.contains(track)) {
            additionalTrackTitles.remove(track);
            additionalTrackTypes.remove(track);
        }
    }
}

QString ZqPanoramaElementClip::getDurationString() const
{
    const int minutes = length / 600;
    const QString m = length > 5999 ? QString::number(minutes) : QStringLiteral("0%1").arg(minutes);
    const int rest = length % 600;
    const QString s = rest > 99 ? QString::number(rest / 10) : QStringLiteral("0%1").arg(rest / 10);
    const int tenths = length % 10;
    if (tenths != 0)
        return tr("%1:%2.%3").arg(m, s).arg(tenths);
    return tr("%1:%2").arg(m, s);
}

QFrame* ZqPanoramaElementClip::getTooltipWidget(QSharedPointer<VsrPanoramaProject>)
{
    QGridLayout* grid = nullptr;
    QFrame* frame = createTooltipFrame(&grid);
    if (flyIn)
        grid->addWidget(new QLabel(tr("Fly In")), 0, 0);
    else if (videoPano)
        grid->addWidget(new QLabel(tr("Video Panorama")), 0, 0);
    else
        addTooltipRow(grid, 0, tr("Title:"), title);
    addTooltipRow(grid, 1, tr("Duration:"), getDurationString());
    return frame;
}

QJsonObject ZqPanoramaElementClip::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElement::toJson(node);
    json.insert(QStringLiteral("title"), title);
    json.insert(QStringLiteral("length"), length);
    json.insert(QStringLiteral("flyIn"), flyIn);
    json.insert(QStringLiteral("videoPano"), videoPano);
    json.insert(QStringLiteral("loop"), loop);
    QJsonArray list;
    for (const ZqKeyframeSPtr& keyframe : keyframes)
        list.append(keyframe->toJson());
    json.insert(QStringLiteral("keyframes"), list);
    if (!variableTrackTitles.isEmpty()) {
        QJsonObject tracks;
        for (auto it = variableTrackTitles.constBegin(); it != variableTrackTitles.constEnd(); ++it) {
            const SkinVariableType type = variableTrackTypes.value(it.key(), SkinVariableText);
            tracks.insert(it.key(), QJsonObject{{QStringLiteral("title"), it.value()},
                                                {QStringLiteral("type"), variableTypeMap.value(type)}});
        }
        json.insert(QStringLiteral("variableTracksInfo"), tracks);
    }
    return json;
}

bool ZqPanoramaElementClip::fromJson(const QJsonObject& json)
{
    ZqPanoramaElement::fromJson(json);
    title = json.value(QStringLiteral("title")).toString();
    length = json.value(QStringLiteral("length")).toInt(0);
    flyIn = json.value(QStringLiteral("flyIn")).toBool(false);
    videoPano = json.value(QStringLiteral("videoPano")).toBool(false);
    loop = json.value(QStringLiteral("loop")).toBool(false);
    keyframes.clear();
    hotspotTrackIds.clear();
    additionalTrackTitles.clear();
    additionalTrackTypes.clear();
    const QJsonArray list = json.value(QStringLiteral("keyframes")).toArray();
    for (const QJsonValue& entry : list) {
        ZqKeyframeSPtr keyframe = addNewKeyframe();
        keyframe->fromJson(entry.toObject());
        if (isHotspotProperty(keyframe->keyframeProperty) && !keyframe->hotspotId.isEmpty())
            addHotspotTracks(keyframe->hotspotId);
    }
    variableTrackTitles.clear();
    variableTrackTypes.clear();
    const QJsonObject tracks = json.value(QStringLiteral("variableTracksInfo")).toObject();
    for (auto it = tracks.constBegin(); it != tracks.constEnd(); ++it) {
        const QJsonObject track = it.value().toObject();
        const QString trackTitle = track.value(QStringLiteral("title")).toString();
        const SkinVariableType type = vsrValue(variableTypeMap, track.value(QStringLiteral("type")).toString(), SkinVariableText);
        variableTrackTitles.insert(it.key(), trackTitle);
        additionalTrackTitles.insert(it.key(), trackTitle);
        variableTrackTypes.insert(it.key(), type);
        additionalTrackTypes.insert(it.key(), type);
    }
    return true;
}

void ZqPanoramaElementClip::cfgToElement(VsrConfigPanoramaAnimationClip* config)
{
    if (!config)
        return;
    title = config->title();
    length = config->readValueInteger("length", 100);
    flyIn = config->readValueInteger("flyin", 0) != 0;
    videoPano = config->readValueInteger("videopano", 0) != 0;
    loop = config->readValueInteger("loop", 0) != 0;
    const auto isVariableTrack = [](const QString& id) { return !id.contains(QLatin1Char('|')); };
    variableTrackTitles.clear();
    const QVariantMap titles = config->additionalTrackTitles();
    for (auto it = titles.constBegin(); it != titles.constEnd(); ++it) {
        additionalTrackTitles.insert(it.key(), it.value().toString());
        if (isVariableTrack(it.key()))
            variableTrackTitles.insert(it.key(), it.value().toString());
    }
    variableTrackTypes.clear();
    const QVariantMap types = config->additionalTrackTypes();
    for (auto it = types.constBegin(); it != types.constEnd(); ++it) {
        const auto type = SkinVariableType(it.value().toInt());
        additionalTrackTypes.insert(it.key(), type);
        if (isVariableTrack(it.key()))
            variableTrackTypes.insert(it.key(), type);
    }
    keyframes.clear();
    for (VsrConfigPanoramaAnimationKeyframe* child : config->keyframes()) {
        ZqKeyframeSPtr keyframe = addNewKeyframe();
        keyframe->setFromConfig(child);
        if (isHotspotProperty(keyframe->keyframeProperty) && !keyframe->hotspotId.isEmpty()
            && !hotspotTrackIds.contains(keyframe->hotspotId))
            hotspotTrackIds.append(keyframe->hotspotId);
    }
}

void ZqPanoramaElementClip::elementToCfg(VsrConfigPanoramaAnimationClip* config) const
{
    if (!config)
        return;
    config->setTitle(title);
    config->setLength(length);
    config->setFlyIn(flyIn);
    config->setVideoPano(videoPano);
    config->setLoop(loop);
    QVariantMap titles;
    for (auto it = additionalTrackTitles.constBegin(); it != additionalTrackTitles.constEnd(); ++it)
        titles.insert(it.key(), it.value());
    config->setAdditionalTrackTitles(titles);
    QVariantMap types;
    for (auto it = additionalTrackTypes.constBegin(); it != additionalTrackTypes.constEnd(); ++it)
        types.insert(it.key(), int(it.value()));
    config->setAdditionalTrackTypes(types);
    for (const ZqKeyframeSPtr& keyframe : keyframes)
        keyframe->setToConfig(config->addNewKeyframe());
}
