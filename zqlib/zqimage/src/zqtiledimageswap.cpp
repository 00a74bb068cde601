// Cache operations of a tiled image and the names of swap files.
#include "zqtiledimage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "zqsettings.h"
#include "zqtiledimagemanager.h"

void ZqTiledImage::getTileStatus(quint64& oldestStamp, quint64& newestStamp, int& memory, int& freeable,
                                 QList<ZqImageTile*>& freeTiles)
{
    QMutexLocker locker(&tilesMutex);
    for (ZqImageTile* tile : std::as_const(tiles)) {
        if (!tile->buffer.load())
            continue;
        memory += tile->channelWidth();
        if (tile->useCount.load() == 0) {
            freeable += tile->channelWidth();
            const quint64 s = tile->useStamp;
            newestStamp = std::max(newestStamp, s);
            oldestStamp = std::min(oldestStamp, s);
            freeTiles.append(tile);
        }
    }
}

int ZqTiledImage::countCleanCacheTiles(quint64 stamp)
{
    QMutexLocker locker(&tilesMutex);
    int memory = 0;
    for (ZqImageTile* tile : std::as_const(tiles))
        if (tile->buffer.load() && tile->useCount.load() == 0 && tile->useStamp <= stamp)
            memory += tile->channelWidth();
    return memory;
}

void ZqTiledImage::cleanCacheTiles(quint64 stamp)
{
    QMutexLocker clean(&cleanMutex);
    QMutexLocker locker(&tilesMutex);
    for (qsizetype i = tiles.size() - 1; i >= 0; --i) {
        ZqImageTile* tile = tiles.at(i);
        if (tile->buffer.load() && tile->useCount.load() == 0 && tile->useStamp <= stamp)
            saveTile(tile);
    }
}

bool ZqTiledImage::unloadTiles(int* count)
{
    if (keepLoaded)
        return false;
    QMutexLocker clean(&cleanMutex);
    QMutexLocker locker(&tilesMutex);
    QList<QMutex*> held;
    held.reserve(tiles.size());
    bool free = true;
    // Highest index first; a tile whose mutex is busy is in use.
    for (qsizetype i = tiles.size() - 1; i >= 0 && free; --i) {
        QMutex* m = tiles.at(i)->tileMutex().data();
        if (m->tryLock())
            held.append(m);
        else
            free = false;
    }
    for (qsizetype i = 0; i < tiles.size() && free; ++i)
        if (tiles.at(i)->useCount.load() > 0)
            free = false;
    if (free) {
        for (qsizetype i = tiles.size() - 1; i >= 0; --i) {
            ZqImageTile* tile = tiles.at(i);
            if (!tile->buffer.load())
                continue;
            tile->state = TileEmpty;
            tile->freeData();
            if (count)
                ++*count;
        }
        loadState = 1;
    }
    for (QMutex* m : std::as_const(held))
        m->unlock();
    return free;
}

namespace {
// Position of the file name part of a path (after the last slash or backslash).
qsizetype fileNameStart(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

// Length of the process number after the first dot of the file name, when it is
// digits followed by '_'; 0 otherwise. `dot` receives the dot's position.
qsizetype pidDigits(const QString& path, qsizetype* dot)
{
    const qsizetype start = fileNameStart(path);
    const qsizetype d = path.indexOf(QLatin1Char('.'), start);
    *dot = d;
    if (d < 0)
        return 0;
    qsizetype i = d + 1;
    while (i < path.size() && path.at(i).isDigit() && path.at(i).unicode() < 128)
        ++i;
    if (i == d + 1 || i >= path.size() || path.at(i) != QLatin1Char('_'))
        return 0;
    return i - d - 1;
}
} // namespace

QString ZqTiledImage::tempFileTemplateWithoutPid(const QString& fileTemplate)
{
    qsizetype dot = -1;
    const qsizetype digits = pidDigits(fileTemplate, &dot);
    if (digits == 0)
        return fileTemplate;
    QString result = fileTemplate;
    result.remove(dot + 1, digits + 1);
    return result;
}

QString ZqTiledImage::tempFileTemplateWithPid(const QString& fileTemplate)
{
    QString result = tempFileTemplateWithoutPid(fileTemplate);
    const qsizetype dot = result.indexOf(QLatin1Char('.'), fileNameStart(result));
    if (dot >= 0)
        result.insert(dot + 1, QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_'));
    return result;
}

QString ZqTiledImage::tempFileName()
{
    QString name = settings.value(QStringLiteral("tempfiles")).toString();
    if (name.isEmpty())
        name = QDir::tempPath() + QStringLiteral("/zqimage_temp.XXXXXXXXX");
    return tempFileTemplateWithPid(name);
}

void ZqTiledImage::cleanTempFiles()
{
    const QString name = tempFileName();
    const QFileInfo info(name);
    const QString fileName = info.fileName();
    const QString pattern = fileName.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".*");
    const QDir folder = info.absoluteDir();
    // Our own open swap file is never stale, whatever its name says.
    const QString ownSwapFile = QFileInfo(tiledImageManager->swapFileName).absoluteFilePath();
    const QStringList entries = folder.entryList(QStringList() << pattern, QDir::Files | QDir::Hidden | QDir::System,
                                                 QDir::NoSort);
    for (const QString& entry : entries) {
        const QString path = folder.filePath(entry);
        if (!tiledImageManager->swapFileName.isEmpty() && QFileInfo(path).absoluteFilePath() == ownSwapFile)
            continue;
        if (!isStaleTempFile(path)) {
            qDebug() << "Temp file in use by another instance kept: " << path;
            continue;
        }
        if (QFile::remove(path))
            qDebug() << "Old temp file removed: " << path;
    }
}

bool ZqTiledImage::isStaleTempFile(const QString& path)
{
    qsizetype dot = -1;
    const qsizetype digits = pidDigits(path, &dot);
    bool ok = false;
    const int pid = digits > 0 ? path.mid(dot + 1, digits).toInt(&ok) : 0;
    if (ok && pid > 0) {
        const int own = int(QCoreApplication::applicationPid());
        if (pid == own)
            return true;
        if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
            return true;
        const QString theirs = zqProcessExecutable(pid);
        const QString ours = zqProcessExecutable(own);
        if (!theirs.isEmpty() && !ours.isEmpty())
            return theirs != ours;
    }
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const QDateTime accessed = info.lastRead();
    QDateTime t = modified;
    if (!t.isValid() || (accessed.isValid() && accessed > t))
        t = accessed;
    return t.isValid() && t.addDays(7) < QDateTime::currentDateTime();
}
