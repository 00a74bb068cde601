#pragma once

#include <QPoint>
#include <QSharedPointer>
#include <QString>

class ZqPanoramaElementHotspot;

// What the tour map shows of a node and of a link, as handed to the
// controller when links are drawn or deleted on a floor plan or map.

// A node's marker on one floor plan or map.
struct MarkerItem
{
    QString nodeId;
    QString floorplanId;
    // Pixels on the plan.
    QPoint position;
    // The node's GPS position follows from this place.
    bool autoPlace = false;
};
using MarkerItemSPtr = QSharedPointer<MarkerItem>;

// One drawn link: the hotspot it stands for, between the marker of the node
// holding it and the marker of its target.
struct LinkItem
{
    QSharedPointer<ZqPanoramaElementHotspot> hotspot;
    MarkerItemSPtr source;
    MarkerItemSPtr target;
};
using LinkItemSPtr = QSharedPointer<LinkItem>;
