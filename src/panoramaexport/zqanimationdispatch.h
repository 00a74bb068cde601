#pragma once

#include <QSharedPointer>

#include "zqprogress.h"

class VsrConfigPanoramaOutputAnimation;
class VsrPanoramaProject;
class ZqDMAnimationSequence;

// The one place where the output runner hands a video animation item to the
// animation renderer: the whole sequence, first frame 0 to the last. Returns
// the renderer's result code.
int renderAnimationOutput(QSharedPointer<VsrPanoramaProject> project, QSharedPointer<ZqDMAnimationSequence> sequence,
                          VsrConfigPanoramaOutputAnimation* item, QSharedPointer<ZqProgress> progress);
