#pragma once

#include "zqconfignode.h"
#include "config/animation/vsrconfigpanoramaanimationsequenceelement.h"

#include <QList>

// A second list of sequence steps that older projects carry; kept as read.
class VsrConfigPanoramaAnimationSequence : public ZqConfigNode
{
    Q_OBJECT
public:
    explicit VsrConfigPanoramaAnimationSequence(QDomNode node = QDomNode());
    ~VsrConfigPanoramaAnimationSequence() override;

    const QList<VsrConfigPanoramaAnimationSequenceElement*>& elements() const { return elementList; }

private:
    QList<VsrConfigPanoramaAnimationSequenceElement*> elementList;
};
