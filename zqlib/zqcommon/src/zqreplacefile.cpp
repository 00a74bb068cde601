#include "zqreplacefile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

ZqReplaceFile::ZqReplaceFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

ZqReplaceFile::~ZqReplaceFile()
{
    discard();
}

bool ZqReplaceFile::open()
{
    if (isOpen())
        return false;
    const QFileInfo existing(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint32 random = QRandomGenerator::global()->bounded(quint32(2176782336u)); // 36^6
        setFileName(target + QLatin1Char('.') + QString::number(random, 36).rightJustified(6, QLatin1Char('0')));
        if (QFile::open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            temporary = true;
            if (existing.exists())
                setPermissions(existing.permissions());
            return true;
        }
        // Another file of that name: try the next; anything else (no folder, no right) is final.
        if (!QFileInfo::exists(fileName()))
            break;
    }
    const QString reason = errorString();
    setFileName(QString());
    setErrorString(reason);
    return false;
}

bool ZqReplaceFile::commit()
{
    if (!temporary || !isOpen())
        return false;
    bool ok = flush() && error() == QFileDevice::NoError;
    QString reason = errorString();
    // The data reaches the disk before the name does, so that a crash right
    // after the rename cannot leave an empty file under the final name.
    if (ok && ::fdatasync(handle()) != 0) {
        reason = systemError();
        ok = false;
    }
    close();
    if (ok && std::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        reason = systemError();
        ok = false;
    }
    if (ok) {
        temporary = false;
        setFileName(target);
        return true;
    }
    discard();
    setErrorString(reason);
    return false;
}

void ZqReplaceFile::discard()
{
    if (!temporary)
        return;
    close();
    remove();
    temporary = false;
    setFileName(QString());
}
