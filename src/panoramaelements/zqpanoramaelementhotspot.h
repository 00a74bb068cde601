#pragma once

#include "config/keywords/vsrelementmaps.h"
#include "datamodel/zqdmcustompropvalue.h"
#include "zqpanoramaelement.h"
#include "zqpantiltfov.h"

#include <QPointer>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QWidget;
class VsrConfigPanoramaHotspotItem;

// A custom property value of a hotspot: name and value texts.
using ZqCustomPropValue = ZqDMCustomPropValue;

// What every hotspot has whatever its shape: link, texts, skin template and
// custom values. Plain objects of this class carry the common fields between
// the property panel and a point or polygon hotspot.
class ZqPanoramaElementHotspot : public ZqPanoramaElement
{
    Q_OBJECT
public:
    ZqPanoramaElementHotspot() = default;
    ZqPanoramaElementHotspot(const ZqPanoramaElementHotspot& other);
    ~ZqPanoramaElementHotspot() override = default;
    ZqPanoramaElementHotspot& operator=(const ZqPanoramaElementHotspot& other);

    QSharedPointer<ZqPanoramaElement> cloneElement() const override;
    QFrame* getTooltipWidget(QSharedPointer<VsrPanoramaProject> project) override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void elementToCfg(VsrConfigPanoramaHotspotItem* item) const;
    void cfgToElement(VsrConfigPanoramaHotspotItem* item);

    void addCustomProp(const QString& name, const QString& value);
    int getCustomPropIndex(const QString& name) const;
    QSharedPointer<ZqCustomPropValue> findCustomPropValue(const QString& name) const;
    // A local file link also gets the unique URL-safe name it is copied under.
    void setUrl(const QString& url, VsrPanoramaProject* project);
    QString generateSafeUrl(VsrPanoramaProject* project, const QString& fileName) const;
    // The id inside braces of a node link; empty for other links.
    QString getTargetNodeId() const;
    QString calcTargetString(QSharedPointer<ZqPanoramaNode> node) const;
    QString getSkinIdDefault() const;
    // The view to open at the target node when the hotspot on `source` is followed.
    ZqPanTiltFov calcTargetView(QSharedPointer<ZqPanoramaNode> source, QSharedPointer<ZqPanoramaNode> targetNode) const;

    QString skinId;
    QString title;
    QString description;
    QString url;
    QString safeUrl;
    QString target;
    HotspotLinkType linkType = HotspotLinkUrl;
    HotspotLinkSubType linkSubType = HotspotLinkSubUnknown;
    double targetPan = 0;
    double targetTilt = 0;
    double targetFov = 0;
    QList<QSharedPointer<ZqCustomPropValue>> customValues;

    // Transient: the widgets of the last tooltip made. Guarded, so that a late
    // network reply finds them gone.
    QPointer<QLabel> tooltipImageLabel;
    QNetworkAccessManager* networkManager = nullptr;
    QPointer<QWidget> tooltipPositionLabel;
    QPointer<QWidget> tooltipPositionValue;

public slots:
    void requestFinished(QNetworkReply* reply);
};
