#pragma once

#include "config/keywords/vsrelementmaps.h"
#include "zqpanoramaelementpoint.h"
#include "zqrect.h"

#include <QDateTime>
#include <QPointF>
#include <QRect>
#include <QSize>

class QPainter;
class VsrConfigPanoramaPatchItem;

// A rectangular view into the panorama that the node cuts out, has edited and
// lays back in; pan and tilt are its centre.
class ZqPanoramaElementPatch : public ZqPanoramaElementPoint
{
    Q_OBJECT
public:
    ZqPanoramaElementPatch() = default;
    ZqPanoramaElementPatch(const ZqPanoramaElementPatch& other);
    ZqPanoramaElementPatch& operator=(const ZqPanoramaElementPatch& other);

    PanoramaElementType type() const override { return ElementTypePatch; }
    QSharedPointer<ZqPanoramaElement> cloneElement() const override;
    QFrame* getTooltipWidget(QSharedPointer<VsrPanoramaProject> project) override;
    void transformToWorld(ZqVector3d<double>* point, double extent) override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void elementToCfg(VsrConfigPanoramaPatchItem* item) const;
    void cfgToElement(VsrConfigPanoramaPatchItem* item);

    // Replaces "$c" in the file name by a code of the patch's view.
    void expandFilename();
    QString patchSignature() const;
    QPointF transformToLocal(ZqVector3d<double> direction) const;
    // Unit coordinates (-1 to 1); NaN unless the mask is a rectangle.
    ZqRectF maskRect() const;
    // Pixels of an image of that size; null unless the mask is a rectangle.
    QRect maskRect(QSize size) const;
    void paintMask(QSize size, QPainter& painter) const;
    // Keyword followed by its parameters, "|"-separated.
    QString maskText() const;
    void setMaskText(const QString& text);

    double fov = 90;
    double roll = 0;
    double aspectRatio = 1;
    bool applyAfterLevelling = false;
    bool locked = false;
    qint32 quality = 90;
    QString fileName;
    qint32 blurIntensity = 10;
    PatchItemType itemType = PatchItemImage;
    PatchMaskType maskType = PatchMaskNone;
    double feather = 0.1;
    double circleSize = 1;
    double maskTop = 0.1;
    double maskBottom = 0.1;
    double maskLeft = 0.1;
    double maskRight = 0.1;
    QDateTime lastModified;
};
