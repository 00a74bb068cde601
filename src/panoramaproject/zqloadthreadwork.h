#pragma once

#include <QElapsedTimer>
#include <QEnableSharedFromThis>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QWeakPointer>

#include <atomic>
#include <functional>

class VsrPanoramaProject;
class ZqLoadThread;
class ZqPanoramaNode;

// The background loader of one project: a queue of nodes waiting for their
// images and the worker threads that take nodes from its head. Lock order: the
// loader's mutex before a node's own mutex, so code holding a node's mutex
// never waits for this one.
class ZqLoadThreadWork : public QEnableSharedFromThis<ZqLoadThreadWork>
{
public:
    explicit ZqLoadThreadWork(QPointer<VsrPanoramaProject> project);
    virtual ~ZqLoadThreadWork();

    // Pre: called on the GUI thread. Post: one more worker runs at idle priority.
    void addWorker();
    // Pre: none (takes the mutex). A null node is ignored; a queued node is not
    // queued twice.
    void addNode(QSharedPointer<ZqPanoramaNode> node, bool toFront, bool unloadAfterLoading);
    bool removeNode(QSharedPointer<ZqPanoramaNode> node);
    void removeAllNodes();
    // Post: a queued node is at the head; with force an unqueued node that no
    // worker loads is put there. True when the node was queued before.
    bool jumpQueue(QSharedPointer<ZqPanoramaNode> node, bool force);
    bool queueContains(QSharedPointer<ZqPanoramaNode> node);
    bool isLoading(QSharedPointer<ZqPanoramaNode> node);
    bool unloadsAfterLoading(QSharedPointer<ZqPanoramaNode> node);
    // The queue as it stands, head first; nodes that are gone are left out.
    QList<QSharedPointer<ZqPanoramaNode>> queuedNodes();
    // Empties the queue and the unload set and cancels the loads running now;
    // the workers keep running.
    void stopNodeLoading();
    void cancel();
    // Post: the workers have ended (or the 10 s wait ran out) and are released.
    void stop();
    int workerCount() const { return int(workers.size()); }

    // Test hook: called by a worker in place of the node's own loading.
    std::function<void(QSharedPointer<ZqPanoramaNode>)> loadFunction;

private:
    friend class ZqLoadThread;
    // Pre: mutex held.
    bool loadingByWorker(ZqPanoramaNode* node, const ZqLoadThread* except) const;
    // Runs in the first worker only, without the mutex except where it says.
    void checkChangedFiles();

    QList<QWeakPointer<ZqPanoramaNode>> queue;
    QSet<ZqPanoramaNode*> unloadAfterLoading;
    QMutex mutex;
    std::atomic<bool> stopped{false};
    QList<ZqLoadThread*> workers;
    QPointer<VsrPanoramaProject> project;
    QList<QWeakPointer<ZqPanoramaNode>> changeCheckList;
    QElapsedTimer currentCheckTimer;
    QElapsedTimer checkListTimer;
};
