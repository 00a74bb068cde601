#pragma once

#include "zqconfignode.h"
#include "config/animation/vsrconfigpanoramaanimationclip.h"
#include "config/animation/vsrconfigpanoramaanimationsequence.h"

#include <QList>

// An animation sequence: its steps, the older sequence list and nested clips.
class VsrConfigPanoramaAnimation : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
public:
    explicit VsrConfigPanoramaAnimation(QDomNode node = QDomNode());
    ~VsrConfigPanoramaAnimation() override;

    VsrConfigPanoramaAnimationSequence* sequence() const { return sequenceNode; }
    const QList<VsrConfigPanoramaAnimationSequenceElement*>& sequenceElements() const { return elementList; }
    const QList<VsrConfigPanoramaAnimationClip*>& clips() const { return clipList; }

    VsrConfigPanoramaAnimationSequenceElement* addNewSequenceElement(const QString& nodeId, const QString& clipTitle,
                                                                     TransitionType transition);
    // Positions of the steps with both texts equal, ascending.
    QList<int> findSequenceElements(const QString& nodeId, const QString& clipTitle) const;
    void removeSequenceElement(VsrConfigPanoramaAnimationSequenceElement* element);
    void removeAllSequenceElements();
    void removeClip(VsrConfigPanoramaAnimationClip* clip);
    void removeAllClips();
    void removeSequence();

    QString title() { return readValueString("title", QStringLiteral("Animation01")); }
    void setTitle(const QString& value) { writeValueString("title", value); }

private:
    VsrConfigPanoramaAnimationSequence* sequenceNode = nullptr;
    QList<VsrConfigPanoramaAnimationSequenceElement*> elementList;
    QList<VsrConfigPanoramaAnimationClip*> clipList;
};
