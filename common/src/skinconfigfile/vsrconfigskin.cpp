#include "vsrconfigskin.h"

#include "vsrconfigskinchildren.h"

VsrConfigSkin::VsrConfigSkin(QDomNode node)
    : ZqConfigNode(node)
{
    createCfgChilds();
}

VsrConfigSkin::~VsrConfigSkin()
{
    VsrConfigSkin::deleteCfgChilds();
}

void VsrConfigSkin::deleteCfgChilds()
{
    delete elements;
    elements = nullptr;
    deleteChildNodes(sounds);
    deleteChildNodes(variables);
    deleteChildNodes(externalFiles);
    deleteChildNodes(localFiles);
    deleteChildNodes(externalizedColors);
}

void VsrConfigSkin::createCfgChilds()
{
    elements = adoptChildNode(this, new VsrConfigSkinElement(findAddNode("elements")));
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("sound"))
            sounds.append(adoptChildNode(this, new VsrConfigSkinSound(e)));
        else if (tag == QLatin1String("variable"))
            variables.append(adoptChildNode(this, new VsrConfigSkinVariable(e)));
        else if (tag == QLatin1String("externalfile"))
            externalFiles.append(adoptChildNode(this, new VsrConfigSkinExternalFile(e)));
        else if (tag == QLatin1String("localfile"))
            localFiles.append(adoptChildNode(this, new VsrConfigSkinLocalFile(e)));
        else if (tag == QLatin1String("externalizedcolor"))
            externalizedColors.append(adoptChildNode(this, new VsrConfigSkinExternalizedColor(e)));
    }
}

VsrConfigSkinSound* VsrConfigSkin::addNewSound()
{
    return appendChildNode(this, sounds, QStringLiteral("sound"));
}

void VsrConfigSkin::removeSound(VsrConfigSkinSound* child)
{
    takeChildNode(this, sounds, child);
}

void VsrConfigSkin::removeAllSounds()
{
    takeAllChildNodes(this, sounds);
}

VsrConfigSkinVariable* VsrConfigSkin::addNewVariable()
{
    return appendChildNode(this, variables, QStringLiteral("variable"));
}

void VsrConfigSkin::removeVariable(VsrConfigSkinVariable* child)
{
    takeChildNode(this, variables, child);
}

void VsrConfigSkin::removeAllVariables()
{
    takeAllChildNodes(this, variables);
}

VsrConfigSkinExternalFile* VsrConfigSkin::addNewExternalFile()
{
    return appendChildNode(this, externalFiles, QStringLiteral("externalfile"));
}

void VsrConfigSkin::removeExternalFile(VsrConfigSkinExternalFile* child)
{
    takeChildNode(this, externalFiles, child);
}

void VsrConfigSkin::removeAllExternalFiles()
{
    takeAllChildNodes(this, externalFiles);
}

VsrConfigSkinLocalFile* VsrConfigSkin::addNewLocalFile()
{
    return appendChildNode(this, localFiles, QStringLiteral("localfile"));
}

void VsrConfigSkin::removeLocalFile(VsrConfigSkinLocalFile* child)
{
    takeChildNode(this, localFiles, child);
}

void VsrConfigSkin::removeAllLocalFiles()
{
    takeAllChildNodes(this, localFiles);
}

VsrConfigSkinExternalizedColor* VsrConfigSkin::addNewExternalizedColor()
{
    return appendChildNode(this, externalizedColors, QStringLiteral("externalizedcolor"));
}

void VsrConfigSkin::removeExternalizedColor(VsrConfigSkinExternalizedColor* child)
{
    takeChildNode(this, externalizedColors, child);
}

void VsrConfigSkin::removeAllExternalizedColors()
{
    takeAllChildNodes(this, externalizedColors);
}

int VsrConfigSkin::width()
{
    return readValueInteger("width", 640);
}

void VsrConfigSkin::setWidth(int value)
{
    writeValueInteger("width", value);
}

int VsrConfigSkin::height()
{
    return readValueInteger("height", 480);
}

void VsrConfigSkin::setHeight(int value)
{
    writeValueInteger("height", value);
}

int VsrConfigSkin::marginLeft()
{
    return readValueInteger("marginleft", 0);
}

void VsrConfigSkin::setMarginLeft(int value)
{
    writeValueInteger("marginleft", value);
}

int VsrConfigSkin::marginRight()
{
    return readValueInteger("marginright", 0);
}

void VsrConfigSkin::setMarginRight(int value)
{
    writeValueInteger("marginright", value);
}

int VsrConfigSkin::marginTop()
{
    return readValueInteger("margintop", 0);
}

void VsrConfigSkin::setMarginTop(int value)
{
    writeValueInteger("margintop", value);
}

int VsrConfigSkin::marginBottom()
{
    return readValueInteger("marginbottom", 0);
}

void VsrConfigSkin::setMarginBottom(int value)
{
    writeValueInteger("marginbottom", value);
}

QString VsrConfigSkin::marginUnits()
{
    return readValueString("marginunits", QStringLiteral("px|px|px|px"));
}

void VsrConfigSkin::setMarginUnits(const QString& value)
{
    writeValueString("marginunits", value);
}

int VsrConfigSkin::grid()
{
    return readValueInteger("grid", 1);
}

void VsrConfigSkin::setGrid(int value)
{
    writeValueInteger("grid", value);
}

QString VsrConfigSkin::language()
{
    return readValueString("language", QString());
}

void VsrConfigSkin::setLanguage(const QString& value)
{
    writeValueString("language", value);
}

QString VsrConfigSkin::defaultStylesheet()
{
    return QStringLiteral(
        ".zqskin {\n"
        "  font-family: Verdana, Arial, Helvetica, sans-serif;\n"
        "  font-size: 14px;\n"
        "  line-height: normal;\n"
        " box-sizing: content-box;\n"
        "}\n"
        ".zqmarkdown p,.zqmarkdown h1,.zqmarkdown  h2,.zqmarkdown h3,.zqmarkdown h4 {\n"
        "  margin-top: 0px\n"
        "}\n"
        ".zqmarkdown {\n"
        "  white-space:normal\n"
        "}");
}

QString VsrConfigSkin::embeddedStylesheet()
{
    return readValueString("embeddedstylesheet", defaultStylesheet());
}

void VsrConfigSkin::setEmbeddedStylesheet(const QString& value)
{
    writeValueString("embeddedstylesheet", value);
}

QString VsrConfigSkin::skinNotes()
{
    return readValueString("skinnotes", QString());
}

void VsrConfigSkin::setSkinNotes(const QString& value)
{
    writeValueString("skinnotes", value);
}

int VsrConfigSkin::version()
{
    return readValueInteger("version", 0);
}

void VsrConfigSkin::setVersion(int value)
{
    writeValueInteger("version", value);
}

double VsrConfigSkin::stackingOffset()
{
    return readValueFloat("stackingoffset", 1);
}

void VsrConfigSkin::setStackingOffset(double value)
{
    writeValueFloat("stackingoffset", value);
}
