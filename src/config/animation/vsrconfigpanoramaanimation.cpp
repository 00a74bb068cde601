#include "config/animation/vsrconfigpanoramaanimation.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaAnimation::VsrConfigPanoramaAnimation(QDomNode node) : ZqConfigNode(node)
{
    sequenceNode = VsrConfig::makeChildNode<VsrConfigPanoramaAnimationSequence>(this, "sequence");
    VsrConfig::readChildNodes(this, QStringLiteral("sequenceelement"), elementList);
    VsrConfig::readChildNodes(this, QStringLiteral("clip"), clipList);
}

VsrConfigPanoramaAnimation::~VsrConfigPanoramaAnimation()
{
    delete sequenceNode;
    qDeleteAll(elementList);
    qDeleteAll(clipList);
}

VsrConfigPanoramaAnimationSequenceElement* VsrConfigPanoramaAnimation::addNewSequenceElement(
    const QString& nodeId, const QString& clipTitle, TransitionType transition)
{
    auto* element = VsrConfig::appendNewChild(this, QStringLiteral("sequenceelement"), elementList, this);
    element->setNodeId(nodeId);
    element->setClipTitle(clipTitle);
    element->setTransitionType(transition);
    return element;
}

QList<int> VsrConfigPanoramaAnimation::findSequenceElements(const QString& nodeId, const QString& clipTitle) const
{
    QList<int> positions;
    for (int i = 0; i < elementList.size(); ++i) {
        if (elementList.at(i)->nodeId() == nodeId && elementList.at(i)->clipTitle() == clipTitle)
            positions.append(i);
    }
    return positions;
}

void VsrConfigPanoramaAnimation::removeSequenceElement(VsrConfigPanoramaAnimationSequenceElement* element)
{
    VsrConfig::removeChild(this, elementList, element, this);
}

void VsrConfigPanoramaAnimation::removeAllSequenceElements()
{
    while (!elementList.isEmpty())
        removeSequenceElement(elementList.first());
}

void VsrConfigPanoramaAnimation::removeClip(VsrConfigPanoramaAnimationClip* clip)
{
    VsrConfig::removeChild(this, clipList, clip, this);
}

void VsrConfigPanoramaAnimation::removeAllClips()
{
    while (!clipList.isEmpty())
        removeClip(clipList.first());
}

void VsrConfigPanoramaAnimation::removeSequence()
{
    if (!sequenceNode)
        return;
    VsrConfig::removeElement(this, sequenceNode);
    delete sequenceNode;
    sequenceNode = nullptr;
}
