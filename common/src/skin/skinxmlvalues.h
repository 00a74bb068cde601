#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

class ZqConfigNode;
class ZipFile;

// Value forms shared by several element kinds.
class SkinXmlValues
{
public:
    // Per-side lists are stored as the key repeated four times; any other count
    // in a file leaves the list as it is.
    static void readIntList4(ZqConfigNode* node, const QByteArray& key, QList<int>& list);
    static void writeIntList(ZqConfigNode* node, const QByteArray& key, const QList<int>& list);
    static void readColorList4(ZqConfigNode* node, const QByteArray& key, QList<QColor>& list);
    static void writeColorList(ZqConfigNode* node, const QByteArray& key, const QList<QColor>& list);
    // Data of an element: an archive entry named in the key, or Base64 in the key without an archive.
    // The entry takes another name where it would shadow one of the skin's own entries.
    static void writeData(ZqConfigNode* node, const QByteArray& key, ZipFile* archive, const QString& entry,
                          const QByteArray& data);
    // An absent or empty key leaves the data as they are.
    static void readData(ZqConfigNode* node, const QByteArray& key, ZipFile* archive, QByteArray& data);
};
