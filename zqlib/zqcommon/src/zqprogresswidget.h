#pragma once

#include "zqasyncprogress.h"
#include "zqprogress.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class QDialogButtonBox;
class QVBoxLayout;
class ZqProgressWidgetSub;
struct ZqProgressRowState;

// Shows one long operation and up to four levels of nested steps as rows of a
// label and a bar, with a Cancel button. The rows are handed out as progress
// objects; they may be called from worker threads, but only the GUI thread draws.
class ZqProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZqProgressWidget(QWidget* parent = nullptr, bool startHidden = false);
    ~ZqProgressWidget() override;

    // The row at the current index (level 0), or null past the last row.
    QSharedPointer<ZqProgress> getProgress();

    virtual void closeAllSubProgress(int level);
    virtual bool canceled();
    virtual void setCanceled(bool canceled);
    virtual bool collectErrors();
    virtual void setCollectErrors(bool collect);
    virtual void reportError(const QString& message);
    virtual bool showCollectedErrors();
    virtual void connectToAsync(QSharedPointer<ZqAsyncProgress> job, bool deleteWhenFinished);
    virtual void disableCancel();

    QStringList errors() const { return m_errors; }

public slots:
    void cancelPressed();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QVBoxLayout* m_layout = nullptr;
    bool m_shown = false;
    bool m_collectErrors = false;
    int m_currentIndex = 0;
    QStringList m_errors;
    QDialogButtonBox* m_buttonBox = nullptr;
    QList<QSharedPointer<ZqProgressWidgetSub>> m_rows;
    QSharedPointer<ZqProgressRowState> m_state;
};
