#pragma once

#include "zqprogress.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QVariant>

// Handle of an asynchronous job: signals its progress and its single end, and
// carries the job's result or error. Held by QSharedPointer.
class ZqAsyncProgress : public ZqProgress
{
    Q_OBJECT
public:
    ZqAsyncProgress();
    ~ZqAsyncProgress() override;

    void setLabel(const QString& label) override;
    void setValue(int value) override;
    virtual void copyResult(ZqAsyncProgress* other);

    // -1 keeps the value or the maximum as they are.
    void emitProgress(int value, int maximum);
    // Ends the job; only the first call has an effect.
    void emitFinished(bool ok);

    bool isFinished() const { return finishedEmitted; }
    bool isSuccess() const { return success; }

    QJsonDocument returnJson() const;
    QJsonDocument errorJson() const;

    // Filled by the code that runs the job.
    bool ignoreClientErrors = false;
    QByteArray errorData;
    QString errorText;
    QVariant result;
    int statusCode = 0;

signals:
    void progress(int value, int maximum);
    void labelChanged(const QString& label);
    void beforeFinished(bool success);
    void finished(bool success);

public slots:
    void disconnectAll();
    void disconnectAllDev();

protected:
    bool disconnected = false;
    bool finishedEmitted = false;
    bool success = false;
    QPointer<ZqAsyncProgress> selfGuard;
};

using ZqAsyncProgressPtr = QSharedPointer<ZqAsyncProgress>;

// Joins several jobs; `finished` is emitted when the last pending one has ended.
class ZqAsyncProgressSync : public QObject
{
    Q_OBJECT
public:
    ZqAsyncProgressSync() = default;

    void addAsyncProgress(QSharedPointer<ZqAsyncProgress> job);

signals:
    void finished(bool success);

public slots:
    void subFinished(bool ok);

private:
    QMutex mutex;
    QList<ZqAsyncProgress*> jobs;
    bool success = true;
    bool done = false;
};

// A job that only waits for a given time; cancelling it ends it with failure.
// Needs a running event loop in the thread that creates it.
class ZqAsyncProgressTimer : public ZqAsyncProgress
{
    Q_OBJECT
public:
    explicit ZqAsyncProgressTimer(int milliseconds);

    // The job keeps itself alive until it ends, even when the caller lets go.
    static QSharedPointer<ZqAsyncProgressTimer> get(int milliseconds, const QString& label = QString());
    void setBlocker(const QSharedPointer<ZqAsyncProgress>& other);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int duration = 0;
    QDateTime startTime;
    QSharedPointer<ZqAsyncProgress> blocker;
};
