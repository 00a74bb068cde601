#include "zqdmanimations.h"
#include "config/vsrconfigpanorama.h"
#include "config/animation/vsrconfigpanoramaanimation.h"
#include "config/animation/vsrconfigpanoramaanimationsequenceelement.h"

#include <QJsonArray>
#include <QJsonObject>

QJsonObject ZqDMSequenceElement::toJson() const
{
    return QJsonObject{{QStringLiteral("nodeId"), nodeId}, {QStringLiteral("pTitle"), pTitle}};
}

void ZqDMSequenceElement::fromJson(const QJsonObject& json)
{
    nodeId = json.value(QStringLiteral("nodeId")).toString();
    pTitle = json.value(QStringLiteral("pTitle")).toString();
}

QSharedPointer<ZqDMSequenceElement> ZqDMAnimationSequence::addNewSequenceElement()
{
    auto element = QSharedPointer<ZqDMSequenceElement>::create();
    sequenceElements.append(element);
    return element;
}

QSharedPointer<ZqDMSequenceElement> ZqDMAnimationSequence::addSequenceElement(const QString& nodeId, const QString& pTitle)
{
    auto element = addNewSequenceElement();
    element->nodeId = nodeId;
    element->pTitle = pTitle;
    return element;
}

QList<int> ZqDMAnimationSequence::findSequenceElements(const QString& nodeId, const QString& pTitle) const
{
    QList<int> positions;
    for (int i = 0; i < sequenceElements.size(); ++i) {
        if (sequenceElements.at(i)->nodeId == nodeId && sequenceElements.at(i)->pTitle == pTitle)
            positions.append(i);
    }
    return positions;
}

void ZqDMAnimationSequence::removeSequenceElement(const QSharedPointer<ZqDMSequenceElement>& element)
{
    sequenceElements.removeOne(element);
}

void ZqDMAnimationSequence::removeAllSequenceElements()
{
    sequenceElements.clear();
}

QJsonValue ZqDMAnimationSequence::toJson() const
{
    QJsonArray elements;
    for (const auto& element : sequenceElements)
        elements.append(element->toJson());
    return QJsonObject{{QStringLiteral("title"), title}, {QStringLiteral("sequenceElements"), elements}};
}

void ZqDMAnimationSequence::fromJson(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    title = object.value(QStringLiteral("title")).toString();
    sequenceElements.clear();
    const QJsonArray elements = object.value(QStringLiteral("sequenceElements")).toArray();
    for (const QJsonValue& entry : elements)
        addNewSequenceElement()->fromJson(entry.toObject());
}

QSharedPointer<ZqDMAnimationSequence> ZqDMAnimations::addNewAnimation(const QString& title)
{
    auto sequence = QSharedPointer<ZqDMAnimationSequence>::create();
    sequence->title = title;
    animations.append(sequence);
    return sequence;
}

QSharedPointer<ZqDMAnimationSequence> ZqDMAnimations::findAnimation(const QString& title)
{
    for (const auto& sequence : animations) {
        if (sequence->title == title)
            return sequence;
    }
    return addNewAnimation(title);
}

void ZqDMAnimations::removeAnimation(const QSharedPointer<ZqDMAnimationSequence>& sequence)
{
    animations.removeOne(sequence);
}

void ZqDMAnimations::removeAllAnimations()
{
    animations.clear();
}

QJsonValue ZqDMAnimations::toJson() const
{
    QJsonArray array;
    for (const auto& sequence : animations)
        array.append(sequence->toJson());
    return array;
}

void ZqDMAnimations::fromJson(const QJsonValue& json)
{
    animations.clear();
    const QJsonArray array = json.toArray();
    for (const QJsonValue& entry : array)
        addNewAnimation(QString())->fromJson(entry.toObject());
}

void ZqDMSequenceElement::setFromConfig(VsrConfigPanoramaAnimationSequenceElement* config)
{
    if (!config)
        return;
    nodeId = config->nodeId();
    pTitle = config->clipTitle();
}

void ZqDMAnimationSequence::setFromConfig(VsrConfigPanoramaAnimation* config)
{
    if (!config)
        return;
    title = config->title();
    sequenceElements.clear();
    for (VsrConfigPanoramaAnimationSequenceElement* node : config->sequenceElements())
        addNewSequenceElement()->setFromConfig(node);
}

void ZqDMAnimations::setFromConfig(VsrConfigPanorama* root)
{
    animations.clear();
    if (!root)
        return;
    for (VsrConfigPanoramaAnimation* node : root->animations())
        addNewAnimation(QString())->setFromConfig(node);
}
