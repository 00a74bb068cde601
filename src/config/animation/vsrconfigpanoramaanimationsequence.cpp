#include "config/animation/vsrconfigpanoramaanimationsequence.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaAnimationSequence::VsrConfigPanoramaAnimationSequence(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("element"), elementList);
}

VsrConfigPanoramaAnimationSequence::~VsrConfigPanoramaAnimationSequence()
{
    qDeleteAll(elementList);
}
