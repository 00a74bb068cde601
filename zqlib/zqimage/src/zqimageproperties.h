#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariant>

// Save options of an image file, by option name ("quality", "subsampling",
// "compress"...). The record checks neither names nor value types; each writer
// applies its own default for a name that is not set.
class ZqImageProperties
{
public:
    QJsonObject toJson() const;
    // Merges: entries the object does not name stay.
    void fromJson(const QJsonObject& object);
    QMap<QString, QVariant> toMap() const;
    // Replaces: the record holds exactly the given entries afterwards.
    void fromMap(const QMap<QString, QVariant>& values);

    QMap<QString, QVariant> map;
};
