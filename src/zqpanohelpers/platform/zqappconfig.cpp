#include "zqappconfig.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex configMutex;
QJsonObject& appConfig()
{
    static QJsonObject config;
    return config;
}
} // namespace

void zqSetAppJsonConfig(const QJsonObject& config)
{
    QMutexLocker locker(&configMutex);
    appConfig() = config;
}

QJsonValue zqAppJsonConfig(const QString& key)
{
    QMutexLocker locker(&configMutex);
    return appConfig().value(key);
}
