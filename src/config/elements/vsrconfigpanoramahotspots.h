#pragma once

#include "zqconfignode.h"
#include "config/elements/vsrconfigpanoramahotspotitem.h"

#include <QList>

// The hotspots of a node, one item per "hotspot" child element. Items are child
// objects named "hs" and their list position.
class VsrConfigPanoramaHotspots : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
public:
    explicit VsrConfigPanoramaHotspots(QDomNode node = QDomNode());
    ~VsrConfigPanoramaHotspots() override;

    const QList<VsrConfigPanoramaHotspotItem*>& items() const { return itemList; }

    VsrConfigPanoramaHotspotItem* addNewHotspot();
    // The item leaves the document and the list but lives until this node is destroyed.
    void removeHotspot(VsrConfigPanoramaHotspotItem* item);
    void clear();
    void assignChildNames();

    bool enabled() { return readValueInteger("enabled", 0) != 0; }
    void setEnabled(bool value) { writeValueInteger("enabled", value ? 1 : 0); }

private:
    QList<VsrConfigPanoramaHotspotItem*> itemList;
};
