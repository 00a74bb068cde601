#pragma once

#include "zqpanoramaelementhotspot.h"

#include <QImage>
#include <qopengl.h>

// A hotspot at one direction of the panorama, or at a 3D place in a model
// node, optionally drawn with an image of its own.
class ZqPanoramaElementPointHotspot : public ZqPanoramaElementHotspot
{
    Q_OBJECT
public:
    ZqPanoramaElementPointHotspot();
    ZqPanoramaElementPointHotspot(const ZqPanoramaElementPointHotspot& other);
    ~ZqPanoramaElementPointHotspot() override;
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
    // The clip open in the animation editor has tracks for this hotspot.
    bool isAnimated(VsrPanoramaProject* project) const;
    double getPanCalculated(VsrPanoramaProject* project) const;
    double getTiltCalculated(VsrPanoramaProject* project) const;
    // Places an automatically placed hotspot, levelled like its node.
    bool updateAutoPlace(VsrPanoramaProject* project);

    // Sets the image and, with a project, its URL-safe output name; the
    // texture is made again on the next paint.
    void setCustomImage(const QString& fileName, VsrPanoramaProject* project);
    // The custom image as the texture takes it (mirrored vertically); null
    // when the file is missing or unreadable.
    QImage customImageForTexture(QSharedPointer<ZqPanoramaNode> node) const;
    // Needs the viewer's OpenGL context current; without one, or without the
    // file, the texture stays 0.
    void createCustomImageTexture(QSharedPointer<ZqPanoramaNode> node);
    void deleteCustomImageTexture();

    // Texture name in the viewer's context, 0 while there is none. A plain
    // name keeps the core library off Qt's OpenGL module.
    GLuint customImageTexture = 0;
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
