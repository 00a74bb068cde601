#pragma once

#include <QByteArray>
#include <QString>

class VsrConfigSkinLocalFile;
class ZipFile;

// A file stored in the skin archive (or as Base64 without one), such as a font.
class SkinLocalFile
{
public:
    void save(VsrConfigSkinLocalFile* node, ZipFile* archive) const;
    void load(VsrConfigSkinLocalFile* node, ZipFile* archive);

    QString fileName;
    QByteArray data;
};
