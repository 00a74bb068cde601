#include "zqdmuserdata.h"
#include "config/vsrconfigpanoramauserdata.h"

#include "zqdmjson.h"
#include "zqstringtools.h"

#include <QJsonArray>
#include <QLocale>
#include <QtMath>

namespace {

bool validPosition(double latitude, double longitude)
{
    // NaN compares false and so counts as valid.
    return !(qAbs(latitude) > 90) && !(qAbs(longitude) > 180);
}

double roundTo8(double value)
{
    return std::round(value * 1e8) / 1e8;
}

} // namespace

ZqDMUserdata::ZqDMUserdata(VsrConfigPanoramaUserdata* config)
    : customValues(QSharedPointer<ZqDMCustomPropValues>::create())
{
    setFromConfig(config);
}

ZqDMUserdata::ZqDMUserdata(const ZqDMUserdata& other)
    : ZqDataModel()
{
    copyFrom(other);
}

ZqDMUserdata& ZqDMUserdata::operator=(const ZqDMUserdata& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

void ZqDMUserdata::copyFrom(const ZqDMUserdata& other)
{
    title_ = other.title_;
    description = other.description;
    author = other.author;
    dateTime = other.dateTime;
    copyright = other.copyright;
    source = other.source;
    information = other.information;
    comment = other.comment;
    customNodeId = other.customNodeId;
    captureDateTime = other.captureDateTime;
    latitude = other.latitude;
    longitude = other.longitude;
    altitude = other.altitude;
    heading = other.heading;
    tags = other.tags;
    customValues = other.customValues;
}

void ZqDMUserdata::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    emit titleChanged(title_);
}

void ZqDMUserdata::setMissingPosition()
{
    latitude = missingLatitude;
    longitude = 0;
}

void ZqDMUserdata::checkValidGps()
{
    if (!validPosition(latitude, longitude))
        setMissingPosition();
}

void ZqDMUserdata::setLatitude(double value)
{
    latitude = roundTo8(value);
    checkValidGps();
}

void ZqDMUserdata::setLongitude(double value)
{
    longitude = roundTo8(value);
    checkValidGps();
}

void ZqDMUserdata::setLatLonStr(const QString& latitudeText, const QString& longitudeText)
{
    if (latitudeText.isEmpty()) {
        setMissingPosition();
        return;
    }
    const QLocale c = QLocale::c();
    bool latOk = false;
    bool lonOk = false;
    latitude = c.toDouble(latitudeText, &latOk);
    longitude = c.toDouble(longitudeText, &lonOk);
    if (!latOk)
        setMissingPosition();
    if (!lonOk)
        longitude = 0;
    checkValidGps();
}

bool ZqDMUserdata::isEqualLocation(const ZqDMUserdata& other) const
{
    return qFuzzyCompare(latitude, other.latitude) && qFuzzyCompare(longitude, other.longitude)
        && qFuzzyCompare(altitude, other.altitude) && qFuzzyCompare(heading, other.heading);
}

bool ZqDMUserdata::isEqualUserdata(const ZqDMUserdata& other) const
{
    return title_ == other.title_ && description == other.description && author == other.author
        && dateTime == other.dateTime && copyright == other.copyright && source == other.source
        && information == other.information && comment == other.comment && customNodeId == other.customNodeId
        && tags.join(QLatin1Char('|')) == other.tags.join(QLatin1Char('|'));
}

void ZqDMUserdata::readTagList(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    tags.clear();
    for (const QString& part : parts) {
        if (!tags.contains(part))
            tags.append(part);
    }
}

void ZqDMUserdata::addTag(const QString& tag)
{
    QString clean = tag;
    sanitizeText(clean);
    if (clean.isEmpty() || tags.contains(clean))
        return;
    tags.append(clean);
}

void ZqDMUserdata::removeTag(const QString& tag)
{
    tags.removeOne(tag);
}

void ZqDMUserdata::addNewFloorplanCoordinates(const QString& floorplanId,
                                              const QSharedPointer<ZqDMFloorplanCoordinates>& coordinates)
{
    floorplanCoordinates.insert(floorplanId, coordinates);
}

QSharedPointer<ZqDMFloorplanCoordinates> ZqDMUserdata::findFloorplanCoordinates(const QString& floorplanId) const
{
    return floorplanCoordinates.value(floorplanId);
}

void ZqDMUserdata::removeFloorplanCoordinates(const QString& floorplanId)
{
    floorplanCoordinates.remove(floorplanId);
}

void ZqDMUserdata::removeAllFloorplanCoordinates()
{
    floorplanCoordinates.clear();
}

QJsonObject ZqDMUserdata::toJson()
{
    if (!customValues)
        customValues = QSharedPointer<ZqDMCustomPropValues>::create();
    return QJsonObject{{QStringLiteral("title"), title_},
                       {QStringLiteral("description"), description},
                       {QStringLiteral("author"), author},
                       {QStringLiteral("datetime"), dateTime},
                       {QStringLiteral("copyright"), copyright},
                       {QStringLiteral("source"), source},
                       {QStringLiteral("information"), information},
                       {QStringLiteral("comment"), comment},
                       {QStringLiteral("captureDateTime"), ZqDMJson::dateTimeToJson(captureDateTime)},
                       {QStringLiteral("tags"), ZqDMJson::stringsToJson(tags)},
                       {QStringLiteral("customNodeId"), customNodeId},
                       {QStringLiteral("customValues"), customValues->toJson()}};
}

bool ZqDMUserdata::fromJson(const QJsonObject& json)
{
    bool changed = false;
    const auto readText = [&](const char* key, QString& field) {
        const QString name = QString::fromLatin1(key);
        if (!json.contains(name))
            return;
        const QString value = json.value(name).toString();
        if (value != field) {
            field = value;
            changed = true;
        }
    };
    if (json.contains(QStringLiteral("title"))) {
        const QString value = json.value(QStringLiteral("title")).toString();
        if (value != title_) {
            setTitle(value);
            changed = true;
        }
    }
    readText("description", description);
    readText("author", author);
    readText("datetime", dateTime);
    readText("copyright", copyright);
    readText("source", source);
    readText("information", information);
    readText("comment", comment);
    if (json.contains(QStringLiteral("captureDateTime"))) {
        const QDateTime value = ZqDMJson::dateTimeFromJson(json.value(QStringLiteral("captureDateTime")));
        if (value != captureDateTime) {
            captureDateTime = value;
            changed = true;
        }
    }
    if (json.contains(QStringLiteral("customNodeId")))
        customNodeId = json.value(QStringLiteral("customNodeId")).toString();
    if (json.contains(QStringLiteral("tags"))) {
        const QStringList value = ZqDMJson::stringsFromJson(json.value(QStringLiteral("tags")));
        if (value.join(QLatin1Char('|')) != tags.join(QLatin1Char('|')))
            tags = value;
    }
    if (json.contains(QStringLiteral("customValues"))) {
        if (!customValues)
            customValues = QSharedPointer<ZqDMCustomPropValues>::create();
        customValues->fromJson(json.value(QStringLiteral("customValues")));
    }
    return changed;
}

void ZqDMUserdata::setFromConfig(VsrConfigPanoramaUserdata* config)
{
    if (!config)
        return;
    if (!customValues)
        customValues = QSharedPointer<ZqDMCustomPropValues>::create();
    setTitle(config->title());
    description = config->description();
    author = config->author();
    dateTime = config->dateTime();
    copyright = config->copyright();
    source = config->source();
    information = config->information();
    comment = config->comment();
    setLatLonStr(config->latitude(), config->longitude());
    customNodeId = config->customNodeId();
    readTagList(config->tags());
    captureDateTime = config->captureDateTime();
    altitude = config->readValueFloat("altitude", -10000);
    heading = config->readValueFloat("heading", 0);
    removeAllFloorplanCoordinates();
    for (VsrConfigPanoramaFloorplanCoordinates* node : config->floorplanCoordinates()) {
        auto coordinates = QSharedPointer<ZqDMFloorplanCoordinates>::create();
        coordinates->autoPlace = node->readValueInteger("autoplace", 0) != 0;
        coordinates->x = node->readValueInteger("x", 0);
        coordinates->y = node->readValueInteger("y", 0);
        floorplanCoordinates.insert(node->floorplanId(), coordinates);
    }
    customValues->setFromConfig(config->customProps());
}
