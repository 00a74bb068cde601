// The configuration shipped in the resources and the software update check.

#include "cocoainitializer.h"
#include "sparkleautoupdater.h"
#include "zqapplication.h"
#include "zqsettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>

namespace {

QString feedSettingKey()
{
    return QStringLiteral("versioncheck/url_v%1")
        .arg(QCoreApplication::applicationVersion().section(QLatin1Char('.'), 0, 0));
}

} // namespace

bool ZqApplication::readConfigText(const QByteArray& text)
{
    // Whatever stands around the outermost braces (a byte-order mark, a comment) is ignored.
    const qsizetype first = text.indexOf('{');
    const qsizetype last = text.lastIndexOf('}');
    const qsizetype start = first < 0 ? 0 : first;
    const QByteArray body = last < start ? QByteArray() : text.mid(start, last - start + 1);
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || !document.object().contains(QStringLiteral("settings")))
        return false;
    jsonConfig = document.object().value(QStringLiteral("settings")).toObject();
    return true;
}

void ZqApplication::readLocalConfig()
{
    QFile file(QStringLiteral(":/resources/config.json"));
    if (file.open(QIODevice::ReadOnly))
        readConfigText(file.readAll());
}

void ZqApplication::readOnlineConfig(QNetworkReply* reply)
{
    if (reply && reply->error() == QNetworkReply::NoError && readConfigText(reply->readAll()))
        return;
    readLocalConfig();
}

QJsonValue ZqApplication::getJsonConfig(const QString& key) const
{
    if (jsonConfig.isEmpty())
        return QJsonValue();
    return jsonConfig.value(key);
}

void ZqApplication::automaticUpdateCheck()
{
    const quint64 now = quint64(QDateTime::currentSecsSinceEpoch());
    const bool beta = checkForBetaVersions();
    const bool alpha = checkForAlphaVersions();
    const QString feed = settings.value(feedSettingKey(), QString()).toString();
    const quint64 interval = (alpha || !feed.isEmpty()) ? 900 : beta ? 10800 : 604800;
    const quint64 lastCheck = settings.value(QStringLiteral("versioncheck/lastcheck"), 0).toUInt();
    if (lastCheck + interval < now && settings.value(QStringLiteral("versioncheck/enabled"), true).toBool()) {
        settings.setValue(QStringLiteral("versioncheck/lastcheck"), QVariant::fromValue<quint64>(now));
        versionCheck(true);
    }
}

void ZqApplication::versionCheckManual()
{
    versionCheck(false);
}

void ZqApplication::versionCheck(bool automatic)
{
    const QString builtIn = QStringLiteral("https://") + websiteHost + getAppcastUrl();
    const QString feed = settings.value(feedSettingKey(), builtIn).toString();
    const CocoaInitializer scope;
    Q_UNUSED(scope);
    SparkleAutoUpdater updater(feed);
    updater.interactive = !automatic;
    updater.checkForUpdates();
}
