#pragma once

#include "zqconfignode.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"

#include <QList>

// The maps of the project, one item per "floorplan" child element.
class VsrConfigPanoramaFloorplans : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString googleApiKey READ googleApiKey WRITE setGoogleApiKey)
public:
    explicit VsrConfigPanoramaFloorplans(QDomNode node = QDomNode());
    ~VsrConfigPanoramaFloorplans() override;

    // The project file reader appends items made from JSON directly.
    QList<VsrConfigPanoramaFloorplanItem*>& floorplans() { return itemList; }

    // A detached item, kept in memory.
    VsrConfigPanoramaFloorplanItem* addNewFloorplan();
    // Items leave the list but stay alive as children of this node.
    void removeFloorplan(VsrConfigPanoramaFloorplanItem* item);
    void clear();
    VsrConfigPanoramaFloorplanItem* findFloorplanByUrl(const QString& fileName) const;
    VsrConfigPanoramaFloorplanItem* findFloorplanById(const QString& id) const;

    QString googleApiKey() { return readValueString("googleapikey", QString()); }
    void setGoogleApiKey(const QString& value) { writeValueString("googleapikey", value); }

private:
    QList<VsrConfigPanoramaFloorplanItem*> itemList;
};
