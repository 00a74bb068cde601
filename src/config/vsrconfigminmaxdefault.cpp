#include "config/vsrconfigminmaxdefault.h"

VsrConfigMinMaxDefault::VsrConfigMinMaxDefault(QDomNode node, double start, double minimum, double maximum)
    : ZqConfigNode(node)
{
    init(start, minimum, maximum);
}

void VsrConfigMinMaxDefault::init(double start, double minimum, double maximum)
{
    defaultStart = start;
    defaultMinimum = minimum;
    defaultMaximum = maximum;
}
