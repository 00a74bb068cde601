#pragma once
// Directions between tour nodes, from their GPS positions or their places on
// a floor plan, in degrees.

#include <QSharedPointer>

class ZqDMFloorplanCoordinates;
class ZqPanoramaNode;

// Great-circle bearing from one node's position to the other's, -180 to 180.
// The callers make sure both nodes have GPS positions.
double getAngleBetweenNodes(QSharedPointer<ZqPanoramaNode> from, QSharedPointer<ZqPanoramaNode> to);
// Elevation of the line between the two positions; 0 when an altitude is unknown.
double getElevationAngleBetweenNodes(QSharedPointer<ZqPanoramaNode> from, QSharedPointer<ZqPanoramaNode> to);
// Direction of the line between two floor-plan places (up is north) plus the
// plan's north, -180 to 180.
double getFloorplanAngleBetweenNodes(QSharedPointer<ZqDMFloorplanCoordinates> from,
                                     QSharedPointer<ZqDMFloorplanCoordinates> to, double north);
