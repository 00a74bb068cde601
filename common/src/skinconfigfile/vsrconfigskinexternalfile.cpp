#include "vsrconfigskinexternalfile.h"

VsrConfigSkinExternalFile::VsrConfigSkinExternalFile(QDomNode node)
    : ZqConfigNode(node)
{
}

VsrConfigSkinExternalFile::~VsrConfigSkinExternalFile()
{
}

QString VsrConfigSkinExternalFile::url()
{
    return readValueString("url", QString());
}

void VsrConfigSkinExternalFile::setUrl(const QString& value)
{
    writeValueString("url", value);
}
