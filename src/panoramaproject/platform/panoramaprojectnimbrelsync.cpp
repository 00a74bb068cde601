#include "panoramaprojectnimbrelsync.h"

#include "zqprogress.h"

#include <QCoreApplication>

PanoramaProjectNimbrelSync::PanoramaProjectNimbrelSync(VsrPanoramaProject* project_)
    : project(project_)
{
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::downloadNodes()
{
    return unavailable();
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::startNotifications()
{
    return unavailable();
}

QSharedPointer<ZqProgress> PanoramaProjectNimbrelSync::unavailable() const
{
    auto progress = QSharedPointer<ZqProgress>::create();
    progress->reportError(QCoreApplication::translate("PanoramaProjectNimbrelSync",
                                                      "The cloud service is not available."));
    return progress;
}
