#include "sparkleautoupdater.h"

#include "platform/sparkleupdater.h"

#include <QApplication>
#include <QMainWindow>
#include <QUrl>

std::function<QWidget*()> SparkleAutoUpdater::currentMainWindow = [] {
    return qobject_cast<QMainWindow*>(QApplication::activeWindow());
};

SparkleAutoUpdater::SparkleAutoUpdater(const QString& feedUrl) : updater(SparkleUpdater::sharedUpdater())
{
    const QUrl url(feedUrl);
    if (updater && url.isValid())
        updater->setFeedURL(url);
}

SparkleAutoUpdater::~SparkleAutoUpdater() = default;

void SparkleAutoUpdater::checkForUpdates()
{
    if (!updater)
        return;
    if (!interactive)
        updater->checkForUpdatesInBackground();
    else
        updater->checkForUpdates(currentMainWindow ? currentMainWindow() : nullptr);
}
