#pragma once

#include "skinconfigfile/skinconfigmaps.h"

#include <QString>

class VsrConfigSkinExternalFile;

// A script or style sheet loaded by address.
class SkinExternalFile
{
public:
    void save(VsrConfigSkinExternalFile* node) const;
    void load(VsrConfigSkinExternalFile* node);

    SkinExternalFileType fileType = SkinExternalFileType(1);
    QString url;
};
