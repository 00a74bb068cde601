#pragma once

#include <QJsonObject>
#include <QString>

// Description and symbol of one control point identifier.
class ZqDMControlPointData
{
public:
    // Empty fields are left out.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);

    QString symbol;
    QString description;
};
