#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"

#include <QColor>

// How the player draws polygon hotspots.
class VsrConfigPanoramaOutputHotspotStyle : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int viewMode READ viewMode WRITE setViewMode)
    Q_PROPERTY(bool handCursor READ handCursor WRITE setHandCursor)
public:
    explicit VsrConfigPanoramaOutputHotspotStyle(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QColor backgroundColor() { return readValueColor("backgroundcolor", QColor(0, 0, 255, 64)); }
    void setBackgroundColor(const QColor& value) { writeValueColor("backgroundcolor", value); }
    QColor borderColor() { return readValueColor("bordercolor", QColor(0, 0, 255)); }
    void setBorderColor(const QColor& value) { writeValueColor("bordercolor", value); }
    PolygonViewMode viewMode() { return vsrValue(polygonModeMap, readValueByteArray("viewmode", "hidden"), PolygonViewHidden); }
    void setViewMode(int value) { writeValueByteArray("viewmode", vsrKeyword(polygonModeMap, PolygonViewMode(value))); }
    bool handCursor() { return readValueInteger("handcursor", 1) != 0; }
    void setHandCursor(bool value) { writeValueInteger("handcursor", value ? 1 : 0); }
};
