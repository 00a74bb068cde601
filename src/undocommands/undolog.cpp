#include "undolog.h"

#include "panoramanode/zqpanoramanode.h"

namespace UndoCommandTools {

QSharedPointer<ZqPanoramaNode> findNode(const QSharedPointer<VsrPanoramaProject>& project, const QString& id)
{
    return project ? project->findNode(id) : QSharedPointer<ZqPanoramaNode>();
}

bool forwardToCloud(const QSharedPointer<VsrPanoramaProject>& project)
{
    return project && project->useNimbrelSource();
}

} // namespace UndoCommandTools
