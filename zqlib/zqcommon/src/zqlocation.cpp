#include "zqlocation.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double earthRadiusKm = 6371.0;
constexpr double earthRadiusM = 6371000.0;
constexpr double degToRad = 0.017453292519943295;
constexpr double missingAltitude = -1000000.0;
constexpr double altitudeMissingBelow = -10000.0;

double nan()
{
    return std::numeric_limits<double>::quiet_NaN();
}
} // namespace

ZqLocation::ZqLocation(double latitude, double longitude, double altitude)
    : m_latitude(latitude), m_longitude(longitude), m_altitude(altitude)
{
}

void ZqLocation::setLatLng(double latitude, double longitude, double altitude)
{
    m_latitude = latitude;
    m_longitude = longitude;
    m_altitude = altitude;
}

QString ZqLocation::latitudeStr() const
{
    return QString::number(m_latitude, 'f', 8);
}

QString ZqLocation::longitudeStr() const
{
    return QString::number(m_longitude, 'f', 8);
}

ZqVector3d<double> ZqLocation::asZqVector3d() const
{
    const double phi = m_latitude * degToRad;
    const double lambda = m_longitude * degToRad;
    return ZqVector3d<double>(-earthRadiusKm * std::sin(phi) * std::cos(lambda),
                              earthRadiusKm * std::sin(lambda),
                              -earthRadiusKm * std::cos(phi) * std::cos(lambda));
}

double ZqLocation::distance(const ZqLocation& other) const
{
    const double phi1 = m_latitude * degToRad;
    const double phi2 = other.m_latitude * degToRad;
    const double sinDPhi = std::sin((phi2 - phi1) / 2);
    const double sinDLambda = std::sin((other.m_longitude - m_longitude) * degToRad / 2);
    // Rounding can push a just past 1 for antipodal points, which would give NaN.
    const double a = std::clamp(sinDPhi * sinDPhi + std::cos(phi1) * std::cos(phi2) * sinDLambda * sinDLambda, 0.0, 1.0);
    return earthRadiusKm * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

double ZqLocation::distance(const ZqLocation* other) const
{
    return other ? distance(*other) : nan();
}

double ZqLocation::distance(const QSharedPointer<ZqLocation>& other) const
{
    return distance(other.data());
}

double ZqLocation::distanceWithAltitude(const ZqLocation& other) const
{
    const double d = distance(other);
    if (m_altitude <= altitudeMissingBelow || other.m_altitude <= altitudeMissingBelow)
        return d;
    const double chord = 2 * earthRadiusKm * std::sin(d / (2 * earthRadiusKm));
    const double height = std::abs(m_altitude - other.m_altitude) / 1000;
    return std::sqrt(chord * chord + height * height);
}

double ZqLocation::heading(const ZqLocation* other) const
{
    if (!other)
        return nan();
    const ZqVector3d<double> p1 = asZqVector3d();
    double pan = 0;
    double tilt = 0;
    if (p1.x != 0 || p1.y != 0 || p1.z != 0) {
        pan = std::atan2(p1.x, p1.z) + M_PI;
        tilt = std::atan2(p1.y, std::sqrt(p1.x * p1.x + p1.z * p1.z));
    }
    const ZqVector3d<double> p2 = other->asZqVector3d();
    const double a = std::sin(tilt) * (std::sin(pan) * p2.x + std::cos(pan) * p2.z) + std::cos(tilt) * p2.y;
    const double b = -(std::cos(pan) * p2.x - std::sin(pan) * p2.z);
    return std::atan2(a, b) / degToRad;
}

double ZqLocation::bearing(const ZqLocation& other) const
{
    const double phi1 = m_latitude * degToRad;
    const double phi2 = other.m_latitude * degToRad;
    const double dLambda = (other.m_longitude - m_longitude) * degToRad;
    const double theta = std::atan2(std::sin(dLambda) * std::cos(phi2),
                                    std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda));
    return theta / degToRad;
}

double ZqLocation::bearing(const ZqLocation* other) const
{
    return other ? bearing(*other) : nan();
}

double ZqLocation::bearing(const QSharedPointer<ZqLocation>& other) const
{
    return bearing(other.data());
}

ZqLocation ZqLocation::pointFromCurrent(double distance, double bearing) const
{
    const double delta = distance / earthRadiusM;
    const double theta = bearing * degToRad;
    const double phi1 = m_latitude * degToRad;
    const double lambda1 = m_longitude * degToRad;
    const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) + std::sin(delta) * std::cos(phi1) * std::cos(theta));
    const double lambda2 = lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                                std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    return ZqLocation(phi2 / degToRad, lambda2 / degToRad, missingAltitude);
}

QJsonObject ZqLocation::toGeoJson() const
{
    if (!(m_latitude > -90 && m_latitude <= 90 && m_longitude > -180 && m_longitude <= 180))
        return QJsonObject();
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("Point")},
                       {QStringLiteral("coordinates"), QJsonArray{m_longitude, m_latitude}}};
}

bool ZqLocation::fromGeoJson(const QJsonObject& object)
{
    if (object.isEmpty())
        return false;
    if (object.value(QLatin1String("type")).toString() != QLatin1String("Point"))
        return false;
    const QJsonValue coordinates = object.value(QLatin1String("coordinates"));
    if (!coordinates.isArray())
        return false;
    const QJsonArray array = coordinates.toArray();
    if (array.size() != 2 || !array.at(0).isDouble() || !array.at(1).isDouble())
        return false;
    setLatLng(array.at(1).toDouble(), array.at(0).toDouble(), missingAltitude);
    return true;
}

bool ZqLocation::operator==(const ZqLocation& other) const
{
    return m_altitude == other.m_altitude && m_latitude == other.m_latitude && m_longitude == other.m_longitude;
}

bool ZqLocation::operator!=(const ZqLocation& other) const
{
    return !(*this == other);
}
