#include "zqnodeangles.h"

#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmuserdata.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqlocation.h"

#include <cmath>

namespace {

// Altitudes at or below this are unknown.
constexpr double unknownAltitude = -10000;

ZqLocation locationOf(const QSharedPointer<ZqPanoramaNode>& node)
{
    const auto data = node->userdata();
    return ZqLocation(data->latitude, data->longitude, data->altitude);
}

double normalised(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    return degrees;
}

} // namespace

double getAngleBetweenNodes(QSharedPointer<ZqPanoramaNode> from, QSharedPointer<ZqPanoramaNode> to)
{
    if (!from || !to)
        return 0;
    return normalised(locationOf(from).bearing(locationOf(to)));
}

double getElevationAngleBetweenNodes(QSharedPointer<ZqPanoramaNode> from, QSharedPointer<ZqPanoramaNode> to)
{
    if (!from || !to)
        return 0;
    const ZqLocation a = locationOf(from);
    const ZqLocation b = locationOf(to);
    if (a.altitude() <= unknownAltitude || b.altitude() <= unknownAltitude)
        return 0;
    return std::atan2(b.altitude() - a.altitude(), a.distance(b)) * 180.0 / M_PI;
}

double getFloorplanAngleBetweenNodes(QSharedPointer<ZqDMFloorplanCoordinates> from,
                                     QSharedPointer<ZqDMFloorplanCoordinates> to, double north)
{
    if (!from || !to)
        return normalised(north);
    // Image rows grow downwards, so up on the plan is -y.
    const double angle = std::atan2(double(to->x - from->x), double(from->y - to->y)) * 180.0 / M_PI;
    return normalised(angle + north);
}
