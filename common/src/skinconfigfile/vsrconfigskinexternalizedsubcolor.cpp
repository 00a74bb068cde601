#include "vsrconfigskinexternalizedsubcolor.h"

VsrConfigSkinExternalizedSubColor::VsrConfigSkinExternalizedSubColor(QDomNode node)
    : ZqConfigNode(node)
{
}

VsrConfigSkinExternalizedSubColor::~VsrConfigSkinExternalizedSubColor()
{
}

QColor VsrConfigSkinExternalizedSubColor::color()
{
    return readValueColor("color", QColor(QRgb(0xffffff)));
}

void VsrConfigSkinExternalizedSubColor::setColor(const QColor& value)
{
    writeValueColor("color", value);
}

QStringList VsrConfigSkinExternalizedSubColor::skinElements()
{
    return readValueStringList("skinelements", QStringList());
}

void VsrConfigSkinExternalizedSubColor::setSkinElements(const QStringList& value)
{
    writeValueStringList("skinelements", value);
}
