#pragma once

#include <QColor>
#include <QJsonObject>
#include <QPointF>

class VsrConfigPanoramaMapGrid;

// A grid drawn over a web map or a floor plan; a plain value.
class ZqProjectMapGrid
{
public:
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);
    // Both do nothing without a node or without its anchor child.
    void setFromConfig(VsrConfigPanoramaMapGrid* config);
    void setToConfig(VsrConfigPanoramaMapGrid* config) const;

    bool visible = false;
    double spacing = 1.0;
    double angle = 0;
    QColor color;
    QPointF anchor;
};
