#pragma once

#include <QFile>
#include <QString>

// A file written beside its final name that replaces it only at commit(), as
// QSaveFile does, but open for reading as well: some writers read back what
// they wrote (libtiff follows the directory links of a multi-directory file).
// Until commit() the old file is untouched, so a failed or cancelled write
// keeps it; a temporary file not committed is removed with the object. A
// symbolic link stays and its target is replaced; the permissions of an
// existing file carry over to the new one.
class ZqReplaceFile : public QFile
{
public:
    explicit ZqReplaceFile(const QString& fileName);
    ~ZqReplaceFile() override;

    // Creates the temporary file in the final file's folder, open for reading and writing.
    bool open();
    // Writes everything out and renames the temporary file over the final name;
    // false (with errorString) when anything failed, the old file then kept.
    bool commit();
    // Drops what was written; the old file stays.
    void discard();
    // The name that commit() replaces.
    QString finalFileName() const { return target; }

private:
    using QFile::open;

    QString target;
    bool temporary = false; // fileName() is a temporary file this object made
};
