#pragma once

#include <QDebug>
#include <QSharedPointer>
#include <QString>

#include "zqprogress.h"

// Keeps the failure text of a format reader or writer, logs it and adds it to the
// progress object's errors (when there is one). Returns false, the failed result.
inline bool zqImageFail(QString& lastError, const QString& message, QSharedPointer<ZqProgress> progress)
{
    lastError = message;
    qWarning().noquote() << message;
    if (progress)
        progress->reportError(message);
    return false;
}
