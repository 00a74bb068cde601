#include "qttools.h"

#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLocale>
#include <QWidget>

void clearLayout(QLayout* layout, bool deleteItems)
{
    if (!layout)
        return;
    while (layout->count() > 0) {
        QLayoutItem* item = layout->itemAt(0);
        QWidget* widget = item->widget();
        if (widget)
            widget->close();
        if (QLayout* nested = item->layout())
            clearLayout(nested, deleteItems);
        layout->takeAt(0);
        if (deleteItems) {
            delete item;
        } else if (widget) {
            widget->hide();
        }
    }
}

void setEnabledLayout(QLayout* layout, bool enabled)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            widget->setEnabled(enabled);
        else if (QLayout* nested = item->layout())
            setEnabledLayout(nested, enabled);
    }
}

QDate zqCompileDate()
{
    return QLocale(QStringLiteral("en_US")).toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
}

QDateTime zqCompileDateTime()
{
    const QTime time = QTime::fromString(QString::fromLatin1(__TIME__).simplified(), QStringLiteral("HH:mm:ss"));
    return QDateTime(zqCompileDate(), time);
}

void copyDirectory(QDir source, QDir target)
{
    if (!target.exists())
        target.mkdir(target.absolutePath());
    const QFileInfoList entries = source.entryInfoList({QStringLiteral("*")},
                                                      QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // A link back to a folder above would copy forever.
            const QString canonical = entry.canonicalFilePath();
            if (entry.isSymLink()
                && (source.canonicalPath() + QLatin1Char('/')).startsWith(canonical + QLatin1Char('/')))
                continue;
            copyDirectory(QDir(source.canonicalPath() + QLatin1Char('/') + entry.fileName()),
                          QDir(target.absolutePath() + QLatin1Char('/') + entry.fileName()));
            continue;
        }
        const QString targetPath = target.absolutePath() + QLatin1Char('/') + entry.fileName();
        const QDateTime sourceTime = entry.filePath().startsWith(QLatin1String(":/")) ? zqCompileDateTime()
                                                                                      : entry.lastModified();
        const QFileInfo existing(targetPath);
        if (existing.exists()) {
            const QDateTime targetTime = existing.lastModified();
            // Times that cannot be compared count as current.
            const bool older = sourceTime.isValid() && targetTime.isValid() && targetTime < sourceTime;
            if (!older && existing.size() == entry.size())
                continue;
            QFile::setPermissions(targetPath, existing.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
            QFile::remove(targetPath);
        }
        QFile::copy(entry.filePath(), targetPath);
    }
    for (const QString& name : target.entryList({QStringLiteral("qt_temp.*")}, QDir::Files | QDir::Hidden))
        target.remove(name);
}

void probeCopyDirectory(QDir source, QDir target, bool force)
{
    if (!force && target.exists()
        && !target.entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot).isEmpty())
        return;
    copyDirectory(source, target);
}
