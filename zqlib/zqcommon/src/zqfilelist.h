#pragma once

#include <QDir>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

// Names of the files an output run writes or needs, sorted into named groups,
// plus unique sanitised names for files copied into an output folder.
// Appending and clearing may happen from several threads at once; reads, the
// duplicate removal and getUniqueUrl must not run while another thread appends.
class ZqFileList
{
public:
    ZqFileList();
    ZqFileList(const ZqFileList&) = delete;
    ZqFileList& operator=(const ZqFileList&) = delete;

    void append(const QString& file, const QString& group);
    void append(const QStringList& files, const QString& group);
    // This list becomes the other's groups; the overall list follows the group order.
    void replace(ZqFileList& other);
    // Keeps the unique-name memory.
    void clear();

    QStringList groups() const;
    // The group's files; an unknown group is created empty.
    QStringList list(const QString& group);
    QStringList list() const;
    int count() const;
    bool contains(const QString& file) const;

    // "<all>" means the overall list. Returns the number of names removed.
    int removeDuplicates(const QString& group);
    int removeGroupDuplicates();
    bool allFilesExist() const;

    // Lower-case ASCII letters, digits, "_", "-", blank and "." only.
    static QString sanitizeFilename(const QString& name);
    // A sanitised name for `source`, unique among the overall list's paths in
    // `folder`; the same source always gets the same name. Appends nothing.
    QString getUniqueUrl(const QString& source, const QDir& folder);

private:
    QMutex m_mutex;
    QStringList m_list;
    QMap<QString, QStringList> m_groups;
    QMap<QString, QString> m_uniqueNames;
};
