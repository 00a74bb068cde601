#include "vsrconfigskinlocalfile.h"

VsrConfigSkinLocalFile::VsrConfigSkinLocalFile(QDomNode node)
    : ZqConfigNode(node)
{
}

VsrConfigSkinLocalFile::~VsrConfigSkinLocalFile()
{
}

QString VsrConfigSkinLocalFile::fileName()
{
    return readValueString("filename", QString());
}

void VsrConfigSkinLocalFile::setFileName(const QString& value)
{
    writeValueString("filename", value);
}

QString VsrConfigSkinLocalFile::binFileName()
{
    return readValueString("binfilename", QString());
}

void VsrConfigSkinLocalFile::setBinFileName(const QString& value)
{
    writeValueString("binfilename", value);
}
