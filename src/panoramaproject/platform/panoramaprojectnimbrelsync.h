#pragma once

#include <QSharedPointer>

class VsrPanoramaProject;
class ZqPanoramaElement;
class ZqPanoramaNode;
class ZqProgress;

// The cloud synchronisation of one project. The cloud service is not reachable
// from this build: both requests end at once with an error on their progress.
class PanoramaProjectNimbrelSync
{
public:
    explicit PanoramaProjectNimbrelSync(VsrPanoramaProject* project);

    QSharedPointer<ZqProgress> downloadNodes();
    QSharedPointer<ZqProgress> startNotifications();

    // Edits of the local project sent to its hosted copy. Only point hotspots
    // are kept there among the elements; for other elements nothing is sent
    // and the progress is empty. deleteElement also clears the project's
    // active element when it is that element. `groups` are node JSON groups.
    QSharedPointer<ZqProgress> addElement(const QSharedPointer<ZqPanoramaElement>& element,
                                          const QSharedPointer<ZqPanoramaNode>& node);
    QSharedPointer<ZqProgress> updateElement(const QSharedPointer<ZqPanoramaElement>& element,
                                             const QSharedPointer<ZqPanoramaNode>& node);
    QSharedPointer<ZqProgress> deleteElement(const QSharedPointer<ZqPanoramaElement>& element,
                                             const QSharedPointer<ZqPanoramaNode>& node);
    QSharedPointer<ZqProgress> updateNode(const QSharedPointer<ZqPanoramaNode>& node, int groups);

    // Requests started since the object was made, for diagnostics.
    int requestCount() const { return requests; }

private:
    QSharedPointer<ZqProgress> unavailable();

    QSharedPointer<ZqProgress> sendElement(const QSharedPointer<ZqPanoramaElement>& element);

    VsrPanoramaProject* project = nullptr;
    int requests = 0;
};
