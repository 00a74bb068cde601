#include "config/vsrconfigpanoramaprojectsettings.h"

#include "config/vsrconfighelpers.h"

#include <QLocale>

VsrConfigPanoramaProjectSettings::VsrConfigPanoramaProjectSettings(QDomNode node) : ZqConfigNode(node)
{
    VsrConfigPanoramaProjectSettings::createCfgChilds();
    VsrConfig::readChildNodes(this, QStringLiteral("controlpointdata"), controlPointDataList);
}

VsrConfigPanoramaProjectSettings::~VsrConfigPanoramaProjectSettings()
{
    VsrConfigPanoramaProjectSettings::deleteCfgChilds();
    qDeleteAll(controlPointDataList);
}

QString VsrConfigPanoramaProjectSettings::systemLanguage()
{
    return QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

void VsrConfigPanoramaProjectSettings::deleteCfgChilds()
{
    delete userdataNode;
    userdataNode = nullptr;
    delete backgroundSoundNode;
    backgroundSoundNode = nullptr;
    delete mapGridNode;
    mapGridNode = nullptr;
    delete floorplanGridNode;
    floorplanGridNode = nullptr;
}

void VsrConfigPanoramaProjectSettings::createCfgChilds()
{
    userdataNode = VsrConfig::makeChildNode<VsrConfigPanoramaUserdata>(this, "userdata");
    // With repeated elements the last one wins.
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("backgroundsound")) {
            delete backgroundSoundNode;
            backgroundSoundNode = VsrConfig::makeNamedChild<VsrConfigPanoramaSoundItem>(this, e, tag);
        } else if (tag == QLatin1String("mapgrid")) {
            delete mapGridNode;
            mapGridNode = VsrConfig::makeNamedChild<VsrConfigPanoramaMapGrid>(this, e, tag);
        } else if (tag == QLatin1String("floorplangrid")) {
            delete floorplanGridNode;
            floorplanGridNode = VsrConfig::makeNamedChild<VsrConfigPanoramaMapGrid>(this, e, tag);
        }
    }
    if (!mapGridNode)
        mapGridNode = VsrConfig::makeChildNode<VsrConfigPanoramaMapGrid>(this, "mapgrid");
    if (!floorplanGridNode)
        floorplanGridNode = VsrConfig::makeChildNode<VsrConfigPanoramaMapGrid>(this, "floorplangrid");
}

VsrConfigPanoramaControlPointData* VsrConfigPanoramaProjectSettings::pAddNewControlPointData()
{
    return VsrConfig::appendNewChild(this, QStringLiteral("controlpointdata"), controlPointDataList, this);
}

void VsrConfigPanoramaProjectSettings::pRemoveAllControlPointsData()
{
    while (!controlPointDataList.isEmpty())
        VsrConfig::removeChild(this, controlPointDataList, controlPointDataList.first(), this);
}

void VsrConfigPanoramaProjectSettings::addBackgroundSound()
{
    if (!backgroundSoundNode)
        backgroundSoundNode = VsrConfig::makeChildNode<VsrConfigPanoramaSoundItem>(this, "backgroundsound");
}

void VsrConfigPanoramaProjectSettings::deleteBackgroundSound()
{
    if (!backgroundSoundNode)
        return;
    VsrConfig::removeElement(this, backgroundSoundNode);
    delete backgroundSoundNode;
    backgroundSoundNode = nullptr;
}

VsrConfigPanoramaSoundItem* VsrConfigPanoramaProjectSettings::getBackgroundSound()
{
    addBackgroundSound();
    return backgroundSoundNode;
}
