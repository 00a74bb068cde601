#include "panoramaexport/zqanimationdispatch.h"

#include <QCoreApplication>
#include <QDebug>

int renderAnimationOutput(QSharedPointer<VsrPanoramaProject>, QSharedPointer<ZqDMAnimationSequence>,
                          VsrConfigPanoramaOutputAnimation*, QSharedPointer<ZqProgress> progress)
{
    const QString message =
        QCoreApplication::translate("Export", "Animation output is not available in this build.");
    if (progress)
        progress->reportError(message);
    else
        qWarning().noquote() << message;
    return animationOutputUnavailable;
}
