#pragma once

#include <QPointer>
#include <QThread>

#include <atomic>

class GlPanoViewer;

// Brings swapped-out tiles the viewer wants back from the swap file, so the
// GUI thread never waits for the disk. It touches no GL.
class GlPanoLoadWorker : public QThread
{
    Q_OBJECT
public:
    explicit GlPanoLoadWorker(GlPanoViewer* viewer);

    // One pass over the six record sets; true when a tile was reloaded.
    bool loadPass();

    QPointer<GlPanoViewer> viewer;
    std::atomic<bool> stopRequested{false};

protected:
    void run() override;
};
