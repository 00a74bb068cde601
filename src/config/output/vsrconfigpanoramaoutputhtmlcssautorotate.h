#pragma once

#include "zqconfignode.h"

// Auto-rotation of the tour player when the user is idle.
class VsrConfigPanoramaOutputHtmlCssAutorotate : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(double speed READ speed WRITE setSpeed)
    Q_PROPERTY(double delay READ delay WRITE setDelay)
    Q_PROPERTY(double nodeDelay READ nodeDelay WRITE setNodeDelay)
    Q_PROPERTY(bool nodeRandom READ nodeRandom WRITE setNodeRandom)
    Q_PROPERTY(QString nodeFilter READ nodeFilter WRITE setNodeFilter)
    Q_PROPERTY(double returnToHorizon READ returnToHorizon WRITE setReturnToHorizon)
    Q_PROPERTY(bool horizonFromDefView READ horizonFromDefView WRITE setHorizonFromDefView)
    Q_PROPERTY(bool afterLoaded READ afterLoaded WRITE setAfterLoaded)
    Q_PROPERTY(bool onlyInFocus READ onlyInFocus WRITE setOnlyInFocus)
    Q_PROPERTY(bool useAnimation READ useAnimation WRITE setUseAnimation)
    Q_PROPERTY(bool syncAnimWithVideo READ syncAnimWithVideo WRITE setSyncAnimWithVideo)
    Q_PROPERTY(QString animSequence READ animSequence WRITE setAnimSequence)
    Q_PROPERTY(bool clipsRandom READ clipsRandom WRITE setClipsRandom)
public:
    explicit VsrConfigPanoramaOutputHtmlCssAutorotate(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    bool enabled() { return readValueInteger("enabled", 0) != 0; }
    void setEnabled(bool value) { writeValueInteger("enabled", value ? 1 : 0); }
    double speed() { return readValueFloat("speed", double(0.1f)); }
    void setSpeed(double value) { writeValueFloat("speed", value); }
    double delay() { return readValueFloat("delay", 5.0); }
    void setDelay(double value) { writeValueFloat("delay", value); }
    double nodeDelay() { return readValueFloat("nodedelay", 0.0); }
    void setNodeDelay(double value) { writeValueFloat("nodedelay", value); }
    bool nodeRandom() { return readValueInteger("noderandom", 1) != 0; }
    void setNodeRandom(bool value) { writeValueInteger("noderandom", value ? 1 : 0); }
    QString nodeFilter() { return readValueString("nodefilter", QString()); }
    void setNodeFilter(const QString& value) { writeValueString("nodefilter", value); }
    double returnToHorizon() { return readValueFloat("returntohorizon", 0.0); }
    void setReturnToHorizon(double value) { writeValueFloat("returntohorizon", value); }
    bool horizonFromDefView() { return readValueInteger("horizonfromdefview", 0) != 0; }
    void setHorizonFromDefView(bool value) { writeValueInteger("horizonfromdefview", value ? 1 : 0); }
    bool afterLoaded() { return readValueInteger("afterloaded", 0) != 0; }
    void setAfterLoaded(bool value) { writeValueInteger("afterloaded", value ? 1 : 0); }
    bool onlyInFocus() { return readValueInteger("onlyinfocus", 0) != 0; }
    void setOnlyInFocus(bool value) { writeValueInteger("onlyinfocus", value ? 1 : 0); }
    bool useAnimation() { return readValueInteger("useAnimation", 0) != 0; }
    void setUseAnimation(bool value) { writeValueInteger("useAnimation", value ? 1 : 0); }
    bool syncAnimWithVideo() { return readValueInteger("syncanimwithvideo", 0) != 0; }
    void setSyncAnimWithVideo(bool value) { writeValueInteger("syncanimwithvideo", value ? 1 : 0); }
    QString animSequence() { return readValueString("animsequence", QStringLiteral("Animation01")); }
    void setAnimSequence(const QString& value) { writeValueString("animsequence", value); }
    bool clipsRandom() { return readValueInteger("clipsrandom", 0) != 0; }
    void setClipsRandom(bool value) { writeValueInteger("clipsrandom", value ? 1 : 0); }
};
