#include "zqasyncprogress.h"

#include "zqsystemtools.h"

#include <QDebug>
#include <QTimer>
#include <QTimerEvent>

ZqAsyncProgress::ZqAsyncProgress() : selfGuard(this)
{
    connect(this, &ZqAsyncProgress::finished, this, &ZqAsyncProgress::disconnectAll);
}

ZqAsyncProgress::~ZqAsyncProgress()
{
    // Everyone waiting on the job hears of its end exactly once, whatever happens.
    if (!finishedEmitted) {
        success = false;
        emit beforeFinished(false);
        finishedEmitted = true;
        emit finished(false);
        qDebug() << "NO FINISHED SUBMITTED!!!!";
    }
}

void ZqAsyncProgress::setLabel(const QString& label)
{
    if (label == this->label())
        return;
    ZqProgress::setLabel(label);
    emit labelChanged(label);
}

void ZqAsyncProgress::setValue(int value)
{
    if (value == this->value())
        return;
    ZqProgress::setValue(value);
    emit progress(value, maximum());
}

void ZqAsyncProgress::copyResult(ZqAsyncProgress* other)
{
    if (!other)
        return;
    result = other->result;
    statusCode = other->statusCode;
    errorData = other->errorData;
    errorText = other->errorText;
}

void ZqAsyncProgress::emitProgress(int value, int maximum)
{
    if (value == -1)
        value = this->value();
    else
        setValue(value);
    if (maximum == -1)
        maximum = this->maximum();
    else
        setMaximum(maximum);
    emit progress(value, maximum);
}

void ZqAsyncProgress::emitFinished(bool ok)
{
    if (finishedEmitted)
        return;
    success = ok;
    emit beforeFinished(ok);
    finishedEmitted = true;
    emit finished(ok);
}

QJsonDocument ZqAsyncProgress::returnJson() const
{
    return QJsonDocument::fromJson(result.toByteArray());
}

QJsonDocument ZqAsyncProgress::errorJson() const
{
    return QJsonDocument::fromJson(errorData);
}

void ZqAsyncProgress::disconnectAll() {}

void ZqAsyncProgress::disconnectAllDev()
{
    if (!selfGuard || disconnected)
        return;
    disconnected = true;
    disconnect();
}

void ZqAsyncProgressSync::addAsyncProgress(QSharedPointer<ZqAsyncProgress> job)
{
    if (!job)
        return;
    bool emitNow = false;
    bool ok = true;
    {
        QMutexLocker lock(&mutex);
        if (!job->isFinished()) {
            done = false;
            jobs.append(job.data());
            connect(job.data(), &ZqAsyncProgress::finished, this, &ZqAsyncProgressSync::subFinished);
            return;
        }
        if (!job->isSuccess())
            success = false;
        if (jobs.isEmpty()) {
            done = true;
            emitNow = true;
            ok = success;
        }
    }
    if (emitNow)
        emit finished(ok);
}

void ZqAsyncProgressSync::subFinished(bool ok)
{
    bool emitNow = false;
    bool result = true;
    {
        QMutexLocker lock(&mutex);
        if (!ok)
            success = false;
        auto* job = qobject_cast<ZqAsyncProgress*>(sender());
        if (!job)
            return;
        jobs.removeOne(job);
        if (jobs.isEmpty()) {
            done = true;
            emitNow = true;
            result = success;
        }
    }
    if (emitNow)
        emit finished(result);
}

ZqAsyncProgressTimer::ZqAsyncProgressTimer(int milliseconds)
    : duration(milliseconds), startTime(QDateTime::currentDateTime())
{
    startTimer(50, Qt::CoarseTimer);
    setMaximum(milliseconds);
}

QSharedPointer<ZqAsyncProgressTimer> ZqAsyncProgressTimer::get(int milliseconds, const QString& label)
{
    QSharedPointer<ZqAsyncProgressTimer> job(new ZqAsyncProgressTimer(milliseconds));
    job->setBlocker(job);
    if (!label.isEmpty())
        job->setLabel(label);
    return job;
}

void ZqAsyncProgressTimer::setBlocker(const QSharedPointer<ZqAsyncProgress>& other)
{
    blocker = other;
}

void ZqAsyncProgressTimer::timerEvent(QTimerEvent* event)
{
    Q_UNUSED(event);
    if (finishedEmitted)
        return;
    const qint64 elapsed = startTime.msecsTo(QDateTime::currentDateTime());
    if (elapsed < duration && !canceled()) {
        setValue(int(elapsed));
        return;
    }
    emitFinished(!canceled());
    // Dropping the self-reference may destroy this object, which must not happen
    // inside its own event handler: release it from the event loop instead.
    if (blocker) {
        QTimer::singleShot(0, [keep = std::move(blocker)]() mutable { keep.reset(); });
        blocker.reset();
    }
}
