#pragma once

#include "zqconfignode.h"

// How sounds change with the node.
class VsrConfigPanoramaOutputSoundsTransition : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(float transitionTime READ transitionTime WRITE setTransitionTime)
    Q_PROPERTY(bool crossFade READ crossFade WRITE setCrossFade)
public:
    explicit VsrConfigPanoramaOutputSoundsTransition(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    bool enabled() { return readValueInteger("enabled", 0) != 0; }
    void setEnabled(bool value) { writeValueInteger("enabled", value ? 1 : 0); }
    float transitionTime() { return float(readValueFloat("transitiontime", 2)); }
    void setTransitionTime(float value) { writeValueFloat("transitiontime", value); }
    bool crossFade() { return readValueInteger("crossfade", 0) != 0; }
    void setCrossFade(bool value) { writeValueInteger("crossfade", value ? 1 : 0); }
};
