#pragma once

#include "zqconfignode.h"

// One multiresolution level of a web output; width 0 marks an empty level.
class VsrConfigPanoramaOutputLevelTile : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(bool loadStart READ loadStart WRITE setLoadStart)
    Q_PROPERTY(bool decodeStart READ decodeStart WRITE setDecodeStart)
    Q_PROPERTY(bool embed READ embed WRITE setEmbed)
public:
    explicit VsrConfigPanoramaOutputLevelTile(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    int width() { return readValueInteger("width", 0); }
    void setWidth(int value) { writeValueInteger("width", value); }
    bool loadStart() { return readValueInteger("loadstart", 0) != 0; }
    void setLoadStart(bool value) { writeValueInteger("loadstart", value ? 1 : 0); }
    bool decodeStart() { return readValueInteger("decodestart", 0) != 0; }
    void setDecodeStart(bool value) { writeValueInteger("decodestart", value ? 1 : 0); }
    bool embed() { return readValueInteger("embed", 0) != 0; }
    void setEmbed(bool value) { writeValueInteger("embed", value ? 1 : 0); }
};
