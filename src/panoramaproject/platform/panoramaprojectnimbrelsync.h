#pragma once

#include <QSharedPointer>

class VsrPanoramaProject;
class ZqProgress;

// The cloud synchronisation of one project. The cloud service is not reachable
// from this build: both requests end at once with an error on their progress.
class PanoramaProjectNimbrelSync
{
public:
    explicit PanoramaProjectNimbrelSync(VsrPanoramaProject* project);

    QSharedPointer<ZqProgress> downloadNodes();
    QSharedPointer<ZqProgress> startNotifications();

private:
    QSharedPointer<ZqProgress> unavailable() const;

    VsrPanoramaProject* project = nullptr;
};
