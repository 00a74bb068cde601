#include "sparkleupdater.h"

#include "zqautoupdater.h"

#include <QCoreApplication>

SparkleUpdater::SparkleUpdater() = default;

SparkleUpdater* SparkleUpdater::sharedUpdater()
{
    // Parented to the application so that it goes before the application does.
    static QPointer<SparkleUpdater> shared;
    if (!shared) {
        shared = new SparkleUpdater;
        if (QCoreApplication::instance())
            shared->setParent(QCoreApplication::instance());
    }
    return shared;
}

void SparkleUpdater::setFeedURL(const QUrl& url)
{
    m_feedUrl = url;
    delete m_updater;
}

void SparkleUpdater::checkForUpdates(QWidget* sender)
{
    Q_UNUSED(sender);
    check(true);
}

void SparkleUpdater::checkForUpdatesInBackground()
{
    check(false);
}

void SparkleUpdater::check(bool interactive)
{
    if (!m_updater) {
        m_updater = new ZqAutoUpdater(m_feedUrl.toString(), QCoreApplication::applicationVersion());
        m_updater->setParent(this);
    }
    m_updater->interactive = interactive;
    m_updater->checkForUpdates();
}
