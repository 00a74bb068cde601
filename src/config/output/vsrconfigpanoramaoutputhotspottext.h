#pragma once

#include "zqconfignode.h"

#include <QColor>

// Text box shown over hotspots by the player.
class VsrConfigPanoramaOutputHotspotText : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(bool border READ border WRITE setBorder)
    Q_PROPERTY(bool background READ background WRITE setBackground)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
    Q_PROPERTY(bool continuousMovement READ continuousMovement WRITE setContinuousMovement)
    Q_PROPERTY(bool textWrap READ textWrap WRITE setTextWrap)
public:
    explicit VsrConfigPanoramaOutputHotspotText(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    bool enabled() { return readValueInteger("enabled", 1) != 0; }
    void setEnabled(bool value) { writeValueInteger("enabled", value ? 1 : 0); }
    bool autoSize() { return readValueInteger("auto", 0) != 0; }
    void setAutoSize(bool value) { writeValueInteger("auto", value ? 1 : 0); }
    int width() { return readValueInteger("width", 180); }
    void setWidth(int value) { writeValueInteger("width", value); }
    int height() { return readValueInteger("height", 20); }
    void setHeight(int value) { writeValueInteger("height", value); }
    bool border() { return readValueInteger("border", 1) != 0; }
    void setBorder(bool value) { writeValueInteger("border", value ? 1 : 0); }
    bool background() { return readValueInteger("background", 1) != 0; }
    void setBackground(bool value) { writeValueInteger("background", value ? 1 : 0); }
    QColor backgroundColor() { return readValueColor("backgroundcolor", QColor(Qt::white)); }
    void setBackgroundColor(const QColor& value) { writeValueColor("backgroundcolor", value); }
    QColor textColor() { return readValueColor("textcolor", QColor(Qt::black)); }
    void setTextColor(const QColor& value) { writeValueColor("textcolor", value); }
    QColor borderColor() { return readValueColor("bordercolor", QColor(Qt::black)); }
    void setBorderColor(const QColor& value) { writeValueColor("bordercolor", value); }
    int borderRadius() { return readValueInteger("borderradius", 1); }
    void setBorderRadius(int value) { writeValueInteger("borderradius", value); }
    bool continuousMovement() { return readValueInteger("continuousMovement", 1) != 0; }
    void setContinuousMovement(bool value) { writeValueInteger("continuousMovement", value ? 1 : 0); }
    bool textWrap() { return readValueInteger("textwrap", 1) != 0; }
    void setTextWrap(bool value) { writeValueInteger("textwrap", value ? 1 : 0); }
};
