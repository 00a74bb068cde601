#pragma once

#include <QJsonObject>
#include <QString>

// What the project knows of one tag of its nodes.
class ZqProjectTagData
{
public:
    // Not muted, colour exactly "nocolor", no symbol, no export name.
    bool hasDefaultValues() const;
    // Only the members that differ from their defaults.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);

    QString color = QStringLiteral("nocolor");
    QString symbol;
    QString autoTagExportName;
    bool muted = false;
};
