#pragma once

// What the operating system provides: processor and memory figures, the user's
// application data folder, revealing files, sleeping, folder removal and
// screenshots. All may be called from any thread except magicDelay and
// takeScreenshot, which run the event loop.

#include <QColor>
#include <QDir>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

int getCpuCount();
quint64 getTotalSystemMemory();
QDir getAppDataDirectory();
QString getAppDataDirectoryCocoa();
void showInFinder(QWidget* parent, const QString& path);
void zqSleep(int milliseconds);
QString settingsPath();
void zqCoffeinShot();
bool removeDirRecursively(const QString& path);
void magicDelay();
void takeScreenshot(QWidget* widget, const QString& file, QRect rectangle = QRect(),
                    bool rectangleIsGlobal = false, bool saveToGivenPath = true);
void disableMacApplicationStateRestoration();
QUrl resolveMacFileUrl(const QUrl& url);
QColor readMacFileColor(const QUrl& url);
QStringList readMacFileTags(const QUrl& url);
void removeMacSystemMenuItems();

// The folder of staged screenshots used when takeScreenshot does not save to the given path.
QString screenshotStagingFolder();
