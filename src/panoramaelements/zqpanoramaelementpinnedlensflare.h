#pragma once

#include "config/keywords/vsrelementmaps.h"
#include "zqpanoramaelementpinned.h"

#include <QColor>

class VsrConfigPanoramaLensflareItem;

// A lens flare pinned at a direction of the panorama, typically the sun.
class ZqPanoramaElementPinnedLensflare : public ZqPanoramaElementPinned
{
    Q_OBJECT
public:
    ZqPanoramaElementPinnedLensflare() = default;
    ZqPanoramaElementPinnedLensflare(const ZqPanoramaElementPinnedLensflare& other);
    ZqPanoramaElementPinnedLensflare& operator=(const ZqPanoramaElementPinnedLensflare& other);

    PanoramaElementType type() const override { return ElementTypeLensflare; }
    QSharedPointer<ZqPanoramaElement> cloneElement() const override;
    QFrame* getTooltipWidget(QSharedPointer<VsrPanoramaProject> project) override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void elementToCfg(VsrConfigPanoramaLensflareItem* item) const;
    void cfgToElement(VsrConfigPanoramaLensflareItem* item);

    int alpha = 80;
    int blinding = 50;
    QColor color = QColor(Qt::white);
    LensflareType lensflareType = LensflareSimple;
};
