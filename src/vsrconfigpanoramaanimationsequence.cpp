#include "vsrconfigpanoramaanimationsequence.h"

#include "vsrconfighelpers.h"

VsrConfigPanoramaAnimationSequence::VsrConfigPanoramaAnimationSequence(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("element"), elementList);
}

VsrConfigPanoramaAnimationSequence::~VsrConfigPanoramaAnimationSequence()
{
    qDeleteAll(elementList);
}
