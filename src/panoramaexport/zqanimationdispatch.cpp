#include "panoramaexport/zqanimationdispatch.h"

#include "animationexport/zqanimationexport.h"

int renderAnimationOutput(QSharedPointer<VsrPanoramaProject> project, QSharedPointer<ZqDMAnimationSequence> sequence,
                          VsrConfigPanoramaOutputAnimation* item, QSharedPointer<ZqProgress> progress)
{
    // No parent widget: ffmpeg runs headless and its output goes to the log.
    ZqAnimationExport run(project, sequence, item);
    return run.renderAnimation(nullptr, progress, 0, -1, QString(), QString());
}
