#pragma once

#include <QSharedPointer>

class ZqPanoramaNode;

// Folds a node's levelling (pitch and roll of its input) into the placement
// of what is pinned to it, so that the player needs no levelling per element.

// Planar media (videos, images, web elements): pan, tilt and the element's
// own rotations, all in degrees, become their levelled equivalents.
void bakeLevelingOutOfCSS(double& pan, double& tilt, double& rotX, double& rotY, double& rotZ, double roll,
                          double pitch);

// A direction (sounds, hotspots) through the node's levelling, as the player
// sees it; pan comes back in (-180, 180].
void levelDirection(const QSharedPointer<ZqPanoramaNode>& node, double& pan, double& tilt);
