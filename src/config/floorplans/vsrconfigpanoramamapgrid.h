#pragma once

#include "zqconfignode.h"
#include "config/floorplans/vsrconfigpanoramamapgridanchor.h"

#include <QColor>

// Grid drawn over a map or floor plan.
class VsrConfigPanoramaMapGrid : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible WRITE setVisible)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(double angle READ angle WRITE setAngle)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit VsrConfigPanoramaMapGrid(QDomNode node = QDomNode());
    ~VsrConfigPanoramaMapGrid() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigPanoramaMapGridAnchor* anchor() const { return anchorNode; }

    bool visible() { return readValueInteger("visible", 0) != 0; }
    void setVisible(bool value) { writeValueInteger("visible", value ? 1 : 0); }
    double spacing() { return readValueFloat("spacing", 10); }
    void setSpacing(double value) { writeValueFloat("spacing", value); }
    double angle() { return readValueFloat("angle", 0); }
    void setAngle(double value) { writeValueFloat("angle", value); }
    QColor color() { return readValueColor("color", QColor(Qt::black)); }
    void setColor(const QColor& value) { writeValueColor("color", value); }

private:
    VsrConfigPanoramaMapGridAnchor* anchorNode = nullptr;
};
