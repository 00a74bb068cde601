#include "skinxmlvalues.h"

#include "skin.h"
#include "zipfile/zipfile.h"
#include "zqconfignode.h"

void SkinXmlValues::readIntList4(ZqConfigNode* node, const QByteArray& key, QList<int>& list)
{
    const QStringList texts = node->readValueStringList(key, QStringList());
    if (texts.size() != 4)
        return;
    list.clear();
    for (const QString& text : texts)
        list.append(text.toInt());
}

void SkinXmlValues::writeIntList(ZqConfigNode* node, const QByteArray& key, const QList<int>& list)
{
    QStringList texts;
    for (int value : list)
        texts.append(QString::number(value));
    node->writeValueStringList(key, texts);
}

void SkinXmlValues::readColorList4(ZqConfigNode* node, const QByteArray& key, QList<QColor>& list)
{
    const QStringList texts = node->readValueStringList(key, QStringList());
    if (texts.size() != 4)
        return;
    list.clear();
    for (const QString& text : texts)
        list.append(QColor::fromString(text));
}

void SkinXmlValues::writeColorList(ZqConfigNode* node, const QByteArray& key, const QList<QColor>& list)
{
    QStringList texts;
    for (const QColor& color : list)
        texts.append(color.name(QColor::HexArgb));
    node->writeValueStringList(key, texts);
}

void SkinXmlValues::writeData(ZqConfigNode* node, const QByteArray& key, ZipFile* archive, const QString& entry,
                              const QByteArray& data)
{
    if (archive) {
        const QString name = Skin::assetEntryName(entry);
        node->writeValueString(key, name);
        archive->addFile(data, name);
    } else {
        node->writeValueString(key, QString::fromLatin1(data.toBase64()));
    }
}

void SkinXmlValues::readData(ZqConfigNode* node, const QByteArray& key, ZipFile* archive, QByteArray& data)
{
    const QString text = node->readValueString(key, QString());
    if (text.isEmpty())
        return;
    data = archive ? archive->getFileData(text) : QByteArray::fromBase64(text.toLatin1());
}
