#pragma once
// JSON conventions shared by the data model records: dates as ISO 8601 text to
// the second (empty for a null date), vectors as {"x", "y", "z"}, lists of
// texts as arrays. Readers never fail; a value of the wrong type reads as empty.

#include "zqvector3d.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace ZqDMJson {

inline QString dateTimeToJson(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(Qt::ISODate) : QString();
}

// An empty or unreadable text gives a null date.
inline QDateTime dateTimeFromJson(const QJsonValue& value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, Qt::ISODate);
}

inline QJsonObject vectorToJson(const ZqVector3d<double>& vector)
{
    return QJsonObject{{QStringLiteral("x"), vector.x}, {QStringLiteral("y"), vector.y}, {QStringLiteral("z"), vector.z}};
}

inline ZqVector3d<double> vectorFromJson(const QJsonObject& object)
{
    return ZqVector3d<double>(object.value(QStringLiteral("x")).toDouble(0), object.value(QStringLiteral("y")).toDouble(0),
                              object.value(QStringLiteral("z")).toDouble(0));
}

inline QJsonArray stringsToJson(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

// Each entry as its text; a non-string entry gives an empty text, a value that
// is no array an empty list.
inline QStringList stringsFromJson(const QJsonValue& value)
{
    QStringList list;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& entry : array)
        list.append(entry.toString());
    return list;
}

// Assigns the member to `field` only when it is present with the right type.
inline void readDouble(const QJsonObject& object, const QString& key, double& field)
{
    const QJsonValue v = object.value(key);
    if (v.isDouble())
        field = v.toDouble();
}

inline void readBool(const QJsonObject& object, const QString& key, bool& field)
{
    const QJsonValue v = object.value(key);
    if (v.isBool())
        field = v.toBool();
}

inline void readInt(const QJsonObject& object, const QString& key, int& field)
{
    const QJsonValue v = object.value(key);
    if (v.isDouble())
        field = v.toInt();
}

inline void readString(const QJsonObject& object, const QString& key, QString& field)
{
    const QJsonValue v = object.value(key);
    if (v.isString())
        field = v.toString();
}

} // namespace ZqDMJson
