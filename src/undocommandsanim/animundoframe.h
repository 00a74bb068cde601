#pragma once

#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"

#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

// What an animation command finds again at each undo and redo: it keeps no
// node or clip between calls, only their names.
struct AnimTarget
{
    QSharedPointer<VsrPanoramaProject> project;
    ZqPanoramaNodeSPtr node;
    QSharedPointer<ZqPanoramaElementClip> clip;

    static AnimTarget find(const QWeakPointer<VsrPanoramaProject>& weak, const QString& nodeId,
                           const QString& clipTitle)
    {
        AnimTarget target;
        target.project = weak.toStrongRef();
        if (!target.project)
            return target;
        target.node = target.project->findNode(nodeId);
        if (target.node)
            target.clip = target.node->findAnimationClip(clipTitle);
        return target;
    }
};
