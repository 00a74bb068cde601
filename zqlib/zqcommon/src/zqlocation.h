#pragma once

#include "zqvector3d.h"

#include <QJsonObject>
#include <QSharedPointer>
#include <QString>

// A geographic position passed around by value. The earth is taken as a sphere
// of radius 6371 km. A latitude outside -90..90 means "no position" and an
// altitude of -10000 or below means "no altitude".
class ZqLocation
{
public:
    ZqLocation(double latitude = -1000, double longitude = 0, double altitude = -1000000);

    void setLatLng(double latitude, double longitude, double altitude);
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    double altitude() const { return m_altitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    void setAltitude(double altitude) { m_altitude = altitude; }

    // Fixed notation with 8 decimals, "." as decimal point.
    QString latitudeStr() const;
    QString longitudeStr() const;

    // The point on the sphere in the 3D frame of the viewer (kilometres).
    ZqVector3d<double> asZqVector3d() const;

    // Great-circle distance in kilometres; altitudes are ignored. A null
    // pointer gives NaN.
    double distance(const ZqLocation& other) const;
    double distance(const ZqLocation* other) const;
    double distance(const QSharedPointer<ZqLocation>& other) const;
    // Straight distance in kilometres through the sphere including the height
    // difference; the great-circle distance when either altitude is missing.
    double distanceWithAltitude(const ZqLocation& other) const;
    // Direction to `other` in degrees, measured in the 3D frame of this point.
    double heading(const ZqLocation* other) const;
    // Initial great-circle bearing in degrees, -180..180, 0 north, 90 east.
    double bearing(const ZqLocation& other) const;
    double bearing(const ZqLocation* other) const;
    double bearing(const QSharedPointer<ZqLocation>& other) const;

    // The point `distance` metres away along the initial `bearing` (degrees);
    // the longitude is not wrapped and the altitude is missing.
    ZqLocation pointFromCurrent(double distance, double bearing) const;

    // {"type":"Point","coordinates":[longitude, latitude]}, or an empty object
    // when the position is out of range.
    QJsonObject toGeoJson() const;
    // Sets the position from a GeoJSON point of exactly two numbers; false and
    // unchanged otherwise.
    bool fromGeoJson(const QJsonObject& object);

    bool operator==(const ZqLocation& other) const;
    bool operator!=(const ZqLocation& other) const;

private:
    double m_latitude;
    double m_longitude;
    double m_altitude;
};
