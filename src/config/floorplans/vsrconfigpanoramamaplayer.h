#pragma once

#include "zqconfignode.h"

// One layer of a multi-layer web map.
class VsrConfigPanoramaMapLayer : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString templateOrStyle READ templateOrStyle WRITE setTemplateOrStyle)
    Q_PROPERTY(int maxZoom READ maxZoom WRITE setMaxZoom)
public:
    explicit VsrConfigPanoramaMapLayer(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString name() { return readValueString("name", QString()); }
    void setName(const QString& value) { writeValueString("name", value); }
    QString templateOrStyle() { return readValueString("templateorstyle", QString()); }
    void setTemplateOrStyle(const QString& value) { writeValueString("templateorstyle", value); }
    int maxZoom() { return readValueInteger("maxzoom", 18); }
    void setMaxZoom(int value) { writeValueInteger("maxzoom", value); }
};
