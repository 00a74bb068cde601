#pragma once

#include "zqconfignode.h"

// Limits and start value of pan or tilt. The defaults depend on the element and
// are set by the owner, not stored.
class VsrConfigMinMaxDefault : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double start READ start WRITE setStart)
public:
    explicit VsrConfigMinMaxDefault(QDomNode node = QDomNode()) : ZqConfigNode(node) {}
    VsrConfigMinMaxDefault(QDomNode node, double start, double minimum, double maximum);

    void init(double start, double minimum, double maximum);

    double minimum() { return readValueFloat("min", defaultMinimum); }
    void setMinimum(double value) { writeValueFloat("min", value); }
    double maximum() { return readValueFloat("max", defaultMaximum); }
    void setMaximum(double value) { writeValueFloat("max", value); }
    double start() { return readValueFloat("start", defaultStart); }
    void setStart(double value) { writeValueFloat("start", value); }

private:
    double defaultStart = 0;
    double defaultMinimum = 0;
    double defaultMaximum = 0;
};
