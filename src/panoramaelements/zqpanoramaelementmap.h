#pragma once

#include "config/keywords/vsrelementmaps.h"
#include "zqpanoramaelement.h"

class VsrConfigPanoramaFloorplanItem;

// Stands for one map or floor plan of the project among a node's elements.
class ZqPanoramaElementMap : public ZqPanoramaElement
{
    Q_OBJECT
public:
    ZqPanoramaElementMap() = default;
    ZqPanoramaElementMap(const ZqPanoramaElementMap& other);
    ZqPanoramaElementMap& operator=(const ZqPanoramaElementMap& other);

    PanoramaElementType type() const override { return ElementTypeMap; }
    // Map elements are not cloned: null.
    QSharedPointer<ZqPanoramaElement> cloneElement() const override { return {}; }
    QFrame* getTooltipWidget(QSharedPointer<VsrPanoramaProject> project) override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void cfgToElement(VsrConfigPanoramaFloorplanItem* item);

    QString title;
    FloorplanItemType mapType = FloorplanItemWeb;
    QString fileName;
};
