#include "skinexternalfile.h"

#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinexternalfile.h"

void SkinExternalFile::save(VsrConfigSkinExternalFile* node) const
{
    SkinKeywords::write(node, "filetype", externalFileTypeMap, fileType);
    node->writeValueString("url", url);
}

void SkinExternalFile::load(VsrConfigSkinExternalFile* node)
{
    fileType = SkinKeywords::read(node, "filetype", externalFileTypeMap, QStringLiteral("css"), SkinExternalFileType(1));
    url = node->readValueString("url", QString());
}
