#pragma once

#include "zqdmsequenceelement.h"

#include <QJsonValue>
#include <QList>
#include <QSharedPointer>

class VsrConfigPanoramaAnimation;

// A named list of steps played one after the other.
class ZqDMAnimationSequence
{
public:
    QSharedPointer<ZqDMSequenceElement> addNewSequenceElement();
    QSharedPointer<ZqDMSequenceElement> addSequenceElement(const QString& nodeId, const QString& pTitle);
    // Positions of every step naming this node and clip title, exact comparison.
    QList<int> findSequenceElements(const QString& nodeId, const QString& pTitle) const;
    // By identity of the object, not by content.
    void removeSequenceElement(const QSharedPointer<ZqDMSequenceElement>& element);
    void removeAllSequenceElements();

    void setFromConfig(VsrConfigPanoramaAnimation* config);
    QJsonValue toJson() const;
    void fromJson(const QJsonValue& json);

    QString title;
    QList<QSharedPointer<ZqDMSequenceElement>> sequenceElements;
};
