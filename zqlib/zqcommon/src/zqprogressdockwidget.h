#pragma once

#include "zqprogress.h"

#include <QDockWidget>
#include <QList>
#include <QSharedPointer>

class ZqProgressDockWidgetSub;
struct ZqProgressRowState;

// A dock with five nested progress rows and a Cancel button, redrawn only by
// its 50 ms timer; rows may be called from any thread.
class ZqProgressDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit ZqProgressDockWidget(QWidget* parent = nullptr);
    ~ZqProgressDockWidget() override;

    // The row at the current index (level 0), or null past the last row.
    QSharedPointer<ZqProgress> getProgress();

    virtual bool canceled();
    virtual void setCanceled(bool canceled);
    // Shown at once in a modal box; the dock collects nothing.
    virtual void reportError(const QString& message);

public slots:
    void cancelPressed();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool m_shown = false;
    int m_currentIndex = 0;
    QList<QSharedPointer<ZqProgressDockWidgetSub>> m_rows;
    QSharedPointer<ZqProgressRowState> m_state;
};
