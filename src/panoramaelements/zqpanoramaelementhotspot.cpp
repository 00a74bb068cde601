#include "zqpanoramaelementhotspot.h"

#include "config/keywords/vsrconfigmaps.h"
#include "config/elements/vsrconfigpanoramahotspotitem.h"
#include "zqconfigcustompropsvalues.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "zqpanoramaelementpointhotspot.h"
#include "zqpanoramaelementpolyhotspot.h"
#include "zqstringtools.h"

#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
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

void ZqPanoramaElementHotspot::setUrl(const QString& newUrl, VsrPanoramaProject* project)
{
    url = newUrl;
    // Web addresses and node references in braces are not copied into the output.
    if (project && !url.contains(QLatin1String("://")) && url.contains(QLatin1Char('.')))
        safeUrl = generateSafeUrl(project, url);
}

QString ZqPanoramaElementHotspot::generateSafeUrl(VsrPanoramaProject* project, const QString& fileName) const
{
    return project ? project->uniqueMediaFilenameOrEmpty(fileName, VsrPanoramaProject::mediaFallbackName(linkType))
                   : QString();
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

QFrame* ZqPanoramaElementHotspot::getTooltipWidget(QSharedPointer<VsrPanoramaProject> project)
{
    QGridLayout* grid = nullptr;
    QFrame* frame = createTooltipFrame(&grid);
    QString typeText = hotspotLinkTypeName.value(linkType);
    QString urlText = url;
    QImage picture;
    QSharedPointer<ZqPanoramaNode> targetNode;
    const bool nodeLink = linkType == HotspotLinkNode || (linkType == HotspotLinkUnknown && url.startsWith(QLatin1Char('{')));
    const auto fitted = [](const QImage& image) {
        return image.scaled(140, 140, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    if (nodeLink) {
        typeText = hotspotLinkTypeName.value(HotspotLinkNode);
        targetNode = project ? project->findNode(url) : QSharedPointer<ZqPanoramaNode>();
        if (targetNode) {
            urlText = targetNode->displayName(30);
            picture = fitted(targetNode->previewImage());
        }
    } else if (linkType == HotspotLinkImage) {
        const QUrl link(url, QUrl::TolerantMode);
        if (link.isRelative()) {
            const QSharedPointer<ZqPanoramaNode> current = project ? project->currentNode() : QSharedPointer<ZqPanoramaNode>();
            if (current)
                picture = fitted(QImage(current->basePath(true) + url));
        } else {
            if (!networkManager) {
                networkManager = new QNetworkAccessManager(this);
                connect(networkManager, &QNetworkAccessManager::finished, this, &ZqPanoramaElementHotspot::requestFinished);
            }
            networkManager->get(QNetworkRequest(link));
            // A placeholder until the reply brings the picture.
            picture = QImage(1, 1, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
    }
    int row = 0;
    if (!picture.isNull()) {
        auto* label = new QLabel();
        label->setPixmap(QPixmap::fromImage(picture));
        grid->addWidget(label, row++, 1);
        tooltipImageLabel = label;
    }
    const auto expanded = [&targetNode](const QString& text) {
        return shortenString(targetNode ? targetNode->expandVariables(text) : text, 30);
    };
    addTooltipRow(grid, row++, tr("Title:"), expanded(title));
    addTooltipRow(grid, row++, tr("Type:"), typeText);
    addTooltipRow(grid, row++, tr("Description:"), expanded(description));
    addTooltipRow(grid, row++, tr("ID:"), id);
    addTooltipRow(grid, row++, tr("Skin-ID:"), skinId);
    addTooltipRow(grid, row++, tr("URL:"), urlText);
    addTooltipRow(grid, row++, tr("Target:"), target);
    auto* positionLabel = new QLabel(QStringLiteral("Position:"));
    auto* positionValue = new QLabel();
    positionLabel->hide();
    positionValue->hide();
    grid->addWidget(positionLabel, row, 0);
    grid->addWidget(positionValue, row++, 1);
    tooltipPositionLabel = positionLabel;
    tooltipPositionValue = positionValue;
    if (nodeLink && targetNode) {
        auto* hint = new QLabel(targetNode->is3dModel() ? tr("<b>Option-click to switch to the target model!</b>")
                                                        : tr("<b>Option-click to switch to the target panorama!</b>"));
        grid->addWidget(hint, row, 0, 1, 2);
    }
    return frame;
}

ZqPanTiltFov ZqPanoramaElementHotspot::calcTargetView(QSharedPointer<ZqPanoramaNode> source,
                                                      QSharedPointer<ZqPanoramaNode> targetNode) const
{
    ZqPanTiltFov view(0, 0, 0);
    if (target.contains(QLatin1Char('/'))) {
        const QStringList parts = target.split(QLatin1Char('/'));
        double* fields[3] = {&view.pan, &view.tilt, &view.fov};
        for (int i = 0; i < 3 && i < parts.size(); ++i) {
            bool ok = false;
            const double value = parts.at(i).toDouble(&ok);
            if (ok)
                *fields[i] = value;
        }
        if (view.fov > 0)
            return view;
    }
    static const QStringList relative{QStringLiteral("$fwd"), QStringLiteral("$bwd"), QStringLiteral("$(fwd)"),
                                      QStringLiteral("$(bwd)")};
    if (linkType != HotspotLinkNode || !relative.contains(target) || !targetNode)
        return view;
    const double heading = targetNode->userdata()->heading;
    bool found = false;
    double direction = 0;
    VsrPanoramaProject* project = targetNode->project();
    if (project && project->floorplans() && source) {
        for (VsrConfigPanoramaFloorplanItem* plan : project->floorplans()->floorplans()) {
            const auto from = source->userdata()->findFloorplanCoordinates(plan->id());
            const auto to = targetNode->userdata()->findFloorplanCoordinates(plan->id());
            if (from && to) {
                direction = getFloorplanAngleBetweenNodes(from, to, plan->readValueFloat("floorplannorth", 0)) + heading;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        if (!targetNode->hasGpsData()) {
            const auto defaults = targetNode->viewingParameters();
            const ZqPanTiltFov defaultView(defaults->defaultPan, defaults->defaultTilt, defaults->defaultFov);
            if (defaultView.fov > 0)
                return defaultView;
        } else {
            direction = heading + getAngleBetweenNodes(source, targetNode);
        }
    }
    view.pan = direction;
    if (target.contains(QLatin1String("bwd"))) {
        view.pan = direction + 180;
        while (view.pan >= 360)
            view.pan -= 360;
    }
    view.tilt = 0;
    view.fov = 70;
    return view;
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
