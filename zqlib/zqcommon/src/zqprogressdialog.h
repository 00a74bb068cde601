#pragma once

#include "zqasyncprogress.h"
#include "zqprogress.h"

#include <QDialog>
#include <QPointer>

class ZqProgressWidget;

// A window holding one progress widget; it shows itself when made. Cancel sets
// the flag the operation polls and leaves the window open.
class ZqProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZqProgressDialog(QWidget* parent = nullptr);

    // Null once the widget no longer exists.
    QSharedPointer<ZqProgress> getProgress();
    ZqProgressWidget* progressWidget() const { return m_progressWidget; }

    virtual void connectToAsync(QSharedPointer<ZqAsyncProgress> job, bool deleteWhenFinished);
    virtual void disableCancel();
    virtual bool collectErrors();
    virtual void setCollectErrors(bool collect);
    virtual bool showCollectedErrors();

private:
    QPointer<ZqProgressWidget> m_progressWidget;
};
