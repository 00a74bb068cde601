#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// Severity of a log message; everything the program writes uses 0.
enum ZqLogLevel : qint32 { ZqLogLevelInfo = 0 };

// One entry of the application log.
struct ZqLogMessage
{
    ZqLogLevel level = ZqLogLevelInfo;
    QDateTime time;
    QString source;
    QString text;
};

Q_DECLARE_METATYPE(ZqLogMessage*)
