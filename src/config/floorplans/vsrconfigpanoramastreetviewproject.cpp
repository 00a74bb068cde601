#include "config/floorplans/vsrconfigpanoramastreetviewproject.h"

#include "config/vsrconfighelpers.h"

VsrConfigPanoramaStreetviewProject::VsrConfigPanoramaStreetviewProject(QDomNode node) : ZqConfigNode(node)
{
    VsrConfig::readChildNodes(this, QStringLiteral("level"), levelList);
}

VsrConfigPanoramaStreetviewProject::~VsrConfigPanoramaStreetviewProject()
{
    qDeleteAll(levelList);
}

VsrConfigPanoramaStreetviewLevel* VsrConfigPanoramaStreetviewProject::addNewLevel(const QString& tag,
                                                                                  const QString& title,
                                                                                  double levelIndex)
{
    auto* level = VsrConfig::appendNewChild(this, QStringLiteral("level"), levelList, this);
    level->setTag(tag);
    level->setTitle(title);
    level->setLevelIndex(levelIndex);
    return level;
}

void VsrConfigPanoramaStreetviewProject::removeAllLevels()
{
    for (VsrConfigPanoramaStreetviewLevel* level : std::as_const(levelList)) {
        VsrConfig::removeElement(this, level);
        delete level;
    }
    levelList.clear();
}
