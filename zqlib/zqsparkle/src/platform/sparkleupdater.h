#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QWidget;
class ZqAutoUpdater;

// Our stand-in for the platform's shared update framework object: one per
// process, given the feed address, asked for interactive or background checks.
// It reads the appcast over Qt Network through ZqAutoUpdater.
class SparkleUpdater : public QObject
{
    Q_OBJECT
public:
    static SparkleUpdater* sharedUpdater();

    void setFeedURL(const QUrl& url);
    QUrl feedURL() const { return m_feedUrl; }
    // The sender is the window that asked; the checker's windows stand alone.
    void checkForUpdates(QWidget* sender);
    void checkForUpdatesInBackground();

private:
    SparkleUpdater();
    void check(bool interactive);

    QUrl m_feedUrl;
    QPointer<ZqAutoUpdater> m_updater;
};
