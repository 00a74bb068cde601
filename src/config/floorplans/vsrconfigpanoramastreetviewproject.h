#pragma once

#include "config/floorplans/vsrconfigpanoramastreetviewlevel.h"

#include <QList>

// The project's Street View levels, one node per "level" child element.
class VsrConfigPanoramaStreetviewProject : public ZqConfigNode
{
    Q_OBJECT
public:
    explicit VsrConfigPanoramaStreetviewProject(QDomNode node = QDomNode());
    ~VsrConfigPanoramaStreetviewProject() override;

    const QList<VsrConfigPanoramaStreetviewLevel*>& levels() const { return levelList; }

    VsrConfigPanoramaStreetviewLevel* addNewLevel(const QString& tag, const QString& title, double levelIndex);
    void removeAllLevels();

private:
    QList<VsrConfigPanoramaStreetviewLevel*> levelList;
};
