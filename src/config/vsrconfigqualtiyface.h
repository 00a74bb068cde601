#pragma once

#include "zqconfignode.h"

// Image quality per cube face; 0 leaves the face at the item's quality.
class VsrConfigQualtiyFace : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(int front READ front WRITE setFront)
    Q_PROPERTY(int left READ left WRITE setLeft)
    Q_PROPERTY(int back READ back WRITE setBack)
    Q_PROPERTY(int right READ right WRITE setRight)
    Q_PROPERTY(int top READ top WRITE setTop)
    Q_PROPERTY(int bottom READ bottom WRITE setBottom)
public:
    explicit VsrConfigQualtiyFace(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    int front() { return readValueInteger("front", 0); }
    void setFront(int value) { writeValueInteger("front", value); }
    int left() { return readValueInteger("left", 0); }
    void setLeft(int value) { writeValueInteger("left", value); }
    int back() { return readValueInteger("back", 0); }
    void setBack(int value) { writeValueInteger("back", value); }
    int right() { return readValueInteger("right", 0); }
    void setRight(int value) { writeValueInteger("right", value); }
    int top() { return readValueInteger("top", 0); }
    void setTop(int value) { writeValueInteger("top", value); }
    int bottom() { return readValueInteger("bottom", 0); }
    void setBottom(int value) { writeValueInteger("bottom", value); }
};
