#pragma once

#include "zqpanoramaelementhotspot.h"
#include "zqpantiltfov.h"

#include <QColor>

// A hotspot whose active area is a polygon of directions.
class ZqPanoramaElementPolyHotspot : public ZqPanoramaElementHotspot
{
    Q_OBJECT
public:
    ZqPanoramaElementPolyHotspot() = default;
    ZqPanoramaElementPolyHotspot(const ZqPanoramaElementPolyHotspot& other);
    // Vertices are rebuilt, never shared, and come back with a field of view of 70.
    ZqPanoramaElementPolyHotspot& operator=(const ZqPanoramaElementPolyHotspot& other);

    PanoramaElementType type() const override { return ElementTypePolyHotspot; }
    QSharedPointer<ZqPanoramaElement> cloneElement() const override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void elementToCfg(VsrConfigPanoramaHotspotItem* item) const;
    void cfgToElement(VsrConfigPanoramaHotspotItem* item);

    void addPolyPoint(double pan, double tilt);
    QString getPolyString() const;

    QList<QSharedPointer<ZqPanTiltFov>> vertices;
    bool useDefaultColor = true;
    QColor backgroundColor = QColor(0, 0, 255, 64);
    QColor borderColor = QColor(0, 0, 255, 255);
};
