#pragma once

#include "zqconfignode.h"

// Fly-in when a tour starts.
class VsrConfigPanoramaOutputFlyInTransition : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(float speed READ speed WRITE setSpeed)
public:
    explicit VsrConfigPanoramaOutputFlyInTransition(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    bool enabled() { return readValueInteger("enabled", 0) != 0; }
    void setEnabled(bool value) { writeValueInteger("enabled", value ? 1 : 0); }
    float speed() { return float(readValueFloat("speed", 2)); }
    void setSpeed(float value) { writeValueFloat("speed", value); }
};
