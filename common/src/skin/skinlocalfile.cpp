#include "skinlocalfile.h"

#include "skinconfigfile/vsrconfigskinlocalfile.h"
#include "zipfile/zipfile.h"

#include <QFileInfo>

void SkinLocalFile::save(VsrConfigSkinLocalFile* node, ZipFile* archive) const
{
    node->writeValueString("filename", fileName);
    if (archive) {
        const QString entry = QStringLiteral("__cb_%1.%2").arg(archive->entries.size()).arg(QFileInfo(fileName).suffix());
        archive->addFile(data, entry);
        node->writeValueString("binfilename", entry);
    } else {
        node->writeValueString("binfilename", QString::fromLatin1(data.toBase64()));
    }
}

void SkinLocalFile::load(VsrConfigSkinLocalFile* node, ZipFile* archive)
{
    fileName = node->readValueString("filename", QString());
    const QString bin = node->readValueString("binfilename", QString());
    data = archive ? archive->getFileData(bin) : QByteArray::fromBase64(bin.toLatin1());
}
