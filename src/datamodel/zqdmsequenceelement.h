#pragma once

#include <QJsonObject>
#include <QString>

class VsrConfigPanoramaAnimationSequenceElement;

// One step of an animation sequence: a node and the title of one of its clips.
class ZqDMSequenceElement
{
public:
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);
    void setFromConfig(VsrConfigPanoramaAnimationSequenceElement* config);

    QString nodeId;
    QString pTitle;
};
