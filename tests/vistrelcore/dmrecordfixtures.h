#pragma once
// Records of the project file in their JSON form, shared by the tests of the records
// and of their import from a legacy configuration.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace DMRecordFixtures {

inline QJsonObject parseObject(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Reads the object into a fresh record and writes it back.
template<class Record>
QJsonObject reread(const QJsonObject& json)
{
    Record record;
    record.fromJson(json);
    return QJsonValue(record.toJson()).toObject();
}

// A street view record and viewing parameters with every member set (in degrees).
inline const QByteArray streetviewJson(
    R"({"photoId":"p1","shareLink":"https://x/y","placeIds":["a","b"],"externalLinks":["e"],)"
    R"("uploadTimestamp":"2024-05-01T10:20:30Z","panOffset":12.5})");
inline const QByteArray viewJson(
    R"({"default":{"pan":10,"tilt":-5,"fov":80,"projection":9},"min":{"pan":-90,"tilt":-45,"fov":10,"fovPixel":0},)"
    R"("max":{"pan":90,"tilt":45,"fov":110,"scaleToFit":true,"fovStereographic":300,"fovFisheye":350},)"
    R"("flyIn":{"pan":1,"tilt":-80,"fov":160,"projection":12},"cameraPosition3d":{"x":1,"y":2,"z":3},)"
    R"("cameraOrientation3d":{"pan":4,"tilt":5,"fov":60},"cameraMode3d":"walk",)"
    R"("defaultViewTimestamp":"2022-06-07T08:09:10Z"})");

} // namespace DMRecordFixtures
