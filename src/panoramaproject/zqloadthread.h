#pragma once

#include <QSharedPointer>
#include <QThread>

class ZqLoadThreadWork;
class ZqPanoramaNode;

// One worker of a project's background loader: takes nodes from the head of
// the loader's queue and loads their images.
class ZqLoadThread : public QThread
{
    Q_OBJECT
public:
    explicit ZqLoadThread(QSharedPointer<ZqLoadThreadWork> work);

    // Written by this worker only, read by others, always under the loader's mutex.
    QSharedPointer<ZqPanoramaNode> currentNode;
    ZqLoadThreadWork* work = nullptr;
    bool autoReload = true;
    // The first worker of a loader also reloads nodes whose files changed.
    bool changeWatcher = false;

protected:
    void run() override;

private:
    // Keeps the loader alive while this worker may still run.
    QSharedPointer<ZqLoadThreadWork> keepWork;
};
