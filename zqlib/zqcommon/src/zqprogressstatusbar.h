#pragma once

#include "zqprogressrow.h"

#include <QElapsedTimer>

// A single progress object whose bar and label the owner places in its status
// bar. The owner redraws it by calling updateUI from a timer.
class ZqProgressStatusBar : public ZqProgressRow
{
    Q_OBJECT
public:
    ZqProgressStatusBar();
    ~ZqProgressStatusBar() override;

    void setMaximum(int maximum) override;
    void setValue(int value) override;
    using ZqProgressRow::start;
    void start() override;
    // Sets the event flag and the visible flag only; shows nothing.
    virtual void start(bool processEvents);
    void stop() override;
    QSharedPointer<ZqProgress> getSubProgress() override;

public slots:
    void updateUI();

private:
    QElapsedTimer eventTimer;
};
