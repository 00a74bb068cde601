#include "zqpanoramaelementhotspot.h"

#include "vsrconfigmaps.h"
#include "vsrconfigpanoramahotspotitem.h"
#include "zqconfigcustompropsvalues.h"
#include "zqpanoramaelementpointhotspot.h"
#include "zqpanoramaelementpolyhotspot.h"
#include "zqstringtools.h"

#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QNetworkReply>
#include <QPixmap>

ZqPanoramaElementHotspot::ZqPanoramaElementHotspot(const ZqPanoramaElementHotspot& other)
    : ZqPanoramaElement(CopyTag())
{
    *this = other;
}

ZqPanoramaElementHotspot& ZqPanoramaElementHotspot::operator=(const ZqPanoramaElementHotspot& other)
{
    if (this == &other)
        return *this;
    ZqPanoramaElement::operator=(other);
    skinId = other.skinId;
    title = other.title;
    description = other.description;
    url = other.url;
    safeUrl = other.safeUrl;
    target = other.target;
    linkType = other.linkType;
    linkSubType = other.linkSubType;
    targetPan = other.targetPan;
    targetTilt = other.targetTilt;
    targetFov = other.targetFov;
    customValues.clear();
    for (const auto& value : other.customValues)
        addCustomProp(value->variableName, value->propValue);
    return *this;
}

QSharedPointer<ZqPanoramaElement> ZqPanoramaElementHotspot::cloneElement() const
{
    return QSharedPointer<ZqPanoramaElementHotspot>::create(*this);
}

void ZqPanoramaElementHotspot::addCustomProp(const QString& name, const QString& value)
{
    auto record = QSharedPointer<ZqCustomPropValue>::create();
    record->variableName = name;
    record->propValue = value;
    customValues.append(record);
}

int ZqPanoramaElementHotspot::getCustomPropIndex(const QString& name) const
{
    for (int i = 0; i < customValues.size(); ++i) {
        if (customValues.at(i)->variableName == name)
            return i;
    }
    return -1;
}

QSharedPointer<ZqCustomPropValue> ZqPanoramaElementHotspot::findCustomPropValue(const QString& name) const
{
    const int index = getCustomPropIndex(name);
    return index < 0 ? QSharedPointer<ZqCustomPropValue>() : customValues.at(index);
}

QString ZqPanoramaElementHotspot::getTargetNodeId() const
{
    return url.startsWith(QLatin1Char('{')) ? url.mid(1, url.size() - 2) : QString();
}

QString ZqPanoramaElementHotspot::calcTargetString(QSharedPointer<ZqPanoramaNode>) const
{
    return target.isEmpty() ? QStringLiteral("_blank") : target;
}

QString ZqPanoramaElementHotspot::getSkinIdDefault() const
{
    if (!skinId.isEmpty())
        return skinId;
    if (linkType == HotspotLinkVideo) {
        switch (linkSubType) {
        case HotspotLinkSubVideoFile: return QStringLiteral("ht_video_file");
        case HotspotLinkSubVideoUrl: return QStringLiteral("ht_video_url");
        case HotspotLinkSubVideoVimeo: return QStringLiteral("ht_video_vimeo");
        case HotspotLinkSubVideoYoutube: return QStringLiteral("ht_video_youtube");
        default: return QStringLiteral("ht_video");
        }
    }
    return hotspotLinkTypeTemplateName.value(linkType);
}

QJsonObject ZqPanoramaElementHotspot::toJson(ZqPanoramaNode* node) const
{
    QJsonObject json = ZqPanoramaElement::toJson(node);
    json.insert(QStringLiteral("hotspotId"), id);
    json.insert(QStringLiteral("skinId"), skinId);
    json.insert(QStringLiteral("url"), url);
    json.insert(QStringLiteral("safeUrl"), safeUrl);
    QString link = QString::fromUtf8(hotspotLinkTypeMap.value(linkType));
    if (linkType == HotspotLinkVideo) {
        QString sub = hotspotLinkSubTypeMap.value(linkSubType);
        if (sub.startsWith(QLatin1String("video")))
            sub = sub.mid(5);
        link += QLatin1Char('/') + sub;
    }
    json.insert(QStringLiteral("linkType"), link);
    json.insert(QStringLiteral("title"), title);
    json.insert(QStringLiteral("description"), description);
    json.insert(QStringLiteral("target"), target);
    QJsonObject values;
    for (const auto& value : customValues)
        values.insert(value->variableName, value->propValue);
    json.insert(QStringLiteral("customValues"), values);
    return json;
}

bool ZqPanoramaElementHotspot::fromJson(const QJsonObject& json)
{
    ZqPanoramaElement::fromJson(json);
    const QString link = json.value(QStringLiteral("linkType")).toString();
    if (link.startsWith(QLatin1String("video"))) {
        linkType = HotspotLinkVideo;
        linkSubType = HotspotLinkSubType(vsrValue(hotspotLinkSubTypeMap, QStringLiteral("video") + link.mid(6), 0));
    } else {
        linkType = HotspotLinkType(vsrValue(hotspotLinkTypeMap, link.toUtf8(), 0));
    }
    const auto readString = [&json](const char* key, QString& field) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (value.isString())
            field = value.toString();
    };
    readString("hotspotId", id);
    readString("skinId", skinId);
    readString("url", url);
    readString("target", target);
    readString("title", title);
    readString("description", description);
    safeUrl = json.value(QStringLiteral("safeUrl")).toString(url);
    if (json.contains(QStringLiteral("customValues"))) {
        customValues.clear();
        const QJsonObject values = json.value(QStringLiteral("customValues")).toObject();
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            addCustomProp(it.key(), it.value().toString());
    }
    return true;
}

void ZqPanoramaElementHotspot::elementToCfg(VsrConfigPanoramaHotspotItem* item) const
{
    if (!item)
        return;
    item->setId(id);
    item->setTitle(title);
    item->setDescription(description);
    item->setLinkType(linkType);
    item->setLinkSubType(linkSubType);
    item->setUrl(url);
    item->setSafeUrl(safeUrl);
    item->setTarget(target);
    if (VsrConfigPanoramaPosition* next = item->next()) {
        next->setPan(targetPan);
        next->setTilt(targetTilt);
        next->setFov(targetFov);
    }
    item->setSkinId(skinId);
    item->setNimbrelId(zqId);
    if (ZqConfigCustomPropsValues* props = item->customProps()) {
        for (const auto& value : customValues) {
            ZqConfigCustomPropValue* node = props->addNewCustomPropValue();
            node->setVariableName(value->variableName);
            node->setPropValue(value->propValue);
        }
    }
}

void ZqPanoramaElementHotspot::cfgToElement(VsrConfigPanoramaHotspotItem* item)
{
    if (!item)
        return;
    description = item->description();
    id = item->id();
    skinId = item->skinId();
    title = item->title();
    url = item->url();
    safeUrl = item->safeUrl();
    target = item->target();
    linkType = item->linkType();
    if (linkType == HotspotLinkUnknown) {
        if (url.isEmpty())
            linkType = HotspotLinkInfo;
        else if (url.startsWith(QLatin1Char('{')))
            linkType = HotspotLinkNode;
        else
            linkType = HotspotLinkUrl;
    }
    linkSubType = item->linkSubType();
    if (linkSubType == HotspotLinkSubUnknown) {
        const QString skin = item->skinId();
        if (skin == QLatin1String("ht_video_file"))
            linkSubType = HotspotLinkSubVideoFile;
        else if (skin == QLatin1String("ht_video_url"))
            linkSubType = HotspotLinkSubVideoUrl;
        else if (skin == QLatin1String("ht_video_vimeo"))
            linkSubType = HotspotLinkSubVideoVimeo;
        else if (skin == QLatin1String("ht_video_youtube"))
            linkSubType = HotspotLinkSubVideoYoutube;
        else if (item->linkType() == HotspotLinkVideo)
            linkSubType = HotspotLinkSubVideoFile;
    }
    if (VsrConfigPanoramaPosition* next = item->next()) {
        targetPan = next->readValueFloat("pan", 0);
        targetTilt = next->readValueFloat("tilt", 0);
        targetFov = next->readValueFloat("fov", 100);
    }
    if (ZqConfigCustomPropsValues* props = item->customProps()) {
        for (ZqConfigCustomPropValue* value : props->customPropValues())
            addCustomProp(value->variableName(), value->propValue());
    }
}

QFrame* ZqPanoramaElementHotspot::getTooltipWidget(QSharedPointer<VsrPanoramaProject>)
{
    QGridLayout* grid = nullptr;
    QFrame* frame = createTooltipFrame(&grid);
    const QString typeText = hotspotLinkTypeName.value(linkType);
    int row = 0;
    addTooltipRow(grid, row++, tr("Title:"), shortenString(title, 30));
    addTooltipRow(grid, row++, tr("Type:"), typeText);
    addTooltipRow(grid, row++, tr("Description:"), shortenString(description, 30));
    addTooltipRow(grid, row++, tr("ID:"), id);
    addTooltipRow(grid, row++, tr("Skin-ID:"), skinId);
    addTooltipRow(grid, row++, tr("URL:"), url);
    addTooltipRow(grid, row++, tr("Target:"), target);
    auto* positionLabel = new QLabel(QStringLiteral("Position:"));
    auto* positionValue = new QLabel();
    positionLabel->hide();
    positionValue->hide();
    grid->addWidget(positionLabel, row, 0);
    grid->addWidget(positionValue, row, 1);
    tooltipPositionLabel = positionLabel;
    tooltipPositionValue = positionValue;
    return frame;
}

void ZqPanoramaElementHotspot::requestFinished(QNetworkReply* reply)
{
    if (!reply)
        return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || !tooltipImageLabel)
        return;
    const QImage image = QImage::fromData(reply->readAll());
    if (!image.isNull())
        tooltipImageLabel->setPixmap(QPixmap::fromImage(image.scaled(140, 140, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
