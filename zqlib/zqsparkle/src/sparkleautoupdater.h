#pragma once

#include "autoupdater.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class SparkleUpdater;

// Hands the check to the shared update framework object.
class SparkleAutoUpdater : public AutoUpdater
{
public:
    explicit SparkleAutoUpdater(const QString& feedUrl);
    ~SparkleAutoUpdater() override;

    void checkForUpdates() override;

    // The application's current main window (the last one activated, null when
    // there is none); the application object installs its own answer.
    static std::function<QWidget*()> currentMainWindow;

private:
    QPointer<SparkleUpdater> updater;
};
