#include "zqfilelist.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {
const QString allGroup = QStringLiteral("<all>");
}

ZqFileList::ZqFileList() = default;

void ZqFileList::append(const QString& file, const QString& group)
{
    QMutexLocker lock(&m_mutex);
    m_list.append(file);
    m_groups[group].append(file);
}

void ZqFileList::append(const QStringList& files, const QString& group)
{
    for (const QString& file : files)
        append(file, group);
}

void ZqFileList::replace(ZqFileList& other)
{
    if (&other == this)
        return;
    clear();
    for (auto it = other.m_groups.cbegin(); it != other.m_groups.cend(); ++it)
        append(it.value(), it.key());
}

void ZqFileList::clear()
{
    QMutexLocker lock(&m_mutex);
    m_list.clear();
    m_groups.clear();
}

QStringList ZqFileList::groups() const
{
    return m_groups.keys();
}

QStringList ZqFileList::list(const QString& group)
{
    return m_groups[group];
}

QStringList ZqFileList::list() const
{
    return m_list;
}

int ZqFileList::count() const
{
    return int(m_list.size());
}

bool ZqFileList::contains(const QString& file) const
{
    return m_list.contains(file);
}

int ZqFileList::removeDuplicates(const QString& group)
{
    QStringList& names = group == allGroup ? m_list : m_groups[group];
    return int(names.removeDuplicates());
}

int ZqFileList::removeGroupDuplicates()
{
    int removed = 0;
    const QStringList names = m_groups.keys();
    for (const QString& name : names)
        removed += removeDuplicates(name);
    return removed;
}

bool ZqFileList::allFilesExist() const
{
    for (const QString& name : m_list) {
        if (!QFileInfo(name).isFile())
            return false;
    }
    return true;
}

QString ZqFileList::sanitizeFilename(const QString& name)
{
    static const QRegularExpression disallowed(QStringLiteral("[^a-z0-9_\\-\\ \\.]+"));
    // Latin-1 bytes read back as UTF-8 leave ASCII only; the rest is removed below.
    return QString::fromUtf8(name.toLatin1().toLower()).remove(disallowed);
}

QString ZqFileList::getUniqueUrl(const QString& source, const QDir& folder)
{
    const auto known = m_uniqueNames.constFind(source);
    if (known != m_uniqueNames.constEnd())
        return known.value();
    const QFileInfo info(source);
    const QString suffix = QLatin1Char('.') + info.suffix();
    QString base = sanitizeFilename(info.completeBaseName());
    if (base.isEmpty())
        base = QStringLiteral("file");
    const QString folderPath = folder.path() + QLatin1Char('/');
    QString candidate = base + suffix;
    for (int counter = 1; m_list.contains(folderPath + candidate); ++counter)
        candidate = base + QStringLiteral("_%1").arg(counter) + suffix;
    m_uniqueNames.insert(source, candidate);
    return candidate;
}
