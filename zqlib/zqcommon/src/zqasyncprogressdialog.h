#pragma once

#include "zqasyncprogress.h"
#include "zqprogresswidget.h"

#include <QDialog>
#include <QList>
#include <QWeakPointer>

class QLabel;
class QProgressBar;
class QVBoxLayout;
class ZqAsyncProgressDialogSub;

// Follows several asynchronous jobs at once: the main bar counts the jobs that
// have ended, one row shows each running job (at most eight), and Cancel is
// passed on to every running job. A top-level window without parent.
class ZqAsyncProgressDialog : public QDialog, public ZqProgressErrors
{
    Q_OBJECT
public:
    explicit ZqAsyncProgressDialog(QWidget* parent = nullptr);
    ~ZqAsyncProgressDialog() override;

    virtual bool canceled();
    virtual void setCanceled(bool canceled);
    virtual int mainMaximum();
    virtual void setMainMaximum(int maximum);
    virtual void setMainLabel(const QString& label);
    virtual int mainValue() const;
    virtual void setMainValue(int value);
    virtual void addAsyncProgress(QWeakPointer<ZqAsyncProgress> job);

    // Creates a job row below the main bar.
    void addNewSubElement();

    // The job rows made so far, for the owner's inspection.
    int rowCount() const { return int(subs.size()); }
    int visibleRowCount() const;

public slots:
    void cancelPressed();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QVBoxLayout* subLayout = nullptr;
    bool m_canceled = false;
    int m_mainMaximum = 0;
    int m_mainValue = 0;
    QProgressBar* mainBar = nullptr;
    QLabel* mainLabel = nullptr;
    QList<ZqAsyncProgressDialogSub*> subs;
    QList<QWeakPointer<ZqAsyncProgress>> jobs;
};
