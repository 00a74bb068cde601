#pragma once

#include "zqconfignode.h"

// An extra set of single-resolution images; tile size 0 marks an empty item.
class VsrConfigPanoramaOutputHtmlCssResizeItem : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString cubeFileName READ cubeFileName WRITE setCubeFileName)
    Q_PROPERTY(int screenSize READ screenSize WRITE setScreenSize)
    Q_PROPERTY(int tileSize READ tileSize WRITE setTileSize)
    Q_PROPERTY(int quality READ quality WRITE setQuality)
public:
    explicit VsrConfigPanoramaOutputHtmlCssResizeItem(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString cubeFileName() { return readValueString("cubefilename", QStringLiteral("images/$n_o.jpg")); }
    void setCubeFileName(const QString& value) { writeValueString("cubefilename", value); }
    int screenSize() { return readValueInteger("screensize", 0); }
    void setScreenSize(int value) { writeValueInteger("screensize", value); }
    int tileSize() { return readValueInteger("tilesize", 0); }
    void setTileSize(int value) { writeValueInteger("tilesize", value); }
    int quality() { return readValueInteger("quality", 90); }
    void setQuality(int value) { writeValueInteger("quality", value); }
};
