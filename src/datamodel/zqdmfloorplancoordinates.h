#pragma once

#include "zqdatamodel.h"

// A node's marker on one floor plan; the floor plan identifier is the key
// under which the user data holds it.
class ZqDMFloorplanCoordinates : public ZqDataModel
{
    Q_OBJECT
public:
    ZqDMFloorplanCoordinates() = default;

    bool autoPlace = false;
    qint32 x = 0;
    qint32 y = 0;
};
