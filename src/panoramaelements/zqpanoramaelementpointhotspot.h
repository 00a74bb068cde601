#pragma once

#include "zqpanoramaelementhotspot.h"

// A hotspot at one direction of the panorama, or at a 3D place in a model
// node, optionally drawn with an image of its own.
class ZqPanoramaElementPointHotspot : public ZqPanoramaElementHotspot
{
    Q_OBJECT
public:
    ZqPanoramaElementPointHotspot() = default;
    ZqPanoramaElementPointHotspot(const ZqPanoramaElementPointHotspot& other);
    ZqPanoramaElementPointHotspot& operator=(const ZqPanoramaElementPointHotspot& other);

    PanoramaElementType type() const override { return ElementTypePointHotspot; }
    QSharedPointer<ZqPanoramaElement> cloneElement() const override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void elementToCfg(VsrConfigPanoramaHotspotItem* item) const;
    void cfgToElement(VsrConfigPanoramaHotspotItem* item);
    // Adds the position row, shown for automatically placed hotspots.
    QFrame* getTooltipWidget(QSharedPointer<VsrPanoramaProject> project) override;

    // Both ends of the link are nodes with GPS positions and the hotspot is
    // to be placed from them; the master node is never a target.
    bool isAutoPlaced(VsrPanoramaProject* project) const;
    double getPanCalculated(VsrPanoramaProject* project) const;
    double getTiltCalculated(VsrPanoramaProject* project) const;
    // Places an automatically placed hotspot, levelled like its node.
    bool updateAutoPlace(VsrPanoramaProject* project);

    double pan = 0;
    double tilt = 0;
    // Transient: the position an open clip animates the hotspot to.
    double animatedPan = 0;
    double animatedTilt = 0;
    bool autoPlace = false;
    QString customImage;
    QString urlSafeCustomImage;
    bool use3D = false;
    double fov = 10;
    qint32 width = 0;
    qint32 height = 0;
    double distance = 0;
    bool distanceAuto = true;
    ZqVector3d<double> position3D;
    ZqVector3d<double> orientation3D;
    double scale3D = 1;
};
