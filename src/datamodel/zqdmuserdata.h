#pragma once

#include "zqdatamodel.h"
#include "zqdmcustompropvalues.h"
#include "zqdmfloorplancoordinates.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QSharedPointer>
#include <QStringList>

// Descriptive data of one tour node: texts, tags, position, floor plan
// positions and custom property values. Latitude -1000 with longitude 0 marks
// a missing position.
class VsrConfigPanoramaUserdata;

class ZqDMUserdata : public ZqDataModel
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
public:
    // Imports the configuration when one is given.
    explicit ZqDMUserdata(VsrConfigPanoramaUserdata* config = nullptr);
    // Copies texts, dates, position and tags; shares the custom values and
    // leaves the floor plan positions out.
    ZqDMUserdata(const ZqDMUserdata& other);
    ZqDMUserdata& operator=(const ZqDMUserdata& other);

    static constexpr double missingLatitude = -1000;

    QString title() const { return title_; }
    void setTitle(const QString& title);

    bool hasGps() const { return latitude != missingLatitude; }
    void checkValidGps();
    // Rounded to 8 decimal places; an invalid position becomes the missing one.
    void setLatitude(double value);
    void setLongitude(double value);
    void setLatLonStr(const QString& latitudeText, const QString& longitudeText);

    bool isEqualLocation(const ZqDMUserdata& other) const;
    // Texts and tags only.
    bool isEqualUserdata(const ZqDMUserdata& other) const;

    void readTagList(const QString& text);
    void addTag(const QString& tag);
    void removeTag(const QString& tag);
    bool hasTag(const QString& tag) const { return tags.contains(tag); }

    void addNewFloorplanCoordinates(const QString& floorplanId, const QSharedPointer<ZqDMFloorplanCoordinates>& coordinates);
    QSharedPointer<ZqDMFloorplanCoordinates> findFloorplanCoordinates(const QString& floorplanId) const;
    void removeFloorplanCoordinates(const QString& floorplanId);
    void removeAllFloorplanCoordinates();

    // A null node changes nothing.
    void setFromConfig(VsrConfigPanoramaUserdata* config);
    QJsonObject toJson();
    // True when one of the eight texts or the capture date changed.
    bool fromJson(const QJsonObject& json);

    QString description;
    QString author;
    QString dateTime;
    QString copyright;
    QString source;
    QString information;
    QString comment;
    QString customNodeId;
    QDateTime captureDateTime;
    double latitude = missingLatitude;
    double longitude = 0;
    double altitude = 0;
    double heading = 0;
    QStringList tags;
    QMap<QString, QSharedPointer<ZqDMFloorplanCoordinates>> floorplanCoordinates;
    QSharedPointer<ZqDMCustomPropValues> customValues;

signals:
    void titleChanged(const QString& newValue);

private:
    void copyFrom(const ZqDMUserdata& other);
    void setMissingPosition();

    QString title_;
};
