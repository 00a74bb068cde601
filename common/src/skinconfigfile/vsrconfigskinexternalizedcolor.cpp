#include "vsrconfigskinexternalizedcolor.h"

#include "vsrconfigskinchildren.h"

VsrConfigSkinExternalizedColor::VsrConfigSkinExternalizedColor(QDomNode node)
    : ZqConfigNode(node)
{
    buildChildren();
}

VsrConfigSkinExternalizedColor::~VsrConfigSkinExternalizedColor()
{
    deleteChildren();
}

void VsrConfigSkinExternalizedColor::deleteChildren()
{
    deleteChildNodes(subColors);
}

void VsrConfigSkinExternalizedColor::buildChildren()
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("subcolor"))
            subColors.append(adoptChildNode(this, new VsrConfigSkinExternalizedSubColor(e)));
    }
}

VsrConfigSkinExternalizedSubColor* VsrConfigSkinExternalizedColor::addNewSubColor()
{
    return appendChildNode(this, subColors, QStringLiteral("subcolor"));
}

void VsrConfigSkinExternalizedColor::removeSubColor(VsrConfigSkinExternalizedSubColor* child)
{
    takeChildNode(this, subColors, child);
}

void VsrConfigSkinExternalizedColor::removeAllSubColors()
{
    takeAllChildNodes(this, subColors);
}

QString VsrConfigSkinExternalizedColor::title()
{
    return readValueString("title", QString());
}

void VsrConfigSkinExternalizedColor::setTitle(const QString& value)
{
    writeValueString("title", value);
}

bool VsrConfigSkinExternalizedColor::withAlpha()
{
    return readValueInteger("withalpha", 0) != 0;
}

void VsrConfigSkinExternalizedColor::setWithAlpha(bool value)
{
    writeValueInteger("withalpha", value ? 1 : 0);
}
