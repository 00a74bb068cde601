#pragma once

#include "zqconfignode.h"

// A Bezier control point of a keyframe, in absolute time and value.
class VsrConfigPanoramaAnimationBezierHandle : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(double time READ time WRITE setTime)
    Q_PROPERTY(double value READ value WRITE setValue)
public:
    explicit VsrConfigPanoramaAnimationBezierHandle(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    double time() { return readValueFloat("time", 0); }
    void setTime(double value) { writeValueFloat("time", value); }
    double value() { return readValueFloat("value", 0); }
    void setValue(double value) { writeValueFloat("value", value); }
};
