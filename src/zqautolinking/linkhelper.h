#pragma once

#include <QSharedPointer>
#include <QString>

class ZqPanoramaNode;

// One pair to link, or in the closest-node strategy one node for the whole
// run, with its position: a point on the unit sphere (GPS) or floor-plan
// pixels.
struct LinkHelper
{
    LinkHelper(QSharedPointer<ZqPanoramaNode> node, bool useFloorplan, const QString& floorplanId);

    double position[3] = {0, 0, 0};
    QSharedPointer<ZqPanoramaNode> node;
    QSharedPointer<ZqPanoramaNode> targetNode;
    QSharedPointer<ZqPanoramaNode> previousNode;
    QSharedPointer<ZqPanoramaNode> nextNode;
    double minDistance = 10000.0;
};
