#include "vsrconfigskinvariable.h"

#include "vsrconfigskinchildren.h"

VsrConfigSkinVariable::VsrConfigSkinVariable(QDomNode node)
    : ZqConfigNode(node)
{
    buildChildren();
}

VsrConfigSkinVariable::~VsrConfigSkinVariable()
{
    deleteChildren();
}

void VsrConfigSkinVariable::deleteChildren()
{
    delete logicBlock;
    logicBlock = nullptr;
    delete exposeMetaData;
    exposeMetaData = nullptr;
}

void VsrConfigSkinVariable::buildChildren()
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("logicblock")) {
            delete logicBlock; // of several, the last one counts
            logicBlock = adoptChildNode(this, new VsrConfigSkinElementLogic(e));
        }
        else if (tag == QLatin1String("exposemetadata")) {
            delete exposeMetaData; // of several, the last one counts
            exposeMetaData = adoptChildNode(this, new VsrConfigSkinVariableMetaData(e));
        }
    }
}

VsrConfigSkinElementLogic* VsrConfigSkinVariable::addLogicBlock()
{
    logicBlock = appendChildNode<VsrConfigSkinElementLogic>(this, QStringLiteral("logicblock"));
    return logicBlock;
}

void VsrConfigSkinVariable::removeLogicBlock()
{
    // The node object stays owned by this node until it is destroyed.
    if (logicBlock) {
        detachChildElement(this, logicBlock);
        logicBlock = nullptr;
    }
}

VsrConfigSkinVariableMetaData* VsrConfigSkinVariable::addExposeMetaData()
{
    exposeMetaData = appendChildNode<VsrConfigSkinVariableMetaData>(this, QStringLiteral("exposemetadata"));
    return exposeMetaData;
}

void VsrConfigSkinVariable::removeExposeMetaData()
{
    // The node object stays owned by this node until it is destroyed.
    if (exposeMetaData) {
        detachChildElement(this, exposeMetaData);
        exposeMetaData = nullptr;
    }
}

QString VsrConfigSkinVariable::name()
{
    return readValueString("name", QString());
}

void VsrConfigSkinVariable::setName(const QString& value)
{
    writeValueString("name", value);
}

QString VsrConfigSkinVariable::initValue()
{
    return readValueString("initvalue", QString());
}

void VsrConfigSkinVariable::setInitValue(const QString& value)
{
    writeValueString("initvalue", value);
}

QString VsrConfigSkinVariable::description()
{
    return readValueString("description", QString());
}

void VsrConfigSkinVariable::setDescription(const QString& value)
{
    writeValueString("description", value);
}

bool VsrConfigSkinVariable::expose()
{
    return readValueInteger("expose", 0) != 0;
}

void VsrConfigSkinVariable::setExpose(bool value)
{
    writeValueInteger("expose", value ? 1 : 0);
}
