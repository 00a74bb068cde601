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

// The error handling of the progress windows: each error is shown at once or,
// while collecting, kept and shown as one list at the end.
class ZqProgressErrors
{
public:
    explicit ZqProgressErrors(QWidget* window) : m_window(window) {}
    virtual ~ZqProgressErrors() = default;
    ZqProgressErrors(const ZqProgressErrors&) = delete;
    ZqProgressErrors& operator=(const ZqProgressErrors&) = delete;

    virtual bool collectErrors();
    virtual void setCollectErrors(bool collect);
    virtual void reportError(const QString& message);
    virtual bool showCollectedErrors();

    QStringList errors() const { return m_errors; }

private:
    QWidget* m_window;
    bool m_collectErrors = false;
    QStringList m_errors;
};

// Shows one long operation and up to four levels of nested steps as rows of a
// label and a bar, with a Cancel button. The rows are handed out as progress
// objects; they may be called from worker threads, but only the GUI thread draws.
class ZqProgressWidget : public QWidget, public ZqProgressErrors
{
    Q_OBJECT
public:
    explicit ZqProgressWidget(QWidget* parent = nullptr, bool startHidden = false);
    ~ZqProgressWidget() override;

    // The row at the current index (level 0), or null past the last row.
    QSharedPointer<ZqProgress> getProgress();
    // Callers that hold several rows at once move on after taking one.
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }

    virtual void closeAllSubProgress(int level);
    virtual bool canceled();
    virtual void setCanceled(bool canceled);
    virtual void connectToAsync(QSharedPointer<ZqAsyncProgress> job, bool deleteWhenFinished);
    virtual void disableCancel();

public slots:
    void cancelPressed();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QVBoxLayout* m_layout = nullptr;
    bool m_shown = false;
    int m_currentIndex = 0;
    QDialogButtonBox* m_buttonBox = nullptr;
    QList<QSharedPointer<ZqProgressWidgetSub>> m_rows;
    QSharedPointer<ZqProgressRowState> m_state;
};
