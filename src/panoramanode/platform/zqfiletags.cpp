#include "zqfiletags.h"

#include <QByteArray>
#include <QFile>

#include <sys/xattr.h>

QStringList readMacFileTags(const QUrl& url)
{
    QStringList tags;
    if (!url.isLocalFile())
        return tags;
    const QByteArray path = QFile::encodeName(url.toLocalFile());
    QByteArray value(4096, '\0');
    const ssize_t size = getxattr(path.constData(), "user.xdg.tags", value.data(), size_t(value.size()));
    if (size <= 0)
        return tags;
    value.truncate(size);
    for (const QString& tag : QString::fromUtf8(value).split(QLatin1Char(','), Qt::SkipEmptyParts))
        tags.append(tag.trimmed());
    return tags;
}

QUrl resolveMacFileUrl(const QUrl& url)
{
    return url;
}
