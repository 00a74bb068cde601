#include "zqsystemtools.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <ctime>
#include <unistd.h>

int getCpuCount()
{
    static std::atomic<int> cached{0};
    int count = cached.load();
    if (count > 0)
        return count;
    count = QThread::idealThreadCount();
    if (count < 2)
        count = 1;
    cached = count;
    return count;
}

quint64 getTotalSystemMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return quint64(pages) * quint64(pageSize);
}

QString getAppDataDirectoryCocoa()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QDir getAppDataDirectory()
{
    return QDir(getAppDataDirectoryCocoa());
}

void showInFinder(QWidget* parent, const QString& path)
{
    Q_UNUSED(parent);
    // The file manager is handed a URL, never a command line: no character of the
    // path can change what runs. Selection is not portable, so a file's folder opens.
    const QFileInfo info(QDir::cleanPath(path));
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void zqSleep(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec request;
    request.tv_sec = milliseconds / 1000;
    request.tv_nsec = long(milliseconds % 1000) * 1000000L;
    while (nanosleep(&request, &request) != 0) {
        // interrupted by a signal: sleep the rest
    }
}

QString settingsPath()
{
    QSettings ini(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                  QCoreApplication::applicationName());
    QString path = QFileInfo(ini.fileName()).absolutePath();
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

void zqCoffeinShot()
{
    // Restarted at most every ten seconds; where a platform needs to be kept
    // awake during long work, this is the place that tells it.
    static QMutex mutex;
    static QElapsedTimer timer;
    QMutexLocker lock(&mutex);
    if (!timer.isValid() || timer.elapsed() > 10000)
        timer.restart();
}

bool removeDirRecursively(const QString& path)
{
    QDir dir(path);
    if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink())
        return false;
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        bool ok;
        if (entry.isDir() && !entry.isSymLink())
            ok = removeDirRecursively(entry.absoluteFilePath());
        else
            ok = QFile::remove(entry.absoluteFilePath()) || QDir().rmdir(entry.absoluteFilePath());
        if (!ok)
            return false;
    }
    return QDir().rmdir(QFileInfo(path).absoluteFilePath());
}

void magicDelay()
{
    for (int i = 0; i < 1000; ++i)
        QCoreApplication::processEvents();
    zqSleep(100);
    for (int i = 0; i < 1000; ++i)
        QCoreApplication::processEvents();
}

QString screenshotStagingFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/vistrel-screenshots");
    QDir().mkpath(folder);
    return folder;
}

void takeScreenshot(QWidget* widget, const QString& file, QRect rectangle, bool rectangleIsGlobal,
                    bool saveToGivenPath)
{
    magicDelay();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QString target =
        saveToGivenPath ? file : screenshotStagingFolder() + '/' + QFileInfo(file).fileName();
    if (!widget) {
        screen->grabWindow(0).save(target);
        return;
    }
    qDebug() << "screenshot of widget" << widget->width() << widget->height();
    QRect area;
    if (rectangle.isNull()) {
        area = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    } else {
        const QPoint topLeft = rectangleIsGlobal ? rectangle.topLeft() : widget->mapToGlobal(rectangle.topLeft());
        area = QRect(topLeft, rectangle.size());
    }
    QWidget* window = widget->window();
    const QPixmap grabbed = window->grab();
    const int ratio = std::max(1, int(widget->devicePixelRatioF()));
    const QPoint windowOrigin = window->mapToGlobal(QPoint(0, 0));
    area.translate(-windowOrigin);
    const QRect scaled(QPoint(area.left() * ratio, area.top() * ratio),
                       QPoint((area.right() + 1) * ratio - 1, (area.bottom() + 1) * ratio - 1));
    grabbed.copy(scaled).save(target);
}

// Off macOS there is no state restoration, Finder tag, label colour, file
// reference URL or system menu item to deal with: these give the neutral answers.
void disableMacApplicationStateRestoration() {}

QUrl resolveMacFileUrl(const QUrl& url)
{
    return url;
}

QColor readMacFileColor(const QUrl& url)
{
    Q_UNUSED(url);
    return QColor();
}

QStringList readMacFileTags(const QUrl& url)
{
    Q_UNUSED(url);
    return {};
}

void removeMacSystemMenuItems() {}
