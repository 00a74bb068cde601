#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"

#include <QColor>

// The transition between nodes of a web output, also used between the clips of
// a rendered animation.
class VsrConfigPanoramaOutputTransition : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool zoomOutWait READ zoomOutWait WRITE setZoomOutWait)
    Q_PROPERTY(float zoomFov READ zoomFov WRITE setZoomFov)
    Q_PROPERTY(float zoomAfterInFov READ zoomAfterInFov WRITE setZoomAfterInFov)
    Q_PROPERTY(float zoomAfterOutFov READ zoomAfterOutFov WRITE setZoomAfterOutFov)
    Q_PROPERTY(float zoomSpeed READ zoomSpeed WRITE setZoomSpeed)
    Q_PROPERTY(float transitionTime READ transitionTime WRITE setTransitionTime)
    Q_PROPERTY(QColor transitionColor READ transitionColor WRITE setTransitionColor)
    Q_PROPERTY(int softEdge READ softEdge WRITE setSoftEdge)
    Q_PROPERTY(int transitionType READ transitionType WRITE setTransitionType)
    Q_PROPERTY(int zoomInEnabled READ zoomInEnabled WRITE setZoomInEnabled)
    Q_PROPERTY(int zoomOutEnabled READ zoomOutEnabled WRITE setZoomOutEnabled)
    Q_PROPERTY(int transitionDelay READ transitionDelay WRITE setTransitionDelay)
public:
    explicit VsrConfigPanoramaOutputTransition(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    // Field of view after the zoom of the change: that of the zoom-out or
    // zoom-in effect, 0 for the other effects.
    double transitionAfterFov()
    {
        switch (zoomOutEnabled()) {
        case TransitionEffectZoomOut:
            return readValueFloat("zoomafteroutfov", -1);
        case TransitionEffectZoomIn:
            return readValueFloat("zoomafterinfov", -1);
        default:
            return 0;
        }
    }

    bool enabled() { return readValueInteger("enabled", 1) != 0; }
    void setEnabled(bool value) { writeValueInteger("enabled", value ? 1 : 0); }
    bool zoomOutWait() { return readValueInteger("zoomoutwait", 1) != 0; }
    void setZoomOutWait(bool value) { writeValueInteger("zoomoutwait", value ? 1 : 0); }
    float zoomFov() { return float(readValueFloat("zoomfov", 20)); }
    void setZoomFov(float value) { writeValueFloat("zoomfov", value); }
    float zoomAfterInFov() { return float(readValueFloat("zoomafterinfov", -1)); }
    void setZoomAfterInFov(float value) { writeValueFloat("zoomafterinfov", value); }
    float zoomAfterOutFov() { return float(readValueFloat("zoomafteroutfov", -1)); }
    void setZoomAfterOutFov(float value) { writeValueFloat("zoomafteroutfov", value); }
    float zoomSpeed() { return float(readValueFloat("zoomspeed", 2)); }
    void setZoomSpeed(float value) { writeValueFloat("zoomspeed", value); }
    float transitionTime() { return float(readValueFloat("transitiontime", 1)); }
    void setTransitionTime(float value) { writeValueFloat("transitiontime", value); }
    QColor transitionColor() { return readValueColor("transitioncolor", QColor(Qt::black)); }
    void setTransitionColor(const QColor& value) { writeValueColor("transitioncolor", value); }
    int softEdge() { return readValueInteger("softedge", 0); }
    void setSoftEdge(int value) { writeValueInteger("softedge", value); }
    TransitionType transitionType() { return vsrValue(transitionTypeMap, readValueByteArray("transitiontype", "crossdissolve"), TransitionCrossDissolve); }
    void setTransitionType(int value) { writeValueByteArray("transitiontype", vsrKeyword(transitionTypeMap, TransitionType(value))); }
    TransitionEffects zoomInEnabled() { return vsrValue(transitionEffectsMap, readValueByteArray("zoominenabled", "0"), TransitionEffectNone); }
    void setZoomInEnabled(int value) { writeValueByteArray("zoominenabled", vsrKeyword(transitionEffectsMap, TransitionEffects(value))); }
    TransitionEffects zoomOutEnabled() { return vsrValue(transitionEffectsMap, readValueByteArray("zoomoutenabled", "0"), TransitionEffectNone); }
    void setZoomOutEnabled(int value) { writeValueByteArray("zoomoutenabled", vsrKeyword(transitionEffectsMap, TransitionEffects(value))); }
    TransitionDelay transitionDelay() { return vsrValue(transitionDelayMap, readValueByteArray("transitiondelay", ""), TransitionDelayNone); }
    void setTransitionDelay(int value) { writeValueByteArray("transitiondelay", vsrKeyword(transitionDelayMap, TransitionDelay(value))); }
};
