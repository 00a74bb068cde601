#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"

// One step of an animation sequence: a clip of a node and the transition into it.
class VsrConfigPanoramaAnimationSequenceElement : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString nodeId READ nodeId WRITE setNodeId)
    Q_PROPERTY(QString clipTitle READ clipTitle WRITE setClipTitle)
    Q_PROPERTY(int transitionType READ transitionType WRITE setTransitionType)
public:
    explicit VsrConfigPanoramaAnimationSequenceElement(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString nodeId() { return readValueString("nodeid", QString()); }
    void setNodeId(const QString& value) { writeValueString("nodeid", value); }
    QString clipTitle() { return readValueString("cliptitle", QString()); }
    void setClipTitle(const QString& value) { writeValueString("cliptitle", value); }
    TransitionType transitionType() { return vsrValue(transitionTypeMap, readValueByteArray("transitiontype", ""), TransitionCut); }
    void setTransitionType(int value) { writeValueByteArray("transitiontype", vsrKeyword(transitionTypeMap, TransitionType(value))); }
};
