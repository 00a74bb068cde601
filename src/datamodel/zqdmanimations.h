#pragma once

#include "zqdmanimationsequence.h"

#include <QJsonValue>
#include <QList>
#include <QSharedPointer>

class VsrConfigPanorama;

// The animation sequences of a project, in order of creation or of the file.
class ZqDMAnimations
{
public:
    QSharedPointer<ZqDMAnimationSequence> addNewAnimation(const QString& title);
    // The first sequence of that title; one is added when there is none.
    QSharedPointer<ZqDMAnimationSequence> findAnimation(const QString& title);
    void removeAnimation(const QSharedPointer<ZqDMAnimationSequence>& sequence);
    void removeAllAnimations();

    void setFromConfig(VsrConfigPanorama* root);
    QJsonValue toJson() const;
    // Replaces the list, also when the value is no array.
    void fromJson(const QJsonValue& json);

    QList<QSharedPointer<ZqDMAnimationSequence>> animations;
};
