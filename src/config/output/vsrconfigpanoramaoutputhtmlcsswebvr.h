#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"

// VR mode of an HTML5 tour.
class VsrConfigPanoramaOutputHtmlCssWebVR : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool toggleSkinButton READ toggleSkinButton WRITE setToggleSkinButton)
    Q_PROPERTY(int skinButtonPosition READ skinButtonPosition WRITE setSkinButtonPosition)
    Q_PROPERTY(int defaultHsScale READ defaultHsScale WRITE setDefaultHsScale)
    Q_PROPERTY(int handTracking READ handTracking WRITE setHandTracking)
public:
    explicit VsrConfigPanoramaOutputHtmlCssWebVR(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    bool enabled() { return readValueInteger("enabled", 0) != 0; }
    void setEnabled(bool value) { writeValueInteger("enabled", value ? 1 : 0); }
    bool toggleSkinButton() { return readValueInteger("toggleskinbutton", 1) != 0; }
    void setToggleSkinButton(bool value) { writeValueInteger("toggleskinbutton", value ? 1 : 0); }
    int skinButtonPosition() { return readValueInteger("skinbuttonposition", 0); }
    void setSkinButtonPosition(int value) { writeValueInteger("skinbuttonposition", value); }
    int defaultHsScale() { return readValueInteger("defaulthsscale", 100); }
    void setDefaultHsScale(int value) { writeValueInteger("defaulthsscale", value); }
    VrHandTracking handTracking() { return vsrValue(vrHandTrackingMap, readValueByteArray("handtracking", "realistic"), VrHandTrackingRealistic); }
    void setHandTracking(int value) { writeValueByteArray("handtracking", vsrKeyword(vrHandTrackingMap, VrHandTracking(value))); }
};
