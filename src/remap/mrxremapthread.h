#pragma once

#include <QThread>

#include <atomic>

class MrxRemap;

// One worker of a remap run. It holds a reference on the engine and destroys
// the engine when it drops the last one; callers that own the engine take a
// reference of their own first (MrxRemap::incThread).
class MrxRemapThread : public QThread
{
    Q_OBJECT
public:
    explicit MrxRemapThread(MrxRemap* remap);

    std::atomic<bool> running{true};

protected:
    void run() override;

private:
    MrxRemap* remap;
};
